/*
 * Binds the search text to its edit control, running the base class's exchange before its own in
 * DoDataExchange.
 */
#include "app/main_window/unit_search_dialog.h"

#include "core/resources/templates.h"
#include "platform/data_exchange.h"

namespace qb {

UnitSearchDialog::UnitSearchDialog(QWidget* parent)
    : Dialog(SearchTemplate(), parent, DialogFrame::kModal) {}

void UnitSearchDialog::DoDataExchange(DataExchange& exchange) {
  Dialog::DoDataExchange(exchange);
  exchange.Text(kSearchTextEdit, searchText_);
}

}  // namespace qb
