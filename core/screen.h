// What the logic shows the user, named for what the user sees. The Qt screen
// implements it over the real windows; tests use a recording fake.
#pragma once

#include <string>
#include <string_view>

struct ChartPlan;
struct TablePlan;

// Status line colours, 0xRRGGBB.
constexpr int COLOUR_BLUE = 0x0000FF; // success and information
constexpr int COLOUR_RED = 0xFF0000;  // failures and warnings

class Screen {
public:
  virtual ~Screen() = default;

  // The status line at the foot of the main window.
  virtual void setStatusLine(std::string_view text, int colour) = 0;
  // The port status beside it ("COM3 opened.").
  virtual void setPortStatus(std::string_view text) = 0;

  // The status pop-up shown during every exchange with the logger: modal for
  // the user, but it never blocks the timer or the port.
  virtual void showStatusPopup() = 0;
  virtual void setStatusPopupText(std::string_view text) = 0;
  // Takes away the most recently shown pop-up, if any.
  virtual void removeTopPopup() = 0;

  // Boxes that wait for the user.
  virtual void message(std::string_view title, std::string_view text) = 0;
  virtual bool confirm(std::string_view title, std::string_view text) = 0;

  // The marks of port n (1..16) in the port menu: the selected port is checked,
  // a port that can be opened is available, the others are dimmed.
  virtual void setPortChecked(int port, bool checked) = 0;
  virtual void setPortAvailable(int port, bool available) = 0;

  // A data set's file name and four-line description (set 0 or 1).
  virtual void setDataSetText(int set, std::string_view fileName, std::string_view description) = 0;
  // The colour of one series in the legend, [data set][channel].
  virtual void setLegendColour(int set, int channel, int colour) = 0;
  // The hover labels of the file names.
  virtual void setHoverLabelsVisible(bool visible) = 0;
  // One of the four zoom styles of the chart, checked in the chart menu.
  virtual void setZoomStyle(int style) = 0;

  virtual void showChart(const ChartPlan &plan) = 0;
  virtual void showTable(const TablePlan &plan) = 0;

  // Ends the program's event loop; the program then saves and exits.
  virtual void endProgram() = 0;
};

// The screen in use: the Qt screen in the program, a fake in tests.
struct InstalledScreen {
  Screen *screen = nullptr;
};
inline InstalledScreen installedScreen;
inline Screen &screen() { return *installedScreen.screen; }

// Writes the status line in the given 0xRRGGBB colour.
void sendUserMessage(const char *text, int colour);

// Before a command that would discard a download that was not saved: warns and
// asks. True when the command may go ahead.
bool unsavedDownloadCheck();
