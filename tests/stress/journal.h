#pragma once

#include "platform/tables/row.h"

#include <QFile>
#include <QMap>
#include <QSet>

namespace tarvo::stress {

/// What one workstation has done, written one line at a time before and after each deed, so that
/// a kill leaves at most the last deed in doubt. A restarted workstation appends to the same file.
class Journal {
public:
    explicit Journal(const QString& path);

    void begin(const QString& deed, const QString& kind, const QString& subject);
    void saved(const QString& kind, RowId id, const QString& key, const QString& digest);
    void deleted(const QString& kind, RowId id);
    void failed(const QString& kind, const QString& reason);
    /// The rules turned the deed down, as they would a user's: the document stays as it was.
    void refused(const QString& kind, const QString& reason);
    /// A save of a shared document stored what this workstation owns in it: `values`.
    void shared(const QString& kind, RowId id, const QStringList& values);

    /// Every line of a journal, split into its fields.
    static QList<QStringList> records(const QString& path);

private:
    void write(const QStringList& fields);

    QFile file_;
};

/// A document as the journals say it must be stored.
struct Expected {
    QString key;
    QString digest;
    bool isPresent = true;
    bool isInDoubt = false; ///< A deed on it was under way at a kill.
};

/// What one workstation says it stored in a shared document: the values it owns there.
struct SharedExpected {
    QStringList values;
    bool isInDoubt = false; ///< A later save of it was under way at a kill.
};

/// What the journals of all workstations add up to.
struct Ledger {
    /// Reads one workstation's journal on top of what was read before.
    void read(const QString& path);

    QMap<QString, QMap<RowId, Expected>> documents; ///< By kind, then identity.
    QMap<QString, int> newInDoubt;                  ///< By kind: new documents under way at a kill.
    QMap<QString, QMap<QString, RowId>> keys;       ///< Every key acknowledged, by kind.
    QStringList faults;                             ///< Failures, and keys issued twice.
    int deeds = 0;
    int acknowledged = 0;
    QMap<QString, int> refusals; ///< Deeds the rules turned down, by message.

    /// By journal, then kind and identity: the shared documents that its workstation saved.
    QMap<QString, QMap<std::pair<QString, RowId>, SharedExpected>> shared;

    /// Of one workstation: documents it owns, to change or delete further.
    QList<std::pair<QString, RowId>> owned(const QString& path) const;
};

} // namespace tarvo::stress
