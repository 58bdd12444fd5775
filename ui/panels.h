// The three panels of the program, built in code. Every control and menu item
// that the logic uses carries its inventory name as objectName.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <functional>

namespace ui {

// Panels report their close box (and the main panel its resizes) to a handler
// installed by the toolkit layer.
class MainPanelWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainPanelWindow(QWidget *parent = nullptr);
  std::function<void(int event)> onPanelEvent;

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
};

class PopupPanel : public QDialog {
  Q_OBJECT
public:
  explicit PopupPanel(QWidget *parent = nullptr);
  std::function<void(int event)> onPanelEvent;

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override; // Escape: the same as the close box
};

MainPanelWindow *createMainPanel();
PopupPanel *createStatusPanel();
PopupPanel *createSetupPanel();

} // namespace ui
