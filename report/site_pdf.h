// SPDX-License-Identifier: GPL-3.0-or-later
// The site report as a PDF, landscape: a first page with the rooms ranked
// worst first and what each was judged by, then the heat map of rooms by
// days (a page for each stretch of days that fits across one), then the
// rooms judged by settings of their own and what their records tell
// besides. Text and lines stay vectors.
#pragma once

#include <QDateTime>
#include <QPageSize>
#include <string>

#include "data/site_report.h"
#include "report/ventilation_pdf.h"

namespace report {

// What the site report is of, for its first page and its last line.
struct SiteOrigin {
  std::string building; // empty for the whole site
  ReportSettings site;  // the site's settings, which rooms without their own are judged by
  std::string source;   // "archive /path/archive.sqlite"
  QDateTime made;
};

// Writes the file whole or not at all.
PdfResult writeSitePdf(const std::string &path, const SiteReport &report, const SiteOrigin &origin,
                       QPageSize::PageSizeId pageSize);

} // namespace report
