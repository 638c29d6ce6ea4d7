#pragma once

#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace qb {

class ComboBox;
class Dialog;
class ListBox;

// One run of a dialog's field exchange. Pushing writes each field into its control; pulling
// reads each control back into its field, checks a range right after its field, and stops at
// the first field that fails: the message is shown, the focus goes to that control, and every
// later call does nothing (later fields keep their values).
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool save) : dialog_(dialog), save_(save) {}

  bool Saving() const { return save_; }
  bool Failed() const { return failed_; }

  // Binds a wrapper to its control the first time it is seen (in either direction).
  void Control(int id, ListBox& list);
  void Control(int id, ComboBox& combo);

  void Text(int id, std::string& value);  // code page 932 bytes
  void Int(int id, std::int32_t& value);
  void IntRange(int id, std::int32_t& value, std::int32_t min, std::int32_t max);
  void Check(int id, int& value);  // 0 or 1

 private:
  // Reads an integer box; on failure shows the message and stops the exchange.
  bool PullInt(int id, std::int32_t& value);
  void Fail(QWidget* control, const QString& message);

  Dialog& dialog_;
  bool save_;
  bool failed_ = false;
};

// The messages of a failed pull.
inline constexpr const char* kNotAnIntegerMessage = "整数を入力してください。";
inline constexpr const char* kRangeMessage = "%1 から %2 までの整数を入力してください。";

}  // namespace qb
