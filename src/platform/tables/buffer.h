#pragma once

#include "platform/tables/database.h"

namespace tarvo {

/// The version of one row to store when the user made `input` of `opened` and the table now holds
/// `stored`: the stored row with each field in which `input` differs from `opened`. Fields that
/// only another workstation changed keep its values, and running figures are always the stored ones.
[[nodiscard]] Row mergeRow(const Row& input, const Row& opened, const Row& stored);

/// Whether `input` differs from `opened` in any field but `derived` and the running figures.
[[nodiscard]] bool isChanged(const Row& input, const Row& opened, const Fields& derived = {});

/// The same for a table's rows in memory, found by identity. Rows that the user added come as
/// they are, rows he removed are left out, and rows that another workstation added meanwhile
/// stay. The order is what is stored now: the rows that the user did not move keep their places
/// among those that only another workstation placed, and the rows that he added or moved follow
/// the row that he put them after. A row that another workstation removed meanwhile stays
/// removed; when the user changed it in any field but `derived` (fields that the save works out
/// again), that throws StorageError, so that his change is never silently lost nor the row
/// brought back.
[[nodiscard]] Rows mergeRows(const Rows& input, const Rows& opened, const Rows& stored,
                             const Fields& derived = {});

/// Writes `rows` over `stored`, what the table holds now: it removes the rows that are gone,
/// writes the fields that differ in the others, and adds the new ones, which get their
/// identities. Other rows and fields keep what is stored, and so do all running figures; a new
/// row's start at 0. Where the table keeps places, the rows are stored in the order of `rows`.
void writeChanges(Transaction& tx, Rows& rows, const Rows& stored);

/// Gives the running figures of `row` the values of `stored`, or 0 when it has no stored version.
void keepRunningFigures(Row& row, const Row* stored);

} // namespace tarvo
