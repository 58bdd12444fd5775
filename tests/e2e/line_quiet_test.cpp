// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt serial adapter on a real pty: an answer whose CR never comes is parsed
// as it is once the port has been quiet for a second, through the adapter's
// own timer and the real event loop.
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "core/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/serial_io.h"
#include "support/program_fixture.h"

namespace {

class LineQuietOnPty : public ProgramTest {
protected:
  LineQuietOnPty() {
    startAutomatically = false;
    useFakePorts = false;
  }

  void TearDown() override {
    ProgramTest::TearDown(); // closes the slave before its master goes
    if (master >= 0)
      ::close(master);
  }

  void send(const std::string &bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  bool identityParsed() const { return std::strcmp(logger.eIdDatalogger, "") != 0; }

  int master = -1;
};

TEST_F(LineQuietOnPty, AnswerWithoutItsEndIsParsedOneSecondAfterItsFirstByte) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ports.devicePath[3] = ptsname(master);
  ports.portNo = 3;
  openCMPort(3);
  ASSERT_TRUE(serialIo().healthy(3)) << ports.devicePath[3];
  // As if "I" had just gone out: the identity answer is awaited. The main
  // timer is not running, so only the adapter's time-out can parse the line.
  session.sendCmdChar = 'I';
  session.ackCmdChar = 'i';

  QElapsedTimer sinceFirstByte;
  ASSERT_NO_FATAL_FAILURE(send("i QX-314 "));
  sinceFirstByte.start();
  QTest::qWait(600);
  ASSERT_FALSE(identityParsed()) << "parsed " << sinceFirstByte.elapsed() << " ms after the first byte";

  // More of the line does not push the deadline back: a logger trickling bytes
  // without a CR must not hold the line forever.
  ASSERT_NO_FATAL_FAILURE(send("CO2LOG"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return identityParsed(); }, 3000)) << "never parsed";
  const qint64 ms = sinceFirstByte.elapsed();
  EXPECT_GE(ms, 800);
  EXPECT_LE(ms, 1450); // a deadline restarted by the second piece would come at 1600

  // Both pieces as one line, taken as the answer awaited.
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_EQ(session.ackCmdChar, 0);
}

} // namespace
