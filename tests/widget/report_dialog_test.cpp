// SPDX-License-Identifier: GPL-3.0-or-later
// File > Report...'s dialog through the real window: the occupied hours it
// takes, night shifts across midnight too, and those it refuses, each with
// its reason, staying open so that they can be mended.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "base/state.h"
#include "core/archive_range.h"
#include "data/state.h"
#include "support/emptying_room.h"
#include "support/program_fixture.h"

namespace {

// Acts on the next visible window of type W (with that object name, where
// one is given) once it is shown. Each modal window opens inside the event
// loop of the one before, so it is looked for again and again; one that
// never comes is a failure, and whatever modal window stands instead is
// closed, so that the test never hangs on it.
template <class W> void whenShown(const char *name, std::function<void(W &)> act) {
  auto *poll = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, qApp, [=] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *window = qobject_cast<W *>(w); window && window->isVisible() && (!name || w->objectName() == name)) {
        poll->deleteLater();
        poll->stop();
        act(*window);
        return;
      }
    if (++*tries < 500)
      return;
    poll->deleteLater();
    poll->stop();
    ADD_FAILURE() << "no " << W::staticMetaObject.className() << " was shown";
    if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
      other->reject();
  });
  poll->start(10);
}

class ReportDialogTest : public ProgramTest {};

TEST_F(ReportDialogTest, HoursItCannotTakeAreRefusedWithTheReason) {
  chosenFile = FIXTURES_DIR "/data_file_example.txt";
  mainWindow().findChild<QAction *>("MENU_LOAD_FIRST")->trigger();
  ASSERT_EQ(message(), "File Open OK.");
  ASSERT_EQ(reportSettings.hours, OccupiedHours{});

  QStringList refusals;
  bool stayedOpen = false;
  whenShown<QDialog>("REPORT_DIALOG", [&](QDialog &dialog) {
    auto *from = dialog.findChild<QTimeEdit *>("REPORT_FROM");
    auto *to = dialog.findChild<QTimeEdit *>("REPORT_TO");
    QPushButton *save = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QCheckBox *day[7];
    for (int i = 0; i < 7; ++i)
      day[i] = dialog.findChild<QCheckBox *>(QString("REPORT_DAY_%1").arg(i));
    const auto refused = [&] {
      whenShown<QMessageBox>(nullptr, [&](QMessageBox &box) {
        refusals << box.text();
        box.accept();
      });
      save->click();
    };
    from->setTime(QTime(8, 0));
    to->setTime(QTime(8, 0));
    refused();
    to->setTime(QTime(16, 0));
    for (QCheckBox *d : day)
      d->setChecked(false);
    refused();
    stayedOpen = dialog.isVisible();

    // A night shift runs to the next morning; the PDF's file is not chosen.
    for (int i = 1; i <= 5; ++i)
      day[i]->setChecked(true);
    from->setTime(QTime(22, 0));
    to->setTime(QTime(6, 0));
    whenShown<QFileDialog>(nullptr, [](QFileDialog &files) { files.reject(); });
    save->click();
  });
  mainWindow().report->trigger();

  EXPECT_EQ(refusals.join('\n').toStdString(),
            "The occupied hours start and end at 08:00 and so hold no time: choose another end, or All hours.\n"
            "No occupied day is chosen: choose at least one day.");
  EXPECT_TRUE(stayedOpen);
  OccupiedHours nights;
  nights.fromMinute = 22 * 60;
  nights.toMinute = 6 * 60;
  EXPECT_EQ(reportSettings.hours, nights) << reportSettings.hours.fromMinute << "-" << reportSettings.hours.toMinute;
}

// The profile chosen shows its own levels, editable: an edit stays with its
// profile while another is chosen, never reaches the custom criteria, and
// levels out of order are refused with what to mend.
TEST_F(ReportDialogTest, EachProfileShowsAndKeepsItsOwnLevels) {
  chosenFile = FIXTURES_DIR "/data_file_example.txt";
  mainWindow().findChild<QAction *>("MENU_LOAD_FIRST")->trigger();
  ASSERT_EQ(message(), "File Open OK.");
  ASSERT_EQ(reportSettings.profile, ReportProfile::Custom);

  QStringList refusals;
  std::map<std::string, bool> visible;
  int naturalMeanShown = 0;
  whenShown<QDialog>("REPORT_DIALOG", [&](QDialog &dialog) {
    auto *profile = dialog.findChild<QComboBox *>("REPORT_PROFILE");
    auto *mean = dialog.findChild<QSpinBox *>("REPORT_MEAN_BELOW");
    auto *categoryI = dialog.findChild<QSpinBox *>("REPORT_CATEGORY_1");
    auto *humidityHigh = dialog.findChild<QDoubleSpinBox *>("REPORT_HUMIDITY_HIGH");
    QPushButton *save = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(profile && mean && categoryI && humidityHigh);
    profile->setCurrentIndex(static_cast<int>(ReportProfile::SchoolMechanical));
    EXPECT_EQ(mean->value(), 1000);
    mean->setValue(950);
    profile->setCurrentIndex(static_cast<int>(ReportProfile::SchoolNatural));
    naturalMeanShown = mean->value();
    profile->setCurrentIndex(static_cast<int>(ReportProfile::Categories));
    visible["mean"] = mean->isVisibleTo(&dialog);
    visible["category"] = categoryI->isVisibleTo(&dialog);
    categoryI->setValue(900); // above category II's 800
    whenShown<QMessageBox>(nullptr, [&](QMessageBox &box) {
      refusals << box.text();
      box.accept();
    });
    save->click();
    categoryI->setValue(500);
    humidityHigh->setValue(55);
    whenShown<QFileDialog>(nullptr, [](QFileDialog &files) { files.reject(); });
    save->click();
  });
  mainWindow().report->trigger();

  EXPECT_EQ(naturalMeanShown, 1500);
  EXPECT_FALSE(visible["mean"]);
  EXPECT_TRUE(visible["category"]);
  EXPECT_EQ(refusals.join('\n').toStdString(), "The categories' levels must rise from I to III: mend them.");
  EXPECT_EQ(reportSettings.profile, ReportProfile::Categories);
  EXPECT_EQ(reportSettings.schoolMechanical.meanBelow, 950);
  EXPECT_EQ(reportSettings.schoolNatural.meanBelow, 1500);
  EXPECT_EQ(reportSettings.criteria, VentilationCriteria{});
  EXPECT_EQ(reportSettings.categories.above[0], 500);
  EXPECT_DOUBLE_EQ(reportSettings.comfort.humidityHigh, 55);
}

// An identifier is the logger's, not a path: "../../x" must not lead the
// save dialog two folders up from the one last saved to.
TEST_F(ReportDialogTest, SuggestsTheIdentifierAsAFileNameInTheFolderLastSavedTo) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString folder = scratch.filePath("site/reports");
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile example(FIXTURES_DIR "/data_file_example.txt");
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  QFile file(scratch.filePath("planted.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(example.readAll().replace("ID= QX-314", "ID= ../../x"));
  file.close();
  chosenFile = file.fileName();
  mainWindow().findChild<QAction *>("MENU_LOAD_FIRST")->trigger();
  ASSERT_EQ(message(), "File Open OK.");
  std::snprintf(sLocal.savePath, sizeof sLocal.savePath, "%s", QFile::encodeName(folder).constData());

  QString offeredFolder, offeredName;
  whenShown<QDialog>("REPORT_DIALOG", [&](QDialog &dialog) {
    whenShown<QFileDialog>(nullptr, [&](QFileDialog &files) {
      offeredFolder = files.directory().absolutePath();
      if (auto *name = files.findChild<QLineEdit *>("fileNameEdit"))
        offeredName = name->text();
      files.reject();
    });
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
  });
  mainWindow().report->trigger();

  EXPECT_EQ(QDir(offeredFolder).canonicalPath().toStdString(), QDir(folder).canonicalPath().toStdString());
  EXPECT_EQ(offeredName.toStdString(), ".._.._x-report.pdf");
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath("x-report.pdf")));
}

// The report of a data set through the dialog carries the air change rates
// of its decays, with the litres a second per person of its logger's room in
// local.ini: 2 air changes an hour in 180 m3 for 25 people are 4 L/s each.
class ReportDialogRoomTest : public ProgramTest {
protected:
  void SetUp() override {
    startAutomatically = false;
    ProgramTest::SetUp();
  }
};

TEST_F(ReportDialogRoomTest, TheReportOfADataSetGivesItsDecaysRateForTheLoggersRoom) {
  writeIni(defaultIni + "[Rooms]\r\nqx-314 = 180, 25\r\n");
  startProgram();
  const QString data = programDir.filePath("room.txt");
  QString pdf;
  ASSERT_TRUE(writeEmptyingRoomFile(data));
  chosenFile = data;
  mainWindow().findChild<QAction *>("MENU_LOAD_FIRST")->trigger();
  ASSERT_EQ(message(), "File Open OK.");
  std::snprintf(sLocal.savePath, sizeof sLocal.savePath, "%s", QFile::encodeName(programDir.path()).constData());

  whenShown<QDialog>("REPORT_DIALOG", [&](QDialog &dialog) {
    whenShown<QFileDialog>(nullptr, [&](QFileDialog &files) {
      // The name it offers, in the folder last saved to: the test's own.
      pdf = files.selectedFiles().value(0);
      static_cast<QDialog &>(files).accept();
    });
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
  });
  mainWindow().report->trigger();

  ASSERT_EQ(QFileInfo(pdf).absolutePath(), programDir.path());
  ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
  QProcess text;
  text.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString said = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(said.contains(QRegularExpression("2024-03-04 +Mon +2\\.0\\d +1 of 1 +4\\.0 +no decay +- +- +-")))
      << said.toStdString();
}

// File > Site Report... on an archive of two buildings: the buildings to
// choose from, the period and the files taken from the dialog, and only the
// chosen building's rooms written.
class SiteReportDialogTest : public ProgramTest {
protected:
  void SetUp() override {
    startAutomatically = false;
    ProgramTest::SetUp();
  }
};

TEST_F(SiteReportDialogTest, WritesTheChosenBuildingsRooms) {
  const std::string location = programDir.filePath("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    uint32_t monday = 0;
    ASSERT_TRUE(deviceTimeOf(2024, 3, 4, 8, 0, 0, monday));
    int k = 0;
    for (const char *id : {"N-1", "N-2", "S-1"}) {
      DownloadInfo info;
      info.loggerId = id;
      info.sampleRate = 60;
      info.startDeviceTime = monday;
      std::vector<ArchiveRecord> records;
      for (int m = 0; m < 480; ++m)
        records.push_back({monday + 60u * static_cast<uint32_t>(m), 22.0, 800.0 + 800 * k, 40.0, 'C'});
      info.announced = info.received = 480;
      ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
      ASSERT_TRUE(setRoom(*opened.archive, id, Room{id, id[0] == 'N' ? "North" : "South"}).ok());
      ++k;
    }
  }
  writeIni(iniWithArchive(location));
  startProgram();
  const QString pdf = programDir.filePath("north.pdf"), csv = programDir.filePath("north.csv");
  QStringList offered;
  whenShown<QDialog>("SITE_REPORT_DIALOG", [&](QDialog &dialog) {
    auto *building = dialog.findChild<QComboBox *>("SITE_REPORT_BUILDING");
    for (int i = 0; i < building->count(); ++i)
      offered << building->itemText(i);
    building->setCurrentIndex(building->findText("North"));
    dialog.findChild<QDateEdit *>("SITE_REPORT_FROM")->setDate(QDate(2024, 3, 4));
    dialog.findChild<QDateEdit *>("SITE_REPORT_TO")->setDate(QDate(2024, 3, 8));
    dialog.findChild<QLineEdit *>("SITE_REPORT_PDF")->setText(pdf);
    dialog.findChild<QLineEdit *>("SITE_REPORT_CSV")->setText(csv);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
  });
  mainWindow().findChild<QAction *>("MENU_SITE_REPORT")->trigger();

  EXPECT_EQ(offered, (QStringList{"All buildings", "North", "South"}));
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  QFile rows(csv);
  ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = rows.readAll().split('\n');
  ASSERT_EQ(lines.size(), 4); // the header, the two rooms of North, the empty end
  EXPECT_TRUE(lines[1].startsWith("1,North,N-2,N-2,custom,5,0,1,0,4,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("2,North,N-1,N-1,custom,5,1,0,0,4,")) << lines[2].toStdString();
}

} // namespace
