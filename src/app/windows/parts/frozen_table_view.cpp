/*
 * Keeps a table's first columns in sight by laying a second QTableView, a child of the main one,
 * over its left edge. Both share one model and one selection model, so a row chosen in either is
 * chosen in both. Column widths, hidden columns and header height are copied from the main view to
 * the frozen one, while the two vertical scroll bars drive each other. Changes to the frozen
 * widths, the column set or the view's size end in UpdateFrozenGeometry. Key presses and context
 * menus go to the hooks first, where these are set.
 */
#include "app/windows/parts/frozen_table_view.h"

#include <QAbstractEventDispatcher>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTimerEvent>

#include "platform/system_menu.h"

namespace qb {
namespace {

// Qt paints every cell of a view again whenever its window is activated or deactivated. They look
// the same either way unless the palette's active and inactive colours differ, which is how a
// widget of Qt's own judges it: only then do they paint again.
class SameLookWhenActivated : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true drops the event before the watched viewport sees it, so only activation
    // changes may get past this test.
    if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
      return false;
    const auto* cells = qobject_cast<const QWidget*>(watched);
    return cells != nullptr && cells->palette().isEqual(QPalette::Active, QPalette::Inactive);
  }
};

}  // namespace

FrozenTableView::FrozenTableView(int frozenColumns, QWidget* parent)
    : QTableView(parent), frozenColumns_(frozenColumns), frozen_(new QTableView(this)) {
  frozen_->setObjectName(QStringLiteral("frozenColumns"));
  // With no focus here the keyboard stays with the main view, whose moveCursor and keyPressEvent
  // know about the frozen columns.
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bars hand each other raw values, so both views must count alike: 40 means 40 pixels
  // here, but would mean the 40th row in a view that scrolls by item.
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  // The viewport and the frozen view are siblings; were the viewport on top, the scrolled cells
  // would cover the frozen columns.
  viewport()->stackUnder(frozen_);
  frozen_->setVisible(frozenColumns_ > 0);
  auto* sameLook = new SameLookWhenActivated(this);
  for (QTableView* table : {static_cast<QTableView*>(this), frozen_}) {
    table->viewport()->installEventFilter(sameLook);
    table->horizontalHeader()->viewport()->installEventFilter(sameLook);
  }

  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) {
            if (IsFrozen(section)) {
              frozen_->setColumnWidth(section, size);
              UpdateFrozenGeometry();
            }
          });
  // The two connections do not loop: setValue emits valueChanged only when the value really
  // changes, so the echo ends at the first bar.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
  // Without this the lambdas connected below would stay on the previous model and go on acting on
  // this view.
  if (QAbstractItemModel* old = this->model()) disconnect(old, nullptr, this, nullptr);
  QTableView::setModel(model);
  frozen_->setModel(model);
  // This has to follow both setModel calls, because setModel gives each view a selection model of
  // its own.
  frozen_->setSelectionModel(selectionModel());
  // Behaviour, mode and row height are copied at this moment, so they are to be set on the main
  // view before its model.
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setSelectionMode(selectionMode());
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  HideUnfrozenColumns();
  if (model != nullptr) {
    // A reset may bring other columns: the frozen view again shows only the first ones.
    for (const auto changed :
         {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved}) {
      connect(model, changed, this, [this] {
        HideUnfrozenColumns();
        // A column that has just come stands at its model position, so the lead column has to be
        // moved to the front again.
        PlaceLeadColumn();
        UpdateFrozenGeometry();
      });
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
      HideUnfrozenColumns();
      UpdateFrozenGeometry();
    });
  }
  UpdateFrozenGeometry();
}

void FrozenTableView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  MatchFrozenHighlight();
}

void FrozenTableView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  MatchFrozenHighlight();
}

void FrozenTableView::MatchFrozenHighlight() {
  // Starting from the main view's own palette each time also undoes the override below once the
  // focus is gone.
  QPalette colours = palette();
  if (hasFocus()) {
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
      colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
  }
  frozen_->setPalette(colours);
}

void FrozenTableView::HideUnfrozenColumns() {
  if (model() == nullptr) return;
  for (int column = 0; column < model()->columnCount(); ++column) {
    // A frozen column the main view hides is hidden here too; otherwise it would show in a strip
    // whose width leaves it out.
    frozen_->setColumnHidden(column, !IsFrozen(column) || isColumnHidden(column));
    if (IsFrozen(column)) frozen_->setColumnWidth(column, columnWidth(column));
  }
}

void FrozenTableView::SetLeadColumn(int column) {
  leadColumn_ = column;
  PlaceLeadColumn();
  HideUnfrozenColumns();
  // The geometry comes last, since it adds up the widths of the columns that are frozen by then.
  UpdateFrozenGeometry();
}

void FrozenTableView::PlaceLeadColumn() {
  if (model() == nullptr || leadColumn_ < 0 || leadColumn_ >= model()->columnCount()) return;
  for (QHeaderView* header : {horizontalHeader(), frozen_->horizontalHeader()}) {
    const int at = header->visualIndex(leadColumn_);
    // Only the visual order changes: lead column 7 moves to place 0 and the others shift right,
    // while model indexes, and so IsFrozen, stay as they were. A column already first, or not
    // found (-1), is left alone.
    if (at > 0) header->moveSection(at, 0);
  }
}

int FrozenTableView::FrozenWidth() const {
  int width = 0;
  // A hidden column counts as 0 wide. Two columns of 80 and 120 with a lead column of 24 give 224.
  for (int column = 0; column < frozenColumns_; ++column) width += columnWidth(column);
  if (leadColumn_ >= 0 && model() != nullptr && leadColumn_ < model()->columnCount() &&
      !isColumnHidden(leadColumn_))
    width += columnWidth(leadColumn_);
  return width;
}

void FrozenTableView::UpdateFrozenGeometry() {
  // The strip starts past the row header and the frame, and its height takes in the column header
  // as well as the rows, so that its own header lies exactly over the main one.
  const int left = (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) + frameWidth();
  frozen_->setGeometry(left, frameWidth(), FrozenWidth(),
                       viewport()->height() + horizontalHeader()->height());
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  UpdateFrozenGeometry();
}

// What Qt left for the next turn of the event loop (a view answers columns resized, the widths
// set before it is shown, a turn later) is done before the first paint, not after it as a second
// paint of the whole view.
void FrozenTableView::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) return;
  for (QTableView* table : {static_cast<QTableView*>(this), frozen_}) {
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(table)) {
      // Only timers of interval 0 stand for work put off to the next turn; those with a real delay
      // keep it.
      if (timer.interval != 0) continue;
      QTimerEvent due(timer.timerId);
      QCoreApplication::sendEvent(table, &due);
    }
  }
}

void FrozenTableView::updateGeometries() {
  QTableView::updateGeometries();
  UpdateFrozenGeometry();
}

// Moving left onto a column under the frozen ones scrolls it out from under them.
QModelIndex FrozenTableView::moveCursor(CursorAction cursorAction,
                                        Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  if (current.isValid() && !IsFrozen(current.column())) {
    const int x = visualRect(current).topLeft().x();
    if (x < FrozenWidth()) {
      // With 200 pixels frozen, a cell at x 150 and the bar at 300, the bar goes to 250 and the
      // cell moves right to 200, just clear of the strip.
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - FrozenWidth());
    }
  }
  return current;
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  if (!IsFrozen(index.column())) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // A frozen column is always in sight: only the row needs scrolling to.
  const int firstScrolled = [this] {
    for (int column = frozenColumns_; model() != nullptr && column < model()->columnCount();
         ++column) {
      if (!isColumnHidden(column) && !IsFrozen(column)) return column;
    }
    return -1;
  }();
  const int keep = horizontalScrollBar()->value();
  QTableView::scrollTo(firstScrolled >= 0 ? index.siblingAtColumn(firstScrolled) : index, hint);
  horizontalScrollBar()->setValue(keep);
}

void FrozenTableView::keyPressEvent(QKeyEvent* event) {
  if (keyHook && keyHook(event)) {
    event->accept();
    return;
  }
  if (AsksForContextMenu(*event)) {
    const QPoint middle = viewport()->rect().center();
    // The Keyboard reason lets contextMenuEvent move the menu to the current cell; the middle of
    // the viewport is used only when no such cell is in view.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, middle, viewport()->mapToGlobal(middle));
    contextMenuEvent(&menu);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace qb

namespace qb {

void FrozenTableView::contextMenuEvent(QContextMenuEvent* event) {
  if (!contextMenuHook) {
    QTableView::contextMenuEvent(event);
    return;
  }
  QPoint at = event->globalPos();
  if (event->reason() != QContextMenuEvent::Mouse && currentIndex().isValid()) {
    const QRect cell = visualRect(currentIndex());
    // A current cell whose centre is scrolled out of view would open the menu away from the table,
    // so the event's own position stands.
    if (viewport()->rect().contains(cell.center())) at = viewport()->mapToGlobal(cell.center());
  }
  event->accept();
  contextMenuHook(at);
}

}  // namespace qb
