#pragma once

#include "common/messages.h"
#include "common/numbering.h"

#include <map>
#include <set>

namespace tarvo {

class Workstation;

/// A header and its lines, in memory. A master record is a document without lines.
struct Document {
    Row header;
    Rows lines;

    /// What the user asked of the document since it was opened, by name, that its save does
    /// again on the merged version: a button whose results rest on figures that another
    /// workstation may have changed meanwhile. Never stored.
    std::set<QString> deeds = {};

    /// The cells of opened lines that such a deed worked out, by line identity and field name,
    /// with the values it gave them: while a cell still holds its value there, the user did not
    /// type it, and its line may go when another workstation removed it meanwhile. Never stored.
    std::map<RowId, std::map<QString, Value>> workedOut = {};

    /// Notes that a deed worked out `fields` of `line` as they now stand.
    void noteWorkedOut(const Row& line, std::initializer_list<Field> fields)
    {
        if (line.id() == 0)
            return;
        for (const Field& field : fields)
            workedOut[line.id()][field.name] = line.value(field);
    }

    template <class Kind>
    Kind operator[](const FieldOf<Kind>& field) const
    {
        return header[field];
    }

    bool isNew() const { return header.id() == 0; }

    friend bool operator==(const Document&, const Document&) = default;
};

/// A save in progress, as a document's own rules see it.
struct Saving {
    Transaction& tx;
    const Settings& settings;
    Document& document;     ///< The version being stored: the user's changes laid over `stored`.
    const Document* opened; ///< The version that the user began with; null for a new document.
    const Document* stored; ///< The version that this replaces, read inside `tx`; null likewise.
    const Document* input;  ///< What the user made of `opened`, before the merge; null likewise.
};

/// The date that the closing date is compared with, and what messages call it.
struct ClosingRule {
    FieldOf<Date> date;
    QString word = "日期";
};

/// What sets one kind of document apart. Saving and deleting are written once, below, and need
/// no window. Any rule may throw Refusal.
struct DocumentRules {
    const View* header;
    const View* lines = nullptr;

    /// Without lines the table is edited directly, and a save fails on any change by another
    /// workstation. With lines the save is forced: it writes the fields and lines that the user
    /// changed, and those that only another workstation changed keep its values.
    bool isEditedDirectly() const { return lines == nullptr; }

    Numbering numbering = {};
    bool acceptsBlankKey = false;
    std::optional<ClosingRule> closing = {};

    /// Stamped "IP-進口貿易" on a new document.
    std::optional<FieldOf<QString>> sourceTag = {};

    /// The header's fields that go into every line's field of the same name, beside the key.
    Fields stamped = {};

    /// A line is dropped when any of these fields is empty.
    Fields required = {};

    /// Called on the input when a save has dropped lines, before anything else is checked.
    std::function<void(Document&)> onLinesDropped = {};

    /// No two lines may agree in this field.
    std::optional<Field> uniqueInLines = {};

    /// Whether a new document may not take this number. By default, whether its table holds it.
    std::function<bool(const Reader&, const QString& key)> isOnFile = {};

    /// The screen's own checks, made before a number is taken.
    std::function<void(const Reader&, const Settings&, const Document&)> check = {};

    /// Works out what follows from the input, such as totals, just before it is written.
    std::function<void(Saving&)> complete = {};

    /// Moves running figures. It is called with −1 on the version that is stored, before that is
    /// replaced or removed, and with +1 on the version that has just been written.
    std::function<void(Transaction&, const Document&, int sign)> post = {};

    /// What is no sum: called last in a save, and first in a delete.
    std::function<void(Saving&)> onStore = {};
    std::function<void(Transaction&, const Document& stored)> onDelete = {};

    const Field& key() const { return header->key; }
    Document blank() const;

    /// The stored document of that identity or key, header and lines read together.
    std::optional<Document> read(const Reader& db, RowId id) const;
    std::optional<Document> find(const Reader& db, const QString& key) const;
    std::optional<Document> first(const Reader& db, const Query& headers) const;

    bool isTaken(const Reader& db, const QString& key) const;

    /// Throws Refusal when the document lies in the closed period. `deed` is "修改", "刪除" or "存檔".
    void refuseIfClosed(const Settings& settings, const Document& document, const char* deed) const;
};

/// A write was refused and everything has been rolled back.
class WriteFailure : public StorageError {
public:
    /// The tables that refused it.
    enum Table { InHeader, InLines, InHeaderAndLines };

    WriteFailure(const StorageError& cause, Table refusing) : StorageError(cause), refusing(refusing) {}

    /// The save's result flags, one for each table in the order header, lines and the nine
    /// further views of lines that no document here has: "0" for a table that refused, "1" for
    /// one that did not or took no part.
    QString flags() const
    {
        return QString(refusing == InLines ? "1" : "0") + (refusing == InHeader ? "1" : "0") + "111111111";
    }

    Table refusing;
};

/// A number that the counter gave is already on file. The save is refused with the input kept;
/// the number stays used, so the next save takes the next one.
class CounterClash : public Refusal {
public:
    CounterClash() : Refusal(alreadyOnFile()) {}
};

/// Stores `input`, with all that it moves, in one transaction, and gives it back as stored.
/// `opened` is the version that the user began with; null for a new document. Of an edited
/// document only what differs between `opened` and `input` is written (see mergeRows()), and
/// `complete` and `post` see the document as it is then stored.
/// Throws Refusal or WriteFailure.
Document saveDocument(Workstation& ws, const DocumentRules& rules, Document input,
                      const Document* opened = nullptr);

/// Removes the stored document of that identity and takes back what it moved.
/// Throws Refusal or WriteFailure.
void deleteDocument(Workstation& ws, const DocumentRules& rules, RowId id);

/// Numbers the lines from 1, when they have a numeric `line_no` or `no`.
void renumber(Rows& lines);

} // namespace tarvo
