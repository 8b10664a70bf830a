#pragma once

#include "framework/fields/screen.h"

namespace tarvo::purchasing {

/// A line's packing: packs of two packing units with their contents, and loose base units.
struct Packing {
    QString goodno;
    Decimal pqty1, pqty2, pqty4; ///< Packs of the first and second unit, and loose units.
    Decimal pquan1, pquan2;      ///< Base units in one pack of each.
    QString punit1, punit2, unit;
    Decimal tradeqty; ///< The quantity in base units.

    /// The quantity that the packing comes to, in `decimals` places.
    Decimal quantity(int decimals) const;
};

/// The packing fields of one kind of line.
struct PackingFields {
    const TextField& goodno;
    const NumberField &pqty1, &pqty2, &pqty4, &pquan1, &pquan2;
    const TextField &punit1, &punit2, &unit;
    const NumberField& tradeqty;
};

/// Opens the quantity calculator `name` on the current line, and takes the quantity and packing
/// that it gives.
void calculateLineQuantity(Entry& e, const PackingFields& line, const QString& name, const QString& caption);

/// Proposes the units and contents of the line's goods where the line has none.
void proposeGoodsPacking(Entry& e, const PackingFields& line);

/// The quantity calculator of receivings ("getiqty") and requisitions ("getpoqty"). Outside adding
/// and editing it only shows the figures. Gives the new packing, or nothing when cancelled.
std::optional<Packing> askPacking(Workstation& ws, const QString& name, const QString& caption,
                                  const Packing& packing, EditState state);

/// The tax-rate dialog "請輸入稅率", in percent; nothing when cancelled.
std::optional<Decimal> askTaxRate(Workstation& ws, const QString& name);

} // namespace tarvo::purchasing
