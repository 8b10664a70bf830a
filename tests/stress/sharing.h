#pragma once

#include "stress/journal.h"
#include "stress/kinds.h"
#include "support/installation.h"

namespace tarvo::stress {

/// A document that every workstation edits at the same time as the others, each in fields and a
/// line of its own: a header field for the first few workstations, and the line at its own
/// position for each.
struct SharedDocument {
    QString kind;
    RowId id = 0;
};

/// Stores the shared documents, with a line for each of `workstations`, and lists them in the
/// run's folder.
void storeSharedDocuments(test::Station& station, const QString& folder, int workstations, Random& random);

QList<SharedDocument> sharedDocuments(const QString& folder);

/// Workstation `index` changes its own field and line of one shared document and saves.
void editSharedDocument(test::Station& station, Journal& journal, Random& random,
                        const QList<SharedDocument>& shared, int index);

/// Every acknowledged change of a workstation's own fields is stored, unless a later save of it
/// is in doubt; `journals` are the workstations' own, in the order of their indexes.
QStringList checkSharedDocuments(const Reader& db, const QString& folder, const Ledger& ledger,
                                 const QStringList& journals);

} // namespace tarvo::stress
