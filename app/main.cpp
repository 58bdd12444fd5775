#include <QApplication>

#include "core/state.h"
#include "link/bounded_copy.h"
#include "ui/program.h"
#include "ui/qt_screen.h"
#include "ui/qt_serial_io.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ventarium");
  // local.ini lives beside the program.
  copyText(program.prjDirName, QCoreApplication::applicationDirPath().toLocal8Bit().constData());
  ui::QtSerialIo ports;
  ui::QtScreen screen;
  return ui::runVentarium(screen, ports);
}
