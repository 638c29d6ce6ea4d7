#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/resources/dialog_template.h"
#include "platform/dialog_units.h"

class QAction;
class QMenu;
class QMenuBar;
class QProxyStyle;

namespace qb {

class DataExchange;

enum class DialogFrame {
  kModal,              // a secondary dialog: title bar, system menu, close box
  kApplicationWindow,  // the program's own window: also a minimise box and a task-bar button
};

// A dialog built from a template: one client widget of exactly the template's size (below the
// menu bar when the template has a menu), holding every control of the table as a widget at its
// pixel rectangle, in table order, which is also the tab order. Each control's objectName is its
// id as text ("1022"; labels and group boxes "-1").
//
// The life of a dialog follows the game's platform: DoModal runs OnInitDialog once (its base
// pushes the fields into the controls), puts the focus on the first tab stop when it returns
// true, and runs the modal loop. Enter is the OK command unless the focus is on a push button,
// which is then pressed; Esc and the close box are the Cancel command.
class Dialog : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
                  DialogFrame frame = DialogFrame::kModal);
  ~Dialog() override;

  int DoModal();
  // Initialises like DoModal and shows the dialog without a modal loop of its own.
  void ShowModeless();

  // false pushes every field into its control; true pulls them back with their checks and
  // stops at the first that fails (message shown, focus on that control), returning false.
  bool UpdateData(bool save);

  QWidget* Item(int id) const;  // nullptr for an id the template does not hold
  template <class Widget>
  Widget* ItemAs(int id) const {
    return qobject_cast<Widget*>(Item(id));
  }
  // Every control in table order, labels and group boxes included.
  const std::vector<QWidget*>& Controls() const { return controls_; }
  QWidget* Client() const { return client_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  QAction* MenuAction(int command) const;  // nullptr when the menu has no such item
  const DialogTemplate& Template() const { return template_; }
  const DialogUnits& BaseUnits() const { return units_; }

  // Appends a separator and a command item to the system menu; an empty text appends nothing.
  bool AppendSystemMenuItem(int command, const QString& text);
  QMenu* SystemMenu() const { return systemMenu_; }
  // Opens the system menu at a global position (Alt+Space opens it at the client's corner).
  void ShowSystemMenu(const QPoint& globalPosition);

  // Delivers a command as if it came from the system menu, a menu item or a push button.
  void SendSysCommand(int command) { OnSysCommand(command); }
  void SendCommand(int command);

  // Dialog units otherwise follow the dialog font; tests fix them to known values. Takes effect
  // for dialogs made afterwards.
  static void ForceBaseUnitsForTesting(std::optional<DialogUnits> units);
  // The families of the dialog font, the game's Japanese Gothic first.
  static QStringList FontFamilies();

 protected:
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& exchange);
  virtual void OnOK();
  virtual void OnCancel();
  // The base minimises for the minimise command and cancels for the close command.
  virtual void OnSysCommand(int command);
  // Menu items and push buttons other than OK and Cancel; true when handled.
  virtual bool OnCommand(int command);

  // Fills the menu bar (the template must have a menu) from its items, in order.
  void SetMenu(const std::vector<MenuItemTemplate>& items);

  void accept() override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void BuildControls();
  QWidget* BuildControl(const ControlTemplate& control);
  void SetUpTabOrder();
  void SetUpLabelMnemonics();
  void FocusFirstTabStop();
  void InitialiseOnce();
  void BuildSystemMenu();
  void UpdateIcons();

  const DialogTemplate template_;
  DialogUnits units_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QMenu* systemMenu_ = nullptr;
  QProxyStyle* controlStyle_ = nullptr;
  std::vector<QWidget*> controls_;
  std::unordered_map<int, QWidget*> byId_;
  std::unordered_map<int, QAction*> menuActions_;
  bool initialised_ = false;
};

}  // namespace qb
