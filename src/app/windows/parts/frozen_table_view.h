#pragma once

#include <QTableView>
#include <functional>

namespace qb {

// A table whose first columns stay at the left while it scrolls sideways: a second view over the
// same model and selection lies over them, showing those columns only, kept in step with the
// main view's row scrolling, column widths and header.
class FrozenTableView : public QTableView {
  Q_OBJECT
 public:
  explicit FrozenTableView(int frozenColumns, QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QTableView* Frozen() const { return frozen_; }
  // A column of the model that, while the model has it, stands first, left of the frozen ones,
  // and stays there with them (the marks of a change, past the data's columns, which come and
  // go).
  void SetLeadColumn(int column);
  bool IsFrozen(int column) const {
    return (column >= 0 && column < frozenColumns_) || (column >= 0 && column == leadColumn_);
  }
  // Called for a key press the view itself would not handle otherwise; true when taken.
  std::function<bool(QKeyEvent*)> keyHook;
  // The context menu, given where it opens: at the pointer, or from the keyboard (the menu
  // key, Shift+F10) at the current cell.
  std::function<void(const QPoint& globalPosition)> contextMenuHook;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int FrozenWidth() const;
  void HideUnfrozenColumns();
  // The lead column, just come, put first.
  void PlaceLeadColumn();
  void UpdateFrozenGeometry();
  // The frozen columns never take the focus: while the main view has it, they paint the chosen
  // rows as a view with the focus does (on Windows a view without it grays them).
  void MatchFrozenHighlight();

  int frozenColumns_;
  int leadColumn_ = -1;
  QTableView* frozen_;
};

}  // namespace qb
