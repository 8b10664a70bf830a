#pragma once

#include "common/document.h"

#include <random>

namespace tarvo::stress {

using Random = std::mt19937_64;

/// The goods and suppliers that every workstation's documents refer to, stored before the run.
void storeCommonMasters(Transaction& tx);

/// One kind of document that the workstations add, change and delete, through the same rules
/// as its screen. A new kind is one more entry in kinds().
struct Kind {
    QString name;
    DocumentRules rules;

    /// Fields that other documents move besides the running figures, and so no part of a save.
    Fields movedByOthers;

    /// A new document, which may refer to what `db` holds; `tag` is unique to it, for kinds whose
    /// key the user types.
    std::function<Document(const Reader& db, Random&, const QString& tag)> make;

    /// What a user changes in a stored document.
    std::function<void(Document&, Random&)> change;

    /// Running figures that must equal the sum of their documents: one text per difference.
    std::function<QStringList(const Reader&, const Settings&)> differences =
        [](const Reader&, const Settings&) { return QStringList{}; };
};

/// What a user types: the code of one of the common goods, a figure of `places` decimals from
/// the smallest above 0 to `below` of them, and a day of 2026.
QString goodsCode(Random& random);
Decimal scaled(Random& random, std::int64_t below, int places);
Date someDay(Random& random);

const std::vector<Kind>& kinds();
const Kind& kindNamed(const QString& name);

/// The five payment charges of an import-cost sheet, which `totpay` adds up, and its fourteen
/// import charges, which `totincost` adds up.
const std::vector<FieldOf<Decimal>>& paymentCharges();
const std::vector<FieldOf<Decimal>>& importCharges();

/// The differences of every kind.
QStringList allDifferences(const Reader& db, const Settings& settings);

/// Identifies the stored content of a document, whatever its identities.
QString digestOf(const Document& document, const Fields& movedByOthers = {});

} // namespace tarvo::stress
