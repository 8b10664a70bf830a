#pragma once

#include "platform/tables/table.h"

/// The bank-account database ck.dbc.
namespace tarvo::ck {

/// Bank accounts.
struct Account : Table {
    using Table::Table;

    TextField accno{this, "accno", 10};     ///< Bank code, the key.
    TextField accname{this, "accname", 30}; ///< Bank name.
    TextField itemno{this, "itemno", 8};    ///< Ledger account code of the bank.

    std::vector<Tag> tags() const override { return {{"accn", {accno}}}; }
};
extern const Account account;

/// Names ending in _v are edit views and item views; those ending in _sv serve pick lists.
extern const View account_v;

extern const DatabaseDefinition definition;

} // namespace tarvo::ck
