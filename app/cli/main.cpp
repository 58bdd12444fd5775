// ventarium-cli: the program's logger commands without a window, for scripts.
#include <QCoreApplication>
#include <cstdio>

#include "app/cli/commands.h"
#include "base/bounded_copy.h"
#include "core/state.h"
#include "platform/settings_location.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The program's name, not the command's: an installed command finds the
  // user's local.ini in the program's configuration folder.
  QCoreApplication::setApplicationName("Ventarium");
  const platform::SettingsLocation settings = platform::settingsFolder();
  copyText(program.prjDirName, settings.folder.toLocal8Bit().constData());
  archiveSettings.defaultLocation = platform::defaultArchiveFile(settings).toStdString();
  if (!settings.problem.isEmpty())
    std::fprintf(stderr, "ventarium-cli: warning: %s\n", settings.problem.toLocal8Bit().constData());
  return cli::runCommandLine(argc, argv);
}
