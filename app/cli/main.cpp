// SPDX-License-Identifier: GPL-3.0-or-later
// ventarium-cli: the program's logger commands without a window, for scripts.
#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "app/cli/commands.h"
#include "app/cli/options.h"
#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "platform/settings_location.h"

int main(int argc, char **argv) {
  // The report draws its chart with a widget, which needs a QApplication; on
  // the offscreen platform where there is no display. Every other command
  // stays on Qt Core.
  std::unique_ptr<QCoreApplication> app;
  if (argc >= 2 && argv[1] == cli::kCommandReport) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  // The program's name, not the command's: an installed command finds the
  // user's local.ini in the program's configuration folder.
  QCoreApplication::setApplicationName("Ventarium");
  const platform::SettingsLocation settings = platform::settingsFolder();
  setProgramFolder(settings.folder.toLocal8Bit().toStdString());
  setArchiveDefaultLocation(platform::defaultArchiveFile(settings).toStdString());
  if (!settings.problem.isEmpty())
    cli::report(0, fillText(cli::TEXT_WARNING, settings.problem.toLocal8Bit().constData()));
  return cli::runCommandLine(argc, argv);
}
