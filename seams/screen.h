// SPDX-License-Identifier: GPL-3.0-or-later
// What the logic shows the user, named for what the user sees, in two parts:
// what every session shows, and what only the main window shows. The Qt
// screen implements both over the real windows, the command line the first;
// tests use a recording fake of both.
//
// Every text that crosses this seam, either way, is UTF-8: the statuses, the
// boxes, the descriptions, the labels and the plans' texts alike. File names
// (a chosen path, a data set's name) are the bytes the system names the file
// by, which is what the logic opens; the windows turn them into text and
// back in one place (ui/file_names.h). Where a text names a file, as a box
// often does, the two agree: Qt takes file names on Unix as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the window shows is planned by the folders below: the chart by display/
// (display/chart_plan.h), the table by data/ (data/record_table.h). The seam
// only names the plans, so that including it brings in neither folder.
struct AxisRange;
struct ChartCursor;
struct ChartPlan;
enum class ChartAxis;
struct TablePlan;

// Status line colours, 0xRRGGBB.
constexpr int COLOUR_BLUE = 0x0000FF; // success and information
constexpr int COLOUR_RED = 0xFF0000;  // failures and warnings

// The two file dialogs of the data files offer "ASCII files(*.txt)" only; the
// export dialog offers "CSV files (*.csv)". Transcript saves a wire transcript
// and offers "Transcript files (*.txt)".
enum class FileDialog { Open, Save, ExportCsv, Transcript };
enum class PrintResult { Printed, Cancelled, Failed };
// A yes/no question's answer where one more button stands beside the two.
enum class ConfirmAnswer { No, Yes, Offer };

// What a session with the logger and a file command show, whoever watches:
// the program's windows or a command line's report.
class SessionScreen {
public:
  virtual ~SessionScreen() = default;

  // The status line at the foot of the main window.
  virtual void setStatusLine(std::string_view text, int colour) = 0;
  // The status pop-up shown during every exchange with the logger: modal for
  // the user, but it never blocks the timer or the port.
  virtual void showStatusPopup() = 0;
  virtual void setStatusPopupText(std::string_view text) = 0;
  // The pop-up's progress bar: done of total records and the seconds left;
  // total 0 shows no bar.
  virtual void setStatusPopupProgress(int done, int total, int secondsLeft) = 0;
  // What to try next after a failure the status line tells: the window shows
  // it after the status line's text; a screen without room for it leaves it.
  virtual void showHint(std::string_view hint) { (void)hint; }
  // Takes away the most recently shown pop-up, if any.
  virtual void removeTopPopup() = 0;

  // Boxes that wait for the user.
  virtual void message(std::string_view title, std::string_view text) = 0;
  virtual bool confirm(std::string_view title, std::string_view text) = 0;
  // The same question with a button `offer` beside Yes and No; a screen that
  // has no such button asks the plain question.
  virtual ConfirmAnswer confirmOrOffer(std::string_view title, std::string_view text, std::string_view offer) {
    (void)offer;
    return confirm(title, text) ? ConfirmAnswer::Yes : ConfirmAnswer::No;
  }
  // A question with several answers, a button each besides Cancel: the index
  // of the answer the user chose, -1 for none.
  virtual int chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) = 0;

  // The path the user chose in the file dialog with this title; empty when
  // the user cancelled. The dialog starts in the folder `start` names (empty:
  // the current one); a start that is no folder, and does not end in a
  // separator, is a suggested file name in the folder before it. The save
  // dialog asks nothing about an existing file: the logic does.
  virtual std::string chooseFile(FileDialog kind, std::string_view title, std::string_view start) = 0;
};

// What only the main window shows: the port menu, the data-set boxes and the
// legend, the chart and the table, the settings panel, printing.
class WindowScreen {
public:
  virtual ~WindowScreen() = default;

  // The port status beside it ("COM3 opened.").
  virtual void setPortStatus(std::string_view text) = 0;

  // The marks of port n (1..16) in the port menu: the selected port is checked,
  // a port that can be opened is available, the others are dimmed.
  virtual void setPortChecked(int port, bool checked) = 0;
  virtual void setPortAvailable(int port, bool available) = 0;
  // The menu text of port n ("COM5  /dev/ttyUSB0 — FTDI, FT232R USB UART (in
  // use)", UTF-8) and the whole explanation shown when the pointer rests on it;
  // a dimmed port shows both too.
  virtual void setPortLabel(int port, std::string_view label, std::string_view explanation) = 0;

  // A data set's file name and four-line description (set 0 or 1).
  virtual void setDataSetText(int set, std::string_view fileName, std::string_view description) = 0;
  // The file name as the data set's name control shows it.
  virtual std::string dataSetName(int set) = 0;
  // A data set's legend and description, and its file name, enabled or dimmed.
  virtual void setDataSetEnabled(int set, bool legendAndInfo, bool fileName) = 0;
  // The colour of one series in the legend, [data set][channel].
  virtual void setLegendColour(int set, int channel, int colour) = 0;
  // The hover labels of the file names.
  virtual void setHoverLabelsVisible(bool visible) = 0;
  // The hover label of a data set's file name follows the mouse pointer while
  // it rests on that name. With first false both labels are hidden; with
  // second false the second one is left as it is.
  virtual void refreshHoverLabels(bool first, bool second) = 0;
  // One of the four zoom styles of the chart, checked in the chart menu.
  virtual void setZoomStyle(int style) = 0;
  // The check mark of the CO2 comfort bands in the chart menu.
  virtual void setCo2BandsChecked(bool checked) = 0;
  // The check mark of the decays of CO2 in the chart menu.
  virtual void setDecayMarksChecked(bool checked) = 0;
  // The check mark of Align by Time of Day in the chart menu.
  virtual void setAlignDaysChecked(bool checked) = 0;

  // Deletes every plot and the cursor read-out, then draws the plan.
  virtual void showChart(const ChartPlan &plan) = 0;
  // The range an axis shows now, after the user's zoom or edit.
  virtual AxisRange chartRange(ChartAxis axis) = 0;
  virtual void setChartRange(ChartAxis axis, AxisRange range) = 0;
  // The x-axis switch (XAXIS_RECORDS or XAXIS_TIME) and whether the user may
  // change it; the tick labels of the x axis as numbers or as device times.
  virtual void setXAxisSwitch(int mode, bool enabled) = 0;
  virtual void setXAxisLabels(int mode) = 0;
  // The date of the x axis's left end ("[2010-05-17]"), or empty.
  virtual void setXAxisDate(std::string_view text) = 0;
  // The chart's cursor, placed by the user's last click on a point.
  virtual ChartCursor chartCursor() = 0;
  virtual void setChartCursorVisible(bool visible) = 0;
  // The cursor read-out, black on yellow at the cursor's point; one at a time.
  virtual void showCursorText(std::string_view text) = 0;
  virtual void removeCursorText() = 0;
  virtual void showTable(const TablePlan &plan) = 0;

  // Prints the main window as it is on the screen, after the print dialog.
  virtual PrintResult printMainWindow() = 0;

  // The logger settings panel, modal like the status pop-up (the status pop-up
  // lies over it while a setting is sent); removeTopPopup closes it. Its
  // identifier, its sample rate in seconds and the same as hours, minutes and
  // seconds, set without calling the fields' own callbacks.
  virtual void showSetupPanel() = 0;
  virtual void setSetupId(std::string_view id) = 0;
  virtual void setSetupSampleRate(int seconds) = 0;
  virtual void setSetupClock(int hours, int minutes, int seconds) = 0;
  // How long the logger's memory lasts at the rate the panel shows.
  virtual void setSetupMemory(std::string_view text) = 0;
  // Where the logger's clock stood at the last connect, and its drift.
  virtual void setSetupLoggerClock(std::string_view text) = 0;

  // Ends the program's event loop; the program then saves and exits.
  virtual void endProgram() = 0;
};

// The screens in use: the Qt screen for both in the program; the command
// line's own session screen and a NoWindow there; fakes in tests.
struct InstalledScreen {
  SessionScreen *session = nullptr;
  WindowScreen *window = nullptr;
};
// Writer: ui/program.cpp, app/cli/commands.cpp
inline InstalledScreen installedScreen;
inline SessionScreen &sessionScreen() { return *installedScreen.session; }
inline WindowScreen &windowScreen() { return *installedScreen.window; }

// Writes the status line in the given 0xRRGGBB colour.
void sendUserMessage(std::string_view text, int colour);
