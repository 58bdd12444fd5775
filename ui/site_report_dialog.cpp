// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/site_report_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <set>

#include "archive/rooms.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/site_rooms.h"
#include "data/csv_export.h"
#include "data/site_report.h"
#include "data/state.h"
#include "report/site_pdf.h"
#include "seams/file_writer.h"
#include "ui/file_names.h"
#include "ui/texts.h"

namespace ui {

namespace {

// A file's line and the button that chooses it.
QLineEdit *fileRow(QFormLayout *form, const char *label, const QString &filter, QWidget *parent) {
  auto *row = new QHBoxLayout;
  auto *edit = new QLineEdit(parent);
  auto *browse = new QPushButton(TEXT_SITE_REPORT_BROWSE, parent);
  row->addWidget(edit);
  row->addWidget(browse);
  form->addRow(label, row);
  // The dialog is the context object, so the connection ends with it. The lambda runs after
  // fileRow() has returned and therefore holds copies of the two pointers and of the filter, not
  // references.
  QObject::connect(browse, &QPushButton::clicked, parent, [edit, filter, parent] {
    // The line's present text is the chooser's starting file. A cancelled chooser returns an empty
    // path, and the line then keeps what it had.
    const QString path = QFileDialog::getSaveFileName(parent, TEXT_SITE_REPORT_TITLE, edit->text(), filter);
    if (!path.isEmpty())
      edit->setText(path);
  });
  return edit;
}

// Turns a date into device time: its first second or, with end set, its last. A period from Monday
// to Wednesday so runs from 00:00:00 on Monday to 23:59:59 on Wednesday and holds both days whole.
uint32_t dayStart(const QDate &date, bool end) {
  uint32_t rtc = 0;
  deviceTimeOf(date.year(), date.month(), date.day(), end ? 23 : 0, end ? 59 : 0, end ? 59 : 0, rtc);
  return rtc;
}

} // namespace

// Opens the archive before it asks anything, because the building list is filled from it, and
// reads the rooms through the same access once the dialog is accepted. A step that fails shows a
// warning and ends the run; the CSV comes last, so its failure leaves a finished PDF behind.
void showSiteReportDialog(QWidget *parent) {
  const ArchiveAccess access = runArchive(ArchiveMode::Read);
  if (!access.ok()) {
    QMessageBox::warning(parent, TEXT_SITE_REPORT_TITLE,
                         QString(TEXT_SITE_REPORT_NO_ARCHIVE).arg(QString::fromStdString(access.reason)));
    return;
  }
  // The set sorts the names and drops repeats: three rooms in "North" give one entry.
  std::set<std::string> buildings;
  for (const SiteLogger &l : siteLoggers(*access.archive).loggers)
    if (l.room && !l.room->building.empty())
      buildings.insert(l.room->building);

  // The dialog lives on the stack and owns its widgets, so the pointers below stay valid after
  // exec() returns, when the dates, building and paths are read from them.
  QDialog dialog(parent);
  dialog.setObjectName("SITE_REPORT_DIALOG");
  dialog.setWindowTitle(TEXT_SITE_REPORT_TITLE);
  auto *form = new QFormLayout(&dialog);
  const QDate today = QDate::currentDate();
  // addMonths() falls back to the last day of a shorter month, so from the 31st of a month it can
  // yield the 30th or earlier.
  auto *from = new QDateEdit(today.addMonths(-1), &dialog);
  auto *to = new QDateEdit(today, &dialog);
  for (QDateEdit *edit : {from, to}) {
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("yyyy-MM-dd");
  }
  from->setObjectName("SITE_REPORT_FROM");
  to->setObjectName("SITE_REPORT_TO");
  form->addRow(TEXT_SITE_REPORT_FROM, from);
  form->addRow(TEXT_SITE_REPORT_TO, to);
  auto *building = new QComboBox(&dialog);
  building->setObjectName("SITE_REPORT_BUILDING");
  // Each entry carries its building as item data beside the text shown. The choice is read back
  // from that data, so the wording of this entry can change freely.
  building->addItem(TEXT_SITE_REPORT_ALL_BUILDINGS, QString());
  for (const std::string &b : buildings)
    building->addItem(QString::fromStdString(b), QString::fromStdString(b));
  form->addRow(TEXT_SITE_REPORT_BUILDING, building);
  QLineEdit *pdf = fileRow(form, TEXT_SITE_REPORT_PDF, "PDF files (*.pdf)", &dialog);
  pdf->setObjectName("SITE_REPORT_PDF");
  pdf->setText(QDir(QString::fromLocal8Bit(sLocal.savePath)).filePath("site-report.pdf"));
  // This line starts blank, unlike the PDF's, so a CSV is written only if the user names one.
  QLineEdit *csv = fileRow(form, TEXT_SITE_REPORT_CSV, "CSV files (*.csv)", &dialog);
  csv->setObjectName("SITE_REPORT_CSV");
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  // Closes the dialog only when the entries can be used; otherwise it stays open with what was
  // typed. Equal dates pass and give a period of one day.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    if (pdf->text().isEmpty())
      QMessageBox::warning(&dialog, TEXT_SITE_REPORT_TITLE, TEXT_SITE_REPORT_NEEDS_PDF);
    else if (to->date() < from->date())
      QMessageBox::warning(&dialog, TEXT_SITE_REPORT_TITLE, TEXT_SITE_REPORT_TO_BEFORE_FROM);
    else
      dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted)
    return;

  const ReportPeriod period{dayStart(from->date(), false), dayStart(to->date(), true)};
  const std::string chosen = building->currentData().toString().toStdString();
  const SiteRoomsResult rooms = readSiteRooms(*access.archive, chosen, period, reportSettings, roomSettings);
  // A failed read and a successful read without rooms both end here, but only the first has a
  // reason to show.
  if (!rooms.ok() || rooms.rooms.empty()) {
    QMessageBox::warning(parent, TEXT_SITE_REPORT_TITLE,
                         rooms.ok() ? QString(TEXT_SITE_REPORT_NO_ROOM)
                                    : QString(TEXT_SITE_REPORT_NO_ARCHIVE).arg(QString::fromStdString(rooms.reason)));
    return;
  }
  // The PDF and the CSV are both made from this one result, so their figures agree.
  const SiteReport site = siteReport(rooms.rooms, period);
  const report::SiteOrigin origin{chosen, reportSettings, shownArchiveLocation(), QDateTime::currentDateTime()};
  const report::PdfResult written =
      report::writeSitePdf(systemFileName(pdf->text()), site, origin, report::pageSizeFor(QLocale::system()));
  if (!written.ok) {
    QMessageBox::warning(parent, TEXT_SITE_REPORT_TITLE,
                         QString(TEXT_REPORT_NOT_WRITTEN).arg(QString::fromStdString(written.reason)));
    return;
  }
  std::string reason;
  // With no CSV named, the && stops before writeWholeFile() is called. The reason is filled by
  // that call and so is read only after it has failed.
  if (!csv->text().isEmpty() &&
      !writeWholeFile(systemFileName(csv->text()),
                      siteCsvText(site, csvFormatFor(exportSettings.csvStyle, QLocale::system())), reason))
    QMessageBox::warning(parent, TEXT_SITE_REPORT_TITLE,
                         QString(TEXT_SITE_REPORT_CSV_NOT_WRITTEN).arg(QString::fromStdString(reason)));
}

} // namespace ui
