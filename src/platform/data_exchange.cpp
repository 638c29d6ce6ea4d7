/*
 * Moves values between a dialog's controls and variables, from control to variable when save_ is
 * set and the other way otherwise. The first entry that is no integer or out of range sets
 * failed_, and value calls made while it is set return at once, so one failure gives one message.
 * Values pulled before the failure stay changed.
 */
#include "platform/data_exchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "platform/codec.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/integer_text.h"
#include "platform/list_box.h"
#include "platform/message_box.h"

namespace qb {

void DataExchange::Control(int id, ListBox& list) {
  if (!list.IsAttached()) list.Attach(dialog_.ItemAs<QListWidget>(id));
}

void DataExchange::Control(int id, ComboBox& combo) {
  if (!combo.IsAttached()) combo.Attach(dialog_.ItemAs<QComboBox>(id));
}

void DataExchange::Text(int id, std::string& value) {
  if (failed_) return;
  auto* edit = dialog_.ItemAs<QLineEdit>(id);
  if (edit == nullptr) return;
  if (save_) {
    value = ToCp932(edit->text());
  } else {
    edit->setText(FromCp932(value));
    // setText leaves the cursor at the end, which would scroll a long text to its tail.
    edit->setCursorPosition(0);
  }
}

void DataExchange::Int(int id, std::int32_t& value) {
  if (failed_) return;
  if (save_) {
    PullInt(id, value);
    return;
  }
  if (auto* edit = dialog_.ItemAs<QLineEdit>(id)) {
    edit->setText(QString::number(value));
    edit->setCursorPosition(0);
  }
}

void DataExchange::IntRange(int id, std::int32_t& value, std::int32_t min, std::int32_t max) {
  if (failed_) return;
  // A push shows the value as it is, out of range too.
  if (!save_) {
    Int(id, value);
    return;
  }
  if (!PullInt(id, value)) return;
  // The number is stored before this check: with a range of 0 to 100, an entry of 150 fails but
  // stays in `value`.
  if (value < min || value > max) {
    Fail(dialog_.Item(id),
         QString::fromUtf8(kRangeMessage).arg(QString::number(min), QString::number(max)));
  }
}

void DataExchange::Check(int id, int& value) {
  if (failed_) return;
  auto* check = dialog_.ItemAs<QCheckBox>(id);
  if (check == nullptr) return;
  if (save_) {
    value = check->isChecked() ? 1 : 0;
  } else {
    // Any nonzero value shows as checked, but a pull stores only 0 or 1, so 5 comes back as 1.
    check->setChecked(value != 0);
  }
}

// False only for text that is no integer, which leaves `value` as it was. A missing control counts
// as success, also without touching `value`.
bool DataExchange::PullInt(int id, std::int32_t& value) {
  auto* edit = dialog_.ItemAs<QLineEdit>(id);
  if (edit == nullptr) return true;
  const QByteArray utf8 = edit->text().toUtf8();
  const std::optional<std::int32_t> number =
      ParseIntegerText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!number) {
    Fail(edit, QString::fromUtf8(kNotAnIntegerMessage));
    return false;
  }
  value = *number;
  return true;
}

void DataExchange::Fail(QWidget* control, const QString& message) {
  failed_ = true;
  ShowErrorBox(&dialog_, message);
  if (control == nullptr) return;
  control->setFocus(Qt::OtherFocusReason);
  // With the whole entry selected, the next typing replaces it.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

}  // namespace qb
