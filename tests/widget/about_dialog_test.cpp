// SPDX-License-Identifier: GPL-3.0-or-later
// Help > About: the box opens without blocking, names the program, its version,
// the local.ini in use and each port's device, and closes again.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <ostream>

#include "support/program_fixture.h"

namespace {

class About : public ProgramTest {
protected:
  About() { startAutomatically = false; }

  QDialog *aboutBox() {
    QDialog *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "ABOUT_DIALOG" && w->isVisible())
        found = qobject_cast<QDialog *>(w);
    return found;
  }
  QString text(QDialog *box, const char *name) {
    if (auto *label = box->findChild<QLabel *>(name))
      return label->text();
    if (auto *edit = box->findChild<QPlainTextEdit *>(name))
      return edit->toPlainText();
    return "<no " + QString(name) + ">";
  }
};

TEST_F(About, ShowsVersionSettingsFileAndPortsAndCloses) {
  // A port renamed in local.ini is shown as renamed, the others keep the
  // system's names: the box reads the mapping the program really uses.
  writeIni(defaultIni + "[COMPortNames]\r\nCOM3 = /tmp/logger<pty>&\r\n");
  startProgram();

  mainWindow().about->trigger(); // returns at once: nothing waits for the box
  QDialog *box = aboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(text(box, "ABOUT_NAME"), "Ventarium");
  EXPECT_EQ(text(box, "ABOUT_VERSION"), "Version " VENTARIUM_VERSION);
  EXPECT_TRUE(text(box, "ABOUT_LICENCE").contains("GPL-3.0-or-later"));
  EXPECT_EQ(text(box, "ABOUT_SETTINGS"), programDir.filePath("local.ini"));
  const QStringList ports = text(box, "ABOUT_PORTS").split('\n');
  ASSERT_EQ(ports.size(), 16);
  EXPECT_EQ(ports[0].simplified(), "COM1 /dev/ttyS0");
  EXPECT_EQ(ports[2].simplified(), "COM3 /tmp/logger<pty>&");
  EXPECT_EQ(ports[4].simplified(), "COM5 /dev/ttyUSB0");
  EXPECT_EQ(ports[15].simplified(), "COM16 /dev/ttyACM3");
  EXPECT_TRUE(boxes.empty());

  // A second About raises the open box instead of stacking another one.
  mainWindow().about->trigger();
  int open = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    open += w->objectName() == "ABOUT_DIALOG" && w->isVisible();
  EXPECT_EQ(open, 1);

  box->findChild<QPushButton *>("ABOUT_CLOSE")->click();
  EXPECT_EQ(aboutBox(), nullptr);
}

// The archive in use, as local.ini names it: a server's address without its
// password, a file relative to the settings made whole, or none at all.
struct ArchiveCase {
  const char *database; // local.ini's [Archive] Database
  const char *shown;    // %1 the program's folder
};

void PrintTo(const ArchiveCase &c, std::ostream *os) { *os << c.database; }

class AboutArchive : public About, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(AboutArchive, NamesTheArchiveInUse) {
  const ArchiveCase &c = GetParam();
  writeIni(iniWithArchive(c.database));
  startProgram();
  mainWindow().about->trigger();
  QDialog *box = aboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(text(box, "ABOUT_ARCHIVE"), QString(c.shown).arg(programDir.path()));
  box->close();
}

INSTANTIATE_TEST_SUITE_P(
    Locations, AboutArchive,
    ::testing::Values(ArchiveCase{"kept/site.sqlite", "%1/kept/site.sqlite"},
                      ArchiveCase{"postgresql://ventarium:secret@db.example:5432/air?sslmode=verify-full",
                                  "postgresql://ventarium@db.example:5432/air?sslmode=verify-full"},
                      ArchiveCase{"OFF", "none: local.ini's [Archive] Database is off, so downloads are not kept."}));

} // namespace
