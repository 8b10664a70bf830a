#pragma once

#include "stress/journal.h"
#include "stress/kinds.h"
#include "support/installation.h"

namespace tarvo::stress {

/// A document that every workstation edits at the same time as the others, each in fields of its
/// own: of the header, and of the lines stored with the document, which nobody removes or moves.
/// On some kinds each also appends lines and removes those that it appended before.
struct SharedDocument {
    QString kind;
    RowId id = 0;
    QList<RowId> lines; ///< The lines stored with it, in their order.
};

/// Stores the shared documents, with a line for each of `workstations`, and lists them in the
/// run's folder.
void storeSharedDocuments(test::Station& station, const QString& folder, int workstations, Random& random);

QList<SharedDocument> sharedDocuments(const QString& folder);

/// Workstation `index` changes its own fields of one shared document, appends and removes its own
/// lines where the kind has them, and saves; `deed` tells its new line from all others.
void editSharedDocument(test::Station& station, Journal& journal, Random& random,
                        const QList<SharedDocument>& shared, int index, int deed);

/// Every acknowledged change of a workstation's own fields is stored, and the lines that it had
/// appended are there by the identities that they were given, at the places it gave them, and
/// those that it had removed are not, unless a later save of it is in doubt. Every shared
/// document holds its first lines, in their order, and no other line but those appended, once
/// each. `journals` are the workstations' own, in the order of their indexes.
QStringList checkSharedDocuments(const Reader& db, const QString& folder, const Ledger& ledger,
                                 const QStringList& journals);

} // namespace tarvo::stress
