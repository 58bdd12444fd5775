// SPDX-License-Identifier: GPL-3.0-or-later
// Probing the ports and the port menu, choosing a port, and auto-connect.
#include "link/serial_ports.h"

#include <set>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/command_link.h"
#include "link/state.h"
#include "support/logic_fixture.h"

namespace {

// Runs the port logic against fake serial ports and a fake screen, and checks that the two agree
// with the logic's own state. A test starts the program on a local.ini it wrote, says which ports
// exist or why one is refused, then calls the probe, a menu or auto-connect callback, or
// sendCommand. What follows is read back from the port and session globals, from the fake ports'
// open flags and writes, and from the screen's labels, status line and boxes. That state outlives
// a single step, so tests that loop over a table reset what the previous case left before they
// probe again. The refusal tests build on the same fixture, with COM5 selected and no port present
// at the start.
class SerialPortsTest : public LogicTest {
protected:
  // The automatic start is switched off before the base SetUp runs, because each test here needs
  // its own COMPortNo in local.ini before the program reads it.
  void SetUp() override {
    startAutomatically = false;
    LogicTest::SetUp();
  }

  // Ports are marked present after startProgram(), so the program comes up before they are there
  // and the test's own probe is what finds them. The call adds to the present ports and does not
  // take away one marked earlier.
  void start(int comPortNo, const std::set<int> &present) {
    writeIni("[General]\r\nDate Format = Y-M-D\r\n\r\n[COMPort]\r\nCOMPortNo = " + std::to_string(comPortNo) +
             "\r\n\r\n[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n");
    startProgram();
    for (int port : present)
      fakePorts.present[port] = true;
  }

  // The menu shows a port's availability as the probe found it.
  void expectMenuShows(const std::set<int> &present) {
    // The logic's availability array and the menu on the screen are compared separately, port by
    // port, so a probe that updates one and forgets the other fails with the COM number named.
    for (int port = 1; port <= 16; ++port) {
      const bool there = present.count(port) != 0;
      EXPECT_EQ(ports.arrCOMPortAvail[port], there) << "COM" << port;
      EXPECT_EQ(fakeScreen.portAvailable[port], there) << "COM" << port;
    }
  }

  std::vector<int> checkedPorts() const { return fakeScreen.checkedPorts(); }

  // The open ports come back in ascending order. Comparing the list with a single-element vector
  // checks two things at once: the right port is open and no other was left open.
  std::vector<int> openPorts() const {
    std::vector<int> open;
    for (int port = 1; port <= 16; ++port)
      if (fakePorts.isOpen[port])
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
  // The rows separate rules that could give the same result by chance. With 12 chosen and 1 and 16
  // present, a search upwards would end at 16, but the lowest, 1, is wanted. With 17 chosen and 1
  // and 3 present, the lowest would be 1, but an out-of-range number first becomes 3, which is
  // present. With just 9 present, that 3 is absent and the fallback gives 9.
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
    // The cases share one running program, so the port the last case opened is closed and presence
    // is rewritten for all 16 ports, absent ones included.
    for (int port = 1; port <= 16; ++port) {
      fakePorts.close(port);
      fakePorts.present[port] = c.present.count(port) != 0;
    }
    // An empty text and the colour -1 match none of the expected values, so the status line of the
    // case before cannot satisfy the checks below.
    fakeScreen.statusLine.clear();
    fakeScreen.statusLineColour = -1;
    ports.portNo = c.chosen;
    ports.COMPortOpened = 0;

    check_COMPort_available(0);

    EXPECT_EQ(ports.portNo, c.selected);
    EXPECT_EQ(checkedPorts(), std::vector<int>{c.selected}) << "the check mark moves with the selection";
    EXPECT_EQ(openPorts(), std::vector<int>{c.selected}) << "the probe closes every port but the selected one";
    EXPECT_EQ(ports.COMPortOpened, 1);
    EXPECT_EQ(fakeScreen.statusLine, "COM Port Connected.");
    EXPECT_EQ(fakeScreen.statusLineColour, 0x0000FF);
    expectMenuShows(c.present);
  }
  // The boxes are not cleared inside the loop, so a warning box raised by any of the cases would
  // still be here.
  EXPECT_TRUE(fakeScreen.boxes.empty());
}

class SerialPortsIniTest : public SerialPortsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SerialPortsIniTest, PortNumberOutOfRangeInLocalIniMeansComThree) {
  // COM1 is present as well, so a result of 3 cannot come from the fallback to the lowest
  // available port, which would give 1.
  start(GetParam(), {1, 3});
  // Checked before the probe: the number is already corrected when the program has started, and
  // the probe then has a valid selection to work from.
  EXPECT_EQ(ports.portNo, 3);
  check_COMPort_available(0);
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_EQ(checkedPorts(), std::vector<int>{3});
  EXPECT_EQ(openPorts(), std::vector<int>{3});
}

// 0 and 17 lie just outside the valid range of 1 to 16; -1 covers a negative number.
INSTANTIATE_TEST_SUITE_P(Values, SerialPortsIniTest, ::testing::Values(0, 17, -1));

// With nothing to fall back to, the selection stays at 4 and keeps its check mark though no port
// is open. The warning is told twice, with its "Warning!" as a prefix in the status line and as
// the title of the box.
TEST_F(SerialPortsTest, NoPortPresentWarnsAndKeepsTheSelection) {
  start(4, {});
  check_COMPort_available(0);
  expectMenuShows({});
  EXPECT_EQ(checkedPorts(), std::vector<int>{4});
  EXPECT_EQ(ports.portNo, 4);
  EXPECT_EQ(ports.COMPortOpened, 0);
  EXPECT_TRUE(openPorts().empty());
  EXPECT_EQ(fakeScreen.statusLine, "Warning! Invalid port number!");
  EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Message);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
  EXPECT_EQ(fakeScreen.boxes[0].text, "Invalid port number!");
}

TEST_F(SerialPortsTest, ChoosingAPortOpensItWithTheReceiveCallback) {
  start(3, {3, 5});
  check_COMPort_available(0);
  ASSERT_EQ(openPorts(), std::vector<int>{3});
  COMPortSelectCallBack(5);
  EXPECT_EQ(ports.portNo, 5);
  EXPECT_EQ(checkedPorts(), std::vector<int>{5});
  EXPECT_EQ(openPorts(), std::vector<int>{5}) << "the old port is closed";
  EXPECT_EQ(ports.COMPortOpened, 1);
  EXPECT_EQ(fakeScreen.statusLine, "COM Port Connected.");

  // An identify command is set up by hand as if it were waiting for its answer. The identifier
  // then arrives through port 5 without a tick in between, which shows that the newly opened port
  // is tied to the receive path; sendCmdChar back at 0 shows the wait has ended.
  session.sendCmdChar = 'I';
  session.ackCmdChar = 'i';
  fakePorts.receive(5, "i QX-314 CO2LOG\r");
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_EQ(session.sendCmdChar, 0);
}

// COM9 is nearer to the absent COM12, yet the lowest port, 5, is taken. It was also the open port
// before the choice, so it must be open again afterwards.
TEST_F(SerialPortsTest, ChoosingAnAbsentPortFallsBackToTheLowestAvailable) {
  start(5, {5, 9});
  check_COMPort_available(0);
  COMPortSelectCallBack(12);
  EXPECT_EQ(ports.portNo, 5);
  EXPECT_EQ(checkedPorts(), std::vector<int>{5});
  EXPECT_EQ(openPorts(), std::vector<int>{5});
  EXPECT_EQ(ports.COMPortOpened, 1);
}

TEST_F(SerialPortsTest, AutoConnectWithUnsavedDataAsksAndDecliningChangesNothing) {
  start(3, {3});
  check_COMPort_available(0);
  // A download that was not saved is what makes auto-connect ask first. The connected flag and the
  // timer value 42 are set so that a reset would show: an accepted search turns both to 0.
  dataFlags.loggerDownloaded = 1;
  dataFlags.file1Saved = 0;
  dataFlags.loggerConnected = 1;
  session.wState = SESSION_IDLE;
  session.genTimer = 42;
  fakeScreen.boxes.clear();
  // Counted after the first probe, so that a further open by auto-connect would raise the number
  // even if the same port ended up open.
  const int opens = fakePorts.opens;
  fakeScreen.confirmAnswer = false;

  AutoConnectCallBack();

  expectUnsavedDownloadQuestion();
  EXPECT_EQ(fakePorts.opens, opens) << "no probe";
  EXPECT_TRUE(fakePorts.writes.empty());
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(session.genTimer, 42u);
  EXPECT_EQ(session.scanCOMPort, 0);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_EQ(dataFlags.file1Saved, 0);
  EXPECT_EQ(dataFlags.loggerConnected, 1);
  EXPECT_EQ(fakeScreen.popupDepth, 0);
}

TEST_F(SerialPortsTest, AutoConnectWithUnsavedDataAcceptedStartsTheSearch) {
  // The selection is COM3 but just COM5 is present, and no probe is made here beforehand:
  // auto-connect has to probe for itself and fall back to 5 before it sends anything.
  start(3, {5});
  dataFlags.loggerDownloaded = 1;
  dataFlags.file1Saved = 0;
  dataFlags.loggerConnected = 1;
  session.genTimer = 42;
  fakeScreen.confirmAnswer = true;

  AutoConnectCallBack();

  ASSERT_FALSE(fakeScreen.boxes.empty());
  EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Confirm);
  EXPECT_EQ(fakeScreen.boxes.size(), 1u) << "a port was found: no warning box";
  EXPECT_EQ(ports.portNo, 5);
  EXPECT_EQ(session.prePortNo, 5);
  EXPECT_EQ(fakePorts.commands(), std::vector<std::string>{"I\r"});
  EXPECT_EQ(fakePorts.writes[0].port, 5);
  EXPECT_EQ(fakePorts.writes[0].tick, session.tick100msCnt) << "sent at once, not on a later tick";
  EXPECT_EQ(session.sendCmdChar, 'I');
  EXPECT_EQ(session.ackCmdChar, 'i');
  // The command timer still holds its full starting value, as no tick has passed since the command
  // was written.
  EXPECT_EQ(session.sendCmdTimer, 5);
  EXPECT_EQ(session.scanCOMPort, 1);
  EXPECT_EQ(session.genTimer, 0u);
  EXPECT_EQ(session.wState, SESSION_IDENTIFY);
  EXPECT_EQ(dataFlags.downloadCmd, 0);
  EXPECT_EQ(dataFlags.loggerConnected, 0);
  // Still guarded: only a connect that empties data set 0 clears it.
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_EQ(dataFlags.file1Saved, 0);
  // The one pop-up left open is the connecting status; the question has been answered and is not
  // counted.
  EXPECT_EQ(fakeScreen.popupDepth, 1);
  EXPECT_EQ(fakeScreen.statusPopupText, "Connecting ....");
}

} // namespace

// Why a port could not be opened, as the menu, the status line, the box and
// the port status show it.
class PortRefusalTest : public SerialPortsTest {
protected:
  void SetUp() override {
    SerialPortsTest::SetUp();
    start(5, {});
  }

  // Marks the port as not openable and gives the cause the probe will find. Leaving out the
  // description empties it, so words set by an earlier call do not linger.
  void refuse(int port, PortAccess why, const std::string &description = "") {
    fakePorts.present[port] = false;
    fakePorts.refusal[port] = why;
    fakePorts.description[port] = description;
  }
};

TEST_F(PortRefusalTest, EachCauseHasItsLabelWarningAndPortStatus) {
  const std::string dialout = "add yourself to the dialout group (sudo usermod -aG dialout $USER), then log in again.";
  struct Case {
    const char *name;
    PortAccess access;
    std::string label;
    std::string tooltip;
    std::string status; // the status line, red
    std::string box;
    std::string portStatus;
  };
  // Absent and Failed share the general "Invalid port number!" in the status line, box and port
  // status, and differ in the menu's label and explanation. NoPermission and Busy carry their own
  // text in all of these places.
  const Case cases[] = {
      {"absent: the description is not asked for", PortAccess::Absent, "COM5  /dev/ttyUSB0",
       "COM5: there is no /dev/ttyUSB0. local.ini can give COM5 another device path (section [COMPortNames], item "
       "COM5).",
       "Warning! Invalid port number!", "Invalid port number!", "Invalid port number!"},
      {"no permission", PortAccess::NoPermission, "COM5  /dev/ttyUSB0 \u2014 FTDI, FT232R USB UART (no permission)",
       "COM5: you may not open /dev/ttyUSB0 (FTDI, FT232R USB UART): " + dialout,
       "Warning! No permission for /dev/ttyUSB0: " + dialout, "No permission for /dev/ttyUSB0: " + dialout,
       "COM5: no permission!"},
      {"held by another program", PortAccess::Busy, "COM5  /dev/ttyUSB0 \u2014 FTDI, FT232R USB UART (in use)",
       "COM5: /dev/ttyUSB0 (FTDI, FT232R USB UART) is in use by another program. Close it there, then choose COM5 "
       "again.",
       "Warning! /dev/ttyUSB0 is in use by another program.", "/dev/ttyUSB0 is in use by another program.",
       "COM5 in use!"},
      {"another failure has no remedy to tell", PortAccess::Failed,
       "COM5  /dev/ttyUSB0 \u2014 FTDI, FT232R USB UART (cannot be opened)",
       "COM5: /dev/ttyUSB0 (FTDI, FT232R USB UART) is there but cannot be opened as a serial port.",
       "Warning! Invalid port number!", "Invalid port number!", "Invalid port number!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The description is given in the absent case too, so that its plain label proves the words
    // are left out and not merely missing.
    refuse(5, c.access, "FTDI, FT232R USB UART");
    fakeScreen.boxes.clear();
    check_COMPort_available(0);
    // Brings the count to the next multiple of five: at 12 it runs 3 ticks to reach 15, and at 10
    // it runs a full 5, so at least one write of the port status comes after the probe.
    tick(5 - static_cast<int>(session.tick100msCnt % 5)); // the port status is written every fifth tick

    EXPECT_EQ(fakeScreen.portLabel[5], c.label);
    EXPECT_EQ(fakeScreen.portExplanation[5], c.tooltip);
    EXPECT_FALSE(fakeScreen.portAvailable[5]) << "dimmed as before";
    EXPECT_TRUE(fakeScreen.portChecked[5]) << "still the selection";
    EXPECT_EQ(fakeScreen.statusLine, c.status);
    EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
    ASSERT_EQ(fakeScreen.boxes.size(), 1u);
    EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
    EXPECT_EQ(fakeScreen.boxes[0].text, c.box);
    EXPECT_EQ(fakeScreen.portStatus, c.portStatus);
  }
}

TEST_F(PortRefusalTest, APortThatOpensShowsItsPathAndDescription) {
  // The path is replaced in the running program, after SetUp has started it. COM7 is then the one
  // port present, so the probe also leaves the absent COM5 and connects to it.
  ports.devicePath[7] = "/dev/serial/by-id/usb-FTDI_A50285BI";
  fakePorts.present[7] = true;
  fakePorts.description[7] = "FTDI, FT232R USB UART & more";
  fakePorts.description[9] = "stale words of an unplugged adapter";
  check_COMPort_available(0);
  EXPECT_EQ(fakeScreen.portLabel[7], "COM7  /dev/serial/by-id/usb-FTDI_A50285BI \u2014 FTDI, FT232R USB UART & more");
  EXPECT_EQ(fakeScreen.portExplanation[7],
            "COM7: /dev/serial/by-id/usb-FTDI_A50285BI (FTDI, FT232R USB UART & more) can be opened.");
  EXPECT_TRUE(fakeScreen.portAvailable[7]);
  EXPECT_EQ(fakeScreen.portLabel[9], "COM9  /dev/ttyUSB4");
  for (int port = 1; port <= 16; ++port)
    EXPECT_FALSE(fakeScreen.portLabel[port].empty()) << "every port is labelled, COM" << port;
  EXPECT_EQ(fakeScreen.statusLine, "COM Port Connected.");
}

// The selected port is not there, but another one is there and refused: that
// one tells what to do (outside the dialout group every port is refused).
TEST_F(PortRefusalTest, WithTheSelectionAbsentTheLowestRefusedPortExplains) {
  // COM2 is the lowest number but absent, so it has nothing to explain and is passed over. Of the
  // two that are there and refused, 9 comes before 12, and COM9 is /dev/ttyUSB4. The selection
  // itself does not move to the port that explains.
  refuse(2, PortAccess::Absent);
  refuse(9, PortAccess::Busy);
  refuse(12, PortAccess::NoPermission);
  check_COMPort_available(0);
  EXPECT_EQ(ports.portNo, 5);
  EXPECT_EQ(fakeScreen.statusLine, "Warning! /dev/ttyUSB4 is in use by another program.");
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].text, "/dev/ttyUSB4 is in use by another program.");
}

TEST_F(PortRefusalTest, ChoosingARefusedPortSaysWhyAnotherWasTaken) {
  fakePorts.present[3] = true;
  refuse(6, PortAccess::NoPermission);
  // COM5 is selected but absent, so this probe opens COM3, the port that the refused choice below
  // must come back to.
  check_COMPort_available(0);
  ASSERT_EQ(ports.portNo, 3);
  fakeScreen.boxes.clear();

  COMPortSelectCallBack(6);

  EXPECT_EQ(ports.portNo, 3) << "the lowest available port in its place, as before";
  EXPECT_EQ(checkedPorts(), std::vector<int>{3});
  EXPECT_EQ(fakeScreen.statusLine,
            "Warning! No permission for /dev/ttyUSB1: add yourself to the dialout group (sudo usermod -aG dialout "
            "$USER), then log in again.");
  EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
  EXPECT_TRUE(fakeScreen.boxes.empty()) << "a port is open: the status line is enough";

  // This also shows that the refusal warning does not stick: the next choice replaces it with the
  // ordinary text.
  COMPortSelectCallBack(8); // simply absent: the fallback is all there is to tell
  EXPECT_EQ(fakeScreen.statusLine, "COM Port Connected.");
}

TEST_F(PortRefusalTest, HealthCheckTellsWhenTheReopenedPortIsRefused) {
  struct Case {
    const char *name;
    PortAccess access;
    std::string status; // empty: the status line is left alone
    std::string label;
  };
  const Case cases[] = {
      {"taken by another program", PortAccess::Busy, "Warning! /dev/ttyUSB0 is in use by another program.",
       "COM5  /dev/ttyUSB0 (in use)"},
      {"unplugged", PortAccess::Absent, "", "COM5  /dev/ttyUSB0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Makes COM5 usable again for this case. The assert on the plain label below would catch an
    // "(in use)" left over from the case before.
    selectFakePort(5);
    check_COMPort_available(0);
    ASSERT_EQ(fakeScreen.portLabel[5], "COM5  /dev/ttyUSB0");
    // A marker text: the unplugged case expects it untouched, which an empty line could not tell
    // from a line that was cleared.
    fakeScreen.statusLine = "before";
    // The open port stops working and its reopening is refused as well. The break is noticed when
    // sendCommand next uses the port, not by a probe or a tick.
    fakePorts.broken[5] = true;
    refuse(5, c.access);

    sendCommand('I');

    EXPECT_EQ(fakeScreen.statusLine, c.status.empty() ? "before" : c.status);
    EXPECT_EQ(fakeScreen.portLabel[5], c.label);
    EXPECT_FALSE(fakeScreen.portAvailable[5]);
    EXPECT_EQ(ports.COMPortOpened, 0);
    // The broken flag is separate from presence and refusal, so it is taken back here before the
    // next case opens the port.
    fakePorts.broken[5] = false;
  }
}

// Where the system tells nothing of the device (a pty, a plain UART), the
// texts name its path alone.
TEST_F(PortRefusalTest, WithoutADescriptionTheTextsNameThePathAlone) {
  struct Case {
    PortAccess access;
    std::string label;
    std::string explanation;
  };
  const Case cases[] = {
      {PortAccess::Opened, "COM5  /dev/ttyUSB0", "COM5: /dev/ttyUSB0 can be opened."},
      {PortAccess::NoPermission, "COM5  /dev/ttyUSB0 (no permission)",
       "COM5: you may not open /dev/ttyUSB0: add yourself to the dialout group (sudo usermod -aG dialout $USER), then "
       "log in again."},
      {PortAccess::Busy, "COM5  /dev/ttyUSB0 (in use)",
       "COM5: /dev/ttyUSB0 is in use by another program. Close it there, then choose COM5 again."},
      {PortAccess::Failed, "COM5  /dev/ttyUSB0 (cannot be opened)",
       "COM5: /dev/ttyUSB0 is there but cannot be opened as a serial port."},
  };
  // The text functions are called directly, without a probe. Compared with the texts for a
  // described device, the dash in the label and the brackets after the path disappear along with
  // the description, so no empty pair is left behind.
  for (const Case &c : cases) {
    SCOPED_TRACE(portAccessWord(c.access));
    EXPECT_EQ(portLabel(5, c.access, ""), c.label);
    EXPECT_EQ(portExplanation(5, c.access, ""), c.explanation);
  }
  // An absent port's stale description is not shown.
  EXPECT_EQ(portLabel(5, PortAccess::Absent, "FTDI"), "COM5  /dev/ttyUSB0");
}
