// SPDX-License-Identifier: GPL-3.0-or-later
// File > Site Report...: every room of the archive (or one building's) over a
// period, ranked worst first, as a PDF and, where a file is named, a CSV of
// one row per room. Each room is judged by [Report] of local.ini where the
// archive gives it no hours or profile of its own.
#pragma once

class QWidget;

namespace ui {

// Shows the dialog; writes the files. Tells a failure in a message box; a
// cancel is no failure.
void showSiteReportDialog(QWidget *parent);

} // namespace ui
