// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <optional>

#include "archive/logger_name.h"
#include "base/device_clock.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/logger_room.h"
#include "core/settings_file.h"
#include "data/air_change_days.h"
#include "data/data_quality.h"
#include "data/datasets.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "report/ventilation_pdf.h"
#include "seams/screen.h"
#include "ui/file_names.h"
#include "ui/main_window.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Shows a form for one ventilation report and takes it from the chosen records to a written PDF.
// showReportDialog fills the boxes from the stored settings, or from those an archived room keeps,
// and checks them on OK. It then stores settings and handover note before it reads a record, so
// these outlast a cancelled save. fromDataSet and fromArchive bring either source into one Chosen;
// the source box's item data, a set index or -1, decides between them. Figures are worked out only
// once a path is picked, and offerToOpen then announces the file.
QString momentText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return QString("%1 %2").arg(date, time);
}

// Both tests are needed: a set counts only with a record buffer and a logged length above 0.
bool holdsRecords(int set) { return dataSets.rtcPtr[set] && dataSets.loggedLength[set] > 0; }

// The identifier may fill its whole array with no closing NUL, so the length is bounded by the
// array's size.
std::string loggerOf(int set) {
  return std::string(dataSets.eId[set], strnlen(dataSets.eId[set], sizeof dataSets.eId[set]));
}

// The name of the data set's file without its folder; empty for a download
// not saved yet.
QString fileOf(int set) { return QFileInfo(qtFileName(windowScreen().dataSetName(set))).fileName(); }

// Sets are numbered from 1 on screen, so index 0 reads as 1. The file name wins when there is one,
// then the logger, then the bare number. File and logger go into a single arg call with several
// values, so a % sign inside one of them is not taken for a placeholder.
QString dataSetItem(int set) {
  const QString logger = QString::fromStdString(loggerOf(set)), file = fileOf(set);
  if (!file.isEmpty())
    return QString(TEXT_REPORT_OF_DATA_SET_FILE).arg(QString::number(set + 1), logger, file);
  return logger.isEmpty() ? QString(TEXT_REPORT_OF_DATA_SET).arg(set + 1)
                          : QString(TEXT_REPORT_OF_DATA_SET_LOGGER).arg(QString::number(set + 1), logger);
}

// Only the date is used. The zero padding, as in 2026-03-05, makes file names that carry it sort
// by date.
QString isoDate(uint32_t rtc) {
  int y, m, d, hh, mm, ss;
  cRtc2BRtc(rtc, &y, &m, &d, &hh, &mm, &ss);
  return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

// The saved report named on the status line, with a button to open it that
// goes with the next report or after a minute.
void offerToOpen(const QString &path) {
  sendUserMessage(systemFileName(QString(TEXT_REPORT_SAVED).arg(QFileInfo(path).fileName())), COLOUR_BLUE);
  // No pointer to the main window is handed in, so it is looked for among the top-level widgets;
  // the cast gives null for the others.
  for (QWidget *top : QApplication::topLevelWidgets()) {
    auto *main = qobject_cast<MainWindow *>(top);
    if (!main)
      continue;
    // findChild gives null when no earlier button is left, and deleting null does nothing. The old
    // button goes first so that the name stays unique on the status bar.
    delete main->statusBar()->findChild<QPushButton *>("REPORT_OPEN");
    auto *open = new QPushButton(TEXT_REPORT_OPEN, main->statusBar());
    open->setObjectName("REPORT_OPEN");
    open->setFlat(true);
    open->setToolTip(path);
    main->statusBar()->addWidget(open);
    // The path is captured by value because this function has long returned when the click comes.
    // The button is the sender of the signal being handled, hence deleteLater and not delete.
    QObject::connect(open, &QPushButton::clicked, open, [open, path] {
      QDesktopServices::openUrl(QUrl::fromLocalFile(path));
      open->deleteLater();
    });
    // With the button as context the timer's call lapses if a click or the next report has already
    // removed it.
    QTimer::singleShot(60000, open, &QObject::deleteLater);
  }
}

// The base holds what the figures and the PDF need. A failure that is not empty makes
// showReportDialog stop before it asks for a path.
struct Chosen : report::ReportRecords {
  RoomSize room;   // the per-person rates' room: the archive's, else local.ini's [Rooms]
  QString failure; // why there is nothing to report
};

// Leaves rates, clock and period as a new Chosen has them, and sets no failure: the dialog offers
// only sets that hold records.
Chosen fromDataSet(int set) {
  Chosen c;
  c.records = dataSetRecords(set);
  c.sampleRate = dataSets.eSampleRate[set];
  c.origin.loggerId = loggerOf(set);
  c.room = roomOfLogger(roomSettings, c.origin.loggerId);
  c.origin.unit = isFahrenheit(dataSets.eUnit[set]) ? 'F' : 'C';
  const QString file = fileOf(set);
  c.origin.source =
      (file.isEmpty() ? QString(TEXT_REPORT_FROM_DATA_SET).arg(set + 1) : QString(TEXT_REPORT_FROM_FILE).arg(file))
          .toStdString();
  return c;
}

// Opens the archive, reads the range and then looks up the room. The first two steps can fail, and
// each then returns with only the failure text filled in.
Chosen fromArchive(const ReportSource &source) {
  Chosen c;
  const ArchiveAccess access = runArchiveToView();
  if (!access.ok()) {
    // An archive that is switched off has a message of its own; every other status is shown with
    // the reason that came with it.
    c.failure = access.status == ArchiveStatus::Off
                    ? QString(TEXT_REPORT_NO_ARCHIVE)
                    : QString(TEXT_REPORT_ARCHIVE_UNREADABLE).arg(QString::fromStdString(access.reason));
    return c;
  }
  const ArchiveRangeResult read =
      readArchiveRange(*access.archive, source.loggerId, source.from, source.to, source.recording, source.unit);
  if (!read.ok()) {
    c.failure = QString(TEXT_REPORT_ARCHIVE_UNREADABLE).arg(QString::fromStdString(read.reason));
    return c;
  }
  const ArchiveRange &range = read.range;
  c.records = range.records();
  c.rates = range.rates;
  c.clock = range.clock;
  // An empty range is a failure too, but there is no return here: the fields below are still
  // filled and the caller stops at the failure text.
  if (c.records.empty())
    c.failure = TEXT_REPORT_NONE_IN_RANGE;
  c.sampleRate = sampleRateOfRecords(c.records);
  c.origin.loggerId = loggerName(source.loggerId);
  // One lookup serves two uses: the names printed in the report's origin and the room size for the
  // air change.
  const LoggerRoom room = loggerRoom(*access.archive, source.loggerId);
  report::nameRoom(c.origin, room);
  c.room = decayRoom(room, roomSettings, source.loggerId);
  // The unit comes from the range that was read, not from the request, whose unit may be 0 for the
  // latest download's.
  c.origin.unit = range.unit;
  c.origin.source = rangeSourceText(range, source.from, source.to);
  return c;
}

} // namespace

QString suggestedReportPath(std::string_view folder, std::string_view name, uint32_t first, uint32_t last) {
  std::string word = fileNameWord(name);
  if (word.empty())
    word = "ventilation";
  // The word is joined on outside the arg call, so a % in a room's name cannot swallow one of the
  // dates.
  return QDir(qtFileName(folder)).filePath(qtFileName(word) + QString("_%1_%2.pdf").arg(isoDate(first), isoDate(last)));
}

// Returns without a message when either dialog is cancelled. By the time the save dialog opens,
// the settings and the handover note have already been stored.
void showReportDialog(QWidget *parent, const ReportSource &source) {
  // The dialog lives on the stack until the function returns. Its boxes can therefore still be
  // read after exec, and the lambdas below may hold locals by reference.
  QDialog dialog(parent);
  dialog.setObjectName("REPORT_DIALOG");
  dialog.setWindowTitle(TEXT_REPORT_TITLE);
  auto *form = new QFormLayout(&dialog);

  // What to report: the archive range first when there is one, then the data sets that hold records.
  auto *what = new QComboBox(&dialog);
  what->setObjectName("REPORT_SOURCE");
  // The archive range carries -1 as item data and a data set its index, so every later test for
  // the archive is set < 0.
  if (source.archiveRange) {
    const QString name = QString::fromStdString(loggerName(source.loggerId));
    // The recording's number is named only when the logger has more than one.
    what->addItem(
        source.recordings > 1
            ? QString(TEXT_REPORT_OF_RECORDING)
                  .arg(name, momentText(source.from), momentText(source.to), QString::number(source.recording))
            : QString(TEXT_REPORT_OF_RANGE).arg(name, momentText(source.from), momentText(source.to)),
        -1);
  }
  for (int set = 0; set < DATASET_COUNT; ++set)
    if (holdsRecords(set))
      what->addItem(dataSetItem(set), set);
  form->addRow(TEXT_REPORT_OF, what);

  // Where the logger stands and who hands the report over, for its first
  // page: an archive that keeps the logger's room names it, else local.ini
  // keeps what was written here for the logger.
  std::optional<Room> archiveRoom;
  // archiveRoom stays empty without a range, with an archive that cannot be opened, or when no
  // room is kept for the logger. In each case the room boxes can be edited.
  if (source.archiveRange)
    if (const ArchiveAccess access = runArchiveToView(); access.ok())
      archiveRoom = loggerRoom(*access.archive, source.loggerId).room;
  const auto line = [&](const char *name, const char *label) {
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(name);
    form->addRow(label, edit);
    return edit;
  };
  QLineEdit *roomEdit = line("REPORT_ROOM", TEXT_REPORT_ROOM);
  QLineEdit *buildingEdit = line("REPORT_BUILDING", TEXT_REPORT_BUILDING);
  QLineEdit *authorEdit = line("REPORT_AUTHOR", TEXT_REPORT_AUTHOR);
  QLineEdit *commentEdit = line("REPORT_COMMENT", TEXT_REPORT_COMMENT);
  authorEdit->setText(QString::fromStdString(reportSettings.author));
  // Reads the source box afresh on each call, so it serves both while the dialog is open and after
  // it closes. An empty box has no data and toInt then gives 0, which is the first set.
  const auto loggerChosen = [&] {
    const int set = what->currentData().toInt();
    return set < 0 ? loggerName(source.loggerId) : loggerOf(set);
  };
  // Refills room, building and comment for the chosen source; the author is the same for all of
  // them. A room from the archive is locked against editing here, while the comment still comes
  // from the logger's handover note.
  const auto showNote = [&, roomEdit, buildingEdit, commentEdit](int) {
    const bool archived = what->currentData().toInt() < 0 && archiveRoom;
    const HandoverNote note = handoverNote(loggerChosen());
    roomEdit->setText(QString::fromStdString(archived ? archiveRoom->room : note.room));
    buildingEdit->setText(QString::fromStdString(archived ? archiveRoom->building : note.building));
    commentEdit->setText(QString::fromStdString(note.comment));
    for (QLineEdit *edit : {roomEdit, buildingEdit}) {
      edit->setReadOnly(archived);
      edit->setToolTip(archived ? TEXT_TIP_REPORT_ARCHIVE_ROOM : QString());
    }
  };
  // Called by hand because the box got its current item before the signal was connected. The index
  // is ignored; the item data is read instead.
  showNote(0);
  QObject::connect(what, &QComboBox::currentIndexChanged, &dialog, showNote);

  // An archive range's room may keep days, hours and criteria of its own: the
  // dialog starts from them.
  ReportSettings settings = reportSettings;
  // settings is a copy of reportSettings, so a cancelled dialog changes nothing. It stays as
  // copied if the archive cannot be opened or holds no room for the logger.
  if (source.archiveRange)
    if (const ArchiveAccess access = runArchiveToView(); access.ok())
      if (const LoggerRoom room = loggerRoom(*access.archive, source.loggerId); room.room)
        settings = roomReportSettings(*room.room, reportSettings);
  auto *days = new QHBoxLayout;
  QCheckBox *day[7];
  // The order on screen is 1 to 6 and then 0, but day[i] keeps the index of hours.weekday, so
  // readHours can copy one to the other directly.
  for (int i : {1, 2, 3, 4, 5, 6, 0}) {
    day[i] = new QCheckBox(weekdayName(i), &dialog);
    day[i]->setObjectName(QString("REPORT_DAY_%1").arg(i));
    day[i]->setChecked(settings.hours.weekday[i]);
    days->addWidget(day[i]);
  }
  form->addRow(TEXT_REPORT_DAYS, days);

  auto *hours = new QHBoxLayout;
  // The hours are kept as minutes of the day: 450 becomes 27000 seconds and shows as 07:30.
  auto *from = new QTimeEdit(QTime(0, 0).addSecs(settings.hours.fromMinute * 60), &dialog);
  // 1440 minutes would wrap round to 00:00, so the day's end is shown as 23:59. readHours turns
  // that back into 1440.
  auto *to = new QTimeEdit(
      settings.hours.toMinute >= 1440 ? QTime(23, 59) : QTime(0, 0).addSecs(settings.hours.toMinute * 60), &dialog);
  from->setObjectName("REPORT_FROM");
  to->setObjectName("REPORT_TO");
  from->setDisplayFormat("HH:mm");
  to->setDisplayFormat("HH:mm");
  auto *allHours = new QCheckBox(TEXT_REPORT_ALL_HOURS, &dialog);
  allHours->setObjectName("REPORT_ALL_HOURS");
  allHours->setChecked(settings.hours.fromMinute == 0 && settings.hours.toMinute >= 1440);
  hours->addWidget(from);
  hours->addWidget(to);
  hours->addWidget(allHours);
  form->addRow(TEXT_REPORT_HOURS, hours);
  // The time boxes keep their values while dimmed, so unticking brings the earlier hours back.
  auto enableHours = [=] {
    from->setEnabled(!allHours->isChecked());
    to->setEnabled(!allHours->isChecked());
  };
  QObject::connect(allHours, &QCheckBox::toggled, &dialog, enableHours);
  enableHours();

  // The range must be set before the value: a spin box starts with 0 to 99 and would cut a level
  // of 1000 down to 99.
  auto spin = [&](const char *name, int min, int max, int value, const char *suffix) {
    auto *box = new QSpinBox(&dialog);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
  };
  auto *profile = new QComboBox(&dialog);
  profile->setObjectName("REPORT_PROFILE");
  // Items are added in the order of the enum, so an item's index is the profile's number. The code
  // below converts between the two with plain casts.
  for (int i = 0; i < REPORT_PROFILE_COUNT; ++i)
    profile->addItem(profileName(static_cast<ReportProfile>(i)), i);
  profile->setCurrentIndex(static_cast<int>(settings.profile));
  form->addRow(TEXT_REPORT_PROFILE, profile);

  // The levels of each profile that judges by criteria, one set of boxes
  // showing the chosen one's: an edit is kept for its profile while another
  // is looked at, so that a school profile's levels are never the custom ones.
  const VentilationCriteria &c = settings.criteria;
  // Indexed by profile number. Three entries are filled here; showProfile touches an entry only if
  // judgesByCriteria accepts its profile.
  SchoolLevels levels[REPORT_PROFILE_COUNT];
  levels[static_cast<int>(ReportProfile::SchoolNatural)] = settings.schoolNatural;
  levels[static_cast<int>(ReportProfile::SchoolMechanical)] = settings.schoolMechanical;
  levels[static_cast<int>(ReportProfile::Custom)] = {c.meanBelow, c.peakAbove, c.peakMinutes};
  QSpinBox *meanBelow = spin("REPORT_MEAN_BELOW", 1, 99999, c.meanBelow, TEXT_SUFFIX_PPM);
  QSpinBox *peakAbove = spin("REPORT_PEAK_ABOVE", 1, 99999, c.peakAbove, TEXT_SUFFIX_PPM);
  QSpinBox *peakMinutes = spin("REPORT_PEAK_MINUTES", 0, 1440, c.peakMinutes, TEXT_SUFFIX_MINUTES);
  QSpinBox *coverage = spin("REPORT_COVERAGE", 0, 100, c.minCoverage, TEXT_SUFFIX_PERCENT);
  form->addRow(TEXT_REPORT_MEAN_BELOW, meanBelow);
  form->addRow(TEXT_REPORT_PEAK_ABOVE, peakAbove);
  form->addRow(TEXT_REPORT_PEAK_MINUTES, peakMinutes);
  QSpinBox *categoryAbove[3];
  for (int i = 0; i < 3; ++i) {
    // constData points into a temporary that lives to the end of this statement, by which time
    // spin has copied it into the object name.
    categoryAbove[i] = spin(QString("REPORT_CATEGORY_%1").arg(i + 1).toLatin1().constData(), 1, 99999,
                            settings.categories.above[i], TEXT_SUFFIX_PPM);
    form->addRow(TEXT_REPORT_CATEGORY_ABOVE[i], categoryAbove[i]);
  }
  QSpinBox *categoryPercent = spin("REPORT_CATEGORY_PERCENT", 1, 100, settings.categories.percent, TEXT_SUFFIX_PERCENT);
  form->addRow(TEXT_REPORT_CATEGORY_PERCENT, categoryPercent);
  QSpinBox *guideLow = spin("REPORT_GUIDE_LOW", 1, 99999, settings.guide.low, TEXT_SUFFIX_PPM);
  QSpinBox *guideHigh = spin("REPORT_GUIDE_HIGH", 1, 99999, settings.guide.high, TEXT_SUFFIX_PPM);
  form->addRow(TEXT_REPORT_GUIDE_LOW, guideLow);
  form->addRow(TEXT_REPORT_GUIDE_HIGH, guideHigh);
  form->addRow(TEXT_REPORT_COVERAGE, coverage);
  QSpinBox *outdoor = spin("REPORT_OUTDOOR", 1, 4999, settings.outdoorCo2, TEXT_SUFFIX_PPM);
  form->addRow(TEXT_REPORT_OUTDOOR, outdoor);

  // Decimals and range come before the value, since the box rounds and clamps a value as it is
  // set.
  auto band = [&](const char *name, double value, const char *suffix) {
    auto *box = new QDoubleSpinBox(&dialog);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(-100, 200);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
  };
  const ComfortBands &comfort = settings.comfort;
  // The unit picks the suffix only. The limits are shown and stored back as numbers of that same
  // unit, with no conversion.
  const char *degrees = isFahrenheit(comfort.temperatureUnit) ? TEXT_SUFFIX_FAHRENHEIT : TEXT_SUFFIX_CELSIUS;
  QDoubleSpinBox *temperatureLow = band("REPORT_TEMPERATURE_LOW", comfort.temperatureLow, degrees);
  QDoubleSpinBox *temperatureHigh = band("REPORT_TEMPERATURE_HIGH", comfort.temperatureHigh, degrees);
  QDoubleSpinBox *humidityLow = band("REPORT_HUMIDITY_LOW", comfort.humidityLow, TEXT_SUFFIX_PERCENT);
  QDoubleSpinBox *humidityHigh = band("REPORT_HUMIDITY_HIGH", comfort.humidityHigh, TEXT_SUFFIX_PERCENT);
  // Narrows the wider range that band has set; a stored humidity outside 0 to 100 is pulled to the
  // nearer end.
  for (QDoubleSpinBox *h : {humidityLow, humidityHigh})
    h->setRange(0, 100);
  auto *temperatureRow = new QHBoxLayout;
  temperatureRow->addWidget(temperatureLow);
  temperatureRow->addWidget(temperatureHigh);
  auto *humidityRow = new QHBoxLayout;
  humidityRow->addWidget(humidityLow);
  humidityRow->addWidget(humidityHigh);
  form->addRow(TEXT_REPORT_TEMPERATURE_BAND, temperatureRow);
  form->addRow(TEXT_REPORT_HUMIDITY_BAND, humidityRow);

  // Only the chosen profile's levels are shown.
  int shown = profile->currentIndex();
  auto showProfile = [&, meanBelow, peakAbove, peakMinutes](int index) {
    // The edits are stored before shown moves on; done afterwards, they would be filed under the
    // new profile.
    if (judgesByCriteria(static_cast<ReportProfile>(shown)))
      levels[shown] = {meanBelow->value(), peakAbove->value(), peakMinutes->value()};
    shown = index;
    const auto p = static_cast<ReportProfile>(index);
    const bool judged = judgesByCriteria(p);
    if (judged) {
      meanBelow->setValue(levels[index].meanBelow);
      peakAbove->setValue(levels[index].peakAbove);
      peakMinutes->setValue(levels[index].peakMinutes);
    }
    // setRowVisible takes the label along with the box, which hiding the box alone would not do.
    for (QWidget *w :
         {static_cast<QWidget *>(meanBelow), static_cast<QWidget *>(peakAbove), static_cast<QWidget *>(peakMinutes)})
      form->setRowVisible(w, judged);
    for (QWidget *w : {categoryAbove[0], categoryAbove[1], categoryAbove[2], categoryPercent})
      form->setRowVisible(w, p == ReportProfile::Categories);
    for (QWidget *w : {guideLow, guideHigh})
      form->setRowVisible(w, p == ReportProfile::GuideValues);
  };
  showProfile(shown);
  QObject::connect(profile, &QComboBox::currentIndexChanged, &dialog, showProfile);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(TEXT_REPORT_SAVE_PDF);
  // With no range and no filled data set there is nothing to report, and only Cancel is left.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(what->count() > 0);
  form->addRow(buttons);

  // The hours as chosen: an end before the start runs to the next day, and
  // 23:59 or midnight as the end is the day's end, which a time box cannot show.
  OccupiedHours chosenHours;
  // Writes to chosenHours outside the lambda, so the hours read on OK are still there once the
  // dialog has closed.
  auto readHours = [&] {
    for (int i = 0; i < 7; ++i)
      chosenHours.weekday[i] = day[i]->isChecked();
    // The tick overrides the time boxes, whatever they still show.
    if (allHours->isChecked()) {
      chosenHours.fromMinute = 0;
      chosenHours.toMinute = 1440;
      return;
    }
    // Minutes since midnight: 22:00 to 06:00 gives 1320 and 360, and an end below the start is
    // kept as it is.
    chosenHours.fromMinute = from->time().hour() * 60 + from->time().minute();
    const int end = to->time().hour() * 60 + to->time().minute();
    // Both 00:00 and 23:59 become 1440, while 23:58 stays 1438.
    chosenHours.toMinute = end == 0 || to->time() == QTime(23, 59) ? 1440 : end;
  };
  // Hours no report can be made for are refused here, with the reason, and
  // the dialog stays open to mend them.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    // Has to come first: occupiedHoursFault below judges chosenHours, not the boxes.
    readHours();
    const char *levelFault = nullptr;
    // The three levels must rise strictly, so 800, 800, 1350 is refused. Categories, guide values
    // and bands are checked whichever profile is chosen, because all of them are stored after OK;
    // only the first fault found is shown.
    if (!(categoryAbove[0]->value() < categoryAbove[1]->value() &&
          categoryAbove[1]->value() < categoryAbove[2]->value()))
      levelFault = TEXT_REPORT_CATEGORIES_ORDER;
    else if (guideLow->value() >= guideHigh->value())
      levelFault = TEXT_REPORT_GUIDE_ORDER;
    else if (temperatureLow->value() >= temperatureHigh->value() || humidityLow->value() >= humidityHigh->value())
      levelFault = TEXT_REPORT_BAND_ORDER;
    if (levelFault) {
      QMessageBox::warning(&dialog, TEXT_REPORT_TITLE, levelFault);
      return;
    }
    switch (occupiedHoursFault(chosenHours)) {
    case HoursFault::NoDay:
      QMessageBox::warning(&dialog, TEXT_REPORT_TITLE, TEXT_REPORT_NO_DAY);
      return;
    case HoursFault::NoTime:
      QMessageBox::warning(&dialog, TEXT_REPORT_TITLE,
                           QString(TEXT_REPORT_NO_TIME).arg(from->time().toString("HH:mm")));
      return;
    case HoursFault::None:
      dialog.accept();
    }
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The count is tested again because an empty source box would read as set 0 further down.
  if (dialog.exec() != QDialog::Accepted || what->count() == 0)
    return;

  // Remembered for the next report; local.ini keeps them at exit.
  settings.hours = chosenHours;
  showProfile(profile->currentIndex()); // keeps what the boxes show as its profile's
  settings.profile = static_cast<ReportProfile>(profile->currentIndex());
  const SchoolLevels &custom = levels[static_cast<int>(ReportProfile::Custom)];
  // These are the custom profile's levels, even when another profile is chosen. The coverage is
  // one value shared by all profiles.
  settings.criteria = {custom.meanBelow, custom.peakAbove, custom.peakMinutes, coverage->value()};
  settings.schoolNatural = levels[static_cast<int>(ReportProfile::SchoolNatural)];
  settings.schoolMechanical = levels[static_cast<int>(ReportProfile::SchoolMechanical)];
  for (int i = 0; i < 3; ++i)
    settings.categories.above[i] = categoryAbove[i]->value();
  settings.categories.percent = categoryPercent->value();
  settings.guide = {guideLow->value(), guideHigh->value()};
  settings.outdoorCo2 = outdoor->value();
  settings.comfort.temperatureLow = temperatureLow->value();
  settings.comfort.temperatureHigh = temperatureHigh->value();
  settings.comfort.humidityLow = humidityLow->value();
  settings.comfort.humidityHigh = humidityHigh->value();
  // Handed over in one call when the copy is complete. Later steps use the local settings as well,
  // so the report is made from exactly what was chosen.
  setReportSettings(settings);

  const int set = what->currentData().toInt();
  const bool archived = set < 0 && archiveRoom;
  HandoverNote note = handoverNote(loggerChosen());
  // A room named by the archive is not copied into the logger's note, which keeps the room and
  // building it had.
  if (!archived) {
    note.room = roomEdit->text().trimmed().toStdString();
    note.building = buildingEdit->text().trimmed().toStdString();
  }
  note.comment = commentEdit->text().trimmed().toStdString();
  setHandover(authorEdit->text().trimmed().toStdString(), note);

  Chosen chosen = set < 0 ? fromArchive(source) : fromDataSet(set);
  // Only an archive range has a period: the span asked for, which can be wider than the records
  // found in it.
  if (set < 0)
    chosen.period = ReportPeriod{source.from, source.to};
  if (!chosen.failure.isEmpty()) {
    QMessageBox::warning(parent, TEXT_REPORT_TITLE, chosen.failure);
    return;
  }
  // For an archived room fromArchive has already put the names into the origin. A range whose
  // logger has no room kept takes the typed ones.
  if (!archived) {
    chosen.origin.room = note.room;
    chosen.origin.building = note.building;
  }
  chosen.origin.author = reportSettings.author;
  chosen.origin.comment = note.comment;
  uint32_t first = chosen.period ? chosen.period->from : 0, last = chosen.period ? chosen.period->to : 0;
  // Without a period the dates for the file name come from the records themselves. The smallest
  // and largest device times are searched for, so the records need not be in order of time.
  if (!chosen.period && !chosen.records.empty()) {
    const auto [low, high] = std::minmax_element(
        chosen.records.begin(), chosen.records.end(),
        [](const VentilationRecord &a, const VentilationRecord &b) { return a.deviceTime < b.deviceTime; });
    first = low->deviceTime;
    last = high->deviceTime;
  }
  // An empty path means the save dialog was cancelled. The room names the file, or the logger's
  // identifier when the room is empty.
  const QString path = QFileDialog::getSaveFileName(
      parent, TEXT_REPORT_SAVE_TITLE,
      suggestedReportPath(sLocal.savePath, chosen.origin.room.empty() ? chosen.origin.loggerId : chosen.origin.room,
                          first, last),
      "PDF files (*.pdf)");
  if (path.isEmpty())
    return;
  const DataQuality quality = dataQuality(chosen.records, chosen.rates, chosen.sampleRate, settings.hours,
                                          settings.outdoorCo2, chosen.clock, chosen.period);
  chosen.origin.made = QDateTime::currentDateTime();
  VentilationReport figures = ventilationReport(chosen.records, chosen.rates, chosen.sampleRate, settings,
                                                chosen.origin.unit, co2Bands.threshold, chosen.period);
  // Has to follow ventilationReport, as the air change is worked out from its figures and then
  // stored in them.
  figures.airChange =
      reportAirChange(figures, chosen.records, chosen.rates, chosen.sampleRate, settings.outdoorCo2, chosen.room);
  const report::PdfResult written =
      report::writeVentilationPdf(systemFileName(path), figures, chosen.records, chosen.rates, chosen.origin,
                                  report::pageSizeFor(QLocale::system()), &quality);
  // A failed write ends here with its reason, so the status line offers only a file that was
  // written.
  if (!written.ok) {
    QMessageBox::warning(parent, TEXT_REPORT_TITLE,
                         QString(TEXT_REPORT_NOT_WRITTEN).arg(QString::fromStdString(written.reason)));
    return;
  }
  offerToOpen(path);
}

} // namespace ui
