// SPDX-License-Identifier: GPL-3.0-or-later
// The data files through the File menu: the real file dialogs and what they
// let the user choose, the menu items that open them, and a data set saved
// and loaded back through the window.
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <ostream>
#include <string>

#include "base/bounded_copy.h"
#include "data/record_table.h"
#include "display/chart.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"

namespace {

// Checks file choosing at two levels: real QFileDialog windows opened through chooseFile or a menu
// item, and menu items whose dialogs are answered by the fixture's chooser, which records them in
// fileDialogs. For a real dialog the answer is registered with answerWhenShown first, because the
// call that opens the dialog returns only after it has closed. The menu fixtures write an ini
// file, start the program, set up the download state where needed and then trigger items. The
// results are read back from the status line, the window title, the flags and the disk.
struct DialogCase {
  FileDialog kind;
  const char *title;
  bool givenFolder; // a folder of the test's own, else the current directory
};

// GoogleTest finds this overload by argument lookup and uses it to describe the parameter in its
// output, instead of dumping the bytes of the struct.
void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.title << (c.givenFolder ? " in a folder" : ""); }

class RealFileDialog : public ProgramTest, public ::testing::WithParamInterface<DialogCase> {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // With no chooser installed, chooseFile opens the real dialog. This comes after the base
    // SetUp, which would otherwise leave the fixture's own answer in place.
    qtScreen->setFileChooser(nullptr);
  }
};

TEST_P(RealFileDialog, OffersTextFilesInTheFolderAndCancelGivesNothing) {
  const DialogCase &c = GetParam();
  const bool save = c.kind == FileDialog::Save;
  // Without a given folder this is a null string, which reaches chooseFile as "" and has to lead
  // to the current directory.
  const QString folder = c.givenFolder ? programDir.path() : QString();
  // Capturing by reference is sound here: the answer runs inside the chooseFile call below, while
  // these locals still exist.
  answerWhenShown<QFileDialog>([&](QFileDialog &d) {
    EXPECT_EQ(d.windowTitle(), c.title);
    // Canonical paths make the comparison hold when the temporary folder is reached through a
    // symbolic link.
    EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(c.givenFolder ? folder : QDir::currentPath()).canonicalPath());
    EXPECT_EQ(d.nameFilters(), QStringList{"ASCII files(*.txt)"});
    EXPECT_EQ(d.defaultSuffix(), "txt");
    EXPECT_EQ(d.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    EXPECT_EQ(d.fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The save command asks its own question about an existing file.
    EXPECT_EQ(d.testOption(QFileDialog::DontConfirmOverwrite), save);
    EXPECT_FALSE(d.testOption(QFileDialog::ReadOnly)); // folders may be made
    // Cancelling closes the dialog, which lets chooseFile return; its result is then the empty
    // string.
    d.reject();
  });
  EXPECT_EQ(qtScreen->chooseFile(c.kind, c.title, folder.toStdString()), "");
}

// The detail list's columns, name, size, type and date, each wide enough for
// its texts and all of them in view.
class FileDialogColumns : public RealFileDialog {};

TEST_F(FileDialogColumns, TheListsColumnsAreNotCut) {
  for (const char *name : {"ROOM-4B_2026-12-01_2026-12-31.txt", "b.txt"})
    QFile(programDir.filePath(name)).open(QIODevice::WriteOnly);
  answerWhenShown<QFileDialog>([&](QFileDialog &d) {
    auto *list = d.findChild<QTreeView *>("treeView");
    ASSERT_NE(list, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()), 2, 5000);
    QCoreApplication::processEvents();
    QHeaderView *header = list->header();
    const QFontMetrics metrics = list->fontMetrics();
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column))
        continue;
      total += header->sectionSize(column);
      for (int row = 0; row < 2; ++row) {
        const QString text = list->model()->index(row, column, list->rootIndex()).data().toString();
        EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
      }
    }
    EXPECT_LE(total, list->viewport()->width());
    d.reject();
  });
  qtScreen->chooseFile(FileDialog::Open, "Open File", programDir.path().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RealFileDialog,
                         ::testing::Values(DialogCase{FileDialog::Open, "Open File", false},
                                           DialogCase{FileDialog::Save, "Save File", true},
                                           DialogCase{FileDialog::Save, "Save File", false}),
                         [](const auto &info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // title with its space cannot serve. The second case, for example,
                           // becomes Save_InFolder.
                           return std::string(info.param.kind == FileDialog::Open ? "Open" : "Save") +
                                  (info.param.givenFolder ? "_InFolder" : "_InCurrentDirectory");
                         });

// The base is parameterised but these tests use TEST_F, so nothing here may call GetParam, which
// has a value only in a TEST_P.
class RealSaveDialog : public RealFileDialog {
protected:
  // Types a name into the save dialog and presses its Save button.
  std::string saveAs(const QString &name) {
    answerWhenShown<QFileDialog>([name](QFileDialog &d) {
      d.selectFile(name);
      QPushButton *save = d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save);
      // A failure inside the answer must still close the dialog, or chooseFile would go on waiting
      // for it.
      if (save == nullptr || !save->isEnabled()) {
        ADD_FAILURE() << "no Save button to press";
        d.reject();
        return;
      }
      save->click();
      // An accepted name hides the dialog during the click. If it is still visible the name was
      // refused, and it is rejected so that the test can go on.
      if (d.isVisible()) {
        ADD_FAILURE() << "the dialog did not take " << name.toStdString();
        d.reject();
      }
    });
    return qtScreen->chooseFile(FileDialog::Save, "Save File", programDir.path().toStdString());
  }

  std::string inFolder(const char *name) { return QDir(programDir.path()).absoluteFilePath(name).toStdString(); }
};

TEST_F(RealSaveDialog, ChosenNamesBecomeTextFilesInTheFolder) {
  EXPECT_EQ(saveAs("run"), inFolder("run.txt"));
  EXPECT_EQ(saveAs("run.txt"), inFolder("run.txt"));
  // The suffix is recognised whatever its case and kept as typed.
  EXPECT_EQ(saveAs("run.TXT"), inFolder("run.TXT"));
  // Another suffix does not count as a text file's: .txt is added after it. Qt's default suffix
  // alone is added only to names that have none.
  EXPECT_EQ(saveAs("run.csv"), inFolder("run.csv.txt"));
  // The part after the last dot, 06, looks like a suffix, yet the date must stay whole and gain
  // .txt.
  EXPECT_EQ(saveAs("2024.03.06"), inFolder("2024.03.06.txt"));
}

TEST_F(RealSaveDialog, AnExistingFileIsChosenWithoutTheDialogsOwnQuestion) {
  // The file only has to exist, so it is created empty and closed before the dialog looks at the
  // folder.
  QFile existing(QString::fromStdString(inFolder("old.txt")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  EXPECT_EQ(saveAs("old.txt"), inFolder("old.txt"));
}

// The three File menu items that open a dialog, answered by the fixture's person.
struct MenuCase {
  const char *item;
  FileDialog kind;
  const char *title;
  // What the chooser is handed as its starting place: for Save a full path with a suggested name,
  // for the two opens an empty string, as the ini file names no retrieve folder.
  const char *folder;
};

void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.item; }

class FileMenu : public ProgramTest, public ::testing::WithParamInterface<MenuCase> {
protected:
  // Set in the constructor, which runs before SetUp, so that a test can write its ini file before
  // startProgram.
  FileMenu() { startAutomatically = false; }

  // The item is found by its object name. A failed ASSERT leaves only this helper, so the calling
  // test carries on after it.
  void trigger(const char *item) {
    auto *action = mainWindow().findChild<QAction *>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
};

TEST_P(FileMenu, ItemOpensItsDialogAndCancelChangesNothing) {
  const MenuCase &c = GetParam();
  writeIni("[General]\nDate Format = Y-M-D\nFile Save Path = /srv/co2 data\n[COMPort]\nCOMPortNo = 3\n"
           "[DataLoggerSET]\nSampleRate = 2\n");
  startProgram();
  // Puts a known text on the status line, so that the check below can tell that cancelling did not
  // replace it.
  sendUserMessage("Datalogger Connected.", COLOUR_BLUE);

  trigger(c.item);

  // Must stop the test on failure, since the next lines index the first entry.
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, c.kind);
  EXPECT_EQ(fileDialogs[0].title, c.title);
  EXPECT_EQ(fileDialogs[0].folder, c.folder);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_EQ(dataFlags.fileFirst, 0);
  EXPECT_EQ(dataFlags.fileSecond, 0);
}

INSTANTIATE_TEST_SUITE_P(Items, FileMenu,
                         ::testing::Values(MenuCase{"MENU_SAVE", FileDialog::Save, "Save File",
                                                    "/srv/co2 data/data.txt"},
                                           MenuCase{"MENU_LOAD_FIRST", FileDialog::Open, "Open File", ""},
                                           MenuCase{"MENU_LOAD_SECOND", FileDialog::Open, "Open File", ""}),
                         [](const auto &info) { return std::string(info.param.item); });

class SaveAndLoad : public FileMenu {
protected:
  void SetUp() override {
    FileMenu::SetUp();
    writeIni(defaultIni);
    startProgram();
  }
};

TEST_F(SaveAndLoad, DownloadSavedThenLoadedAsEitherDataSet) {
  fillDataSet(0, plainRecords(3));
  dataFlags.loggerConnected = 1;
  dataFlags.loggerDownloaded = 1;
  dataFlags.file1Saved = 0;
  deriveRanges();
  update_chart(1);
  update_table(0);
  const QString path = QDir(programDir.path()).absoluteFilePath("run.txt");
  chosenFile = path;

  EXPECT_EQ(mainWindow().windowTitle(), "unsaved download \u2013 Ventarium");
  trigger("MENU_SAVE");
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(message(), "Save file completed. Saved as run.txt in " + programDir.path() + ".");
  EXPECT_EQ(mainWindow().fileName[0]->path(), path);
  EXPECT_EQ(mainWindow().windowTitle(), "run.txt \u2013 Ventarium");
  EXPECT_EQ(dataFlags.loggerDownloaded, 0);

  trigger("MENU_LOAD_SECOND");
  EXPECT_EQ(message(), "File Open OK.");
  EXPECT_EQ(dataFlags.fileSecond, 1);
  EXPECT_EQ(dataSets.loggedLength[1], 3);
  EXPECT_EQ(mainWindow().fileName[1]->path(), path);

  dataSets.loggedLength[0] = 0;
  trigger("MENU_LOAD_FIRST");
  EXPECT_EQ(message(), "File Open OK.");
  EXPECT_EQ(dataSets.loggedLength[0], 3);
  EXPECT_EQ(dataFlags.loggerConnected, 0);
  EXPECT_EQ(mainWindow().fileName[0]->path(), path);
  EXPECT_TRUE(boxes.empty()); // saved: no question before loading over it
  ASSERT_EQ(fileDialogs.size(), 3u);
  // Both opens start where the file was saved.
  EXPECT_EQ(fileDialogs[1].folder, programDir.path());
  EXPECT_EQ(fileDialogs[2].folder, programDir.path());

  mainWindow().clearButton->click();
  EXPECT_EQ(mainWindow().windowTitle(), "Ventarium - CO2 Data Logger");
}

// A file short of the records its header declares, loaded through the menu:
// its description tells the records it holds and the last one's time, and
// its box is titled for what happened, since the file did load.
TEST_F(SaveAndLoad, AFileShortOfItsRecordsIsDescribedByWhatItHolds) {
  chosenFile = FIXTURES_DIR "/matrix_truncated.txt";
  trigger("MENU_LOAD_FIRST");
  EXPECT_EQ(message(), "File Open Error! ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Incomplete File Loaded");
  const QPlainTextEdit *info = mainWindow().findChild<QPlainTextEdit *>("MAIN_FILE1_INFO");
  ASSERT_NE(info, nullptr);
  const QString text = info->toPlainText();
  EXPECT_TRUE(text.startsWith("ID: CUT               Records: 6\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nEndTime:   2024-03-05 14:35:00\n")) << text.toStdString();
}

// The real dialogs of Save, Export and Open, as the menu opens them after a
// download: the suggested name in the folder last used for the kind of file.
class SuggestedInRealDialogs : public FileMenu {
protected:
  void SetUp() override {
    FileMenu::SetUp();
    ASSERT_TRUE(QDir(programDir.path()).mkpath("saves") && QDir(programDir.path()).mkpath("opens"));
    // Saving and retrieving get different folders, so that a dialog starting in the wrong one is
    // noticed.
    writeIni("[General]\nDate Format = D-M-Y\nFile Save Path = " + saves().toStdString() +
             "\nFile Retrieve Path = " + opens().toStdString() +
             "\n[COMPort]\nCOMPortNo = 3\n"
             "[DataLoggerSET]\nSampleRate = 2\n[Archive]\nDatabase = off\n");
    startProgram();
    qtScreen->setFileChooser(nullptr);
    fillDataSet(0, plainRecords(3));
    copyText(dataSets.eId[0], "QX-314");
    copyText(dataSets.fileName, "*.txt");
    dataFlags.loggerConnected = 1;
    dataFlags.loggerDownloaded = 1;
    dataFlags.file1Saved = 0;
    deriveRanges();
    update_chart(1);
  }
  QString saves() const { return programDir.filePath("saves"); }
  QString opens() const { return programDir.filePath("opens"); }

  // The dialog the item opens: its folder and the name in its name field;
  // accepted as suggested or cancelled.
  void expectDialog(const char *item, const QString &folder, const QString &name, bool accept) {
    // Registered before the trigger, with copies of the arguments for the answer to use.
    answerWhenShown<QFileDialog>([=](QFileDialog &d) {
      EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(folder).canonicalPath()) << item;
      // The object name of the name field inside Qt's own dialog widget.
      auto *nameField = d.findChild<QLineEdit *>("fileNameEdit");
      if (nameField == nullptr) {
        ADD_FAILURE() << "no name field";
      } else {
        EXPECT_EQ(nameField->text(), name) << item;
      }
      // An open dialog has no Save button and yields null here, so accept takes effect only in
      // save dialogs.
      QPushButton *save = d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save);
      if (accept && save != nullptr)
        save->click();
      // Still visible means either that a cancel was asked for or that the click was refused. Only
      // the second is a failure, but both need the reject.
      if (d.isVisible()) {
        EXPECT_FALSE(accept) << "the dialog did not take its own suggestion";
        d.reject();
      }
    });
    trigger(item);
  }
};

TEST_F(SuggestedInRealDialogs, SaveExportAndOpenStartWhereTheirKindOfFileWentLast) {
  // Run before the save as the point of comparison: the folder comes from the ini file, and the
  // same item starts elsewhere at the end.
  expectDialog("MENU_LOAD_SECOND", opens(), "", false);
  // The name joins the eId text with a date and time. The date stands year first although the ini
  // file sets D-M-Y.
  const QString saved = QDir(saves()).filePath("QX-314_2010-05-20_1430.txt");
  expectDialog("MENU_SAVE", saves(), "QX-314_2010-05-20_1430.txt", true);
  EXPECT_TRUE(QFileInfo(saved).isFile());
  EXPECT_EQ(message(), "Save file completed. Saved as QX-314_2010-05-20_1430.txt in " + saves() + ".");
  EXPECT_EQ(mainWindow().windowTitle(), "QX-314_2010-05-20_1430.txt \u2013 Ventarium");

  // No export yet: beside the saved files, named the same.
  expectDialog("MENU_EXPORT_CSV", saves(), "QX-314_2010-05-20_1430.csv", false);
  // The open dialog starts where the save went.
  expectDialog("MENU_LOAD_SECOND", saves(), "", false);
}

} // namespace
