#pragma once

#include "platform/tables/table.h"

#include <QStringList>

namespace tarvo {

/// Bytes bound as a blob; a type of its own, so that a bare string literal stays a text.
struct Blob {
    QByteArray bytes;
};

/// A piece of SQL and the values of its "?"s. A value is never part of the text.
struct Sql {
    using Parameter = std::variant<std::int64_t, QString, Blob>;

    QString text;
    std::vector<Parameter> parameters = {};

    Sql& operator+=(const Sql& more);
    friend Sql operator+(Sql a, const Sql& b) { return a += b; }
};

/// A table's, a column's or an index's name, quoted for SQL.
QString quoted(QString name);

/// `value` as the column of `field` stores it. Throws StorageError when it passes 64 bits.
Sql::Parameter storedForm(const Field& field, const Value& value);

/// A test of stored rows, written with the operators below: `po.supno == code && po.datadate >= from`.
/// The default condition holds for every row.
struct Condition {
    Sql sql{"1"};
    std::vector<const Table*> keyed = {}; ///< The tables whose key columns it ranges.
};

Condition operator&&(const Condition& a, const Condition& b);
Condition operator||(const Condition& a, const Condition& b);
Condition operator!(const Condition& condition);

enum class Comparison { Equal, Unequal, Less, AtMost, Greater, AtLeast };
Condition compare(const Field& field, Comparison comparison, const Value& value);
Condition compare(const Field& field, Comparison comparison, const Field& other);

inline Condition equals(const Field& field, const Value& value)
{
    return compare(field, Comparison::Equal, value);
}

#define TARVO_COMPARISON(symbol, comparison)                                                                 \
    template <class Kind>                                                                                    \
    Condition operator symbol(const FieldOf<Kind>& field, const ValueFor<Kind>& value)                       \
    {                                                                                                        \
        return compare(field, Comparison::comparison, Value{value});                                         \
    }                                                                                                        \
    template <class Kind>                                                                                    \
    Condition operator symbol(const FieldOf<Kind>& field, const FieldOf<Kind>& other)                        \
    {                                                                                                        \
        return compare(field, Comparison::comparison, static_cast<const Field&>(other));                     \
    }
TARVO_COMPARISON(==, Equal)
TARVO_COMPARISON(!=, Unequal)
TARVO_COMPARISON(<, Less)
TARVO_COMPARISON(<=, AtMost)
TARVO_COMPARISON(>, Greater)
TARVO_COMPARISON(>=, AtLeast)
#undef TARVO_COMPARISON

/// Both ends included.
template <class Kind>
Condition between(const FieldOf<Kind>& field, const ValueFor<Kind>& from, const ValueFor<Kind>& to)
{
    return field >= from && field <= to;
}

/// Case-sensitive; "%" matches any run of characters and "_" any one.
Condition like(const FieldOf<QString>& field, const QString& pattern);

/// The stored text begins with `text`, case-sensitive; every character of `text` stands for itself.
Condition beginsWith(const FieldOf<QString>& field, const QString& text);

/// The stored text holds `text` anywhere, case-sensitive; every character stands for itself.
Condition contains(const FieldOf<QString>& field, const QString& text);

Condition hasId(const Table& table, RowId id);

/// A selection from one table, with columns of others beside it.
///
///     Query{po}.where(po.supno == code).lookUp(po.supno, sup.supno, {sup.esupname}).orderBy({po.datadate})
///
/// Rows that the order leaves equal come in stored order.
class Query {
public:
    explicit Query(const Table& table);

    /// An edit view whole, the lines of the header `key`, or a look-up view from `key` on.
    explicit Query(const View& view, const QString& key = {});

    /// Adds to the conditions so far. They may test the fields of joined tables.
    Query& where(const Condition& condition);

    /// Keeps only these columns of the main table. Rows read so cannot be written back.
    Query& only(const Fields& fields);

    /// Adds `columns` of the first row whose `key` equals `from`; they are missing when there is none.
    Query& lookUp(const Field& from, const Field& key, const Fields& columns);

    /// A left outer join: like lookUp(), but with one result for every row that matches.
    Query& join(const Field& from, const Field& key, const Fields& columns);

    /// The same, but a blank text in `from` matches no row.
    Query& joinUnlessBlank(const Field& from, const Field& key, const Fields& columns);

    /// These add to the order so far.
    Query& orderBy(const Fields& fields);
    Query& orderByDescending(const Field& field);
    Query& orderByText(const Field& date, DateFormat format);

    /// Turns the whole order around, ties included.
    Query& reversed();

    /// Keeps the rows that follow `row` in the order, which must be by plain fields of the main
    /// table, all in one direction. `row` itself need not be stored any longer.
    Query& after(const Row& row);

    Query& limit(int rows);

    const Table& table() const { return *table_; }
    SharedColumns columns() const;

    /// The statement that gives each row's identity and then its columns.
    Sql sql() const;

    /// The statement that gives only the identities.
    Sql idSql() const;

    /// The statement that gives one aggregate, such as "count(*)", over the selected rows.
    Sql aggregateSql(const QString& aggregate) const;

    /// The same columns for exactly these rows.
    Query forIds(const std::vector<RowId>& ids) const;

    /// The column's name in a statement.
    static QString columnOf(const Field& field);

    /// The tables whose key columns (Table::keyedFields()) the statements name: their rows must
    /// have their keys before the statements run.
    std::vector<const Table*> keyedTables() const;

private:
    struct Order {
        Field field;
        QString expression;
        bool isDescending = false;
        bool isKeyed = false; ///< The expression is the field's key column.
    };

    Sql select(const QString& results) const;

    const Table* table_;
    Fields own_; ///< Empty for all.
    Fields joined_;
    QString joins_;
    QStringList tieBreakers_;
    Condition condition_;
    std::vector<Order> order_;
    bool isReversed_ = false;
    int limit_ = -1;
};

} // namespace tarvo
