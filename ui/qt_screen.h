// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as the logic sees it, over the real windows: the main window, the
// status pop-up and the settings panel, the stack of shown pop-ups and the
// message boxes.
#pragma once

#include <QIcon>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/chart_plan.h"
#include "seams/screen.h"

class QPrinter;
class QWidget;

namespace ui {

class MainWindow;
class StatusPopup;
class SetupPanel;
class StatisticsWindow;

// A message, confirmation or choice box as a responder sees it.
struct BoxRequest {
  enum Kind { Message, Confirm, Choice } kind;
  QString title;
  QString text;
  QStringList answers = {}; // of a choice, a button each
};
// Answers boxes instead of a person (tests): true for yes, and for the first
// answer of a choice where no choice responder is set.
using BoxResponder = std::function<bool(const BoxRequest &)>;
// Answers a choice instead of a person (tests): the answer's index, -1 for Cancel.
// A confirmation with one more button asks it first, as the choice of that
// one answer: 0 takes the offer, anything else leaves yes or no to the
// responder.
using ChoiceResponder = std::function<int(const BoxRequest &)>;
// Chooses a file instead of a person (tests): the path, empty for cancel.
using FileChooser = std::function<QString(FileDialog kind, const QString &title, const QString &folder)>;
// Chooses the files to import instead of a person (tests): empty for cancel.
using FilesChooser = std::function<QStringList(const QString &title)>;
// Stands in for the print dialog (tests): may set up the printer; false for cancel.
using PrintDialogStep = std::function<bool(QPrinter &printer)>;

class QtScreen final : public SessionScreen, public WindowScreen {
public:
  QtScreen();
  ~QtScreen() override;

  MainWindow &mainWindow() { return *main_; }
  StatusPopup &statusPopup() { return *status_; }
  SetupPanel &setupPanel() { return *setup_; }
  StatisticsWindow &statisticsWindow() { return *statistics_; }
  // The Chart menu's Statistics command: shows the window, up to date; while
  // it is open, every change of the data refreshes it.
  void showStatistics();

  void setResponder(BoxResponder responder) { responder_ = std::move(responder); }
  void setChoiceResponder(ChoiceResponder responder) { choiceResponder_ = std::move(responder); }
  void setFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
  void setPrintDialogStep(PrintDialogStep step) { printDialogStep_ = std::move(step); }
  void setFilesChooser(FilesChooser chooser) { filesChooser_ = std::move(chooser); }
  // File > Import into archive...'s dialog: any number of data files, as
  // local paths; none when cancelled.
  std::vector<std::string> chooseFilesToImport();
  // The pop-ups shown, the most recent last.
  const std::vector<QWidget *> &popups() const { return popups_; }
  bool endRequested() const { return endRequested_; }

  // Runs one tick of the 100 ms timer. A box raised inside it is shown after
  // it returns, in the order raised, so that the box's own event loop cannot
  // run the timer's next tick inside this one; a question, which the tick
  // needs answered, shows what waits first and is asked at once, and no tick
  // runs until it is answered.
  void runTick(const std::function<void()> &tick);
  bool inTick() const { return inTick_; }

  void setStatusLine(std::string_view text, int colour) override;
  void showHint(std::string_view hint) override;
  void setPortStatus(std::string_view text) override;
  void showStatusPopup() override;
  void setStatusPopupText(std::string_view text) override;
  void setStatusPopupProgress(int done, int total, int secondsLeft) override;
  void removeTopPopup() override;
  void message(std::string_view title, std::string_view text) override;
  bool confirm(std::string_view title, std::string_view text) override;
  ConfirmAnswer confirmOrOffer(std::string_view title, std::string_view text, std::string_view offer) override;
  int chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) override;
  void setPortChecked(int port, bool checked) override;
  void setPortAvailable(int port, bool available) override;
  void setPortLabel(int port, std::string_view label, std::string_view explanation) override;
  void setDataSetText(int set, std::string_view fileName, std::string_view description) override;
  std::string dataSetName(int set) override;
  void setDataSetEnabled(int set, bool legendAndInfo, bool fileName) override;
  void setLegendColour(int set, int channel, int colour) override;
  void setHoverLabelsVisible(bool visible) override;
  void refreshHoverLabels(bool first, bool second) override;
  void setZoomStyle(int style) override;
  void setCo2BandsChecked(bool checked) override;
  void setAlignDaysChecked(bool checked) override;
  void setDecayMarksChecked(bool checked) override;
  void showChart(const ChartPlan &plan) override;
  AxisRange chartRange(ChartAxis axis) override;
  void setChartRange(ChartAxis axis, AxisRange range) override;
  void setXAxisSwitch(int mode, bool enabled) override;
  void setXAxisLabels(int mode) override;
  void setXAxisDate(std::string_view text) override;
  ChartCursor chartCursor() override;
  void setChartCursorVisible(bool visible) override;
  void showCursorText(std::string_view text) override;
  void removeCursorText() override;
  void showTable(const TablePlan &plan) override;
  void endProgram() override;
  std::string chooseFile(FileDialog kind, std::string_view title, std::string_view folder) override;
  PrintResult printMainWindow() override;
  void showSetupPanel() override;
  void setSetupId(std::string_view id) override;
  void setSetupSampleRate(int seconds) override;
  void setSetupClock(int hours, int minutes, int seconds) override;
  void setSetupMemory(std::string_view text) override;
  void setSetupLoggerClock(std::string_view text) override;

  // Paints the main window as it is on the screen onto one page of the
  // printer, scaled to fit; what the print command does after its dialog.
  PrintResult printTo(QPrinter &printer);
  // File > Print Chart...: the print dialog (or its stand-in), then the
  // chart's page, landscape, named as a saved file would be.
  PrintResult printChartPage();

private:
  QString runFileDialog(FileDialog kind, const QString &title, const QString &start);
  // The window's title: the data set's file name, or that it is not saved.
  void showTitle();

  void showMessage(const QString &title, const QString &text);
  void showWaitingMessages();

  void showPopup(QWidget *popup);
  QWidget *topWindow() const;

  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<StatusPopup> status_;
  std::unique_ptr<SetupPanel> setup_;
  std::unique_ptr<StatisticsWindow> statistics_; // a child of the main window, gone before it
  std::vector<QWidget *> popups_;
  QIcon availableIcon_; // the mark of a port that can be opened
  BoxResponder responder_;
  ChoiceResponder choiceResponder_;
  FileChooser fileChooser_;
  FilesChooser filesChooser_;
  PrintDialogStep printDialogStep_;
  PrintResult printPage(const std::string &suffix, QPageLayout::Orientation orientation,
                        const std::function<PrintResult(QPrinter &)> &draw);
  bool endRequested_ = false;
  bool inTick_ = false;
  struct WaitingMessage {
    QString title;
    QString text;
  };
  std::vector<WaitingMessage> waitingMessages_;
};

} // namespace ui
