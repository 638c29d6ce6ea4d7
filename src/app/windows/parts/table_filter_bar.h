#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace qb {

class TableSortFilterProxy;

// The filter of a table window: "絞り込み(F)" with the text typed, "検索対象(T)" with where it
// looks (one column first, then all columns, then every other column, those of a group under the
// group's name, which cannot be chosen itself; a name typed into it is completed as 列へ移動
// completes it, and a text that names no column goes back to the choice), and the label of the
// count line shown below the table, which the window's parts write (TableWindowParts::UpdateCount).
class TableFilterBar : public QObject {
  Q_OBJECT
 public:
  // `columns`: the names of the model's columns, in its order, and `groups` the group of each
  // (empty for none, or no groups at all); `first`: the one looked in first.
  TableFilterBar(QWidget& window, const QStringList& columns, int first,
                 const QStringList& groups = {});

  // The labels, the text and where it looks, in this order.
  void AddTo(QBoxLayout& bar) const;
  // Filters `proxy` by what is typed and chosen.
  void Apply(TableSortFilterProxy& proxy) const;

  QLineEdit* Edit() const { return edit_; }
  QComboBox* Scope() const { return scope_; }
  QLabel* Count() const { return count_; }

 signals:
  // The text typed or where it looks changed.
  void Changed();

 private:
  // The column a text typed into 検索対象 names becomes the choice; the box shows the choice.
  void ChooseScope(const QString& typed);

  QLabel* editLabel_;
  QLineEdit* edit_;
  QLabel* scopeLabel_;
  QComboBox* scope_;
  QLabel* count_;
  std::vector<QString> choices_;  // the texts of the entries that can be chosen, in their order
  int chosen_ = 0;                // the entry chosen last
};

}  // namespace qb
