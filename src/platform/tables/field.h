#pragma once

#include "platform/values/value.h"

namespace tarvo {

class Table;

enum class FieldType { Text, Memo, Number, Date, Logical };

/// What sets a field apart from others of its type.
enum class Role {
    Plain,
    DocumentNumber, ///< Ordered straight by its index, not by code page.
    RunningFigure,  ///< Kept by other documents: its own screen's save leaves it as stored.
};

/// The description of one column. A field of a table is declared as a member of that table; a
/// free field stands alone and names a value of a dialog or of a query's result.
struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; ///< In code page bytes; a number's includes its sign and point.
    int decimals = 0;
    Role role = Role::Plain;
    const Table* table = nullptr;
    int position = -1; ///< In its table.

    Value blank() const;

    /// `value` as this field stores it: a text cut to the width and without trailing blanks, a
    /// number rounded to the decimals but never cut. A missing value stays missing.
    Value fit(const Value& value) const;

    /// Reads the form that Value::toString() writes; nothing when the text is not of this type.
    std::optional<Value> parse(const QString& text) const;

    /// The same column under another name, for results that hold two fields of one name.
    Field renamed(const QString& alias) const;

    /// Whether its values are ordered by code page bytes (text but no document number), not
    /// straight as SQLite orders them.
    bool isOrderedByCodePage() const
    {
        return (type == FieldType::Text || type == FieldType::Memo) && role != Role::DocumentNumber;
    }

protected:
    /// Appends this field to the table that is being declared.
    void join(Table* owner);
};

/// A field whose values are of type `Kind`.
template <class Kind>
struct FieldOf : Field {
    using Type = Kind;

    FieldOf as(const QString& alias) const { return {renamed(alias)}; }
};

struct TextField : FieldOf<QString> {
    TextField(const QString& name, int width);
    TextField(Table* owner, const QString& name, int width, Role role = Role::Plain);
};

struct MemoField : FieldOf<QString> {
    explicit MemoField(const QString& name);
    MemoField(Table* owner, const QString& name);
};

struct NumberField : FieldOf<Decimal> {
    NumberField(const QString& name, int width, int decimals = 0);
    NumberField(Table* owner, const QString& name, int width, int decimals = 0, Role role = Role::Plain);
};

struct DateField : FieldOf<Date> {
    explicit DateField(const QString& name);
    DateField(Table* owner, const QString& name);
};

struct LogicalField : FieldOf<bool> {
    explicit LogicalField(const QString& name);
    LogicalField(Table* owner, const QString& name);
};

/// A value for a field of type `Kind`, which takes no part in deducing `Kind`.
template <class Kind>
using ValueFor = typename FieldOf<Kind>::Type;

} // namespace tarvo
