// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_screen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QThread>
#include <QTreeView>
#include <algorithm>

#include "base/bounded_copy.h"
#include "base/state.h"
#include "core/download_progress.h"
#include "core/settings_file.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "ui/chart_page.h"
#include "ui/chart_view.h"
#include "ui/co2_band_legend.h"
#include "ui/dialogs.h"
#include "ui/file_names.h"
#include "ui/main_window.h"
#include "ui/path_field.h"
#include "ui/record_table_model.h"
#include "ui/statistics_window.h"
#include "ui/texts.h"

namespace ui {

namespace {

QColor colour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// What the logic shows is UTF-8 (seams/screen.h).
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

void setTextColour(QWidget *w, int rgb) {
  QPalette pal = w->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::WindowText, colour(rgb));
    pal.setColor(group, QPalette::Text, colour(rgb));
  }
  w->setPalette(pal);
}

QIcon availabilityIcon() {
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x2E, 0xA0, 0x43));
  p.setPen(Qt::NoPen);
  p.drawEllipse(2, 2, 8, 8);
  return QIcon(pm);
}

bool validPort(int port) { return port >= 1 && port <= 16; }

} // namespace

QtScreen::QtScreen()
    : main_(std::make_unique<MainWindow>()), status_(std::make_unique<StatusPopup>()),
      setup_(std::make_unique<SetupPanel>()), statistics_(std::make_unique<StatisticsWindow>(main_.get())),
      availableIcon_(availabilityIcon()) {
  main_->statisticsDock->setWidget(statistics_.get());
  QObject::connect(main_.get(), &MainWindow::themeChanged, main_.get(), [this] {
    for (int set = 0; set < DATASET_COUNT; ++set)
      for (int channel = 0; channel < 3; ++channel)
        if (const QVariant rgb = main_->legendFrame[set][channel]->property("frameColor"); rgb.isValid())
          setLegendColour(set, channel, rgb.toInt());
  });
}

QtScreen::~QtScreen() = default;

QWidget *QtScreen::topWindow() const {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
    if ((*it)->isVisible())
      return *it;
  return main_.get();
}

void QtScreen::setStatusLine(std::string_view text, int rgb) {
  // Pure blue and red are hard to read on a dark window: lighter there.
  if (ChartView::isDark(main_->palette()))
    rgb = rgb == COLOUR_BLUE ? 0x6AB0FF : rgb == COLOUR_RED ? 0xFF7070 : rgb;
  setTextColour(main_->message, rgb);
  main_->message->setText(ui::text(text));
}

void QtScreen::showHint(std::string_view hint) {
  main_->message->setText(main_->message->text() + QStringLiteral("  ") + ui::text(hint));
}

void QtScreen::setPortStatus(std::string_view text) { main_->portStatus->setText(ui::text(text)); }

void QtScreen::showPopup(QWidget *popup) {
  std::erase(popups_, popup);
  popups_.push_back(popup);
  // Modal for the user, but shown rather than executed: the timer and the
  // serial port keep being served while it is up.
  popup->setWindowModality(Qt::ApplicationModal);
  popup->show();
  popup->raise();
  popup->activateWindow();
}

void QtScreen::showStatusPopup() { showPopup(status_.get()); }

void QtScreen::setStatusPopupText(std::string_view text) { status_->text->setText(ui::text(text)); }

void QtScreen::setStatusPopupProgress(int done, int total, int secondsLeft) {
  const bool bar = total > 0;
  if (bar) {
    status_->timeLeft->setText(QString::fromStdString(timeLeftText(secondsLeft)));
    status_->progress->setRange(0, total);
    status_->progress->setValue(std::clamp(done, 0, total));
  }
  status_->progress->setVisible(bar);
  status_->timeLeft->setVisible(bar);
}

void QtScreen::removeTopPopup() {
  if (popups_.empty())
    return;
  QWidget *popup = popups_.back();
  popups_.pop_back();
  popup->hide();
}

void QtScreen::runTick(const std::function<void()> &tick) {
  // Qt never fires a timer again while its own slot still runs; this holds
  // for whatever else may call here.
  if (inTick_)
    return;
  inTick_ = true;
  tick();
  inTick_ = false;
}

void QtScreen::showMessage(const QString &title, const QString &text) {
  if (responder_) {
    responder_({BoxRequest::Message, title, text});
    return;
  }
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, topWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// Each box may run an event loop in which more boxes are raised: they queue
// behind the ones still waiting.
void QtScreen::showWaitingMessages() {
  while (!waitingMessages_.empty()) {
    const WaitingMessage next = waitingMessages_.front();
    waitingMessages_.erase(waitingMessages_.begin());
    showMessage(next.title, next.text);
  }
}

void QtScreen::message(std::string_view title, std::string_view text) {
  if (!inTick_) {
    showMessage(ui::text(title), ui::text(text));
    return;
  }
  waitingMessages_.push_back({ui::text(title), ui::text(text)});
  if (waitingMessages_.size() == 1)
    QMetaObject::invokeMethod(
        main_.get(), [this] { showWaitingMessages(); }, Qt::QueuedConnection);
}

bool QtScreen::confirm(std::string_view title, std::string_view text) {
  // What was raised before the question is seen before it.
  showWaitingMessages();
  if (responder_)
    return responder_({BoxRequest::Confirm, ui::text(title), ui::text(text)});
  QMessageBox box(QMessageBox::Question, ui::text(title), ui::text(text), QMessageBox::Yes | QMessageBox::No,
                  topWindow());
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes;
}

ConfirmAnswer QtScreen::confirmOrOffer(std::string_view title, std::string_view text, std::string_view offer) {
  showWaitingMessages();
  BoxRequest request{BoxRequest::Confirm, ui::text(title), ui::text(text), {ui::text(offer)}};
  if (responder_ || choiceResponder_) {
    if (choiceResponder_ && choiceResponder_(request) == 0)
      return ConfirmAnswer::Offer;
    return responder_ && responder_(request) ? ConfirmAnswer::Yes : ConfirmAnswer::No;
  }
  QMessageBox box(QMessageBox::Question, request.title, request.text, QMessageBox::Yes | QMessageBox::No, topWindow());
  QAbstractButton *offered = box.addButton(request.answers.front(), QMessageBox::ActionRole);
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  const int answer = box.exec();
  if (box.clickedButton() == offered)
    return ConfirmAnswer::Offer;
  return answer == QMessageBox::Yes ? ConfirmAnswer::Yes : ConfirmAnswer::No;
}

int QtScreen::chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) {
  showWaitingMessages();
  BoxRequest request{BoxRequest::Choice, ui::text(title), ui::text(text)};
  for (const std::string &answer : answers)
    request.answers << ui::text(answer);
  if (choiceResponder_)
    return choiceResponder_(request);
  if (responder_)
    return responder_(request) && !answers.empty() ? 0 : -1;
  QMessageBox box(QMessageBox::Question, request.title, request.text, QMessageBox::Cancel, topWindow());
  std::vector<QAbstractButton *> buttons;
  for (const QString &answer : request.answers)
    buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
  box.setDefaultButton(QMessageBox::Cancel);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return chosen == buttons.end() ? -1 : static_cast<int>(chosen - buttons.begin());
}

void QtScreen::setPortChecked(int port, bool checked) {
  if (validPort(port))
    main_->comPort[port]->setChecked(checked);
}

void QtScreen::setPortAvailable(int port, bool available) {
  if (!validPort(port))
    return;
  QAction *item = main_->comPort[port];
  item->setEnabled(available);
  item->setProperty("available", available);
  item->setIcon(available ? availableIcon_ : QIcon());
}

void QtScreen::setPortLabel(int port, std::string_view label, std::string_view explanation) {
  if (!validPort(port))
    return;
  QAction *item = main_->comPort[port];
  // A device description may hold an ampersand, which a menu would take for
  // the mark of a shortcut key.
  item->setText(text(label).replace('&', QStringLiteral("&&")));
  item->setToolTip(text(explanation));
}

void QtScreen::setDataSetText(int set, std::string_view fileName, std::string_view description) {
  if (!validSet(set))
    return;
  main_->fileName[set]->setPath(qtFileName(fileName));
  main_->fileInfo[set]->setPlainText(text(description));
  showTitle();
}

void QtScreen::showTitle() {
  const std::string name = windowTitleName(dataSetName(0), dataSetName(1));
  main_->setWindowTitle(name.empty() ? MainWindow::programTitle() : QString(TEXT_WINDOW_TITLE).arg(text(name)));
}

void QtScreen::setLegendColour(int set, int channel, int rgb) {
  if (!validSet(set) || channel < 0 || channel > 2)
    return;
  QFrame *frame = main_->legendFrame[set][channel];
  frame->setProperty("frameColor", rgb);
  // The legend stands on the window's panel: under a dark palette it wears
  // the series' colours for dark, as the chart does.
  const int shown = themedSeriesColour(rgb, ChartView::isDark(main_->palette()));
  setTextColour(main_->legendName[set][channel], shown);
  // Data set 2's swatch is dashed as its lines are.
  const QString border = ChartView::setPenStyle(set) == Qt::DashLine ? "dashed" : "solid";
  frame->setStyleSheet(QString("QFrame#%1 { border: 2px %3 %2; } QFrame#%1:disabled { border-color: #b0b0b0; }")
                           .arg(frame->objectName(), colour(shown).name(), border));
}

void QtScreen::setHoverLabelsVisible(bool visible) {
  for (QLabel *tip : main_->fileTip) {
    tip->setVisible(visible);
    if (visible)
      tip->raise();
  }
}

void QtScreen::setZoomStyle(int style) {
  for (int z = 0; z < 4; ++z)
    main_->zoom[z]->setChecked(z == style);
  main_->graph->setZoomStyle(style);
}

void QtScreen::setCo2BandsChecked(bool checked) { main_->co2BandsItem->setChecked(checked); }
void QtScreen::setAlignDaysChecked(bool checked) { main_->alignDays->setChecked(checked); }
void QtScreen::setDecayMarksChecked(bool checked) { main_->decayMarksItem->setChecked(checked); }

std::string QtScreen::dataSetName(int set) {
  if (!validSet(set))
    return {};
  return systemFileName(main_->fileName[set]->path());
}

void QtScreen::setDataSetEnabled(int set, bool legendAndInfo, bool fileName) {
  if (!validSet(set))
    return;
  for (int channel = 0; channel < 3; ++channel) {
    main_->legendName[set][channel]->setEnabled(legendAndInfo);
    main_->legendFrame[set][channel]->setEnabled(legendAndInfo);
  }
  main_->fileInfo[set]->setEnabled(legendAndInfo);
  main_->fileName[set]->setEnabled(fileName);
  // The ways of laying two data sets on one time axis want two of them.
  const bool both = main_->fileInfo[0]->isEnabled() && main_->fileInfo[1]->isEnabled();
  main_->alignDays->setEnabled(both);
  main_->commonTime->setEnabled(both);
  // Every redraw passes here after the data sets' flags settled.
  showTitle();
}

void QtScreen::refreshHoverLabels(bool first, bool second) {
  if (!first) {
    for (QLabel *tip : main_->fileTip)
      tip->hide();
    return;
  }
  // Positions in the tips' own parent, where they are moved.
  QWidget *area = main_->fileTip[0]->parentWidget();
  const QPoint mouse = area->mapFromGlobal(QCursor::pos());
  for (int set = 0; set < DATASET_COUNT; ++set) {
    if (set == 1 && !second)
      break;
    QLineEdit *name = main_->fileName[set];
    QLabel *tip = main_->fileTip[set];
    const QRect box(name->mapTo(area, QPoint(0, 0)), name->size());
    const bool over = name->isVisible() && box.left() < mouse.x() && mouse.x() < box.left() + box.width() &&
                      box.top() < mouse.y() && mouse.y() < box.top() + box.height();
    if (!over) {
      tip->hide();
      tip->setText(QString());
      continue;
    }
    QPalette pal = tip->palette();
    pal.setColor(QPalette::Window, colour(0xFFFF00));
    tip->setPalette(pal);
    tip->setText(name->text());
    tip->adjustSize();
    tip->move(mouse.x() + 10, mouse.y());
    tip->show();
    tip->raise();
  }
}

void QtScreen::showChart(const ChartPlan &plan) {
  main_->graph->drawPlan(plan);
  main_->co2BandLegend->showBands(plan.co2Bands);
}

AxisRange QtScreen::chartRange(ChartAxis axis) { return main_->graph->range(axis); }

void QtScreen::setChartRange(ChartAxis axis, AxisRange range) { main_->graph->setRangeQuietly(axis, range); }

void QtScreen::setXAxisSwitch(int mode, bool enabled) {
  const QSignalBlocker quiet(main_->xAxisMode);
  main_->xAxisMode->setChecked(mode == XAXIS_TIME);
  main_->xAxisMode->setEnabled(enabled);
}

void QtScreen::setXAxisLabels(int mode) { main_->graph->setXAxisLabels(mode); }

void QtScreen::setXAxisDate(std::string_view text) { main_->xAxisDate->setText(ui::text(text)); }

ChartCursor QtScreen::chartCursor() { return main_->graph->cursor(); }

void QtScreen::setChartCursorVisible(bool visible) { main_->graph->setCursorVisible(visible); }

void QtScreen::showCursorText(std::string_view text) { main_->graph->showCursorText(ui::text(text)); }

void QtScreen::removeCursorText() { main_->graph->removeCursorText(); }

void QtScreen::showTable(const TablePlan &plan) {
  QComboBox *select = main_->tableSelect;
  // Without a choice to select, the data set chosen before stays chosen.
  const QVariant before = select->currentData();
  select->clear();
  // As wide as the selector is laid out to be at the least, so that the
  // name shows whatever the window's width.
  const int width = select->fontMetrics().averageCharWidth() * select->minimumContentsLength();
  for (const TableChoice &choice : plan.choices) {
    const QString label = qtFileName(choice.label);
    select->addItem(nameFirst(label, select->fontMetrics(), width), choice.set);
    select->setItemData(select->count() - 1, label, Qt::ToolTipRole);
  }
  const int index = select->findData(plan.select >= 0 ? QVariant(plan.select) : before);
  if (index >= 0)
    select->setCurrentIndex(index);
  main_->tableModel->showPlan(plan);
  // Every change of the data ends in a new table, so the open statistics
  // follow it from here; a hidden window costs nothing.
  if (statistics_->isVisible())
    statistics_->refresh();
}

void QtScreen::showStatistics() {
  statistics_->refresh();
  statistics_->show();
  main_->statisticsDock->show();
  main_->statisticsDock->raise();
}

void QtScreen::endProgram() {
  endRequested_ = true;
  // Outside the event loop (tests drive the windows without one) an exit
  // would linger and end the next box's own loop at once.
  if (QThread::currentThread()->loopLevel() > 0)
    QApplication::exit(0);
}

std::string QtScreen::chooseFile(FileDialog kind, std::string_view title, std::string_view folder) {
  const QString path = fileChooser_ ? fileChooser_(kind, text(title), qtFileName(folder))
                                    : runFileDialog(kind, text(title), qtFileName(folder));
  if (path.isEmpty())
    return {};
  return systemFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

namespace {

// What differs between the file dialogs of the program.
struct DialogKind {
  const char *objectName;
  const char *filter;
  const char *suffix;
  bool save;
  // The command asks its own question before an existing file is replaced;
  // otherwise Qt asks.
  bool ownReplaceQuestion;
};

DialogKind dialogKind(FileDialog kind) {
  switch (kind) {
  case FileDialog::Save:
    return {"saveFileDialog", "ASCII files(*.txt)", "txt", true, true};
  case FileDialog::ExportCsv:
    return {"exportCsvDialog", "CSV files (*.csv)", "csv", true, true};
  case FileDialog::Transcript:
    return {"transcriptFileDialog", "Transcript files (*.txt)", "txt", true, false};
  case FileDialog::Open:
    break;
  }
  return {"openFileDialog", "ASCII files(*.txt)", "txt", false, false};
}

// Qt's own dialog cuts the type and date of a file at its first size: those
// columns take their texts' width, the name the rest, and the dialog is wide
// enough for them all (within the screen).
void showWholeColumns(QFileDialog &dialog) {
  auto *list = dialog.findChild<QTreeView *>("treeView");
  if (!list)
    return;
  QHeaderView *header = list->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  const int wide = 130 * list->fontMetrics().averageCharWidth();
  const QRect free = dialog.screen() ? dialog.screen()->availableGeometry() : QRect(0, 0, wide, 0);
  dialog.resize(std::min(std::max(dialog.sizeHint().width(), wide), free.width()), dialog.sizeHint().height());
}

} // namespace

QString QtScreen::runFileDialog(FileDialog kind, const QString &title, const QString &start) {
  const DialogKind how = dialogKind(kind);
  const QString suffix = how.suffix;
  QString folder = start, name;
  if (!start.isEmpty() && !QFileInfo(start).isDir() && !start.endsWith('/') && !start.endsWith(QDir::separator())) {
    const QFileInfo suggested(start);
    name = suggested.fileName();
    folder = start.contains('/') || start.contains(QDir::separator()) ? suggested.path() : QString();
  }
  // A folder that is gone since it was kept: the dialog starts in the current one.
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = QDir::currentPath();
  QFileDialog dialog(topWindow(), title, folder);
  dialog.setObjectName(how.objectName);
  if (!name.isEmpty())
    dialog.selectFile(name);
  dialog.setAcceptMode(how.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(how.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(how.filter);
  // A name typed without an extension is still a file of the kind.
  dialog.setDefaultSuffix(suffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, how.ownReplaceQuestion);
  // The user may make a folder for the data.
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setWindowModality(Qt::ApplicationModal);
  showWholeColumns(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  QString path = dialog.selectedFiles().constFirst();
  // A file saved is of its kind: a name typed with another extension keeps it
  // and gets the kind's after it.
  if (how.save && QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
    path += "." + suffix;
  return path;
}

std::vector<std::string> QtScreen::chooseFilesToImport() {
  const QString title = TEXT_IMPORT_TITLE;
  QStringList paths;
  if (filesChooser_) {
    paths = filesChooser_(title);
  } else {
    // Data files are looked for where the last one was opened from.
    QFileDialog dialog(topWindow(), title,
                       sLocal.retrievePath[0] ? qtFileName(sLocal.retrievePath) : QDir::currentPath());
    dialog.setObjectName("importArchiveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter("ASCII files(*.txt)");
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() == QDialog::Accepted)
      paths = dialog.selectedFiles();
  }
  std::vector<std::string> out;
  for (const QString &path : paths)
    out.push_back(systemFileName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
  return out;
}

// The print dialog (or its stand-in) for a page named as a saved file would
// be, with "suffix" after the name; the print dialog offers the name when the
// page goes to a file, and without a printer it goes to the PDF file. Then
// the page itself; a PDF written is a saved file, and the next one is
// suggested beside it.
PrintResult QtScreen::printPage(const std::string &suffix, QPageLayout::Orientation orientation,
                                const std::function<PrintResult(QPrinter &)> &draw) {
  QPrinter printer(QPrinter::HighResolution);
  const int set = dataSets.loggedLength[0] > 0 || dataSets.loggedLength[1] == 0 ? 0 : 1;
  const std::string stem = suggestedFileName(set, "") + suffix;
  printer.setDocName(qtFileName(stem));
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QString folder = sLocal.savePath[0] ? qtFileName(sLocal.savePath) : QDir::currentPath();
    printer.setOutputFileName(QDir(folder).filePath(qtFileName(stem) + ".pdf"));
  }
  printer.setPageOrientation(orientation);
  bool accepted = false;
  if (printDialogStep_) {
    accepted = printDialogStep_(printer);
  } else {
    QPrintDialog dialog(&printer, topWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted)
    return PrintResult::Cancelled;
  const PrintResult printed = draw(printer);
  if (printed == PrintResult::Printed && !printer.outputFileName().isEmpty()) {
    rememberFolder(FolderSetting::Save, systemFileName(QFileInfo(printer.outputFileName()).absoluteFilePath()));
  }
  return printed;
}

PrintResult QtScreen::printMainWindow() {
  // The window is wider than high: offer the page that way round.
  return printPage("", main_->width() > main_->height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                   [this](QPrinter &printer) { return printTo(printer); });
}

PrintResult QtScreen::printChartPage() {
  return printPage("-chart", QPageLayout::Landscape, [this](QPrinter &printer) {
    return drawChartPage(printer, *main_) ? PrintResult::Printed : PrintResult::Failed;
  });
}

PrintResult QtScreen::printTo(QPrinter &printer) {
  MainWindow &window = *main_;
  ChartView *chart = window.graph;
  const bool withChart = chart->isVisible() && !chart->size().isEmpty();
  // The chart paints a bitmap of screen pixels; for the page it is drawn
  // again as lines and text, through a picture that keeps its fonts at the
  // screen's size.
  QPicture lines;
  if (withChart) {
    QCPPainter recorder;
    if (!recorder.begin(&lines))
      return PrintResult::Failed;
    recorder.setMode(QCPPainter::pmVectorized);
    chart->toPainter(&recorder, chart->width(), chart->height());
    recorder.end();
  }

  QPainter painter;
  if (!painter.begin(&printer))
    return PrintResult::Failed;
  // The whole window on one page, as large as fits, its proportions kept;
  // from here on a unit is a pixel of the window.
  const QRect page = painter.viewport();
  const QSize size = window.size();
  const double scale = std::min(page.width() / double(size.width()), page.height() / double(size.height()));
  painter.translate(page.x() + (page.width() - size.width() * scale) / 2, page.y());
  painter.scale(scale, scale);

  // The controls as a bitmap of up to three times the screen's pixels. Qt
  // renders a widget straight onto a printer as one bitmap at the printer's
  // own resolution, which takes seconds and hundreds of megabytes.
  const double fine = std::clamp(scale, 1.0, 3.0);
  QImage shot((QSizeF(size) * fine).toSize(), QImage::Format_RGB32);
  shot.fill(Qt::white);
  {
    QPainter onShot(&shot);
    onShot.scale(fine, fine);
    window.render(&onShot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), shot);

  if (withChart) {
    painter.save();
    painter.translate(chart->mapTo(&window, QPoint(0, 0)));
    painter.setClipRect(QRect(QPoint(0, 0), chart->size()));
    // A picture plays at its physical size, taking its units for pixels of
    // its own resolution: undo that, the page's scale is set already.
    painter.scale(double(lines.logicalDpiX()) / printer.logicalDpiX(),
                  double(lines.logicalDpiY()) / printer.logicalDpiY());
    painter.drawPicture(0, 0, lines);
    painter.restore();
    // The hover labels lie over the chart.
    for (QLabel *tip : window.fileTip)
      if (tip->isVisible()) {
        const QRect box(tip->mapTo(&window, QPoint(0, 0)), tip->size());
        painter.drawImage(QRectF(box), shot,
                          QRectF(box.x() * fine, box.y() * fine, box.width() * fine, box.height() * fine));
      }
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return PrintResult::Failed;
  return PrintResult::Printed;
}

void QtScreen::showSetupPanel() { showPopup(setup_.get()); }

void QtScreen::setSetupId(std::string_view id) { setup_->id->setText(text(id)); }

void QtScreen::setSetupSampleRate(int seconds) {
  const QSignalBlocker quiet(setup_->sampleRate);
  setup_->sampleRate->setValue(seconds);
}

void QtScreen::setSetupMemory(std::string_view text) { setup_->memory->setText(ui::text(text)); }

void QtScreen::setSetupLoggerClock(std::string_view text) {
  setup_->loggerClock->setText(ui::text(text));
  // The panel was laid out as it opened, before its lines were known.
  setup_->adjustSize();
}

void QtScreen::setSetupClock(int hours, int minutes, int seconds) {
  const QSignalBlocker quietHours(setup_->hours);
  const QSignalBlocker quietMinutes(setup_->minutes);
  const QSignalBlocker quietSeconds(setup_->seconds);
  setup_->hours->setValue(hours);
  setup_->minutes->setValue(minutes);
  setup_->seconds->setValue(seconds);
}

} // namespace ui
