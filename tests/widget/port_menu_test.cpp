// SPDX-License-Identifier: GPL-3.0-or-later
// The Port menu on the real adapter: each port with its device path and, when
// it cannot be opened, why; the explanation on hovering, dimmed items too; and
// the status line when the chosen port is held by another program.
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

#include "link/serial_ports.h"
#include "link/state.h"
#include "support/program_fixture.h"
#include "support/pty_ports.h"

namespace {

class PortMenuTest : public ProgramTest {
protected:
  PortMenuTest() {
    startAutomatically = false;
    useFakePorts = false;
  }

  // COM1 a free pty, COM2 nothing, COM3 (the chosen one) a pty held by another
  // program, COM4 a file that is no terminal, the others nothing.
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_FALSE(free.path().empty());
    ASSERT_FALSE(held.path().empty());
    missing = programDir.filePath("ttyUSB9").toStdString();
    notATerminal = programDir.filePath("plain.txt").toStdString();
    QFile file(QString::fromStdString(notATerminal));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    holder = std::make_unique<QtHolder>(held.path());
    ASSERT_TRUE(holder->holds());
    std::string ini = defaultIni + "[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini += "COM" + std::to_string(port) + " = " + path(port) + "\r\n";
    writeIni(ini);
    startProgram();
    check_COMPort_available(0);
  }

  std::string path(int port) const {
    switch (port) {
    case 1:
      return free.path();
    case 3:
      return held.path();
    case 4:
      return notATerminal;
    default:
      return missing;
    }
  }

  QAction *item(int port) { return mainWindow().comPort[port]; }
  QString label(int port) { return item(port)->text(); }

  QMenu *portMenu() {
    for (QObject *o : item(1)->associatedObjects())
      if (auto *menu = qobject_cast<QMenu *>(o))
        return menu;
    return nullptr;
  }

  Pty free, held;
  std::string missing, notATerminal;
  std::unique_ptr<QtHolder> holder;
};

TEST_F(PortMenuTest, EachPortShowsItsPathAndWhyItCannotBeOpened) {
  struct Case {
    int port;
    std::string label;
    bool enabled;
  };
  const Case cases[] = {
      {1, "COM1  " + free.path(), true},
      {2, "COM2  " + missing, false},
      {3, "COM3  " + held.path() + " (in use)", false},
      {4, "COM4  " + notATerminal + " (cannot be opened)", false},
      {16, "COM16  " + missing, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("COM" + std::to_string(c.port));
    EXPECT_EQ(label(c.port).toStdString(), c.label);
    EXPECT_EQ(item(c.port)->isEnabled(), c.enabled);
  }
  EXPECT_EQ(ports.portNo, 1) << "the lowest port that opens in place of the held one, as before";
  EXPECT_TRUE(item(1)->isChecked());
  EXPECT_EQ(message(), "COM Port Connected.");
  EXPECT_EQ(item(3)->toolTip().toStdString(), "COM3: " + held.path() +
                                                  " is in use by another program. Close it there, then choose "
                                                  "COM3 again.");
}

TEST_F(PortMenuTest, HoveringADimmedPortShowsTheExplanation) {
  QMenu *menu = portMenu();
  ASSERT_NE(menu, nullptr);
  menu->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  ASSERT_FALSE(item(3)->isEnabled());
  const QPoint at = menu->actionGeometry(item(3)).center();
  QHelpEvent hover(QEvent::ToolTip, at, menu->mapToGlobal(at));
  QApplication::sendEvent(menu, &hover);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), item(3)->toolTip());
  QToolTip::hideText();
  menu->hide();
}

TEST_F(PortMenuTest, ChoosingTheHeldPortSaysSoUntilItIsLetGo) {
  COMPortSelectCallBack(3); // the item was dimmed: it was taken after the probe
  EXPECT_EQ(message().toStdString(), "Warning! " + held.path() + " is in use by another program.");
  EXPECT_EQ(messageColour(), 0xFF0000);
  EXPECT_TRUE(item(1)->isChecked());
  EXPECT_TRUE(boxes.empty()) << "COM1 is open: no box";

  holder.reset();
  COMPortSelectCallBack(3);
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_TRUE(item(3)->isChecked());
  EXPECT_TRUE(item(3)->isEnabled());
  EXPECT_EQ(label(3).toStdString(), "COM3  " + held.path());
  EXPECT_EQ(message(), "COM Port Connected.");
}

} // namespace
