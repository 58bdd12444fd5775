#include "support/program_fixture.h"

#include <fstream>

#include "core/session.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "link/bounded_copy.h"
#include "link/serial_ports.h"
#include "ui/control_ids.h"

void ProgramTest::SetUp() {
  ASSERT_TRUE(programDir.isValid());
  copyText(prjDirName, programDir.path().toLocal8Bit().constData());
  ui::setPopupResponder([this](const ui::PopupRequest &r) {
    popups.push_back({r.kind, r.title, r.text});
    return r.kind == ui::PopupRequest::Confirm ? confirmAnswer : 1;
  });
  if (useFakePorts)
    ports = std::make_unique<FakeSerialPorts>();
  if (startAutomatically) {
    writeIni(defaultIni);
    startProgram();
  }
}

const std::string ProgramTest::defaultIni = "[General]\r\nDate Format = Y-M-D\r\n\r\n"
                                           "[COMPort]\r\nCOMPortNo = 3\r\n\r\n"
                                           "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n";

void ProgramTest::TearDown() {
  ui::setPopupResponder(nullptr);
  ports.reset();
}

void ProgramTest::startProgram() {
  ASSERT_TRUE(loadPanels());
  startUp_Init();
  ui::displayPanel(mainPanel);
}

void ProgramTest::tick(int count) {
  for (int i = 0; i < count; ++i)
    timeTickCallBack(mainPanel, MAIN_TIMER, EVENT_TIMER_TICK);
}

void ProgramTest::selectFakePort(int port) {
  ports->present[port] = true;
  portNo = port;
  openCMPort(port);
}

void ProgramTest::writeIni(const std::string &text) {
  std::ofstream(programDir.filePath("local.ini").toStdString(), std::ios::binary) << text;
}

QString ProgramTest::message() const { return ui::ctrlText(mainPanel, MAIN_MESSAGE); }

int ProgramTest::messageColour() const { return ui::ctrlTextColor(mainPanel, MAIN_MESSAGE); }

void ProgramTest::expectUnsavedDownloadQuestion() const {
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, ui::PopupRequest::Confirm);
  EXPECT_EQ(popups[0].title, "Warning!");
  EXPECT_EQ(popups[0].text, "The Data will be cleared! Are you Sure?");
  EXPECT_EQ(message(), "WARNING: Data is not store !");
  EXPECT_EQ(messageColour(), 0xFF0000);
}
