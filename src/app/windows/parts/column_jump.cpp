/*
 * Finds a column from a typed name, completes such names in a line edit, and joins the two in a
 * small modal dialog. Both compare texts through FoldedText, so a name offered by the completion
 * is also found when the dialog closes. AskForColumn turns the field's text into an index at the
 * end, whether it was typed or picked.
 */
#include "app/windows/parts/column_jump.h"

#include <QCompleter>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "app/document/folded_text.h"

namespace qb {

int ColumnNamedBy(const std::vector<QString>& names, const QString& typed) {
  const QString wanted = FoldedText(typed).trimmed();
  // Each name contains the empty text, so without this an empty field would name the first column.
  if (wanted.isEmpty()) return -1;
  int holding = -1;
  for (std::size_t c = 0; c < names.size(); ++c) {
    const QString name = FoldedText(names[c]);
    // An equal name wins even after an earlier name that merely holds the text: among "最大HP" and
    // "HP", "hp" gives 1, not 0.
    if (name == wanted) return static_cast<int>(c);
    if (holding < 0 && name.contains(wanted)) holding = static_cast<int>(c);
  }
  return holding;
}

void CompleteNames(QLineEdit& edit, const std::vector<QString>& names,
                   std::function<void(const QString& name)> chosen) {
  auto* shown = new QStringListModel(&edit);
  auto* completer = new QCompleter(shown, &edit);
  // The names are filtered in the handler below; the completer's own matching does not go through
  // FoldedText and would drop names again.
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setMaxVisibleItems(12);
  edit.setCompleter(completer);
  // The names are copied into the handler, so the caller's vector need not outlive this call.
  // textEdited comes from the user's edits and not from setText, so filling in a picked name does
  // not filter again.
  QObject::connect(&edit, &QLineEdit::textEdited, completer, [names, shown](const QString& text) {
    const QString wanted = FoldedText(text).trimmed();
    QStringList holding;
    for (const QString& name : names) {
      if (!wanted.isEmpty() && FoldedText(name).contains(wanted)) holding.append(name);
    }
    shown->setStringList(holding);
  });
  QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), completer,
                   std::move(chosen));
}

int AskForColumn(QWidget* parent, const std::vector<QString>& names) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("列へ移動"));
  auto* label = new QLabel(QStringLiteral("列の名前(&N):"), &dialog);
  auto* edit = new QLineEdit(&dialog);
  edit->setAccessibleName(QStringLiteral("列の名前"));
  label->setBuddy(edit);
  // A name chosen from the completion goes there at once.
  CompleteNames(*edit, names, [edit, &dialog](const QString& name) {
    // The text is set before the dialog closes, because the index is looked up from the field
    // afterwards.
    edit->setText(name);
    dialog.accept();
  });
  auto* go = new QPushButton(QStringLiteral("移動"), &dialog);
  go->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &dialog);
  QObject::connect(go, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* field = new QHBoxLayout;
  field->addWidget(label);
  field->addWidget(edit, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(go);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(field);
  layout->addLayout(buttons);
  dialog.resize(360, dialog.sizeHint().height());
  edit->setFocus();
  if (dialog.exec() != QDialog::Accepted) return -1;
  return ColumnNamedBy(names, edit->text());
}

}  // namespace qb
