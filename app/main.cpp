#include <QApplication>

#include "base/bounded_copy.h"
#include "core/state.h"
#include "ui/end_signals.h"
#include "ui/program.h"
#include "ui/qt_screen.h"
#include "ui/qt_serial_io.h"
#include "ui/settings_location.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ventarium");
  // A logout or a closed terminal ends the program as Exit does, without its
  // questions: the settings are written. Caught from the first moment, since
  // the copy of the default settings can be the first sign of life; it is
  // acted on once the event loop runs.
  ui::QtScreen *screenInUse = nullptr;
  ui::EndSignals endSignals([&screenInUse] {
    if (screenInUse)
      screenInUse->endProgram();
  });
  // local.ini beside the program when it can be written there, else the
  // user's own copy (an installed program).
  const ui::SettingsLocation settings = ui::settingsFolder();
  copyText(program.prjDirName, settings.folder.toLocal8Bit().constData());
  ui::QtSerialIo ports;
  ui::QtScreen screen;
  screenInUse = &screen;
  if (!settings.problem.isEmpty())
    screen.message("Settings", settings.problem.toStdString());
  return ui::runVentarium(screen, ports);
}
