// SPDX-License-Identifier: GPL-3.0-or-later
// The logger settings panel on the screen: opened from the Logger menu over
// the main window, its fields kept in step only by the user's edits, its
// buttons handing their own field to the logic, and the ways to close it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/bounded_copy.h"
#include "core/logger_settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/state.h"
#include "link/state.h"
#include "support/program_fixture.h"

namespace {

class SettingsPanel : public ProgramTest {
protected:
  ui::SetupPanel &panel() { return qtScreen->setupPanel(); }

  void open(int sampleRate) {
    loggerSetup.lpSampleRate = sampleRate;
    mainWindow().findChild<QAction *>("MENU_LOGGER_SETTING")->trigger();
  }

  // What the fields show: seconds, then hours, minutes, seconds of the day.
  std::vector<int> fields() {
    return {panel().sampleRate->value(), panel().hours->value(), panel().minutes->value(), panel().seconds->value()};
  }

  // Types into a field as the user does: all of it selected, then the keys.
  static void type(QSpinBox *field, const QString &text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  // The named control, found as a test of the panel's names would find it.
  template <class W> W *control(const char *name) {
    W *w = panel().findChild<W *>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

struct OpenCase {
  int sampleRate;
  std::vector<int> shown;
};

void PrintTo(const OpenCase &c, std::ostream *os) { *os << "sample rate " << c.sampleRate; }

class OpeningThePanel : public SettingsPanel, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpeningThePanel, ShowsTheSampleRateAndItsPartOfTheDay) {
  open(GetParam().sampleRate);

  EXPECT_TRUE(panel().isVisible());
  EXPECT_TRUE(panel().isModal());
  ASSERT_FALSE(qtScreen->popups().empty());
  EXPECT_EQ(qtScreen->popups().back(), &panel());
  EXPECT_EQ(session.wState, SESSION_SETUP);
  EXPECT_EQ(fields(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(SampleRates, OpeningThePanel,
                         ::testing::Values(OpenCase{2, {2, 0, 0, 2}}, OpenCase{3725, {3725, 1, 2, 5}},
                                           OpenCase{86399, {86399, 23, 59, 59}}, OpenCase{90000, {90000, 1, 0, 0}},
                                           OpenCase{2147483647, {2147483647, 3, 14, 7}}),
                         [](const auto &info) { return "Seconds" + std::to_string(info.param.sampleRate); });

TEST_F(SettingsPanel, FieldsAreNamedAndHoldWhatTheLogicSends) {
  EXPECT_EQ(control<QSpinBox>("SETUP_SAMPLE_RATE"), panel().sampleRate);
  EXPECT_EQ(control<QSpinBox>("SETUP_HOURS"), panel().hours);
  EXPECT_EQ(control<QSpinBox>("SETUP_MINUTES"), panel().minutes);
  EXPECT_EQ(control<QSpinBox>("SETUP_SECONDS"), panel().seconds);
  EXPECT_EQ(panel().sampleRate->minimum(), 1);
  EXPECT_EQ(panel().sampleRate->maximum(), 2147483647);
  EXPECT_EQ(panel().hours->maximum(), 23);
  EXPECT_EQ(panel().minutes->maximum(), 59);
  EXPECT_EQ(panel().seconds->maximum(), 59);
  for (QSpinBox *f : {panel().hours, panel().minutes, panel().seconds})
    EXPECT_EQ(f->minimum(), 0);
}

// What the logger gives back: at most ten printable ASCII characters, no blank.
TEST_F(SettingsPanel, IdentifierTakesTenPrintableAsciiCharacters) {
  open(2);
  QLineEdit *id = control<QLineEdit>("SETUP_ID");
  ASSERT_NE(id, nullptr);
  const struct {
    QString typed;
    QString kept;
  } cases[] = {
      {"QX 31\t4-ABCDEFGHIJ", "QX314-ABCD"},                   // blanks refused, the rest cut at ten
      {QString::fromUtf8("R\xC3\x84UM-\xE2\x82\xAC"), "RUM-"}, // RÄUM-€
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    id->clear();
    // Key by key with its text, as a keyboard of any layout sends it.
    for (const QChar ch : c.typed)
      QTest::sendKeyEvent(QTest::Click, id, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(id->text(), c.kept);
  }
}

TEST_F(SettingsPanel, SetIdWithAnEmptyFieldTellsWhyAndSendsNothing) {
  open(2);
  panel().id->clear();
  QTest::mouseClick(control<QPushButton>("SETUP_SET_ID"), Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Warning!");
  EXPECT_EQ(boxes[0].text, "The identifier is empty: it must be 1 to 10 printable ASCII characters without blanks.");
  EXPECT_EQ(session.wState, SESSION_SETUP);
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_EQ(qtScreen->popups().back(), &panel());
}

TEST_F(SettingsPanel, LogicSetsTheFieldsWithoutCallingBack) {
  open(3725);
  // Were the fields' own callbacks called, each of these would rewrite the other.
  qtScreen->setSetupSampleRate(7);
  EXPECT_EQ(fields(), (std::vector<int>{7, 1, 2, 5}));
  qtScreen->setSetupClock(4, 5, 6);
  EXPECT_EQ(fields(), (std::vector<int>{7, 4, 5, 6}));
  qtScreen->setSetupId("ROOM-7");
  EXPECT_EQ(panel().id->text(), "ROOM-7");
}

struct EditCase {
  const char *name;
  const char *field; // objectName of the field typed into
  const char *typed;
  std::vector<int> shown;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class EditingTheFields : public SettingsPanel, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingTheFields, KeepSecondsAndHoursMinutesSecondsInStep) {
  const EditCase &c = GetParam();
  open(2);
  type(control<QSpinBox>(c.field), c.typed);
  EXPECT_EQ(fields(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditingTheFields,
                         ::testing::Values(EditCase{"SecondsToClock", "SETUP_SAMPLE_RATE", "3725", {3725, 1, 2, 5}},
                                           // Only the part below a day shows; the seconds stay.
                                           EditCase{"MoreThanADay", "SETUP_SAMPLE_RATE", "90000", {90000, 1, 0, 0}},
                                           EditCase{"Hours", "SETUP_HOURS", "1", {3602, 1, 0, 2}},
                                           EditCase{"Minutes", "SETUP_MINUTES", "30", {1802, 0, 30, 2}},
                                           EditCase{"Seconds", "SETUP_SECONDS", "45", {45, 0, 0, 45}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The clock fields show the part of the rate below a day: editing them keeps
// the days.
TEST_F(SettingsPanel, EditingTheClockOfARateOfDaysKeepsTheDays) {
  open(90000);
  type(panel().seconds, "1");
  EXPECT_EQ(fields(), (std::vector<int>{90001, 1, 0, 1}));
  type(panel().hours, "23");
  EXPECT_EQ(fields(), (std::vector<int>{86400 + 23 * 3600 + 1, 23, 0, 1}));
}

TEST_F(SettingsPanel, HoursMinutesSecondsTypedInTurnMakeTheSampleRate) {
  open(2);
  type(panel().hours, "1");
  type(panel().minutes, "30");
  type(panel().seconds, "0");
  EXPECT_EQ(fields(), (std::vector<int>{5400, 1, 30, 0}));
}

TEST_F(SettingsPanel, SetIdSendsTheIdentifierField) {
  open(2);
  panel().id->setText("LAB-7");
  QTest::mouseClick(control<QPushButton>("SETUP_SET_ID"), Qt::LeftButton);

  EXPECT_STREQ(loggerSetup.lpSetId, "LAB-7");
  EXPECT_EQ(session.sendCmdChar, 'J');
  EXPECT_EQ(session.wState, SESSION_SETUP_SEND);
  // The status pop-up lies over the panel while the setting is sent.
  ASSERT_EQ(qtScreen->popups().size(), 2u);
  EXPECT_EQ(qtScreen->popups().back(), &qtScreen->statusPopup());
  EXPECT_EQ(qtScreen->statusPopup().text->text(), "Setting...");
  qtScreen->removeTopPopup();
  EXPECT_FALSE(qtScreen->statusPopup().isVisible());
  EXPECT_TRUE(panel().isVisible());
}

TEST_F(SettingsPanel, SetRateSendsTheSecondsFieldNotTheClock) {
  open(2);
  type(panel().sampleRate, "90000");
  QTest::mouseClick(control<QPushButton>("SETUP_SET_RATE"), Qt::LeftButton);
  EXPECT_EQ(loggerSetup.lpSampleRate, 90000);
  EXPECT_EQ(session.sendCmdChar, 'S');
  EXPECT_EQ(session.wState, SESSION_SETUP_SEND);
}

// Set Rate while the logger holds records nobody kept asks first, and offers
// to download them; records kept (archived or saved) of the same recording
// are not counted, and with all of them kept nothing is asked.
TEST_F(SettingsPanel, SetRateWarnsOfRecordsNotKeptAndOffersToDownloadFirst) {
  const struct {
    const char *what;
    int kept;          // of the 720 the logger announced
    int answer;        // 0 download first, 1 set the rate, -1 cancel
    const char *asked; // the box's text, or none
    bool rateSent;
    bool downloads;
  } cases[] = {
      {"set anyway", 0, 1,
       "The logger holds 720 records not yet kept. Setting a new rate may change how they are read.", true, false},
      {"download first", 0, 0, "The logger holds 720 records", false, true},
      {"cancelled", 0, -1, "The logger holds 720 records", false, false},
      {"some kept", 700, 1, "The logger holds 20 records not yet kept.", true, false},
      {"all kept", 720, -1, nullptr, true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    resetProgramState();
    copyText(logger.eIdDatalogger, "QX-314");
    logger.eLengthDatalogger = 3 * 720;
    logger.eStartTime = 327681000;
    dataFlags.loggerConnected = 1;
    loggerRecordsKept(c.kept);
    std::vector<ui::BoxRequest> asked;
    qtScreen->setChoiceResponder([&](const ui::BoxRequest &r) {
      asked.push_back(r);
      return c.answer;
    });
    open(2);
    type(panel().sampleRate, "120");
    QTest::mouseClick(control<QPushButton>("SETUP_SET_RATE"), Qt::LeftButton);
    if (c.asked) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].title, "Warning!");
      EXPECT_TRUE(asked[0].text.startsWith(c.asked)) << asked[0].text.toStdString();
      EXPECT_EQ(asked[0].answers, (QStringList{"Download First", "Set Rate"}));
    } else {
      EXPECT_TRUE(asked.empty());
    }
    EXPECT_EQ(session.sendCmdChar == 'S', c.rateSent);
    EXPECT_EQ(loggerSetup.lpSampleRate, c.rateSent ? 120 : 2);
    EXPECT_EQ(session.wState == SESSION_IDENTIFY && dataFlags.downloadCmd, c.downloads);
    EXPECT_EQ(panel().isVisible(), !c.downloads) << "a download first closes the panel";
    while (!qtScreen->popups().empty())
      qtScreen->removeTopPopup();
  }
}

// Beside the rate, how long the memory lasts at it, following what is typed.
TEST_F(SettingsPanel, ShowsHowLongTheMemoryLastsAtTheRateTyped) {
  open(120);
  const QLabel *memory = control<QLabel>("SETUP_MEMORY");
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->text(), "At 120 s the 5333 records last 7 days 9 hours.");
  type(panel().sampleRate, "60");
  EXPECT_EQ(memory->text(), "At 60 s the 5333 records last 3 days 16 hours.");
  type(panel().minutes, "2");
  EXPECT_EQ(memory->text(), "At 120 s the 5333 records last 7 days 9 hours.");
}

// Under the memory line, the logger's clock by the last status answer.
TEST_F(SettingsPanel, ShowsTheLoggersClockAtTheLastConnect) {
  open(120);
  const QLabel *clock = control<QLabel>("SETUP_LOGGER_CLOCK");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->text(), "Logger clock: not known before a logger has answered.");
  panel().close();
  copyText(logger.eIdDatalogger, "QX-314");
  logger.eLengthDatalogger = 3 * 720;
  logger.eSampleRateDatalogger = 120;
  logger.eStartTime = 327681000;                   // 2010-05-20 14:30:00
  logger.statusUtc = 946684800 + 327767467 - 3600; // 2010-05-21 14:31:07 at UTC+1
  logger.statusUtcOffset = 3600;
  dataFlags.loggerConnected = 1;
  open(120);
  EXPECT_TRUE(clock->text().startsWith(
      QString::fromUtf8("Logger clock: about 2010-05-21 14:29 (\u00b1 1 min), PC: 2010-05-21 14:31:07\nClock drift: ")))
      << clock->text().toStdString();
  EXPECT_TRUE(clock->isVisible());
  EXPECT_GE(clock->height(), clock->sizeHint().height()) << "both lines whole, not cut by the panel laid out before";
  EXPECT_GE(clock->width(), clock->sizeHint().width());
}

class SettingsPanelOnArchive : public SettingsPanel {
protected:
  void SetUp() override {
    startAutomatically = false;
    SettingsPanel::SetUp();
  }

  // A download of the records from start at 120 s whose status came when the
  // logger's clock was `ahead` seconds before the PC's at the middle of the
  // sample after its newest record (the PC on UTC).
  static void store(Archive &archive, uint32_t start, int count, int ahead) {
    std::vector<ArchiveRecord> recs;
    for (int i = 0; i < count; ++i)
      recs.push_back({start + static_cast<uint32_t>(120 * i), 20.0, 600.0, 40.0, 'C'});
    DownloadInfo info;
    info.loggerId = "QX-314";
    info.announced = info.received = count;
    info.sampleRate = 120;
    info.startDeviceTime = start;
    info.loggerClock = recs.back().deviceTime;
    info.statusUtc = 946684800 + int64_t(*info.loggerClock) + 60 - ahead;
    info.whenUtc = *info.statusUtc;
    ASSERT_TRUE(storeDownload(archive, info, recs).ok());
  }
};

// The drift is that of the downloads the archive kept of the logger that
// answered: 20 s gained over 60 days, each reading within half a sample.
TEST_F(SettingsPanelOnArchive, ShowsTheDriftOfTheLoggersDownloads) {
  const std::string location = programDir.filePath("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, 327681000, 10, 0);
    store(*opened.archive, 327681000, 10 + 2 * 21600, 20);
  }
  writeIni(iniWithArchive(location));
  startProgram();
  copyText(logger.eIdDatalogger, "QX-314");
  logger.eLengthDatalogger = 3 * 720;
  logger.eSampleRateDatalogger = 120;
  logger.statusUtc = 1760000000;
  dataFlags.loggerConnected = 1;
  open(120);
  EXPECT_TRUE(control<QLabel>("SETUP_LOGGER_CLOCK")
                  ->text()
                  .endsWith("\nClock drift: +10 s per month (give or take 60 s), over 2 downloads."))
      << control<QLabel>("SETUP_LOGGER_CLOCK")->text().toStdString();
  panel().close();
  copyText(logger.eIdDatalogger, "AB-1");
  open(120);
  EXPECT_TRUE(control<QLabel>("SETUP_LOGGER_CLOCK")->text().endsWith("\nClock drift: not enough downloads yet."))
      << "another logger's downloads tell nothing of this one";
}

TEST_F(SettingsPanel, SyncTimeSendsTheClock) {
  open(2);
  QTest::mouseClick(control<QPushButton>("SETUP_SYNC_TIME"), Qt::LeftButton);
  EXPECT_EQ(session.sendCmdChar, 'C');
  EXPECT_EQ(session.wState, SESSION_SETUP_SEND);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2);
}

enum class Close { ExitButton, CloseBox, Escape };

class ClosingThePanel : public SettingsPanel, public ::testing::WithParamInterface<Close> {};

TEST_P(ClosingThePanel, HidesItAndEndsTheSettingSession) {
  open(2);
  switch (GetParam()) {
  case Close::ExitButton:
    QTest::mouseClick(control<QPushButton>("SETUP_EXIT"), Qt::LeftButton);
    break;
  case Close::CloseBox:
    panel().close();
    break;
  case Close::Escape:
    QTest::keyClick(&panel(), Qt::Key_Escape);
    break;
  }
  EXPECT_FALSE(panel().isVisible());
  EXPECT_TRUE(qtScreen->popups().empty());
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_TRUE(mainWindow().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Closes, ClosingThePanel, ::testing::Values(Close::ExitButton, Close::CloseBox, Close::Escape),
                         [](const auto &info) {
                           return std::string(info.param == Close::ExitButton ? "ExitButton"
                                              : info.param == Close::CloseBox ? "CloseBox"
                                                                              : "Escape");
                         });

TEST_F(SettingsPanel, ReopensWithTheSampleRateLastSent) {
  open(2);
  type(panel().sampleRate, "600");
  QTest::mouseClick(panel().setRate, Qt::LeftButton);
  qtScreen->removeTopPopup(); // the session's report takes the status pop-up away
  QTest::mouseClick(panel().exit, Qt::LeftButton);
  type(panel().sampleRate, "5"); // an edit left behind in the closed panel

  mainWindow().findChild<QAction *>("MENU_LOGGER_SETTING")->trigger();
  EXPECT_EQ(fields(), (std::vector<int>{600, 0, 10, 0}));
}

} // namespace
