/*
 * Lets the logic drive Qt widgets through integer ids. loadPanel enters a panel in a map, and
 * loading the main panel also fills the map of menu actions. After that, control() turns a panel
 * and control id into an object by its Qt name, and the getters and setters cast that object to
 * the widget kinds they handle. An unknown id or an unsuitable kind makes a setter do nothing and
 * a getter return a default, so a panel must be loaded before anything on it is bound or set.
 * Pop-ups are a stack of panel handles, which also decides the parent of message boxes.
 */
#include "ui/toolkit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <map>
#include <vector>

#include "ui/control_ids.h"
#include "ui/panels.h"

namespace ui {

namespace {

// The guarded pointer turns null when Qt destroys the widget, so an entry can outlive its widget
// and lookups then yield nullptr.
struct Panel {
  int resource = 0;
  QPointer<QWidget> widget;
  PanelCallback callback = nullptr;
};

std::map<int, Panel> panels;             // by handle
std::map<int, QPointer<QAction>> menuItems; // by item id
// Handles of the installed pop-ups, the most recent last. A handle occurs at most once, as
// installPopup removes it before adding it.
std::vector<int> popupStack;
PopupResponder responder;
bool quitRequested = false;

// Splits 0xRRGGBB into its channels: 0x2EA043 gives red 46, green 160, blue 67.
QColor colour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString css(int rgb) { return colour(rgb).name(); }

// Parent for message boxes: the uppermost visible pop-up, otherwise the main panel, so that a box
// opens in front of the window in use. Without either the box has no parent.
QWidget *topWindow() {
  for (auto it = popupStack.rbegin(); it != popupStack.rend(); ++it)
    if (QWidget *w = panelWidget(*it); w && w->isVisible())
      return w;
  for (auto &[handle, p] : panels)
    if (p.resource == PANEL_MAIN && p.widget)
      return p.widget;
  return nullptr;
}

void deliverPanelEvent(int handle, int event) {
  auto it = panels.find(handle);
  if (it != panels.end() && it->second.callback)
    it->second.callback(handle, event);
}

QIcon availabilityIcon() {
  // Drawn on first use, because a pixmap needs the application object to exist, and shared by
  // later calls.
  static QIcon icon = [] {
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2E, 0xA0, 0x43));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 8, 8);
    return QIcon(pm);
  }();
  return icon;
}

} // namespace

int loadPanel(int resource) {
  QWidget *w = nullptr;
  int handle = resource;
  // A handle is the resource number itself. An entry whose widget is gone does not count as loaded
  // and is replaced below.
  if (panels.count(handle) && panels[handle].widget)
    return -1; // each resource is loaded once
  switch (resource) {
  case PANEL_MAIN: {
    auto *m = createMainPanel();
    // Captures the handle rather than the entry, so each event looks the panel up afresh and finds
    // nothing once it has been discarded.
    m->onPanelEvent = [handle](int event) { deliverPanelEvent(handle, event); };
    for (QAction *a : m->findChildren<QAction *>()) {
      // Ids are matched to actions by object name; ids without a name are skipped.
      for (int item = 1; item <= MENU_REDRAW; ++item)
        if (const char *n = menuItemName(item); n && a->objectName() == QLatin1String(n))
          menuItems[item] = a;
    }
    w = m;
    break;
  }
  case PANEL_STATUS:
  case PANEL_SETUP: {
    auto *d = resource == PANEL_STATUS ? createStatusPanel() : createSetupPanel();
    d->onPanelEvent = [handle](int event) { deliverPanelEvent(handle, event); };
    w = d;
    break;
  }
  default:
    return -1;
  }
  // The new entry starts without a callback, so bindPanel has to follow the load, also after a
  // reload.
  panels[handle] = Panel{resource, w, nullptr};
  return handle;
}

void discardPanel(int panel) {
  auto it = panels.find(panel);
  if (it == panels.end())
    return;
  std::erase(popupStack, panel);
  QWidget *w = it->second.widget.data();
  // The entry goes before the widget, so an event raised during destruction no longer reaches the
  // callback.
  panels.erase(it);
  delete w;
}

void displayPanel(int panel) {
  if (QWidget *w = panelWidget(panel))
    w->show();
}

QWidget *panelWidget(int panel) {
  auto it = panels.find(panel);
  return it == panels.end() ? nullptr : it->second.widget.data();
}

// Searches by object name on each call and keeps no cache, so a widget's object name must equal
// the one controlName gives for its id.
QObject *control(int panel, int ctrl) {
  auto it = panels.find(panel);
  if (it == panels.end() || !it->second.widget)
    return nullptr;
  const char *name = controlName(it->second.resource, ctrl);
  if (!name)
    return nullptr;
  return it->second.widget->findChild<QObject *>(QLatin1String(name));
}

QAction *menuItem(int item) {
  auto it = menuItems.find(item);
  return it == menuItems.end() ? nullptr : it->second.data();
}

void bindControl(int panel, int ctrl, ControlCallback callback) {
  QObject *o = control(panel, ctrl);
  if (!o || !callback)
    return;
  // The connections add up: binding a control twice would run its callback twice for one user
  // action. They last until the control is destroyed.
  auto commit = [=] { callback(panel, ctrl, EVENT_COMMIT); };
  auto changed = [=] { callback(panel, ctrl, EVENT_VAL_CHANGED); };
  if (auto *t = qobject_cast<QTimer *>(o))
    QObject::connect(t, &QTimer::timeout, [=] { callback(panel, ctrl, EVENT_TIMER_TICK); });
  else if (auto *b = qobject_cast<QAbstractButton *>(o))
    QObject::connect(b, &QAbstractButton::clicked, commit);
  else if (auto *c = qobject_cast<QComboBox *>(o))
    QObject::connect(c, &QComboBox::activated, commit);
  else if (auto *s = qobject_cast<QSpinBox *>(o)) {
    // This signal also fires when the program sets the value, which is why setCtrlValue blocks
    // signals.
    QObject::connect(s, &QSpinBox::valueChanged, changed);
    QObject::connect(s, &QSpinBox::editingFinished, commit);
  } else if (auto *e = qobject_cast<QLineEdit *>(o)) {
    // Unlike textChanged, textEdited stays silent on setText, so setCtrlText needs no blocking for
    // it.
    QObject::connect(e, &QLineEdit::textEdited, changed);
    QObject::connect(e, &QLineEdit::editingFinished, commit);
  }
}

void bindPanel(int panel, PanelCallback callback) {
  auto it = panels.find(panel);
  if (it != panels.end())
    it->second.callback = callback;
}

void bindMenuItem(int item, MenuCallback callback) {
  QAction *a = menuItem(item);
  if (!a || !callback)
    return;
  // Clicking an unchecked item arrives here with checked true. The mark is put back to false, and
  // the callback then sees the old state and decides. Setting the mark does not emit triggered, so
  // this does not call itself.
  QObject::connect(a, &QAction::triggered, [=](bool checked) {
    // Check marks belong to the logic: undo Qt's own toggle before the call.
    if (a->isCheckable())
      a->setChecked(!checked);
    int mainHandle = 0;
    for (auto &[h, p] : panels)
      if (p.resource == PANEL_MAIN)
        mainHandle = h;
    callback(MAIN_MENU_BAR, item, nullptr, mainHandle);
  });
}

void setCtrlText(int panel, int ctrl, const QString &text) {
  QObject *o = control(panel, ctrl);
  if (auto *l = qobject_cast<QLabel *>(o))
    l->setText(text);
  else if (auto *e = qobject_cast<QLineEdit *>(o)) {
    e->setText(text);
    // Shows the beginning of a text that is longer than the field.
    e->setCursorPosition(0);
  } else if (auto *p = qobject_cast<QPlainTextEdit *>(o))
    p->setPlainText(text);
  else if (auto *b = qobject_cast<QAbstractButton *>(o))
    b->setText(text);
}

// Also reads the current entry of a combo box, which setCtrlText does not change. Returns an empty
// string if there is no suitable control.
QString ctrlText(int panel, int ctrl) {
  QObject *o = control(panel, ctrl);
  if (auto *l = qobject_cast<QLabel *>(o))
    return l->text();
  if (auto *e = qobject_cast<QLineEdit *>(o))
    return e->text();
  if (auto *p = qobject_cast<QPlainTextEdit *>(o))
    return p->toPlainText();
  if (auto *b = qobject_cast<QAbstractButton *>(o))
    return b->text();
  if (auto *c = qobject_cast<QComboBox *>(o))
    return c->currentText();
  return {};
}

void setCtrlValue(int panel, int ctrl, int value) {
  QObject *o = control(panel, ctrl);
  if (!o)
    return;
  // Blocks the control's signals until return, so the callback does not run. A combo box is set by
  // its entries' data, not by position; a value that no entry has clears the selection.
  const QSignalBlocker quiet(o);
  if (auto *s = qobject_cast<QSpinBox *>(o))
    s->setValue(value);
  else if (auto *b = qobject_cast<QAbstractButton *>(o))
    b->setChecked(value != 0);
  else if (auto *c = qobject_cast<QComboBox *>(o))
    c->setCurrentIndex(c->findData(value));
}

// A combo box without a selection gives -1. A result of 0 can mean off, a real zero or no suitable
// control.
int ctrlValue(int panel, int ctrl) {
  QObject *o = control(panel, ctrl);
  if (auto *s = qobject_cast<QSpinBox *>(o))
    return s->value();
  if (auto *b = qobject_cast<QAbstractButton *>(o))
    return b->isChecked() ? 1 : 0;
  if (auto *c = qobject_cast<QComboBox *>(o))
    return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
  return 0;
}

void setCtrlTextColor(int panel, int ctrl, int rgb) {
  auto *w = qobject_cast<QWidget *>(control(panel, ctrl));
  if (!w)
    return;
  // Keeps the requested number so that ctrlTextColor can return it without consulting the palette.
  w->setProperty("textColor", rgb);
  QPalette pal = w->palette();
  // Only the active and inactive groups are coloured; the disabled group stays as it is, so a
  // dimmed control keeps its dimmed look.
  pal.setColor(QPalette::Active, QPalette::WindowText, colour(rgb));
  pal.setColor(QPalette::Inactive, QPalette::WindowText, colour(rgb));
  pal.setColor(QPalette::Active, QPalette::Text, colour(rgb));
  pal.setColor(QPalette::Inactive, QPalette::Text, colour(rgb));
  w->setPalette(pal);
}

int ctrlTextColor(int panel, int ctrl) {
  auto *w = qobject_cast<QWidget *>(control(panel, ctrl));
  if (!w)
    return -1;
  QVariant v = w->property("textColor");
  // The mask drops the alpha byte: 0xFF2EA043 becomes 0x2EA043.
  return v.isValid() ? v.toInt() : static_cast<int>(w->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF);
}

void setCtrlFrameColor(int panel, int ctrl, int rgb) {
  auto *f = qobject_cast<QFrame *>(control(panel, ctrl));
  if (!f)
    return;
  f->setProperty("frameColor", rgb);
  // The selector names this one object, so frames nested inside it do not take on the border.
  f->setStyleSheet(QString("QFrame#%1 { border: 2px solid %2; } QFrame#%1:disabled { border-color: #b0b0b0; }")
                       .arg(f->objectName(), css(rgb)));
}

int ctrlFrameColor(int panel, int ctrl) {
  auto *w = qobject_cast<QWidget *>(control(panel, ctrl));
  QVariant v = w ? w->property("frameColor") : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

void setCtrlBackground(int panel, int ctrl, int rgb) {
  auto *w = qobject_cast<QWidget *>(control(panel, ctrl));
  if (!w)
    return;
  w->setProperty("backgroundColor", rgb);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, colour(rgb));
  w->setPalette(pal);
  // Without this a child widget would not paint the new Window colour.
  w->setAutoFillBackground(true);
}

void setCtrlDimmed(int panel, int ctrl, bool dimmed) {
  if (auto *w = qobject_cast<QWidget *>(control(panel, ctrl)))
    w->setEnabled(!dimmed);
}

bool ctrlDimmed(int panel, int ctrl) {
  auto *w = qobject_cast<QWidget *>(control(panel, ctrl));
  return w && !w->isEnabled();
}

void setCtrlVisible(int panel, int ctrl, bool visible) {
  if (auto *w = qobject_cast<QWidget *>(control(panel, ctrl))) {
    w->setVisible(visible);
    // Brings the control in front of siblings that overlap it.
    if (visible)
      w->raise();
  }
}

bool ctrlVisible(int panel, int ctrl) {
  auto *w = qobject_cast<QWidget *>(control(panel, ctrl));
  // Tests the control's own hidden flag, so a control on a panel that is not yet shown still
  // counts as visible.
  return w && !w->isHidden();
}

void setActiveCtrl(int panel, int ctrl) {
  if (auto *w = qobject_cast<QWidget *>(control(panel, ctrl)))
    w->setFocus(Qt::OtherFocusReason);
}

int activeCtrl(int panel) {
  QWidget *p = panelWidget(panel);
  if (!p)
    return 0;
  QWidget *focus = p->focusWidget();
  if (!focus)
    return 0;
  auto it = panels.find(panel);
  // Translates the focused widget's name back to an id by trying 1 to 64. Controls with higher ids
  // would not be found; 0 means none.
  for (int id = 1; id <= 64; ++id)
    if (const char *n = controlName(it->second.resource, id); n && focus->objectName() == QLatin1String(n))
      return id;
  return 0;
}

void setMenuChecked(int item, bool checked) {
  if (QAction *a = menuItem(item)) {
    // A mark shows only on a checkable action. From then on Qt toggles it on a click, which
    // bindMenuItem undoes.
    a->setCheckable(true);
    a->setChecked(checked);
  }
}

bool menuChecked(int item) {
  QAction *a = menuItem(item);
  return a && a->isChecked();
}

void setMenuDimmed(int item, bool dimmed) {
  if (QAction *a = menuItem(item))
    a->setEnabled(!dimmed);
}

bool menuDimmed(int item) {
  QAction *a = menuItem(item);
  return a && !a->isEnabled();
}

void setMenuAvailable(int item, bool available) {
  if (QAction *a = menuItem(item)) {
    // The property holds the state that menuAvailable reads; the icon only displays it.
    a->setProperty("available", available);
    a->setIcon(available ? availabilityIcon() : QIcon());
  }
}

bool menuAvailable(int item) {
  QAction *a = menuItem(item);
  return a && a->property("available").toBool();
}

void installPopup(int panel) {
  QWidget *w = panelWidget(panel);
  if (!w)
    return;
  // A panel that is already installed moves to the top: with 2, 3 on the stack, installing 2 gives
  // 3, 2.
  std::erase(popupStack, panel);
  popupStack.push_back(panel);
  // Modal for the user, but shown rather than executed: the timer and the
  // serial port keep being served while it is up.
  w->setWindowModality(Qt::ApplicationModal);
  // Modality has to be set before this, since Qt ignores a change on a visible window.
  w->show();
  w->raise();
  w->activateWindow();
}

// Only hides the panel, which stays loaded and can be installed again.
void removePopup() {
  if (popupStack.empty())
    return;
  const int panel = popupStack.back();
  popupStack.pop_back();
  if (QWidget *w = panelWidget(panel))
    w->hide();
}

int topPopup() { return popupStack.empty() ? 0 : popupStack.back(); }

int popupDepth() { return static_cast<int>(popupStack.size()); }

void setPopupResponder(PopupResponder r) { responder = std::move(r); }

void messagePopup(const QString &title, const QString &message) {
  // The responder's answer is ignored here, since a message has only one outcome.
  if (responder) {
    responder({PopupRequest::Message, title, message});
    return;
  }
  QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, topWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

int confirmPopup(const QString &title, const QString &message) {
  if (responder)
    return responder({PopupRequest::Confirm, title, message}) ? 1 : 0;
  QMessageBox box(QMessageBox::Question, title, message, QMessageBox::Yes | QMessageBox::No, topWindow());
  // Enter alone therefore does not confirm, and dismissing the box also counts as no.
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes ? 1 : 0;
}

int runUserInterface() {
  // Cleared before the loop starts, so a request made earlier does not carry over into this run.
  quitRequested = false;
  return QApplication::exec();
}

void quitUserInterface(int code) {
  // Set first, because exit only tells the loop to end and returns to the caller, and code still
  // running can then see the request.
  quitRequested = true;
  QApplication::exit(code);
}

bool userInterfaceQuitRequested() { return quitRequested; }

} // namespace ui
