#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::purchasing {

RecordScreen creditScreen();

PickList creditPickList();
BrowseList creditBrowseList();

/// "creditsfmt": a credit note by its number, or chosen among those of one invoice. Cancelled, or
/// without a choice, it leads to the first credit note.
std::optional<QString> askCreditNote(Workstation& ws);

/// The receiving that an invoice number names: of the credit note's own supplier first, then the
/// lowest number. A blank invoice number names none.
std::optional<Row> receivingOfInvoice(const Reader& db, const QString& invono, const QString& supno);

} // namespace tarvo::purchasing
