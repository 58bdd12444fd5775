// Our small layer over Qt Widgets: panels and controls addressed by (panel, id),
// the menu bar by item id, modal pop-ups, and the event loop.
//
// Controls changed through this layer do not call their callbacks: only what
// the user does reaches the logic.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QObject;
class QWidget;
class QTimer;

namespace ui {

// Callbacks bound to controls, panels and menu items.
using ControlCallback = int (*)(int panel, int control, int event);
using PanelCallback = int (*)(int panel, int event);
using MenuCallback = void (*)(int menuBar, int menuItem, void *callbackData, int panel);

// Creates the panel of the resource number; returns its handle, or -1.
int loadPanel(int resource);
void discardPanel(int panel);
void displayPanel(int panel);
QWidget *panelWidget(int panel);

// The widget (or timer) of a control, nullptr when there is none.
QObject *control(int panel, int ctrl);
template <class T> T *controlAs(int panel, int ctrl) { return qobject_cast<T *>(control(panel, ctrl)); }
QAction *menuItem(int item);

void bindControl(int panel, int ctrl, ControlCallback callback);
void bindPanel(int panel, PanelCallback callback);
void bindMenuItem(int item, MenuCallback callback);

// Text of labels, line edits, text boxes and buttons.
void setCtrlText(int panel, int ctrl, const QString &text);
QString ctrlText(int panel, int ctrl);
// Value of switches, check boxes, numerics and list selectors.
void setCtrlValue(int panel, int ctrl, int value);
int ctrlValue(int panel, int ctrl);
void setCtrlTextColor(int panel, int ctrl, int rgb);
int ctrlTextColor(int panel, int ctrl);
void setCtrlFrameColor(int panel, int ctrl, int rgb);
int ctrlFrameColor(int panel, int ctrl);
void setCtrlBackground(int panel, int ctrl, int rgb);
void setCtrlDimmed(int panel, int ctrl, bool dimmed);
bool ctrlDimmed(int panel, int ctrl);
void setCtrlVisible(int panel, int ctrl, bool visible);
bool ctrlVisible(int panel, int ctrl);
void setActiveCtrl(int panel, int ctrl);
int activeCtrl(int panel);

// Marks of a menu item: checked, dimmed, and the availability mark of a port.
void setMenuChecked(int item, bool checked);
bool menuChecked(int item);
void setMenuDimmed(int item, bool dimmed);
bool menuDimmed(int item);
void setMenuAvailable(int item, bool available);
bool menuAvailable(int item);

// Pop-ups. installPopup shows a panel modal without blocking the event loop;
// removePopup takes away the most recently installed one.
void installPopup(int panel);
void removePopup();
int topPopup();
int popupDepth();

// Message and confirmation boxes block until answered. A responder, when set,
// answers them instead of a person (tests); it returns 1 for yes, 0 for no.
struct PopupRequest {
  enum Kind { Message, Confirm } kind;
  QString title;
  QString text;
};
using PopupResponder = std::function<int(const PopupRequest &)>;
void setPopupResponder(PopupResponder responder);
void messagePopup(const QString &title, const QString &message);
int confirmPopup(const QString &title, const QString &message);

int runUserInterface();
void quitUserInterface(int code);
bool userInterfaceQuitRequested();

} // namespace ui
