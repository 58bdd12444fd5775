// ventarium-cli: the program's logger commands without a window, for scripts.
#include <QCoreApplication>

#include "app/cli/commands.h"
#include "core/state.h"
#include "link/bounded_copy.h"

namespace {

// local.ini is the one beside the executable, as for the program.
void setProgramDir() { copyText(program.prjDirName, QCoreApplication::applicationDirPath().toLocal8Bit().constData()); }

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("ventarium-cli");
  setProgramDir();
  return cli::runCommandLine(argc, argv);
}
