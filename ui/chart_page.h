// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print Chart...: the chart laid out for paper rather than the window
// as it is shown. One landscape page: a title line per data set (its logger,
// period and file), the chart at the page's width as vectors, a legend of its
// series and the CO2 bands, the data sets' descriptions and the statistics.
#pragma once

class QPrinter;

namespace ui {

class MainWindow;

// Draws the page onto a printer set up already; false where the printer
// could not be painted on or failed.
bool drawChartPage(QPrinter &printer, MainWindow &window);

} // namespace ui
