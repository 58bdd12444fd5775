// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the main window: the page it makes (printed to a PDF file and
// rasterised with pdftoppm), the print dialog, and the Print command's three
// outcomes as the user sees them.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "data/printing.h"
#include "data/record_table.h"
#include "data/statistics.h"
#include "display/chart.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/chart_view.h"
#include "ui/co2_band_legend.h"

namespace {

constexpr int PAGE_DPI = 50;

void toPdf(QPrinter &printer, const QString &path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
}

class Printing : public ProgramTest {
protected:
  QString pdf() const { return programDir.filePath("window.pdf"); }

  // Both data sets on the chart and data set 0 in the table.
  void showData() {
    std::vector<Record> falling;
    for (int i = 0; i < 40; ++i)
      falling.push_back({25.0 - i / 10.0, 900.0 - 10 * i, 70.0 - i / 2.0});
    fillDataSet(0, plainRecords(40));
    fillDataSet(1, falling);
    deriveRanges();
    update_chart(1);
    update_table(0);
    sendUserMessage("Download OK!", COLOUR_BLUE);
    QCoreApplication::processEvents(); // the queued replot
  }

  // The pages of the PDF file as pdftoppm draws them.
  std::vector<QImage> pages(const QString &file) {
    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    if (tool.isEmpty()) {
      ADD_FAILURE() << "pdftoppm is missing: scripts/install-deps.sh installs poppler-utils";
      return {};
    }
    const QString prefix = programDir.filePath("page");
    QProcess run;
    run.start(tool, {"-png", "-r", QString::number(PAGE_DPI), file, prefix});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) {
      ADD_FAILURE() << "pdftoppm failed: " << run.readAllStandardError().toStdString();
      return {};
    }
    std::vector<QImage> images;
    const QStringList names = QDir(programDir.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    for (const QString &name : names)
      images.push_back(QImage(programDir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return images;
  }

  // Prints the window to a landscape PDF page and rasterises it.
  QImage printedPage(QPrinter &printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    toPdf(printer, pdf());
    EXPECT_EQ(qtScreen->printTo(printer), PrintResult::Printed);
    const std::vector<QImage> images = pages(pdf());
    EXPECT_EQ(images.size(), 1u);
    return images.empty() ? QImage() : images[0];
  }

  // Where a rectangle of the window lands on the rasterised page: the window
  // fills the printable area's width or height, centred across, at its top.
  QRect onPage(const QPrinter &printer, const QRect &inWindow) {
    QWidget &window = mainWindow();
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Inch);
    const double scale = std::min(area.width() / window.width(), area.height() / window.height()) * PAGE_DPI;
    const double left = area.left() * PAGE_DPI + (area.width() * PAGE_DPI - window.width() * scale) / 2;
    const double top = area.top() * PAGE_DPI;
    return QRectF(left + inWindow.left() * scale, top + inWindow.top() * scale, inWindow.width() * scale,
                  inWindow.height() * scale)
        .toAlignedRect();
  }
  QRect onPage(const QPrinter &printer, QWidget *control) {
    return onPage(printer, QRect(control->mapTo(&mainWindow(), QPoint(0, 0)), control->size()));
  }

  static bool white(QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; }
  // Text and lines, darker than the window's grey background.
  static bool ink(QRgb p) { return qGray(p) < 200; }
  // A colour of the chart, or a thin line of it blended with the white page:
  // the pixel lies on the way from white to that colour.
  static bool shadeOf(QRgb p, int rgb) {
    const double v[3] = {255.0 - qRed(p), 255.0 - qGreen(p), 255.0 - qBlue(p)};
    const double t[3] = {255.0 - ((rgb >> 16) & 0xFF), 255.0 - ((rgb >> 8) & 0xFF), 255.0 - (rgb & 0xFF)};
    const double dot = v[0] * t[0] + v[1] * t[1] + v[2] * t[2];
    const double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2], tt = t[0] * t[0] + t[1] * t[1] + t[2] * t[2];
    return vv > 40 * 40 && dot > 0 && dot * dot > 0.985 * 0.985 * vv * tt;
  }

  template <class Test> static int count(const QImage &image, const QRect &region, Test test) {
    int n = 0;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
  }
};

TEST_F(Printing, WindowFillsOnePageAsOnTheScreen) {
  showData();
  QPrinter printer(QPrinter::HighResolution);
  const QImage page = printedPage(printer);
  ASSERT_FALSE(page.isNull());
  const QSizeF inches = printer.pageLayout().fullRect(QPageLayout::Inch).size();
  ASSERT_GT(inches.width(), inches.height());
  EXPECT_NEAR(page.width(), inches.width() * PAGE_DPI, 2);
  EXPECT_NEAR(page.height(), inches.height() * PAGE_DPI, 2);

  ui::MainWindow &w = mainWindow();
  // Nothing beside the window: the rest of the page stays blank.
  const QRect window = onPage(printer, &w).adjusted(-1, -1, 1, 1);
  const int pageArea = page.width() * page.height(), windowArea = window.width() * window.height();
  EXPECT_EQ(count(page, page.rect(), white) - count(page, window, white), pageArea - windowArea);
  EXPECT_LT(count(page, window, white), windowArea * 3 / 4); // the window's background is grey

  // Text and lines where the controls are on the screen.
  for (QWidget *control : std::initializer_list<QWidget *>{w.graph, w.table, w.menuBar(), w.connectButton,
                                                           w.legendName[0][0], w.message}) {
    const QRect r = onPage(printer, control);
    EXPECT_GT(count(page, r, ink), r.width() * r.height() / 100) << control->objectName().toStdString();
  }
  // The chart's three value axes and both data sets' lines in their colours.
  const QRect chart = onPage(printer, w.graph);
  for (int rgb : {arrPlotColor[0][0], arrPlotColor[0][1], arrPlotColor[0][2], arrPlotColor[1][0], arrPlotColor[1][1],
                  arrPlotColor[1][2]})
    EXPECT_GT(count(page, chart, [rgb](QRgb p) { return shadeOf(p, rgb); }), 50) << std::hex << rgb;
}

TEST_F(Printing, ZoomedLinesStayInsideThePlotArea) {
  showData();
  // Data set 1's temperature (magenta) runs from 25 down to 21.1: above this
  // range everywhere but in the last few records, which lie outside the x range.
  qtScreen->setChartRange(ChartAxis::X, {10, 20});
  qtScreen->setChartRange(ChartAxis::Temperature, {20.5, 22.5});
  mainWindow().graph->replot();
  QPrinter printer(QPrinter::HighResolution);
  const QImage page = printedPage(printer);
  ASSERT_FALSE(page.isNull());

  ui::ChartView *chart = mainWindow().graph;
  const QRect plotArea = onPage(printer, chart->axisRect()->rect().translated(chart->mapTo(&mainWindow(), QPoint())));
  const QRect whole = onPage(printer, chart);
  const auto magenta = [](QRgb p) { return shadeOf(p, arrPlotColor[1][CHANNEL_TEMPERATURE]); };
  const auto darkRed = [](QRgb p) { return shadeOf(p, 0x800000); };
  EXPECT_EQ(count(page, whole, magenta), 0);
  // Data set 0's temperature runs through the range.
  EXPECT_GT(count(page, plotArea.adjusted(3, 3, -3, -3), darkRed), 20);
}

// Print Chart lays the chart out for paper: a landscape page with a title
// per data set, the chart across the page in its colours as vectors, its
// legend and the bands below it, then the descriptions and the statistics.
TEST_F(Printing, ChartPageHasTitleChartLegendDescriptionsAndStatistics) {
  chosenFile = FIXTURES_DIR "/data_file_example.txt";
  mainWindow().findChild<QAction *>("MENU_LOAD_FIRST")->trigger();
  mainWindow().findChild<QAction *>("MENU_LOAD_SECOND")->trigger();
  ASSERT_EQ(message(), "File Open OK.");
  QCoreApplication::processEvents();
  bool landscape = false;
  qtScreen->setPrintDialogStep([&](QPrinter &printer) {
    landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    toPdf(printer, pdf());
    return true;
  });
  mainWindow().printChart->trigger();
  ASSERT_TRUE(boxes.empty());
  EXPECT_TRUE(landscape);

  QProcess text;
  text.start("pdftotext", {pdf(), "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString said = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  const ui::MainWindow &w = mainWindow();
  QStringList expected = {
      "Data set 1: logger QX-314, 2024-03-05 14:30:00 to 2024-03-05 14:32:00, data_file_example.txt",
      "Data set 2: logger QX-314", "Air Temp.", "Humidity", w.co2BandLegend->text()};
  for (int set = 0; set < 2; ++set)
    for (const QString &line : w.fileInfo[set]->toPlainText().split('\n', Qt::SkipEmptyParts))
      expected << line.simplified();
  for (const QString &line : QString::fromStdString(statisticsReport()).split('\n', Qt::SkipEmptyParts))
    expected << line.simplified();
  // The chart's own tick labels come as text: it is drawn as vectors.
  for (const QString &tick : w.graph->yAxis->tickVectorLabels())
    expected << tick;
  for (const QString &line : expected)
    EXPECT_TRUE(said.contains(line)) << line.toStdString() << "\n" << said.toStdString();
  EXPECT_FALSE(said.contains(FIXTURES_DIR)) << said.toStdString();

  const std::vector<QImage> images = pages(pdf());
  ASSERT_EQ(images.size(), 1u);
  const QImage &page = images[0];
  EXPECT_GT(page.width(), page.height());
  // The chart lies across the page below the titles, above the text: its
  // lines in their colours there, and the page's lower part is text.
  const QRect chartBand(0, page.height() / 8, page.width(), page.height() / 2);
  for (int channel = 0; channel < 3; ++channel) {
    const int rgb = arrPlotColor[1][channel]; // the second set lies over the first
    EXPECT_GT(count(page, chartBand, [rgb](QRgb p) { return shadeOf(p, rgb); }), 30) << std::hex << rgb;
  }
  const QRect lower(0, page.height() * 3 / 4, page.width(), page.height() / 4);
  EXPECT_GT(count(page, lower, ink), lower.width() * lower.height() / 200);
}

TEST_F(Printing, UnwritableOutputFails) {
  QPrinter printer(QPrinter::HighResolution);
  toPdf(printer, programDir.filePath("no such folder/window.pdf"));
  EXPECT_EQ(qtScreen->printTo(printer), PrintResult::Failed);
}

TEST_F(Printing, RealDialogOffersTheWindowsShapeAndCancelPrintsNothing) {
  qtScreen->setPrintDialogStep(nullptr);
  answerWhenShown<QPrintDialog>([](QPrintDialog &d) {
    EXPECT_GE(d.printer()->resolution(), 300); // a printer's own resolution, not the screen's
    EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Landscape);
    d.reject();
  });
  EXPECT_EQ(qtScreen->printMainWindow(), PrintResult::Cancelled);
}

// The Print command of the File menu, with what the person does in the dialog.
enum class Answer { Cancel, PrintToMissingFolder, Print };

struct PrintCase {
  Answer answer;
  bool warned;
  bool printed;
};

std::string answerName(Answer a) {
  const char *names[] = {"Cancel", "PrintToMissingFolder", "Print"};
  return names[static_cast<int>(a)];
}

void PrintTo(const PrintCase &c, std::ostream *os) { *os << answerName(c.answer); }

class PrintCommand : public Printing, public ::testing::WithParamInterface<PrintCase> {};

// Print and Print Chart alike.
TEST_P(PrintCommand, WarnsOnlyWhenPrintingFails) {
  const PrintCase &c = GetParam();
  showData();
  const QString target = c.answer == Answer::PrintToMissingFolder ? programDir.filePath("gone/window.pdf") : pdf();
  qtScreen->setPrintDialogStep([&](QPrinter &printer) {
    ++printDialogs;
    toPdf(printer, target);
    return c.answer != Answer::Cancel;
  });

  for (const char *command : {"MENU_PRINT", "MENU_PRINT_CHART"}) {
    SCOPED_TRACE(command);
    printDialogs = 0;
    boxes.clear();
    QFile::remove(target);
    mainWindow().findChild<QAction *>(command)->trigger();

    EXPECT_EQ(printDialogs, 1);
    if (c.warned) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].kind, ui::BoxRequest::Message);
      EXPECT_EQ(boxes[0].title, "Warning!");
      EXPECT_EQ(boxes[0].text, "Occur Error in Printing!");
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(QFileInfo(target).size() > 0, c.printed);
    EXPECT_EQ(message(), "Download OK!"); // printing leaves the status line alone
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PrintCommand,
                         ::testing::Values(PrintCase{Answer::Cancel, false, false},
                                           PrintCase{Answer::PrintToMissingFolder, true, false},
                                           PrintCase{Answer::Print, false, true}),
                         [](const auto &info) { return answerName(info.param.answer); });

} // namespace
