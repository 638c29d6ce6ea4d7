/*
 * Shows the error and returns only once the user has closed the box.
 */
#include "platform/message_box.h"

#include <QMessageBox>

namespace qb {

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kMessageCaption), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

}  // namespace qb
