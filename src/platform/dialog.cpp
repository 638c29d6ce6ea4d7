/*
 * Turns a table of control templates into a live Qt dialog laid out in font-dependent dialog
 * units, and gives it the command, keyboard and system-menu behaviour of a classic Windows dialog.
 * The constructor builds the window, the controls and the system menu; the fields are first
 * written into the controls when DoModal or ShowModeless opens the dialog. Buttons and menu items
 * go through SendCommand, which splits OK and Cancel from other commands, while system-menu
 * choices go to OnSysCommand. OK pulls the controls back into the fields and closes only if that
 * succeeds. Much of the code relies on controls_ having the same order and length as
 * template_.controls.
 */
#include "platform/dialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/data_exchange.h"
#include "platform/drop_down_accessible.h"
#include "platform/edit_box.h"
#include "platform/group_frame.h"
#include "platform/picture_frame.h"
#include "platform/system_commands.h"
#include "platform/system_menu.h"

namespace qb {
namespace {

// The constructor reads this once for each dialog, so a change affects only dialogs made
// afterwards. An empty value means the units are measured from the font.
std::optional<DialogUnits>& ForcedUnits() {
  static std::optional<DialogUnits> units;
  return units;
}

// Right-aligned boxes hold numbers. The proportional Gothic's digits are wider than the game's
// font's (7.5 pixels against 6 at 9 points), which would cut five digits in a 20-unit box; the
// fixed-pitch Gothic's digits are half an em.
QStringList NumberFontFamilies() {
  // Order is preference: the fixed-pitch faces come first, and the dialog's general families
  // follow as a fallback where none of them is installed.
  QStringList families = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                          QStringLiteral("IPAGothic")};
  families.append(Dialog::FontFamilies());
  return families;
}

// Check boxes and buttons of the sheet are smaller than Qt's styles expect: the indicator of an
// 8-unit check box must fit its 8 units, as the game's platform's 13-pixel box does, and a
// button of 10 units must still show its one character.
class CompactControlStyle : public QProxyStyle {
 public:
  explicit CompactControlStyle(int indicatorSize) : indicatorSize_(indicatorSize) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
        return indicatorSize_;
      case PM_CheckBoxLabelSpacing:
        return 3;
      case PM_ButtonMargin:
        return 2;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

 private:
  int indicatorSize_;
};

// When both bits are set, right wins over centre because it is tested last; with neither, the text
// is left-aligned.
Qt::Alignment AlignmentOf(unsigned style, Qt::Alignment vertical) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (style & kAlignCenter) horizontal = Qt::AlignHCenter;
  if (style & kAlignRight) horizontal = Qt::AlignRight;
  return horizontal | vertical;
}

// The text a screen reader says: mnemonic markers removed, "&&" kept as one "&".
QString WithoutMnemonic(const QString& text) {
  // A marker is dropped and the character after it is copied unexamined, which is how "&&" yields
  // one "&": "A&&B" becomes "A&B" and "(&S)" becomes "(S)". A lone "&" at the very end disappears.
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size()) plain.append(text[++i]);
      continue;
    }
    plain.append(text[i]);
  }
  return plain;
}

// The one definition of a tab stop: focus policy, tab order, label buddies and the initial focus
// all ask here, so a new focusable kind has to be added to this list to take part in any of them.
bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
    case ControlKind::kListBox:
    case ControlKind::kComboBox:
    case ControlKind::kCheckBox:
    case ControlKind::kPushButton:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Dialog::ForceBaseUnitsForTesting(std::optional<DialogUnits> units) { ForcedUnits() = units; }

QStringList Dialog::FontFamilies() {
  return {QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
          QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
          QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
}

Dialog::Dialog(const DialogTemplate& dialogTemplate, QWidget* parent, DialogFrame frame)
    : QDialog(parent), template_(dialogTemplate) {
  // CustomizeWindowHint switches off the default title-bar decorations, so each wanted one is
  // named. The minimise hint added below is also what BuildSystemMenu and OnSysCommand test before
  // they allow minimising.
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  // A window of its own (not a dialog) gets its own task-bar button.
  if (frame == DialogFrame::kApplicationWindow)
    flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
  else
    flags |= Qt::Dialog;
  setWindowFlags(flags);
  setWindowTitle(QString::fromUtf8(template_.caption));

  QFont dialogFont(font());
  dialogFont.setFamilies(FontFamilies());
  dialogFont.setPointSize(template_.pointSize > 0 ? template_.pointSize : 9);
  setFont(dialogFont);
  // Measured from the font just set, so this has to follow setFont and come before every
  // conversion to pixels; otherwise the controls would be sized for a different font.
  units_ = ForcedUnits().value_or(BaseUnitsOf(font()));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window follows the layout's size, which is the fixed client area plus the menu bar if
  // there is one, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (template_.hasMenu) {
    menuBar_ = new QMenuBar(this);
    // Keeps the menu bar inside the window even on platforms that would move it to a shared bar of
    // the desktop.
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);
  }
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setFixedSize(units_.ToPixelsX(template_.cx), units_.ToPixelsY(template_.cy));
  layout->addWidget(client_);

  // Made after the client so that it outlives the controls that use it.
  const int indicator = std::clamp(std::min(units_.ToPixelsX(8), units_.ToPixelsY(8)), 8, 13);
  // The smaller side of an 8-unit square is used so that the box fits both ways, held between 8
  // and 13 pixels: 12 by 14 gives 12, and 16 by 16 gives 13.
  controlStyle_ = new CompactControlStyle(indicator);
  // QWidget::setStyle takes no ownership, so the dialog is made the parent that deletes the style.
  controlStyle_->setParent(this);

  // Needs the client area, the units and the control style, all set above.
  BuildControls();
  BuildSystemMenu();
}

Dialog::~Dialog() = default;

void Dialog::BuildControls() {
  for (const ControlTemplate& control : template_.controls) {
    QWidget* widget = BuildControl(control);
    widget->setObjectName(QString::number(control.id));
    // A screen reader gets the accessible name, else the control's text, else its number, so that
    // no control is left nameless.
    const char* name = control.accessibleName != nullptr && *control.accessibleName != '\0'
                           ? control.accessibleName
                           : control.text;
    QString accessible = WithoutMnemonic(QString::fromUtf8(name != nullptr ? name : ""));
    if (accessible.isEmpty()) accessible = QString::number(control.id);
    widget->setAccessibleName(accessible);
    if (control.style & kDisabled) widget->setEnabled(false);
    // Every control is appended, whatever its id, to keep index i here matched with
    // template_.controls[i]; skipping one would make the later loops read the wrong template.
    controls_.push_back(widget);
    // With a repeated id the first control wins. Controls with kStaticId are not registered, so
    // Item cannot find them.
    if (control.id != kStaticId && !byId_.contains(control.id)) byId_[control.id] = widget;
  }
  // Group frames lie beneath the controls they enclose.
  for (QWidget* widget : controls_) {
    if (qobject_cast<GroupFrame*>(widget) != nullptr) widget->lower();
  }
  // These passes look at neighbouring controls, so they run only once the whole list is built.
  SetUpTabOrder();
  SetUpLabelMnemonics();
  UpdateIcons();
}

// Makes one child of the client area and places it by its converted rectangle. Each case has to
// leave widget set, because the focus policy at the end is applied without a check.
QWidget* Dialog::BuildControl(const ControlTemplate& control) {
  const QString text = QString::fromUtf8(control.text != nullptr ? control.text : "");
  const QRect rect = units_.ToPixels(control.x, control.y, control.cx, control.cy);
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::kEdit: {
      auto* edit = new EditBox(client_);
      edit->setAlignment(AlignmentOf(control.style, Qt::AlignVCenter));
      edit->setReadOnly((control.style & kReadOnly) != 0);
      if (control.style & kAlignRight) {
        QFont numbers(font());
        numbers.setFamilies(NumberFontFamilies());
        edit->setFont(numbers);
      }
      edit->setText(text);
      edit->setGeometry(rect);
      widget = edit;
      break;
    }
    case ControlKind::kListBox: {
      auto* list = new QListWidget(client_);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setGeometry(rect);
      widget = list;
      break;
    }
    case ControlKind::kComboBox: {
      auto* combo = new QComboBox(client_);
      combo->setEditable(false);
      // The template's height is that of the opened list; the closed box is one line high.
      const int closedHeight = std::min(combo->sizeHint().height(), rect.height());
      const int itemHeight = std::max(1, combo->fontMetrics().height() + 2);
      // The height left under the closed box decides how many rows open: a 120-pixel rectangle
      // with a 20-pixel box and 16-pixel rows shows 100 / 16 = 6. A rectangle no taller than the
      // box would give 0, hence the minimum of 1.
      combo->setMaxVisibleItems(std::max(1, (rect.height() - closedHeight) / itemHeight));
      combo->setGeometry(rect.x(), rect.y(), rect.width(), closedHeight);
      NameDropDownByItsLabel(combo);
      widget = combo;
      break;
    }
    case ControlKind::kCheckBox: {
      auto* check = new QCheckBox(text, client_);
      check->setStyle(controlStyle_);
      check->setGeometry(rect);
      widget = check;
      break;
    }
    case ControlKind::kPushButton: {
      auto* button = new QPushButton(text, client_);
      button->setStyle(controlStyle_);
      // Push buttons in a QDialog are auto-default unless told otherwise, which would let the
      // default mark move with the focus; here it stays on the button the template names.
      button->setAutoDefault(false);
      button->setDefault((control.style & kDefaultButton) != 0);
      button->setGeometry(rect);
      // Copied so that the handler keeps the number itself and not a reference to the template
      // entry.
      const int id = control.id;
      connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
      widget = button;
      break;
    }
    case ControlKind::kGroupBox: {
      auto* group = new GroupFrame(text, client_);
      group->setGeometry(rect);
      widget = group;
      break;
    }
    case ControlKind::kLabel: {
      auto* label = new QLabel(client_);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(
          AlignmentOf(control.style, (control.style & kVCenter) ? Qt::AlignVCenter : Qt::AlignTop));
      label->setText(text);
      // Mouse events pass through to whatever lies beneath, so a right click on a label counts as
      // a click on an empty part of the window in contextMenuEvent.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      label->setGeometry(rect);
      widget = label;
      break;
    }
    case ControlKind::kIcon: {
      auto* icon = new QLabel(client_);
      icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      icon->setAttribute(Qt::WA_TransparentForMouseEvents);
      // The icon keeps its natural size (32 x 32), whatever the template's rectangle.
      icon->setGeometry(rect.x(), rect.y(), std::max(rect.width(), 32),
                        std::max(rect.height(), 32));
      widget = icon;
      break;
    }
    case ControlKind::kPictureFrame: {
      auto* frame = new PictureFrame(client_);
      frame->SetClientGeometry(rect);
      widget = frame;
      break;
    }
  }
  // Set for every kind, replacing Qt's own defaults, which vary with widget and platform.
  widget->setFocusPolicy(TakesFocus(control.kind) ? Qt::StrongFocus : Qt::NoFocus);
  return widget;
}

void Dialog::SetUpTabOrder() {
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (!TakesFocus(template_.controls[i].kind)) continue;
    // Links each tab stop to the one before it, so the Tab key follows the template's order: stops
    // A, B, C give the pairs A-B and B-C.
    if (previous != nullptr) QWidget::setTabOrder(previous, controls_[i]);
    previous = controls_[i];
  }
}

// A label's "&x" moves the focus to the control after it in the table, as on the game's
// platform; a label marked to show "&" as it stands has no mnemonic.
void Dialog::SetUpLabelMnemonics() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlTemplate& control = template_.controls[i];
    if (control.kind != ControlKind::kLabel || (control.style & kNoPrefix)) continue;
    auto* label = qobject_cast<QLabel*>(controls_[i]);
    if (label == nullptr || !label->text().contains(u'&')) continue;
    QWidget* buddy = nullptr;
    for (std::size_t j = i + 1; j < controls_.size() && buddy == nullptr; ++j) {
      if (TakesFocus(template_.controls[j].kind)) buddy = controls_[j];
    }
    if (buddy != nullptr) {
      // QLabel treats "&" as a mnemonic only when it has a buddy. Without one it would draw the
      // character, so the other branch strips the markers.
      label->setBuddy(buddy);
    } else {
      label->setText(WithoutMnemonic(label->text()));
    }
  }
}

QWidget* Dialog::Item(int id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

QAction* Dialog::MenuAction(int command) const {
  const auto found = menuActions_.find(command);
  return found == menuActions_.end() ? nullptr : found->second;
}

// Consecutive items with the same popup title share one menu, and a change of title starts the
// next, so a title that returns after another one opens a second menu. Does nothing for a dialog
// whose template has no menu.
void Dialog::SetMenu(const std::vector<MenuItemTemplate>& items) {
  if (menuBar_ == nullptr) return;
  menuBar_->clear();
  // Cleared along with the bar, so that MenuAction cannot return an action of the previous menu.
  menuActions_.clear();
  QMenu* popup = nullptr;
  QString popupText;
  for (const MenuItemTemplate& item : items) {
    const QString title = QString::fromUtf8(item.popup);
    if (popup == nullptr || title != popupText) {
      popup = menuBar_->addMenu(title);
      popupText = title;
    }
    if (item.text == nullptr) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(QString::fromUtf8(item.text));
    action->setObjectName(QString::number(item.command));
    action->setEnabled(item.enabled);
    const int command = item.command;
    connect(action, &QAction::triggered, this, [this, command] { SendCommand(command); });
    // If a command appears twice, the later action replaces the earlier one here, though both
    // still send the command.
    menuActions_[command] = action;
  }
}

void Dialog::BuildSystemMenu() {
  systemMenu_ = new QMenu(this);
  systemMenu_->setObjectName(QStringLiteral("systemMenu"));
  QAction* minimise = systemMenu_->addAction(QStringLiteral("最小化(&N)"));
  minimise->setData(kSysCommandMinimize);
  // Only a window with a minimise box can be minimised.
  minimise->setEnabled((windowFlags() & Qt::WindowMinimizeButtonHint) != 0);
  QAction* close = systemMenu_->addAction(QStringLiteral("閉じる(&C)\tAlt+F4"));
  close->setData(kSysCommandClose);
  // Connected to the menu as a whole, with the command carried in each action's data, so items
  // added later by AppendSystemMenuItem need no connection of their own.
  connect(systemMenu_, &QMenu::triggered, this,
          [this](QAction* action) { OnSysCommand(action->data().toInt()); });

  // The Qt menu exists either way and ShowSystemMenu can open it; only the shortcuts below, like
  // the right click in contextMenuEvent, depend on this answer.
  if (!WindowHasOwnSystemMenu()) return;
  // The window's own system menu opens with Alt+Space, or a right click on an empty part of the
  // window.
  auto* opener = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(opener, &QShortcut::activated, this,
          [this] { ShowSystemMenu(client_->mapToGlobal(QPoint(0, 0))); });
  // The close item's key, for when no window manager provides it.
  auto* closer = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  connect(closer, &QShortcut::activated, this, [this] { OnSysCommand(kSysCommandClose); });
}

// Adds the item to both the Qt menu and the system's own, and either one reports to OnSysCommand.
// That method masks the command first, so the number must not equal minimise or close after
// masking. An empty text is refused before either menu changes.
bool Dialog::AppendSystemMenuItem(int command, const QString& text) {
  if (text.isEmpty()) return false;
  systemMenu_->addSeparator();
  QAction* action = systemMenu_->addAction(text);
  action->setData(command);
  action->setObjectName(QString::number(command));
  AppendToNativeSystemMenu(*this, command, text);
  return true;
}

void Dialog::ShowSystemMenu(const QPoint& globalPosition) { systemMenu_->popup(globalPosition); }

// OK and Cancel are taken out here, so OnCommand does not receive them from a button or menu item.
void Dialog::SendCommand(int command) {
  if (command == kIdOk) {
    OnOK();
  } else if (command == kIdCancel) {
    OnCancel();
  } else {
    OnCommand(command);
  }
}

int Dialog::DoModal() {
  InitialiseOnce();
  return exec();
}

void Dialog::ShowModeless() {
  InitialiseOnce();
  show();
}

// Runs at the first opening and not in the constructor, where a derived class's part does not
// exist yet. Opening the same dialog again does not refill its controls.
void Dialog::InitialiseOnce() {
  if (initialised_) return;
  // Set before the call, so that an OnInitDialog that itself leads back here does not start a
  // second initialisation.
  initialised_ = true;
  // A false result means that OnInitDialog has chosen the focus itself, and it is left there.
  if (OnInitDialog()) FocusFirstTabStop();
}

void Dialog::FocusFirstTabStop() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    QWidget* widget = controls_[i];
    if (TakesFocus(template_.controls[i].kind) && widget->isEnabled()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// With save false the fields are written to the controls; with true the controls are read back. A
// false result means a control failed its check, and fields exchanged before it already hold their
// new values.
bool Dialog::UpdateData(bool save) {
  DataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
  // A failed pull leaves the dialog open for correction. done is called directly because accept()
  // is overridden to call OnOK and would recurse without end; OnCancel avoids reject() for the
  // same reason.
  if (UpdateData(true)) QDialog::done(QDialog::Accepted);
}

void Dialog::OnCancel() { QDialog::done(QDialog::Rejected); }

void Dialog::OnSysCommand(int command) {
  switch (command & kSysCommandMask) {
    case kSysCommandMinimize:
      // Tested again here because a command can arrive without passing through the Qt menu's
      // disabled item.
      if (windowFlags() & Qt::WindowMinimizeButtonHint) showMinimized();
      break;
    case kSysCommandClose:
      OnCancel();
      break;
    default:
      break;
  }
}

bool Dialog::OnCommand(int) { return false; }

// Qt calls accept and reject on its own account, for instance reject when the title bar's close
// button is used; routing them here makes those paths behave like the OK and Cancel buttons.
void Dialog::accept() { OnOK(); }

void Dialog::reject() { OnCancel(); }

void Dialog::keyPressEvent(QKeyEvent* event) {
  // Enter on the numeric keypad carries KeypadModifier and still counts as plain; with Shift, Ctrl
  // or Alt the key goes on to QDialog.
  const bool plain =
      event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    // Enter presses the focused button, whichever is marked as default; with the focus anywhere
    // else, or on a disabled button, it means OK.
    if (button != nullptr && button->isEnabled()) {
      button->click();
    } else {
      OnOK();
    }
    return;
  }
  if (plain && event->key() == Qt::Key_Escape) {
    event->accept();
    OnCancel();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Dialog::contextMenuEvent(QContextMenuEvent* event) {
  // Only a real right click qualifies; the keyboard's menu key is ignored here, as are clicks on a
  // control that receives mouse events.
  if (WindowHasOwnSystemMenu() && event->reason() == QContextMenuEvent::Mouse) {
    QWidget* target = childAt(event->pos());
    if (target == nullptr || target == client_) {
      ShowSystemMenu(event->globalPos());
      event->accept();
      return;
    }
  }
  event->ignore();
}

bool Dialog::event(QEvent* event) {
  // The icon controls show the window's icon, so they are redrawn when it changes; the base class
  // still receives the event.
  if (event->type() == QEvent::WindowIconChange) UpdateIcons();
  return QDialog::event(event);
}

void Dialog::UpdateIcons() {
  const QIcon icon = windowIcon();
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (template_.controls[i].kind != ControlKind::kIcon) continue;
    if (auto* label = qobject_cast<QLabel*>(controls_[i])) label->setPixmap(icon.pixmap(32, 32));
  }
}

// Commands of the items appended to the system's own system menu come back here.
bool Dialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (const std::optional<int> command = AppendedMenuCommand(eventType, message)) {
    OnSysCommand(*command);
    *result = 0;
    // Tells Qt that the message is dealt with, so it gets no further handling.
    return true;
  }
  return QDialog::nativeEvent(eventType, message, result);
}

}  // namespace qb
