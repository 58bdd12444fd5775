// SPDX-License-Identifier: GPL-3.0-or-later
// Opens one device path through the program's serial-port adapter, as COM1,
// and prints what became of it: "present", "absent", "no-permission", "busy"
// or "failed", then a tab and the device's description. The port tests run it
// as an unprivileged user (root may open anything) and as a second program
// holding a port:
//
//   port_probe PATH          probe once and exit
//   port_probe --hold PATH   keep the port open until standard input closes
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "link/state.h"
#include "platform/qt_serial_io.h"

static const char *stateName(PortAccess access) {
  switch (access) {
  case PortAccess::Opened:
    return "present";
  case PortAccess::Absent:
    return "absent";
  case PortAccess::NoPermission:
    return "no-permission";
  case PortAccess::Busy:
    return "busy";
  case PortAccess::Failed:
    break;
  }
  return "failed";
}

int main(int argc, char **argv) {
  const bool hold = argc == 3 && std::strcmp(argv[1], "--hold") == 0;
  if (argc != 2 && !hold) {
    std::fprintf(stderr, "usage: port_probe [--hold] PATH\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  ports.devicePath[1] = argv[argc - 1];
  platform::QtSerialIo io;
  const bool opened = io.open(1, {9600, 0, 8, 1});
  const PortAccess access = opened ? PortAccess::Opened : io.lastOpenResult(1);
  std::printf("%s\t%s\n", stateName(access), io.portDescription(1).c_str());
  std::fflush(stdout);
  if (hold && opened) {
    // The test closes our standard input when it is done with the port.
    while (std::getchar() != EOF) {
    }
  }
  io.close(1);
  return opened || !hold ? 0 : 1;
}
