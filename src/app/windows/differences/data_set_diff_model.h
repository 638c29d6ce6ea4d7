#pragma once

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/windows/parts/table_sort_filter_proxy.h"
#include "core/export/data_set_diff.h"

namespace qb {

// The rows of the differences of two data sets for one subject (the units, or the weapons), as
// a table: 状態, 位置, 番号 (a unit's, as the sheet shows it), 名前, 項目, 変更前, 変更後, one row
// per changed value, one per unit moved and one per unit or weapon added or removed, in the
// differences' order. Texts are decoded once each, when first shown, their control characters
// written out as the data check writes them; sorting and filtering are a TableSortFilterProxy's,
// over the roles of TableRole (項目 sorts in the order of the columns, the texts in Japanese
// order). The filter's folded texts are made once per distinct text, state and item, and a row's
// numbers are looked in as digits, so that a keystroke over hundreds of thousands of rows makes no
// text per row.
class DataSetDiffModel : public QAbstractTableModel, public FoldedTextSource {
  Q_OBJECT
 public:
  enum Column { kState, kPosition, kNumber, kName, kItem, kBefore, kAfter, kColumnCount };

  DataSetDiffModel(DiffSubject subject, QObject* parent = nullptr);

  // Shows the rows of `diff` (units: with or without their values from "warm.dat"); the model
  // is reset.
  void Show(std::shared_ptr<const DataSetDiff> diff, bool withWeaponValues);

  // The row of the differences a row of the model stands for.
  const DiffRow& RowAt(int row) const { return diff_->rows[rows_[row]]; }
  // Whether two rows are of the same unit or weapon.
  bool SameSubject(int rowA, int rowB) const;
  // What a row is known by across two fills: its unit's or weapon's name and its item.
  QString Identity(int row) const;

  bool CellContains(int row, int column, QStringView needle) const override;
  bool RowContains(int row, QStringView needle) const override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString Shown(const DiffRow& row, int column) const;
  const QString& Text(std::int32_t text) const;
  const QString& Folded(std::int32_t text) const;
  QString Value(const DiffValue& value) const;
  qint64 SortKey(const DiffRow& row, int column) const;
  qint64 ValueKey(const DiffValue& value) const;
  void RankTexts() const;
  QString RowKey(const DiffRow& row) const;
  const QString& FoldedState(DiffState state) const;
  const QString& FoldedItem(const DiffRow& row) const;
  // The folded text of a cell, for kFoldedTextRole.
  QString FoldedCell(const DiffRow& row, int column) const;

  DiffSubject subject_;
  std::shared_ptr<const DataSetDiff> diff_;
  std::vector<std::int32_t> rows_;                     // indexes into diff_->rows
  mutable std::vector<std::optional<QString>> texts_;  // decoded, per text of the differences
  mutable std::vector<std::optional<QString>> folded_;
  mutable std::vector<std::int32_t> ranks_;         // Japanese order, per text; empty until sorted
  mutable std::optional<QString> foldedStates_[4];  // per DiffState
  mutable std::vector<std::optional<QString>> foldedItems_;  // per item, the first time asked
  mutable std::optional<QString> foldedFlags_[2];

  // The filter's answers for the text it looks for now, worked out once per distinct text,
  // state, item and flag (-1 until asked), since a keystroke asks of hundreds of thousands of
  // rows that share a few thousand texts; a number is looked in only for a needle of digits.
  struct Answers {
    QString needle;
    std::string digits;  // the needle as ASCII, when it holds nothing but digits and signs
    bool numeric = false;
    std::vector<std::int8_t> texts;
    std::vector<std::int8_t> items;
    std::vector<std::int8_t> numbers;  // per number below kKeptNumbers, once one is asked
    std::int8_t states[4] = {-1, -1, -1, -1};
    std::int8_t flags[2] = {-1, -1};
  };
  Answers& AnswersFor(QStringView needle) const;
  bool TextContains(std::int32_t text, Answers& answers) const;
  bool StateContains(DiffState state, Answers& answers) const;
  bool ItemContains(const DiffRow& row, Answers& answers) const;
  static bool NumberContains(std::int32_t number, Answers& answers);
  static bool DigitsContain(std::int32_t number, const std::string& needle);
  static constexpr std::int32_t kKeptNumbers = 1 << 16;
  bool ValueContains(const DiffValue& value, Answers& answers) const;
  mutable Answers answers_;
};

}  // namespace qb
