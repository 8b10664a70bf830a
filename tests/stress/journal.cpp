/*
 * Keeps an append-only, tab-separated log of deeds and adds such logs up into what the database
 * must hold. A deed is a begin line followed by one outcome line, and Ledger::read pairs them by
 * holding the begin until the outcome comes. A begin without an outcome leaves its document in
 * doubt. Reading several journals into one Ledger accumulates them, which is how a key issued to
 * two workstations comes to light.
 */
#include "stress/journal.h"

#include <QRegularExpression>
#include <QTextStream>

namespace tarvo::stress {

Journal::Journal(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::Append | QIODevice::Unbuffered))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void Journal::begin(const QString& deed, const QString& kind, const QString& subject)
{
    write({"begin", deed, kind, subject});
}

void Journal::saved(const QString& kind, RowId id, const QString& key, const QString& digest)
{
    write({"saved", kind, QString::number(id), key, digest});
}

void Journal::deleted(const QString& kind, RowId id)
{
    write({"deleted", kind, QString::number(id)});
}

void Journal::failed(const QString& kind, const QString& reason)
{
    // A line break in the reason would split the record in two when it is read back.
    write({"failed", kind, QString(reason).replace(u'\n', u' ')});
}

void Journal::refused(const QString& kind, const QString& reason)
{
    write({"refused", kind, QString(reason).replace(u'\n', u' ')});
}

void Journal::shared(const QString& kind, RowId id, const QStringList& values)
{
    write(QStringList{"shared", kind, QString::number(id)} + values);
}

QList<QStringList> Journal::records(const QString& path)
{
    QList<QStringList> records;
    QFile file(path);
    // A file that cannot be opened gives an empty list, the same as an empty journal. chopped(1)
    // takes off the line break that write adds.
    if (file.open(QIODevice::ReadOnly))
        while (!file.atEnd())
            records.append(QString::fromUtf8(file.readLine()).chopped(1).split(u'\t'));
    return records;
}

void Journal::write(const QStringList& fields)
{
    // One write per line: a kill cuts no line in two, since the kernel keeps what was written.
    const QByteArray line = (fields.join(u'\t') + u'\n').toUtf8();
    if (file_.write(line) != line.size())
        throw std::runtime_error("cannot write the journal");
}

void Ledger::read(const QString& path)
{
    QStringList pending; // The deed under way, until its outcome is read.
    const auto leaveInDoubt = [&] {
        if (pending.isEmpty())
            return;
        // These refer into pending, so it is cleared only after their last use.
        const QString& deed = pending[1];
        const QString& kind = pending[2];
        const RowId id = pending.value(3).toLongLong();
        if (deed == "new")
            ++newInDoubt[kind];
        else if (deed == "share") // Shared documents are checked field by field.
            shared[path][{kind, id}].isInDoubt = true;
        else
            documents[kind][id].isInDoubt = true;
        pending.clear();
    };
    for (const QStringList& fields : Journal::records(path)) {
        if (fields[0] == "begin") {
            // A begin while another deed is pending means that the earlier one got no outcome, as
            // after a kill and a restart on the same file.
            leaveInDoubt();
            pending = fields;
            ++deeds;
            continue;
        }
        const QString& kind = fields.value(1);
        if (fields[0] == "saved") {
            const RowId id = fields[2].toLongLong();
            const QString& key = fields[3];
            Expected& expected = documents[kind][id];
            // The whole entry is replaced, which also ends any doubt left by an earlier kill and
            // marks the document present.
            expected = {key, fields[4]};
            // Saving the same document again repeats its key with the same id; only another id
            // under that key is a fault.
            const auto earlier = keys[kind].constFind(key);
            if (earlier != keys[kind].constEnd() && *earlier != id)
                faults += QString("%1 %2 was issued twice").arg(kind, key);
            keys[kind][key] = id;
            ++acknowledged;
        } else if (fields[0] == "shared") {
            shared[path][{kind, fields[2].toLongLong()}] = {fields.mid(3)};
            ++acknowledged;
        } else if (fields[0] == "deleted") {
            documents[kind][fields[2].toLongLong()].isPresent = false;
            ++acknowledged;
        } else if (fields[0] == "refused") {
            // The document number in a message would give each refusal a line of its own.
            ++refusals[kind + ": " + fields.value(2).replace(QRegularExpression("\\(.*\\)"), "(…)")];
        } else if (fields[0] == "failed") {
            faults += QString("%1 failed: %2").arg(kind, fields.value(2));
        }
        pending.clear();
    }
    leaveInDoubt();
}

QList<std::pair<QString, RowId>> Ledger::owned(const QString& path) const
{
    // A fresh ledger holds this journal alone, whatever this one has read, so documents of other
    // workstations stay out.
    Ledger own;
    own.read(path);
    QList<std::pair<QString, RowId>> owned;
    for (auto kind = own.documents.begin(); kind != own.documents.end(); ++kind)
        for (auto document = kind->begin(); document != kind->end(); ++document)
            if (document->isPresent && !document->isInDoubt)
                owned.append({kind.key(), document.key()});
    return owned;
}

} // namespace tarvo::stress
