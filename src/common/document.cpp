/*
 * Reads, saves and deletes a header row with its lines, with DocumentRules supplying what differs
 * from kind to kind. A save checks the input, may draw a number in a transaction that commits on
 * its own, and then works in one main transaction: it reads the stored version, lays the user's
 * changes over it, takes back the old figures, writes, and posts the new ones. A delete takes the
 * figures back and removes the rows. A StorageError in either leaves as a WriteFailure that names
 * the refusing table, while a Refusal passes through as it is.
 */
#include "common/document.h"

#include "common/workstation.h"
#include "platform/tables/buffer.h"
#include "platform/values/text.h"

#include <set>

namespace tarvo {
namespace {

constexpr auto ownSource = "IP-進口貿易";

QString keyOf(const DocumentRules& rules, const Document& document)
{
    return document.header.value(rules.key()).as<QString>();
}

void dropEmptyLines(const DocumentRules& rules, Document& document)
{
    Rows& lines = document.lines;
    const int count = lines.count();
    lines.removeIf([&](const Row& line) {
        return std::ranges::any_of(rules.required,
                                   [&](const Field& field) { return line.value(field).isEmpty(); });
    });
    if (lines.count() < count && rules.onLinesDropped)
        rules.onLinesDropped(document);
}

void refuseRepeatedLines(const Field& field, const Rows& lines)
{
    std::set<Value> seen;
    for (const Row& line : lines)
        if (!seen.insert(line.value(field)).second)
            throw Refusal::alreadyOnFile();
}

/// In a transaction of its own, so that the number stays used whatever becomes of the save.
QString takeNumber(Workstation& ws, const Numbering& numbering, const Row& header)
{
    Transaction tx(ws.db(), [&] { ws.msgbox("S目前檔案被鎖定,請重試"); });
    const QString number = numbering.takeOn ? numbering.takeOn(tx, ws.settings(), header, ws.today())
                                            : numbering.take(tx, ws.settings(), header);
    tx.commit();
    return number;
}

void stampLines(const DocumentRules& rules, Document& document)
{
    for (Row& line : document.lines) {
        // DocumentRules::first() finds lines by this key, so they are stamped only once the header
        // has its final number.
        line.setValue(rules.lines->key, document.header.value(rules.key()));
        for (const Field& field : rules.stamped)
            line.setValue(field, document.header.value(field));
    }
    renumber(document.lines);
}

/// The stored version that a save or delete is about to replace.
Document readStored(const Transaction& tx, const DocumentRules& rules, RowId id)
{
    auto stored = rules.read(tx, id);
    if (!stored)
        throw StorageError("此筆資料已被刪除");
    return std::move(*stored);
}

/// The field that numbers the lines from 1: a numeric `line_no`, else a numeric `no`.
std::optional<Field> lineNumberOf(const Columns& columns)
{
    // A `line_no` that is not numeric does not end the search; `no` is still tried.
    for (const char* name : {"line_no", "no"})
        if (const int position = columns.find(name);
            position >= 0 && columns.fields()[position].type == FieldType::Number)
            return columns.fields()[position];
    return std::nullopt;
}

/// The fields of a line that the save works out again, so that no user changes them.
Fields derivedInLines(const DocumentRules& rules)
{
    Fields derived = rules.stamped;
    derived.push_back(rules.lines->key);
    if (const auto numbering = lineNumberOf(*rules.lines->table().columns()))
        derived.push_back(*numbering);
    return derived;
}

/// The user's lines, where a line that another workstation removed meanwhile has the cells that
/// only a deed worked out as he opened them: he typed none of them, and none keeps the line.
Rows typedLines(const Document& input, const Document& opened, const Rows& stored)
{
    Rows lines = input.lines;
    for (Row& line : lines) {
        const auto worked = input.workedOut.find(line.id());
        const Row* before = opened.lines.find(line.id());
        // Only an opened line with worked-out cells that is gone from `stored` goes on; a line
        // still stored keeps its results as changes.
        if (worked == input.workedOut.end() || !before || stored.find(line.id()))
            continue;
        // A cell opened as 5 and worked out as 8 goes back to 5 while it still holds 8; if the
        // user has typed 9 over it, it stays 9 and counts as his change.
        for (const Field& field : line.fields())
            if (const auto cell = worked->second.find(field.name);
                cell != worked->second.end() && line.value(field) == cell->second)
                line.setValue(field, before->value(field));
    }
    return lines;
}

/// What the user changed since he opened the document, laid over what is stored now. A record
/// edited directly must still be as he read it.
Document merged(const DocumentRules& rules, const Document& input, const Document& opened,
                const Document& stored, WriteFailure::Table& failing)
{
    if (rules.isEditedDirectly() && stored.header != opened.header)
        throw StorageError("此筆資料已被其他工作站修改");
    Document merging{mergeRow(input.header, opened.header, stored.header), {}, input.deeds, input.workedOut};
    if (rules.lines) {
        // `failing` belongs to the caller, so a StorageError thrown by the merge of the lines
        // leaves it at InLines; only success sets it back.
        failing = WriteFailure::InLines;
        merging.lines = mergeRows(typedLines(input, opened, stored.lines), opened.lines, stored.lines,
                                  derivedInLines(rules));
        failing = WriteFailure::InHeader;
    }
    return merging;
}

void writeHeader(Saving& saving)
{
    Row& header = saving.document.header;
    if (saving.stored)
        saving.tx.update(header, saving.stored->header);
    else
        header = saving.tx.insert(header);
}

void writeLines(Saving& saving)
{
    writeChanges(saving.tx, saving.document.lines, saving.stored ? saving.stored->lines : Rows{});
}

/// Whether the user changed or removed any line that he opened: a write that a document deleted
/// meanwhile refuses in its lines as well.
bool touchesStoredLines(const Document& input, const Document& opened, const Fields& derived)
{
    return std::ranges::any_of(opened.lines, [&](const Row& before) {
        const Row* mine = input.lines.find(before.id());
        return !mine || isChanged(*mine, before, derived);
    });
}

} // namespace

Document DocumentRules::blank() const
{
    return {Row{header->table()}, lines ? Rows{lines->table()} : Rows{}};
}

// read() and find() both end here with their own condition. Header and lines come from one
// snapshot, so a save that falls between the two selects cannot mix versions.
std::optional<Document> DocumentRules::first(const Reader& db, const Query& headers) const
{
    const Snapshot snapshot(db);
    auto row = snapshot.first(headers);
    if (!row)
        return std::nullopt;
    Document document{std::move(*row), {}};
    if (lines)
        document.lines = snapshot.select(Query{*lines, keyOf(*this, document)});
    return document;
}

std::optional<Document> DocumentRules::read(const Reader& db, RowId id) const
{
    return first(db, Query{header->table()}.where(hasId(header->table(), id)));
}

std::optional<Document> DocumentRules::find(const Reader& db, const QString& wanted) const
{
    return first(db, Query{header->table()}.where(equals(key(), wanted)));
}

// With lines and no unique tag, a blank key goes through the same lookup as any other, so by
// default a second blank document is refused once one is stored.
bool DocumentRules::isTaken(const Reader& db, const QString& wanted) const
{
    // Records without lines may share a blank key; documents would share their lines too.
    if (isBlank(wanted) &&
        (isEditedDirectly() || std::ranges::any_of(header->table().tags(), &Tag::isUnique)))
        return false;
    return isOnFile ? isOnFile(db, wanted) : db.exists(key(), wanted);
}

void DocumentRules::refuseIfClosed(const Settings& settings, const Document& document, const char* deed) const
{
    const Date closedUntil = settings.closingDate();
    // The closing date itself is closed: with 31 March, a document of that day is refused and one
    // of 1 April passes. An empty closing date closes nothing.
    if (closing && !closedUntil.isEmpty() && document[closing->date] <= closedUntil)
        throw Refusal(QString("S%1小於關帳日(%2)無法%3")
                          .arg(closing->word, closedUntil.toString(settings.dateFormat()), deed));
}

Document saveDocument(Workstation& ws, const DocumentRules& rules, Document document, const Document* opened)
{
    const Settings& settings = ws.settings();
    const bool takesNumber = !opened && rules.numbering.isAutomatic(settings);

    rules.refuseIfClosed(settings, document, "存檔");
    if (!opened && !takesNumber && !rules.acceptsBlankKey && isBlank(keyOf(rules, document)))
        throw Refusal("S編號不可空白,請輸入!");
    dropEmptyLines(rules, document);
    if (rules.uniqueInLines)
        refuseRepeatedLines(*rules.uniqueInLines, document.lines);
    if (rules.check)
        rules.check(ws.db(), settings, document);

    // Which of the tables refuses when a write fails.
    auto failing = WriteFailure::InHeader;
    try {
        // The counter's transaction has committed before the main one opens, so the checks above
        // come first: what they refuse uses up no number.
        if (takesNumber)
            document.header.setValue(rules.key(), takeNumber(ws, rules.numbering, document.header));
        if (!opened && rules.sourceTag)
            document.header.set(*rules.sourceTag, ownSource);

        Transaction tx(ws.db());
        std::optional<Document> stored;
        if (opened) {
            // Decided before the read, because readStored() throws when the document is gone.
            // InHeaderAndLines then gives the flags "00111111111", InHeader alone "01111111111".
            if (rules.lines && touchesStoredLines(document, *opened, derivedInLines(rules)))
                failing = WriteFailure::InHeaderAndLines;
            stored = readStored(tx, rules, opened->header.id());
            failing = WriteFailure::InHeader;
            // The input's date passed this test above; the stored date must pass too, or a
            // document could be moved out of the closed period by changing its date.
            rules.refuseIfClosed(settings, *stored, "存檔");
        } else if (rules.isTaken(tx, keyOf(rules, document))) {
            if (takesNumber)
                throw CounterClash();
            throw Refusal::alreadyOnFile();
        }
        std::optional<Document> input;
        if (stored) {
            input = std::exchange(document, merged(rules, document, *opened, *stored, failing));
            // The merge can bring in a line of another workstation with the same value as one of
            // the user's, which the first test could not see.
            if (rules.uniqueInLines)
                refuseRepeatedLines(*rules.uniqueInLines, document.lines);
        }
        // Refers to the locals above rather than copying them, so they must outlive it and
        // `document` must already be the merged version.
        Saving saving{tx, settings, document, opened, stored ? &*stored : nullptr, input ? &*input : nullptr};

        keepRunningFigures(document.header, stored ? &stored->header : nullptr);
        if (rules.lines)
            stampLines(rules, document);
        if (rules.complete)
            rules.complete(saving);
        // If `post` moves a quantity and a line goes from 10 to 12, this takes back 10 and the
        // call after the write adds 12, a net 2. It needs the stored version, which may differ
        // from the opened one.
        if (rules.post && stored)
            rules.post(tx, *stored, -1);
        writeHeader(saving);
        if (rules.lines) {
            failing = WriteFailure::InLines;
            writeLines(saving);
            failing = WriteFailure::InHeader;
        }
        if (rules.post)
            rules.post(tx, document, +1);
        if (rules.onStore)
            rules.onStore(saving);

        // Read back before the commit, so the caller gets what the rules and the tables made of
        // it, and a failure here still undoes the save.
        Document result = readStored(tx, rules, document.header.id());
        tx.commit();
        return result;
    } catch (const StorageError& failure) {
        // `tx` has gone out of scope by now, so its work is rolled back before the caller hears of
        // the failure; a number already taken stays used.
        throw WriteFailure(failure, failing);
    }
}

void deleteDocument(Workstation& ws, const DocumentRules& rules, RowId id)
{
    try {
        Transaction tx(ws.db());
        const Document stored = readStored(tx, rules, id);
        rules.refuseIfClosed(ws.settings(), stored, "刪除");
        // Both rules run while the rows are still in the tables, so they can look them up there.
        if (rules.onDelete)
            rules.onDelete(tx, stored);
        if (rules.post)
            rules.post(tx, stored, -1);
        for (const Row& line : stored.lines)
            tx.remove(line);
        tx.remove(stored.header);
        tx.commit();
    } catch (const StorageError& failure) {
        throw WriteFailure(failure, WriteFailure::InHeader);
    }
}

void renumber(Rows& lines)
{
    if (const auto numbering = lineNumberOf(*lines.columns())) {
        int number = 0;
        for (Row& line : lines)
            line.setValue(*numbering, ++number);
    }
}

} // namespace tarvo
