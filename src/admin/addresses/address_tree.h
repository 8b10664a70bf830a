#pragma once

#include "common/catalogue.h"
#include "platform/tables/database.h"

namespace tarvo::admin {

/// The tree of place names that address input walks: counties, districts, roads.
void addredit(Workstation& ws, const Opening& opening);

/// Stores the ticked rows of `nodes` under `parent`: a row whose number is in the tree renames
/// that node, any other becomes a new child, numbered after the parent's highest with a number
/// that is free in the whole tree. All or nothing; throws StorageError or Refusal.
void storeNodes(Database& db, const QString& parent, const Rows& nodes);

} // namespace tarvo::admin
