#include "platform/drop_down_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>
#include <algorithm>

#include "platform/drop_down_accessible_system.h"

namespace qb {
namespace {

// Marks the lists that are named by their labels; the interface is made when a screen reader
// first asks for the box, which is after the mark is set.
constexpr char kNamedByLabel[] = "qbNamedByLabel";

// A drop-down list without edit part: its accessible name as the name, the entry it shows as
// the value and as its text (AT-SPI's value is a number, so a reader takes the entry from the
// text), the opened list as its one child.
class LabelledDropDown : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LabelledDropDown(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Entry();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.expandable = true;
    st.expanded = Combo()->view()->isVisible();
    return st;
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == Combo()->view() ? 0 : -1;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      if (Combo()->view()->isVisible())
        Combo()->hidePopup();
      else
        Combo()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

  // The entry is read, never edited or selected in.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString entry = Entry();
    const int start = std::clamp(startOffset, 0, static_cast<int>(entry.size()));
    const int end = endOffset < 0 ? static_cast<int>(entry.size())
                                  : std::clamp(endOffset, start, static_cast<int>(entry.size()));
    return entry.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Entry().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
  QString Entry() const { return Combo()->currentText(); }
};

QAccessibleInterface* LabelledDropDownFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("QComboBox")) return nullptr;
  auto* combo = qobject_cast<QComboBox*>(object);
  if (combo == nullptr || combo->isEditable() || !combo->property(kNamedByLabel).toBool())
    return nullptr;
  return new LabelledDropDown(combo);
}

}  // namespace

void NameDropDownByItsLabel(QComboBox* combo) {
  combo->setProperty(kNamedByLabel, true);
  if (!drop_down::SystemNamesByTheEntry()) return;
  static const bool installed = [] {
    QAccessible::installFactory(LabelledDropDownFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace qb
