#include "stress/sharing.h"

#include <QDir>

namespace tarvo::stress {
namespace {

using namespace st;

/// The header fields that the first workstations own, one each.
std::vector<Field> ownedFields(const QString& kind)
{
    if (kind == "po")
        return {po.payment, po.term, po.rem};
    return {inp.invono, inp.remark, inp.payment, inp.sendtype};
}

FieldOf<Decimal> quantityOf(const QString& kind)
{
    return kind == "po" ? pitem.tradeqty : ipitem.tradeqty;
}

FieldOf<Decimal> priceOf(const QString& kind)
{
    return kind == "po" ? pitem.saleprice : ipitem.saleprice;
}

QString listPath(const QString& folder)
{
    return folder + "/stress/shared";
}

/// The line that workstation `index` owns: the one at its position in stored order.
Row* ownLine(Document& document, int index)
{
    std::vector<Row*> lines;
    for (Row& line : document.lines)
        lines.push_back(&line);
    std::ranges::sort(lines, {}, &Row::id);
    return index < int(lines.size()) ? lines[std::size_t(index)] : nullptr;
}

/// What workstation `index` owns in `document`, as one line of the journal.
QStringList ownedValues(const QString& kind, Document& document, int index)
{
    const auto fields = ownedFields(kind);
    const Row* line = ownLine(document, index);
    return {index < int(fields.size()) ? document.header.value(fields[std::size_t(index)]).toString() : "",
            line ? (*line)[quantityOf(kind)].toString() : "", line ? (*line)[priceOf(kind)].toString() : ""};
}

} // namespace

void storeSharedDocuments(test::Station& station, const QString& folder, int workstations, Random& random)
{
    QFile list(listPath(folder));
    if (!list.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the list of shared documents");
    for (const QString kindName : {"po", "input"})
        for (int n = 0; n < 3; ++n) {
            const Kind& kind = kindNamed(kindName);
            Document document = kind.make(station.ws.db(), random, QString("SH%1").arg(n));
            document.lines.clear();
            for (int line = 0; line < workstations; ++line)
                document.lines.add()
                    .setValue(kindName == "po" ? Field(pitem.goodno) : Field(ipitem.goodno),
                              QString("G%1").arg(line % 6 + 1))
                    .setValue(quantityOf(kindName), Decimal(line + 1))
                    .setValue(priceOf(kindName), Decimal(10));
            const Document stored = saveDocument(station.ws, kind.rules, std::move(document));
            list.write(QString("%1\t%2\n").arg(kindName).arg(stored.header.id()).toUtf8());
        }
}

QList<SharedDocument> sharedDocuments(const QString& folder)
{
    QList<SharedDocument> shared;
    QFile list(listPath(folder));
    if (list.open(QIODevice::ReadOnly))
        while (!list.atEnd()) {
            const QStringList fields = QString::fromUtf8(list.readLine()).trimmed().split(u'\t');
            if (fields.size() == 2)
                shared.append({fields[0], fields[1].toLongLong()});
        }
    return shared;
}

void editSharedDocument(test::Station& station, Journal& journal, Random& random,
                        const QList<SharedDocument>& shared, int index)
{
    const SharedDocument& chosen = shared[qsizetype(random() % quint64(shared.size()))];
    const Kind& kind = kindNamed(chosen.kind);
    journal.begin("share", kind.name, QString::number(chosen.id));
    const std::optional<Document> opened = kind.rules.read(station.ws.db(), chosen.id);
    if (!opened)
        throw std::runtime_error("a shared document is gone");
    Document input = *opened;
    const auto fields = ownedFields(kind.name);
    if (index < int(fields.size()))
        input.header.setValue(fields[std::size_t(index)],
                              QString("W%1-%2").arg(index).arg(random() % 100'000));
    if (Row* line = ownLine(input, index))
        line->set(quantityOf(kind.name), Decimal::fromScaled(std::int64_t(random() % 100'000) + 1, 3))
            .set(priceOf(kind.name), Decimal::fromScaled(std::int64_t(random() % 1'000'000) + 1, 4));
    const QStringList wanted = ownedValues(kind.name, input, index);
    Document stored = saveDocument(station.ws, kind.rules, std::move(input), &*opened);
    if (ownedValues(kind.name, stored, index) != wanted)
        throw std::runtime_error("a shared save did not store its own fields");
    journal.shared(kind.name, chosen.id, wanted);
}

QStringList checkSharedDocuments(const Reader& db, const QString& folder, const Ledger& ledger,
                                 const QStringList& journals)
{
    QStringList faults;
    const QList<SharedDocument> shared = sharedDocuments(folder);
    for (int index = 0; index < journals.size(); ++index) {
        const auto saved = ledger.shared.value(journals[index]);
        for (const SharedDocument& document : shared) {
            const auto expected = saved.constFind({document.kind, document.id});
            if (expected == saved.constEnd() || expected->isInDoubt)
                continue;
            std::optional<Document> stored = kindNamed(document.kind).rules.read(db, document.id);
            if (!stored) {
                faults += QString("shared %1 %2 is gone").arg(document.kind).arg(document.id);
                continue;
            }
            if (const QStringList found = ownedValues(document.kind, *stored, index);
                found != expected->values)
                faults += QString("shared %1 %2: workstation %3 saved %4, stored is %5")
                              .arg(document.kind)
                              .arg(document.id)
                              .arg(index)
                              .arg(expected->values.join(u'/'), found.join(u'/'));
        }
    }
    return faults;
}

} // namespace tarvo::stress
