/*
 * Applies one common setup to windows and to row tables that the caller has already made, and
 * converts UTF-8 text for them; no state is kept between calls.
 */
#include "app/windows/parts/owned_window.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableView>
#include <QWidget>

#include "platform/dialog.h"

namespace qb {

void SetUpOwnedWindow(QWidget& window, const char* caption) {
  // Closing deletes the window, by Esc as well, so it must be made with new and not used after
  // close.
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setWindowTitle(QString::fromUtf8(caption));
  window.setAccessibleName(QString::fromUtf8(caption));
  QFont font(window.font());
  font.setFamilies(Dialog::FontFamilies());
  font.setPointSize(9);
  window.setFont(font);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
}

void SetUpRowTable(QTableView& view, const QString& accessibleName) {
  view.setAccessibleName(accessibleName);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setTabKeyNavigation(false);
  view.setWordWrap(false);
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height follows the font at this call: a font 15 pixels high gives rows of 21.
  view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
}

QString Utf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qb
