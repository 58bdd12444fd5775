#include "ui/qt_screen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <algorithm>

#include "data/record_table.h"
#include "ui/chart_view.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace ui {

namespace {

QColor colour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString local8Bit(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

void setTextColour(QWidget *w, int rgb) {
  QPalette pal = w->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::WindowText, colour(rgb));
    pal.setColor(group, QPalette::Text, colour(rgb));
  }
  w->setPalette(pal);
}

QIcon availabilityIcon() {
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x2E, 0xA0, 0x43));
  p.setPen(Qt::NoPen);
  p.drawEllipse(2, 2, 8, 8);
  return QIcon(pm);
}

bool validPort(int port) { return port >= 1 && port <= 16; }

} // namespace

QtScreen::QtScreen()
    : main_(std::make_unique<MainWindow>()), status_(std::make_unique<StatusPopup>()),
      setup_(std::make_unique<SetupPanel>()), availableIcon_(availabilityIcon()) {}

QtScreen::~QtScreen() = default;

QWidget *QtScreen::topWindow() const {
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
    if ((*it)->isVisible())
      return *it;
  return main_.get();
}

void QtScreen::setStatusLine(std::string_view text, int rgb) {
  setTextColour(main_->message, rgb);
  main_->message->setText(latin1(text));
}

void QtScreen::setPortStatus(std::string_view text) { main_->portStatus->setText(latin1(text)); }

void QtScreen::showPopup(QWidget *popup) {
  std::erase(popups_, popup);
  popups_.push_back(popup);
  // Modal for the user, but shown rather than executed: the timer and the
  // serial port keep being served while it is up.
  popup->setWindowModality(Qt::ApplicationModal);
  popup->show();
  popup->raise();
  popup->activateWindow();
}

void QtScreen::showStatusPopup() { showPopup(status_.get()); }

void QtScreen::setStatusPopupText(std::string_view text) { status_->text->setText(latin1(text)); }

void QtScreen::removeTopPopup() {
  if (popups_.empty())
    return;
  QWidget *popup = popups_.back();
  popups_.pop_back();
  popup->hide();
}

void QtScreen::message(std::string_view title, std::string_view text) {
  if (responder_) {
    responder_({BoxRequest::Message, local8Bit(title), local8Bit(text)});
    return;
  }
  QMessageBox box(QMessageBox::Warning, local8Bit(title), local8Bit(text), QMessageBox::Ok, topWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool QtScreen::confirm(std::string_view title, std::string_view text) {
  if (responder_)
    return responder_({BoxRequest::Confirm, local8Bit(title), local8Bit(text)});
  QMessageBox box(QMessageBox::Question, local8Bit(title), local8Bit(text), QMessageBox::Yes | QMessageBox::No,
                  topWindow());
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes;
}

void QtScreen::setPortChecked(int port, bool checked) {
  if (validPort(port))
    main_->comPort[port]->setChecked(checked);
}

void QtScreen::setPortAvailable(int port, bool available) {
  if (!validPort(port))
    return;
  QAction *item = main_->comPort[port];
  item->setEnabled(available);
  item->setProperty("available", available);
  item->setIcon(available ? availableIcon_ : QIcon());
}

void QtScreen::setDataSetText(int set, std::string_view fileName, std::string_view description) {
  if (set < 0 || set > 1)
    return;
  main_->fileName[set]->setText(local8Bit(fileName));
  main_->fileName[set]->setCursorPosition(0);
  main_->fileInfo[set]->setPlainText(latin1(description));
}

void QtScreen::setLegendColour(int set, int channel, int rgb) {
  if (set < 0 || set > 1 || channel < 0 || channel > 2)
    return;
  setTextColour(main_->legendName[set][channel], rgb);
  QFrame *frame = main_->legendFrame[set][channel];
  frame->setProperty("frameColor", rgb);
  frame->setStyleSheet(QString("QFrame#%1 { border: 2px solid %2; } QFrame#%1:disabled { border-color: #b0b0b0; }")
                           .arg(frame->objectName(), colour(rgb).name()));
}

void QtScreen::setHoverLabelsVisible(bool visible) {
  for (QLabel *tip : main_->fileTip) {
    tip->setVisible(visible);
    if (visible)
      tip->raise();
  }
}

void QtScreen::setZoomStyle(int style) {
  for (int z = 0; z < 4; ++z)
    main_->zoom[z]->setChecked(z == style);
  setChartZoomStyle(main_->graph, style);
}

void QtScreen::showChart(const ChartPlan &plan) { drawChartPlan(main_->graph, main_->co2Axis, plan); }

void QtScreen::showTable(const TablePlan &plan) {
  QComboBox *select = main_->tableSelect;
  select->clear();
  for (std::size_t i = 0; i < plan.choices.size(); ++i)
    select->addItem(QString::fromLocal8Bit(plan.choices[i].label.c_str()), plan.choices[i].set);
  QStandardItemModel *model = main_->tableModel;
  model->removeRows(0, model->rowCount());
  model->setRowCount(5);
}

// Still to be drawn by the chart view.
std::string QtScreen::dataSetName(int set) {
  if (set < 0 || set > 1)
    return {};
  return main_->fileName[set]->text().toLocal8Bit().toStdString();
}
void QtScreen::setDataSetEnabled(int, bool, bool) {}
void QtScreen::refreshHoverLabels(bool, bool) {}
AxisRange QtScreen::chartRange(ChartAxis) { return {}; }
void QtScreen::setChartRange(ChartAxis, AxisRange) {}
void QtScreen::setXAxisSwitch(int, bool) {}
void QtScreen::setXAxisLabels(int) {}
void QtScreen::setXAxisDate(std::string_view) {}
ChartCursor QtScreen::chartCursor() { return {}; }
void QtScreen::setChartCursorVisible(bool) {}
void QtScreen::showCursorText(std::string_view) {}
void QtScreen::removeCursorText() {}

void QtScreen::endProgram() {
  endRequested_ = true;
  // Outside the event loop (tests drive the windows without one) an exit
  // would linger and end the next box's own loop at once.
  if (QThread::currentThread()->loopLevel() > 0)
    QApplication::exit(0);
}

} // namespace ui
