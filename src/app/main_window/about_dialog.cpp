/*
 * Builds the About box from its template and gives it the application's icon.
 */
#include "app/main_window/about_dialog.h"

#include "app/main_window/app_icon.h"
#include "core/resources/templates.h"

namespace qb {

AboutDialog::AboutDialog(QWidget* parent) : Dialog(AboutTemplate(), parent, DialogFrame::kModal) {
  setWindowIcon(ApplicationIcon());
}

}  // namespace qb
