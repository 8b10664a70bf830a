#pragma once

#include "common/document.h"

/// The figures of an import-cost sheet, without any window. Every result that the sheet stores
/// is rounded to 4 decimals, halves away from zero, whatever the decimals of the settings; a
/// division by 0 gives 0. Products are formed before the one division, and every figure is
/// taken as stored, never as shown.
namespace tarvo::importcost {

/// The seventeen charge names of a new sheet: the built-in ones, or the installation's own.
void fillChargeNames(const Settings& settings, Row& sheet);

/// `totpay` from the five payment charges, and `totincost` from the fourteen import charges.
void totalPayments(Row& sheet);
void totalImportCharges(Row& sheet);

/// Takes in the receiving lines of the sheet's small bill-of-lading number, replacing its lines,
/// its currency, rate and foreign total. False, with nothing changed, when there are none.
bool loadReceiving(const Reader& db, Document& sheet);

/// "...": the NT$ cost, by the basis that the settings choose, and in the basis of the
/// write-offs also the payment charges that are still 0.
void gatherNtCost(const Reader& db, const Settings& settings, Row& sheet);

/// The shipment's whole cost in per cent of its foreign total, on every line.
void setAllocationRates(Document& sheet);

/// The deed of "計算", by which a save knows to apportion the merged sheet again.
inline const QString apportioning = "計算";

/// "計算": apportions the NT$ cost (A) and the charges (B) over the lines by the sheet's basis,
/// works out each line's total and unit cost again, and marks the sheet with `apportioning`.
void apportion(const Reader& db, const Settings& settings, Document& sheet);

/// The duty (C) from the dutiable value and the duty rate, then the total and unit cost.
void costLine(const Reader& db, const Row& sheet, Row& line);

/// The total and the unit cost from the line's A, B and C as they stand.
void totalLine(const Reader& db, const Row& sheet, Row& line);

/// The unit cost from the line's total as it stands: per quantity, measure or weight by the
/// sheet's basis, and 0 where that is 0.
void unitCostLine(const Reader& db, const Row& sheet, Row& line);

/// The unit cost of every line, as unitCostLine() gives it.
void unitCosts(const Reader& db, Document& sheet);

/// Works out inside the save, from the version being stored, what follows from other fields:
/// both totals of charges; on every line whose A, B, dutiable value, duty rate, quantity or goods
/// another workstation's save or this one moved, the duty (C) and the total again, except a cell
/// that this save's user typed himself; when the sheet is marked with `apportioning`, A and B of
/// every line by the merged charges, lines and basis, and then every line's total; and last every
/// line's unit cost from its total.
void completeSheet(Saving& saving);

/// A duty rate of 0 becomes that of the line's goods, which keeps it in per cent.
void proposeDutyRate(const Reader& db, Row& line);

/// A duty per unit of 0 becomes an estimate at the shipment's landed rate.
void proposeDutyPerUnit(const Row& sheet, Row& line);

/// What the allocation-rate dialog is given: the sheet's figures at the amount decimals.
struct AllocationRequest {
    Decimal payments;      ///< `totpay`
    Decimal ntCost;        ///< `ntcost`
    Decimal importCharges; ///< `totincost`
    Decimal lineRate;      ///< The current line's `chgrate`.
    bool mayChange = false;
    Decimal foreignTotal; ///< `amount`

    static AllocationRequest of(const Settings& settings, const Row& sheet, const Row& line, bool mayChange);

    Decimal costs() const { return payments + importCharges + ntCost; }

    /// The whole shipment's rate, with which the dialog starts.
    Decimal shipmentRate() const;
};

/// What the user confirmed in the dialog.
struct Allocation {
    Decimal amount; ///< At the amount decimals.
    Decimal rate;   ///< In per cent, at 4 decimals.
};

/// The trial calculation: the costs at that rate, at the amount decimals.
Decimal allocated(const Settings& settings, const Decimal& costs, const Decimal& rate);

/// Sets the line's charges (B) from a confirmed allocation, then its total and unit cost.
void allocate(const Reader& db, const Settings& settings, const Row& sheet, Row& line,
              const Allocation& chosen);

} // namespace tarvo::importcost
