/*
 * Turns the differences between two data sets into what one table shows: marks for its rows, the
 * change behind a cell, notes, a sort key and counts. The constructor walks the differences of
 * each row once and folds them into bits, and the other methods test those bits before they look
 * anything up. Texts are decoded on first request and kept, so notes asked for repeatedly decode a
 * string once. Two free functions turn raw texts and values into display strings, and a third
 * mixes the background colour for changed cells from the current palette.
 */
#include "app/windows/parts/table_change_marks.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>

#include "app/windows/parts/colour_scale.h"
#include "app/windows/parts/owned_window.h"
#include "core/data/game_text.h"
#include "core/export/diff_marks.h"
#include "platform/codec.h"

namespace qb {
namespace {

// How much of the highlight colours a changed cell's base.
constexpr double kMarkShare = 0.35;
constexpr double kDarkMarkShare = 0.6;

}  // namespace

// The test runs on the decoded characters, and only a text that holds a control character takes
// the round trip through UTF-8 and the escaping. A tab alone does not trigger it.
QString ShownDiffText(std::string_view bytes) {
  QString decoded = FromCp932(bytes);
  if (std::any_of(decoded.begin(), decoded.end(),
                  [](QChar c) { return (c < u' ' && c != u'\t') || c == u'\x7F'; })) {
    decoded = Utf8Text(EscapeControlCharacters(decoded.toStdString()));
  }
  return decoded;
}

// A text value is only an index, so `text` has to turn it into a string; the members here pass one
// that goes through the cache of Text. A kind outside the three cases gives a null string.
QString ShownDiffValue(const DiffValue& value, const std::function<QString(std::int32_t)>& text) {
  switch (value.kind) {
    case TableValueKind::kText:
      return text(value.value);
    case TableValueKind::kNumber:
      return QString::number(value.value);
    case TableValueKind::kFlag:
      return value.value != 0 ? QStringLiteral("○") : QStringLiteral("×");
  }
  return QString();
}

// A negative `rows` counts as 0. Without differences every state stays 0, so Marked is false for
// each row and the methods that check it first never reach the null pointers in `held_`.
TableChangeMarks::TableChangeMarks(HeldDifferences held, const TableMarkPlaces& places, int rows)
    : held_(std::move(held)),
      places_(places),
      states_(static_cast<std::size_t>(std::max(rows, 0)), 0) {
  if (!held_) return;
  // The entries start as null strings, which Text reads as not decoded yet.
  texts_.resize(static_cast<std::size_t>(held_.diff->texts.Size()));
  for (int row = 0; row < rows; ++row) {
    std::uint8_t& state = states_[static_cast<std::size_t>(row)];
    // A row can have several differences, so their bits are joined: one moved (4) and changed in a
    // shown column (1) has state 5.
    for (const std::int32_t id : places_.rowsOf(*held_.marks, row)) {
      const DiffRow& change = held_.diff->rows[static_cast<std::size_t>(id)];
      switch (change.state) {
        case DiffState::kAdded:
          state |= kAdded;
          break;
        case DiffState::kMoved:
          state |= kMoved;
          break;
        case DiffState::kChanged:
          // A change the tick leaves out sets no bit at all. Otherwise the item's column decides:
          // 0 or more gives kChanged, -1 gives kHidden.
          if (Shown(change)) state |= places_.columnOf(change.item) >= 0 ? kChanged : kHidden;
          break;
        case DiffState::kRemoved:
          break;
      }
    }
  }
}

bool TableChangeMarks::Shown(const DiffRow& row) const {
  return DiffRowShown(row, held_.withWeaponValues);
}

// Fills the cache although it is const. The reference stays good while this object lives, since
// `texts_` is not resized after the constructor. `text` must be a valid index into the texts of
// the differences.
const QString& TableChangeMarks::Text(std::int32_t text) const {
  QString& decoded = texts_[static_cast<std::size_t>(text)];
  if (decoded.isNull()) {
    decoded = ShownDiffText(held_.diff->texts[text]);
    // An empty text may decode to a null string, which would look undecoded and be decoded again
    // on each call, so it is stored as empty but not null.
    if (decoded.isNull()) decoded = QStringLiteral("");
  }
  return decoded;
}

bool TableChangeMarks::Marked(int row) const {
  return row >= 0 && row < Rows() && states_[static_cast<std::size_t>(row)] != 0;
}

const DiffRow* TableChangeMarks::Change(int row, int column) const {
  // kChanged is set only for a shown change in a column of the table, so rows that are merely
  // added, moved or changed elsewhere end here without a search.
  if (!Marked(row) || (states_[static_cast<std::size_t>(row)] & kChanged) == 0) return nullptr;
  const int item = places_.itemOf(column);
  if (item < 0) return nullptr;
  const std::int32_t id = held_.marks->ChangeOf(places_.rowsOf(*held_.marks, row), item);
  if (id < 0) return nullptr;
  const DiffRow& change = held_.diff->rows[static_cast<std::size_t>(id)];
  // The tick is tested again because the row's kChanged bit may come from another cell than this
  // one.
  return Shown(change) ? &change : nullptr;
}

QString TableChangeMarks::CellNote(int row, int column, const QString& shown) const {
  const DiffRow* change = Change(row, column);
  if (change == nullptr) return QString();
  const auto text = [this](std::int32_t id) { return Text(id); };
  QString note = QStringLiteral("変更前: ") + ShownDiffValue(change->before, text);
  const QString after = ShownDiffValue(change->after, text);
  // The differences compare what the lines spell; the cell shows the value as the sheet reads it.
  if (change->after.kind == TableValueKind::kText && after != shown) {
    note += QStringLiteral("\n行の表記: ") + after + QStringLiteral("（表示: ") + shown +
            QStringLiteral("）");
  }
  return note;
}

QString TableChangeMarks::MarkText(int row) const {
  if (!Marked(row)) return QString();
  const std::uint8_t state = states_[static_cast<std::size_t>(row)];
  QStringList parts;
  if (state & kAdded) parts.append(QStringLiteral("追加"));
  if (state & kMoved) {
    // The bit does not keep the positions, so the first moved difference of the row is looked up
    // again for them.
    for (const std::int32_t id : places_.rowsOf(*held_.marks, row)) {
      const DiffRow& move = held_.diff->rows[static_cast<std::size_t>(id)];
      if (move.state != DiffState::kMoved) continue;
      parts.append(
          QStringLiteral("移動 (位置 %1 → %2)").arg(move.before.value).arg(move.after.value));
      break;
    }
  }
  if (state & kChanged) parts.append(QStringLiteral("変更"));
  if (state & kHidden) parts.append(QStringLiteral("他の列"));
  return parts.join(QStringLiteral("・"));
}

QString TableChangeMarks::MarkNote(int row) const {
  if (!Marked(row) || (states_[static_cast<std::size_t>(row)] & kHidden) == 0) return QString();
  const auto text = [this](std::int32_t id) { return Text(id); };
  QStringList lines;
  lines.append(QStringLiteral("表にない列の変更:"));
  for (const std::int32_t id : places_.rowsOf(*held_.marks, row)) {
    const DiffRow& change = held_.diff->rows[static_cast<std::size_t>(id)];
    // These are the conditions under which the constructor sets kHidden, so a row with that bit
    // gets at least one line below the heading. The two must change together.
    if (change.state != DiffState::kChanged || !Shown(change) || places_.columnOf(change.item) >= 0)
      continue;
    lines.append(Utf8Text(DiffItemName(change)) + QStringLiteral(": ") +
                 ShownDiffValue(change.before, text) + QStringLiteral(" → ") +
                 ShownDiffValue(change.after, text));
  }
  return lines.join(u'\n');
}

// The bits serve as the number to sort by: an added row (8 or more) ranks above any row without
// that bit, which reaches at most 4 + 2 + 1 = 7.
int TableChangeMarks::MarkKey(int row) const {
  return Marked(row) ? states_[static_cast<std::size_t>(row)] : 0;
}

int TableChangeMarks::RemovedCount() const {
  if (!held_) return 0;
  return places_.subject == DiffSubject::kUnit
             ? static_cast<int>(held_.marks->RemovedUnits().size())
             : static_cast<int>(held_.marks->RemovedWeapons().size());
}

QString TableChangeMarks::CountsText() const {
  if (!held_) return QString();
  const bool units = places_.subject == DiffSubject::kUnit;
  // Only the units' counts depend on the tick; the weapons' counts are read as they are, and the
  // moved count is written for units alone.
  const DiffCounts& counts =
      units ? held_.diff->Units(held_.withWeaponValues) : held_.diff->weapons;
  QString text = QStringLiteral("・変更 %1・追加 %2").arg(counts.changed).arg(counts.added);
  if (units) text += QStringLiteral("・移動 %1").arg(counts.moved);
  return text + QStringLiteral("・削除 %1").arg(counts.removed);
}

// The brush is kept between calls and mixed again only when the palette's cache key changes, so
// painting many cells costs little and a switch of theme is still picked up.
QBrush ChangeMarkBrush() {
  static qint64 paletteKey = -1;
  static QBrush brush;
  const QPalette palette = QGuiApplication::palette();
  if (palette.cacheKey() != paletteKey) {
    paletteKey = palette.cacheKey();
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor mark = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    // A dark base takes more of the highlight to stand out as much; the text stays readable.
    const bool dark =
        ColourScale::Contrast(base, Qt::black) < ColourScale::Contrast(base, Qt::white);
    // A base that contrasts less with black than with white counts as dark and takes a share of
    // 0.6 instead of 0.35.
    brush = QBrush(ReadableTint(text, base, mark, mark, dark ? kDarkMarkShare : kMarkShare));
  }
  return brush;
}

}  // namespace qb
