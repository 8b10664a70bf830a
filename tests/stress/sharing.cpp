#include "stress/sharing.h"

#include "importcost/sheet/costing.h"

#include <QDir>
#include <QThread>

namespace tarvo::stress {
namespace {

using namespace st;
using ip::incosti;

/// A line that a workstation adds carries in its price the workstation and the deed that added
/// it, so that the workstation knows its own lines again and the check tells every line apart.
constexpr int markedDeeds = 1'000'000;

/// How the workstations share the documents of one kind.
struct Sharing {
    int count = 1;              ///< Documents of the kind.
    std::vector<Fields> header; ///< Workstation n owns those at n.
    /// Workstation n owns those at k on the line stored (n + k)-th, counting round.
    std::vector<Fields> lines;
    /// The price that marks added lines, where each save also adds a line and may remove one
    /// that the same workstation added.
    std::optional<FieldOf<Decimal>> mark = {};
    /// What the screen works out as its user leaves the cells that he changed: in `line`, or in
    /// the header where that is null.
    std::function<void(const Reader&, Document&, Row* line)> workOut = [](const Reader&, Document&, Row*) {};
};

const Sharing& sharingOf(const QString& kind)
{
    static const QMap<QString, Sharing> all = [] {
        QMap<QString, Sharing> all;
        all["po"] = {.count = 3,
                     .header = {{po.payment}, {po.term}, {po.rem}},
                     .lines = {{pitem.tradeqty, pitem.saleprice}}};
        all["input"] = {.count = 3,
                        .header = {{inp.invono}, {inp.remark}, {inp.payment}, {inp.sendtype}},
                        .lines = {{ipitem.tradeqty, ipitem.saleprice}}};
        // The dutiable value of a line is one workstation's and its duty rate the next one's,
        // so that two saves meet in every line's duty (C).
        Sharing sheet{.lines = {{incosti.gamount, incosti.unitpay2}, {incosti.grate, incosti.tdispay1}},
                      .mark = incosti.saleprice,
                      .workOut = [](const Reader& db, Document& sheet, Row* line) {
                          if (line) {
                              importcost::costLine(db, sheet.header, *line);
                          } else {
                              importcost::totalPayments(sheet.header);
                              importcost::totalImportCharges(sheet.header);
                          }
                      }};
        for (std::size_t n = 0; n < importCharges().size(); ++n) {
            sheet.header.push_back({importCharges()[n]});
            if (n < paymentCharges().size())
                sheet.header.back().push_back(paymentCharges()[n]);
        }
        all["incost"] = sheet;
        all["squot"] = {.header = {{squot.rem}, {squot.indate}},
                        .lines = {{sqitem.tradeqty}, {sqitem.note1}},
                        .mark = sqitem.saleprice};
        return all;
    }();
    return *all.constFind(kind);
}

QString listPath(const QString& folder)
{
    return folder + "/stress/shared";
}

/// Something that workstation `index` may type into `field`.
Value drawn(const Field& field, int index, Random& random)
{
    switch (field.type) {
    case FieldType::Number: {
        std::int64_t below = 100; // At the field's decimals.
        for (int n = 0; n < field.decimals; ++n)
            below *= 10;
        return scaled(random, below, field.decimals);
    }
    case FieldType::Date:
        return someDay(random);
    default:
        return QString("W%1-%2").arg(index).arg(random() % 100'000);
    }
}

/// The first line on which workstation `index` owns the fields at `k` of its kind's lines.
RowId ownedLine(const SharedDocument& shared, int index, std::size_t k)
{
    return shared.lines[qsizetype((std::size_t(index) + k) % shared.lines.size())];
}

/// The workstation that added `line`, by its mark, or −1.
int addedBy(const Sharing& sharing, const Row& line)
{
    const int mark = line[*sharing.mark].toInt();
    return mark >= markedDeeds ? mark / markedDeeds - 1 : -1;
}

/// Goods, a quantity and all that any workstation owns on a line, as a user types them.
void fillLine(const Reader& db, const Kind& kind, Document& document, Row& line, int index, Random& random)
{
    const Sharing& sharing = sharingOf(kind.name);
    const Table& table = kind.rules.lines->table();
    line.setValue(*table.findField("goodno"), goodsCode(random))
        .setValue(*table.findField("tradeqty"), Decimal(int(random() % 100) + 1));
    for (const Fields& fields : sharing.lines)
        for (const Field& field : fields)
            line.setValue(field, drawn(field, index, random));
    sharing.workOut(db, document, &line);
}

/// What workstation `index` owns in `document`, as one line of the journal: its header fields,
/// its fields of the first lines, and the lines that it added, each with its mark, its identity
/// (`withIdentities`) and the number of first lines ahead of it.
QStringList ownedValues(const SharedDocument& shared, const Document& document, int index,
                        bool withIdentities)
{
    const Sharing& sharing = sharingOf(shared.kind);
    QStringList values;
    if (index < int(sharing.header.size()))
        for (const Field& field : sharing.header[std::size_t(index)])
            values += document.header.value(field).toString();
    for (std::size_t k = 0; k < sharing.lines.size(); ++k) {
        const Row* line = document.lines.find(ownedLine(shared, index, k));
        for (const Field& field : sharing.lines[k])
            values += line ? line->value(field).toString() : "(gone)";
    }
    if (sharing.mark) {
        QStringList added;
        int ahead = 0;
        for (const Row& line : document.lines)
            if (shared.lines.contains(line.id()))
                ++ahead;
            else if (addedBy(sharing, line) == index)
                added += QString("%1%2#%3")
                             .arg(line[*sharing.mark].toInt())
                             .arg(withIdentities ? QString("@%1").arg(line.id()) : QString())
                             .arg(ahead);
        values += added.join(u',');
    }
    return values;
}

/// The first lines are all there in their order, and every other line was added by a workstation
/// and is there once.
QStringList layoutFaults(const SharedDocument& shared, const Document& document, int workstations)
{
    const Sharing& sharing = sharingOf(shared.kind);
    QStringList faults;
    const QString name = QString("shared %1 %2").arg(shared.kind).arg(shared.id);
    QList<RowId> first;
    QSet<int> marks;
    for (const Row& line : document.lines) {
        if (shared.lines.contains(line.id())) {
            first += line.id();
            continue;
        }
        const int by = sharing.mark ? addedBy(sharing, line) : -1;
        const int mark = sharing.mark ? line[*sharing.mark].toInt() : 0;
        if (by < 0 || by >= workstations)
            faults += QString("%1: line %2 was added by no workstation").arg(name).arg(line.id());
        else if (marks.contains(mark))
            faults += QString("%1: the line added as %2 is stored twice").arg(name).arg(mark);
        marks += mark;
    }
    const auto joined = [](const QList<RowId>& ids) {
        QStringList texts;
        for (const RowId id : ids)
            texts += QString::number(id);
        return texts.join(u',');
    };
    if (first != shared.lines)
        faults += QString("%1: its first lines were %2, stored are %3")
                      .arg(name, joined(shared.lines), joined(first));
    return faults;
}

} // namespace

void storeSharedDocuments(test::Station& station, const QString& folder, int workstations, Random& random)
{
    QFile list(listPath(folder));
    if (!list.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the list of shared documents");
    for (const QString kindName : {"po", "input", "incost", "squot"}) {
        const Kind& kind = kindNamed(kindName);
        const Sharing& sharing = sharingOf(kindName);
        for (int n = 0; n < sharing.count; ++n) {
            Document document = kind.make(station.ws.db(), random, QString("SH%1").arg(n));
            for (const Fields& fields : sharing.header)
                for (const Field& field : fields)
                    document.header.setValue(field, drawn(field, 0, random));
            sharing.workOut(station.ws.db(), document, nullptr);
            document.lines.clear();
            for (int line = 0; line < workstations; ++line)
                fillLine(station.ws.db(), kind, document, document.lines.add(), line, random);
            const Document stored = saveDocument(station.ws, kind.rules, std::move(document));
            QStringList lines;
            for (const Row& line : stored.lines)
                lines += QString::number(line.id());
            list.write(
                QString("%1\t%2\t%3\n").arg(kindName).arg(stored.header.id()).arg(lines.join(u',')).toUtf8());
        }
    }
}

QList<SharedDocument> sharedDocuments(const QString& folder)
{
    QList<SharedDocument> shared;
    QFile list(listPath(folder));
    if (list.open(QIODevice::ReadOnly))
        while (!list.atEnd()) {
            const QStringList fields = QString::fromUtf8(list.readLine()).trimmed().split(u'\t');
            if (fields.size() != 3)
                continue;
            SharedDocument& document = shared.emplace_back();
            document.kind = fields[0];
            document.id = fields[1].toLongLong();
            for (const QString& id : fields[2].split(u',', Qt::SkipEmptyParts))
                document.lines += id.toLongLong();
        }
    return shared;
}

void editSharedDocument(test::Station& station, Journal& journal, Random& random,
                        const QList<SharedDocument>& shared, int index, int deed)
{
    // A kind, then one of its documents, so that a kind of fewer documents sees more saves meet.
    QStringList kinds;
    for (const SharedDocument& document : shared)
        if (!kinds.contains(document.kind))
            kinds += document.kind;
    const QString chosenKind = kinds[qsizetype(random() % quint64(kinds.size()))];
    QList<const SharedDocument*> ofKind;
    for (const SharedDocument& document : shared)
        if (document.kind == chosenKind)
            ofKind += &document;
    const SharedDocument& chosen = *ofKind[qsizetype(random() % quint64(ofKind.size()))];
    const Kind& kind = kindNamed(chosen.kind);
    const Sharing& sharing = sharingOf(chosen.kind);
    const Reader& db = station.ws.db();
    journal.begin("share", kind.name, QString::number(chosen.id));
    const std::optional<Document> opened = kind.rules.read(db, chosen.id);
    if (!opened)
        throw std::runtime_error("a shared document is gone");
    Document input = *opened;

    if (index < int(sharing.header.size())) {
        for (const Field& field : sharing.header[std::size_t(index)])
            input.header.setValue(field, drawn(field, index, random));
        sharing.workOut(db, input, nullptr);
    }
    for (std::size_t k = 0; k < sharing.lines.size(); ++k) {
        const auto line = std::ranges::find(input.lines, ownedLine(chosen, index, k), &Row::id);
        if (line == input.lines.end())
            throw std::runtime_error("a first line of a shared document is gone");
        for (const Field& field : sharing.lines[k])
            line->setValue(field, drawn(field, index, random));
        sharing.workOut(db, input, &*line);
    }
    if (sharing.mark) {
        // At most two lines of its own at a time: one of them may go before a new one comes.
        std::vector<std::ptrdiff_t> own;
        for (std::ptrdiff_t at = 0; at < std::ptrdiff_t(input.lines.size()); ++at)
            if (addedBy(sharing, input.lines[std::size_t(at)]) == index)
                own.push_back(at);
        if (own.size() > 1 || (own.size() == 1 && random() % 2 == 0))
            input.lines.erase(input.lines.begin() + own[random() % own.size()]);
        // Half of them at the end, the others among the lines.
        const auto at = random() % 2 == 0
                            ? input.lines.end()
                            : input.lines.begin() + std::ptrdiff_t(random() % (input.lines.size() + 1));
        Row& added = *input.lines.emplace(at, input.lines.columns());
        fillLine(db, kind, input, added, index, random);
        added.set(*sharing.mark, Decimal((index + 1) * markedDeeds + deed % markedDeeds));
    }

    // He takes a moment over it, while other workstations save theirs.
    QThread::msleep(random() % 80);
    const QStringList wanted = ownedValues(chosen, input, index, false);
    const Document stored = saveDocument(station.ws, kind.rules, std::move(input), &*opened);
    if (ownedValues(chosen, stored, index, false) != wanted)
        throw std::runtime_error("a shared save did not store its own fields");
    journal.shared(kind.name, chosen.id, ownedValues(chosen, stored, index, true));
}

QStringList checkSharedDocuments(const Reader& db, const QString& folder, const Ledger& ledger,
                                 const QStringList& journals)
{
    QStringList faults;
    for (const SharedDocument& document : sharedDocuments(folder)) {
        const std::optional<Document> stored = kindNamed(document.kind).rules.read(db, document.id);
        if (!stored) {
            faults += QString("shared %1 %2 is gone").arg(document.kind).arg(document.id);
            continue;
        }
        faults += layoutFaults(document, *stored, int(journals.size()));
        for (int index = 0; index < journals.size(); ++index) {
            const auto saved = ledger.shared.value(journals[index]);
            const auto expected = saved.constFind({document.kind, document.id});
            if (expected == saved.constEnd() || expected->isInDoubt)
                continue;
            if (const QStringList found = ownedValues(document, *stored, index, true);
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
