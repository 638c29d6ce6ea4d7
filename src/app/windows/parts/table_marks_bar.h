#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/windows/parts/table_change_marks.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qb {

class TableModel;
struct TableWindowParts;

// What a table of the set on show offers for the changes from a set before a change, in a row
// under its filter bar: 変更前と比べる(B)... (the set before asked for), and while one is held
// its name, 変更のみ(M) (only the rows added, moved or changed), 武器の値を含める(W) (for the
// units), a button to see the removed ones in 差分 (R) and 変更前との比較をやめる(X); F8 and
// Shift+F8 go to the next and the previous marked row, and the count line says how many changed
// (CountSuffix). The marks are the model's (TableModel::ShowMarks), in its mark column (the
// table's description is `marked`). What the set before is, the window's host decides: the
// bar only asks through its signals.
class TableMarksBar : public QObject {
  Q_OBJECT
 public:
  // `withWeaponValues`: the tick 武器の値を含める is offered (the units' table).
  TableMarksBar(QWidget& window, TableWindowParts& parts, TableModel& model, TableMarkPlaces places,
                bool withWeaponValues);
  ~TableMarksBar() override;

  // The row, put into `layout` at `at` (under the filter bar), the tab order after `after`.
  void LayOut(QVBoxLayout& layout, int at, QWidget* after);

  // Shows the differences `held` from the set before named `before` ("フォルダ/ファイル"), or,
  // without them, none; the model's rows are those of the set on show now. 変更のみ stays as it
  // was while there are marks.
  void Show(const HeldDifferences& held, const QString& before);
  const TableChangeMarks* Marks() const { return marks_.get(); }

  // F8 (forward) and Shift+F8: the next or the previous marked row in the order shown made
  // current and chosen; nothing past the last.
  void GoToChange(bool forward);
  // What the count line adds while marks are shown: "・変更 5・追加 1・移動 1・削除 1".
  QString CountSuffix() const;

  QPushButton* CompareButton() const { return compare_; }
  QPushButton* StopButton() const { return stop_; }
  QPushButton* RemovedButton() const { return removed_; }
  QCheckBox* ChangesOnlyBox() const { return changesOnly_; }
  QCheckBox* WeaponValuesBox() const { return weaponValues_; }
  QLabel* BeforeLabel() const { return before_; }

  // Runs a change of the rows shown keeping the window's selection (by default the parts').
  std::function<void(const std::function<void()>& change)> keepingSelection;

 signals:
  void CompareRequested();
  void StopRequested();
  void WeaponValuesChosen(bool with);
  void RemovedRequested();

 private:
  void ApplyChangesOnly();
  void UpdateControls();

  TableWindowParts& parts_;
  TableModel& model_;
  TableMarkPlaces places_;
  std::shared_ptr<const TableChangeMarks> marks_;
  QPushButton* compare_ = nullptr;
  QLabel* before_ = nullptr;
  QCheckBox* changesOnly_ = nullptr;
  QCheckBox* weaponValues_ = nullptr;
  QPushButton* removed_ = nullptr;
  QPushButton* stop_ = nullptr;
  bool filtering_ = false;  // 変更のみ keeps the rows shown to the marked ones
};

}  // namespace qb
