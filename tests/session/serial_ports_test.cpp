// Probing the ports and the port menu, choosing a port, and auto-connect.
#include "link/serial_ports.h"

#include <set>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "support/program_fixture.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

namespace {

int itemOf(int port) { return MENU_COM1 + port - 1; }

class SerialPortsTest : public ProgramTest {
protected:
  void SetUp() override {
    startAutomatically = false;
    ProgramTest::SetUp();
  }

  void start(int comPortNo, const std::set<int> &present) {
    writeIni("[General]\r\nDate Format = Y-M-D\r\n\r\n[COMPort]\r\nCOMPortNo = " + std::to_string(comPortNo) +
             "\r\n\r\n[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n");
    startProgram();
    for (int port : present)
      ports->present[port] = true;
  }

  // The two marks that show a port's availability always agree with the probe.
  void expectMenuShows(const std::set<int> &present) {
    for (int port = 1; port <= 16; ++port) {
      const bool there = present.count(port) != 0;
      EXPECT_EQ(arrCOMPortAvail[port], there) << "COM" << port;
      EXPECT_EQ(ui::menuDimmed(itemOf(port)), !there) << "COM" << port;
      EXPECT_EQ(ui::menuAvailable(itemOf(port)), there) << "COM" << port;
    }
  }

  std::vector<int> checkedPorts() const {
    std::vector<int> checked;
    for (int port = 1; port <= 16; ++port)
      if (ui::menuChecked(itemOf(port)))
        checked.push_back(port);
    return checked;
  }

  std::vector<int> openPorts() const {
    std::vector<int> open;
    for (int port = 1; port <= 16; ++port)
      if (ports->open_[port])
        open.push_back(port);
    return open;
  }
};

TEST_F(SerialPortsTest, ProbeSelectsTheChosenPortOrTheLowestAvailable) {
  struct Case {
    const char *name;
    int chosen; // portNo before the probe
    std::set<int> present;
    int selected;
  };
  const Case cases[] = {
      {"chosen port present", 7, {5, 7}, 7},
      {"chosen port absent", 3, {5, 7}, 5},
      {"lowest available, not the next above", 12, {1, 16}, 1},
      {"0 stands for COM3", 0, {2, 3}, 3},
      {"17 stands for COM3", 17, {1, 3}, 3},
      {"out of range and COM3 absent", 17, {9}, 9},
      {"16 is a valid choice", 16, {3, 16}, 16},
  };
  start(3, {});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (int port = 1; port <= 16; ++port) {
      ports->close(port);
      ports->present[port] = c.present.count(port) != 0;
    }
    ui::setCtrlText(mainPanel, MAIN_MESSAGE, "");
    portNo = c.chosen;
    COMPortOpened = 0;

    check_COMPort_available(0);

    EXPECT_EQ(portNo, c.selected);
    EXPECT_EQ(checkedPorts(), std::vector<int>{c.selected}) << "the check mark moves with the selection";
    EXPECT_EQ(openPorts(), std::vector<int>{c.selected}) << "the probe closes every port but the selected one";
    EXPECT_EQ(COMPortOpened, 1);
    EXPECT_EQ(message(), "COM Port Connected.");
    EXPECT_EQ(messageColour(), 0x0000FF);
    expectMenuShows(c.present);
  }
  EXPECT_TRUE(popups.empty());
}

class SerialPortsIniTest : public SerialPortsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SerialPortsIniTest, PortNumberOutOfRangeInLocalIniMeansComThree) {
  start(GetParam(), {1, 3});
  EXPECT_EQ(portNo, 3);
  check_COMPort_available(0);
  EXPECT_EQ(portNo, 3);
  EXPECT_EQ(checkedPorts(), std::vector<int>{3});
  EXPECT_EQ(openPorts(), std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(Values, SerialPortsIniTest, ::testing::Values(0, 17, -1));

TEST_F(SerialPortsTest, NoPortPresentWarnsAndKeepsTheSelection) {
  start(4, {});
  check_COMPort_available(0);
  expectMenuShows({});
  EXPECT_EQ(checkedPorts(), std::vector<int>{4});
  EXPECT_EQ(portNo, 4);
  EXPECT_EQ(COMPortOpened, 0);
  EXPECT_TRUE(openPorts().empty());
  EXPECT_EQ(message(), "Warning! Invalid port number!");
  EXPECT_EQ(messageColour(), 0xFF0000);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, ui::PopupRequest::Message);
  EXPECT_EQ(popups[0].title, "Warning!");
  EXPECT_EQ(popups[0].text, "Invalid port number!");
}

TEST_F(SerialPortsTest, ChoosingAPortOpensItWithTheReceiveCallback) {
  start(3, {3, 5});
  check_COMPort_available(0);
  ASSERT_EQ(openPorts(), std::vector<int>{3});
  COMPortSelectCallBack(MAIN_MENU_BAR, itemOf(5), nullptr, mainPanel);
  EXPECT_EQ(portNo, 5);
  EXPECT_EQ(checkedPorts(), std::vector<int>{5});
  EXPECT_EQ(openPorts(), std::vector<int>{5}) << "the old port is closed";
  EXPECT_EQ(COMPortOpened, 1);
  EXPECT_EQ(message(), "COM Port Connected.");

  sendCmdChar = 'I';
  ackCmdChar = 'i';
  ports->receive(5, "i QX-314 CO2LOG\r");
  EXPECT_STREQ(eIdDatalogger, "QX-314");
  EXPECT_EQ(sendCmdChar, 0);
}

TEST_F(SerialPortsTest, ChoosingAnAbsentPortFallsBackToTheLowestAvailable) {
  start(5, {5, 9});
  check_COMPort_available(0);
  COMPortSelectCallBack(MAIN_MENU_BAR, itemOf(12), nullptr, mainPanel);
  EXPECT_EQ(portNo, 5);
  EXPECT_EQ(checkedPorts(), std::vector<int>{5});
  EXPECT_EQ(openPorts(), std::vector<int>{5});
  EXPECT_EQ(COMPortOpened, 1);
}

TEST_F(SerialPortsTest, AutoConnectWithUnsavedDataAsksAndDecliningChangesNothing) {
  start(3, {3});
  check_COMPort_available(0);
  loggerDownloaded = 1;
  file1Saved = 0;
  loggerConnected = 1;
  wState = SESSION_IDLE;
  genTimer = 42;
  popups.clear();
  const int opens = ports->opens;
  confirmAnswer = 0;

  AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);

  expectUnsavedDownloadQuestion();
  EXPECT_EQ(ports->opens, opens) << "no probe";
  EXPECT_TRUE(ports->writes.empty());
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(genTimer, 42u);
  EXPECT_EQ(scanCOMPort, 0);
  EXPECT_EQ(loggerDownloaded, 1);
  EXPECT_EQ(file1Saved, 0);
  EXPECT_EQ(loggerConnected, 1);
  EXPECT_EQ(ui::popupDepth(), 0);
}

TEST_F(SerialPortsTest, AutoConnectWithUnsavedDataAcceptedStartsTheSearch) {
  start(3, {5});
  loggerDownloaded = 1;
  file1Saved = 0;
  loggerConnected = 1;
  genTimer = 42;
  confirmAnswer = 1;

  AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);

  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups[0].kind, ui::PopupRequest::Confirm);
  EXPECT_EQ(popups.size(), 1u) << "a port was found: no warning box";
  EXPECT_EQ(portNo, 5);
  EXPECT_EQ(prePortNo, 5);
  EXPECT_EQ(ports->commands(), std::vector<std::string>{"I\r"});
  EXPECT_EQ(ports->writes[0].port, 5);
  EXPECT_EQ(ports->writes[0].tick, tick100msCnt) << "sent at once, not on a later tick";
  EXPECT_EQ(sendCmdChar, 'I');
  EXPECT_EQ(ackCmdChar, 'i');
  EXPECT_EQ(sendCmdTimer, 5);
  EXPECT_EQ(scanCOMPort, 1);
  EXPECT_EQ(genTimer, 0u);
  EXPECT_EQ(wState, SESSION_IDENTIFY);
  EXPECT_EQ(downloadCmd, 0);
  EXPECT_EQ(loggerConnected, 0);
  EXPECT_EQ(loggerDownloaded, 0);
  EXPECT_EQ(file1Saved, 1);
  EXPECT_EQ(ui::topPopup(), statusPanel);
  EXPECT_EQ(ui::ctrlText(statusPanel, STATUS_TEXT), "Connecting ....");
}

} // namespace
