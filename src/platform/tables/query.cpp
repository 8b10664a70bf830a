/*
 * Turns typed fields, conditions and views into SQL text with bound values. The condition
 * functions join Sql pieces, keeping each "?" in step with its parameter, and a Query collects
 * joins, conditions and order terms until select() puts them together. Conditions and order terms
 * that name a key column carry its table along, which is how keyedTables() knows what to report.
 * after() turns the order and direction reached so far into a condition, so the order calls and
 * reversed() have to come before it.
 */
#include "platform/tables/query.h"

#include "platform/tables/storage_error.h"
#include "platform/values/text.h"

#include <algorithm>

namespace tarvo {
namespace {

QString idOf(const Table& table)
{
    return table.qualifiedId();
}

// Indexed by the value of Comparison, so the two have to keep the same order: AtMost is 3 and
// gives " <= ".
constexpr const char* symbols[] = {" = ", " <> ", " < ", " <= ", " > ", " >= "};

/// The key column of a field that has one (Table::keyedFields()); empty otherwise.
QString keyColumnOf(const Field& field)
{
    return field.table ? field.table->qualifiedKey(field) : QString();
}

/// The column as it is ordered and ranged where it has no key column.
QString collatedOf(const Field& field)
{
    // cp950 is no built-in collation of SQLite: the connection has to register it before such a
    // statement is prepared.
    return Query::columnOf(field) + (field.isOrderedByCodePage() ? " COLLATE cp950" : "");
}

/// The column as it is ordered and ranged: its key column where it has one, which an index serves.
QString sortKeyOf(const Field& field)
{
    const QString key = keyColumnOf(field);
    return key.isEmpty() ? collatedOf(field) : key;
}

/// A value to compare with sortKeyOf() the field.
Sql::Parameter sortFormOf(const Field& field, const Value& value)
{
    // A keyed field must be one that is stored as text: for an integer form, std::get below throws
    // std::bad_variant_access. The key is made from the stored form, thus without trailing blanks.
    Sql::Parameter stored = storedForm(field, value);
    if (keyColumnOf(field).isEmpty())
        return stored;
    return Blob{orderKeyOf(std::get<QString>(stored))};
}

std::vector<const Table*> keyedTableOf(const Field& field)
{
    return keyColumnOf(field).isEmpty() ? std::vector<const Table*>{} : std::vector{field.table};
}

std::vector<const Table*> joined(std::vector<const Table*> a, const std::vector<const Table*>& b)
{
    for (const Table* table : b)
        if (std::ranges::find(a, table) == a.end())
            a.push_back(table);
    return a;
}

QString scaledUp(const QString& column, int places)
{
    // Two places give "column * 100". Zero or a negative number leaves the column alone, so a
    // caller can pass the difference of two scales either way round.
    return places > 0 ? column + " * 1" + QString(places, u'0') : column;
}

/// `c` as a GLOB pattern that matches only itself.
QString globOf(QChar c)
{
    // A bracketed set of one character takes away its special meaning: "*" becomes "[*]".
    return c == u'*' || c == u'?' || c == u'[' ? QString("[%1]").arg(c) : QString(c);
}

/// `text` as a GLOB pattern that matches only itself.
QString globOf(const QString& text)
{
    QString glob;
    for (const QChar c : text)
        glob += globOf(c);
    return glob;
}

} // namespace

Sql& Sql::operator+=(const Sql& more)
{
    // Parameters are bound by position, so they are appended in the same order as the text that
    // holds their marks.
    text += more.text;
    parameters.insert(parameters.end(), more.parameters.begin(), more.parameters.end());
    return *this;
}

QString quoted(QString name)
{
    if (name.contains(u'"'))
        name.replace(u'"', "\"\"");
    return u'"' + name + u'"';
}

Sql::Parameter storedForm(const Field& field, const Value& value)
{
    switch (field.type) {
    case FieldType::Number:
        if (const auto units = value.as<Decimal>().toScaled(field.decimals))
            return *units;
        throw StorageError("數值過大,無法存入欄位" + field.name);
    case FieldType::Date:
        // ISO text sorts by year, month and day, so comparing the stored strings compares the
        // dates.
        return value.as<Date>().toIso();
    case FieldType::Logical:
        return std::int64_t{value.as<bool>()};
    default:
        return withoutTrailingBlanks(value.as<QString>());
    }
}

Condition operator&&(const Condition& a, const Condition& b)
{
    // Needs no parentheses of its own, because || and ! bring theirs: a && (b || c) becomes "a AND
    // (b OR c)".
    return {a.sql + Sql{" AND "} + b.sql, joined(a.keyed, b.keyed)};
}

Condition operator||(const Condition& a, const Condition& b)
{
    return {Sql{"("} + a.sql + Sql{" OR "} + b.sql + Sql{")"}, joined(a.keyed, b.keyed)};
}

Condition operator!(const Condition& condition)
{
    return {Sql{"NOT ("} + condition.sql + Sql{")"}, condition.keyed};
}

Condition compare(const Field& field, Comparison comparison, const Value& value)
{
    // Equality needs no collation, and without one it can use the field's own index.
    if (comparison == Comparison::Equal || comparison == Comparison::Unequal)
        return {{Query::columnOf(field) + symbols[int(comparison)] + "?", {storedForm(field, value)}}};
    // Column and value have to be in the same form, both keys or both plain, which is why each
    // side asks keyColumnOf(). The table is passed on because its keys must exist before the range
    // is tested.
    return {{sortKeyOf(field) + symbols[int(comparison)] + "?", {sortFormOf(field, value)}},
            keyedTableOf(field)};
}

Condition compare(const Field& field, Comparison comparison, const Field& other)
{
    // Numbers are stored scaled, so both sides are brought to the finer scale.
    const QString column = Query::columnOf(field);
    const bool isEquality = comparison == Comparison::Equal || comparison == Comparison::Unequal;
    // No key column is used here. A COLLATE on the left operand decides the collation of the whole
    // comparison, so the right one needs none.
    QString left = (isEquality ? column : collatedOf(field)) + symbols[int(comparison)];
    // Only the column name at the front is exchanged; the collation and the symbol behind it stay.
    // With 2 decimals on the left and 0 on the right, the left stays as it is and the right
    // becomes "other * 100".
    left.replace(0, column.size(), scaledUp(column, other.decimals - field.decimals));
    return {{left + scaledUp(Query::columnOf(other), field.decimals - other.decimals)}};
}

Condition like(const FieldOf<QString>& field, const QString& pattern)
{
    // The pattern "A%_*" becomes "A*?[*]": the wildcards are translated, and a character special
    // only to GLOB is made literal.
    QString glob;
    for (const QChar c : pattern)
        glob += c == u'%' ? QString(u'*') : c == u'_' ? QString(u'?') : globOf(c);
    return {{Query::columnOf(field) + " GLOB ?", {glob}}};
}

Condition beginsWith(const FieldOf<QString>& field, const QString& text)
{
    // The last "*" is added after the escaping and so remains a wildcard: "5*" gives "5[*]*". An
    // empty text gives "*", which matches every text.
    return {{Query::columnOf(field) + " GLOB ?", {globOf(text) + u'*'}}};
}

Condition contains(const FieldOf<QString>& field, const QString& text)
{
    return {{Query::columnOf(field) + " GLOB ?", {u'*' + globOf(text) + u'*'}}};
}

Condition hasId(const Table& table, RowId id)
{
    return {{idOf(table) + " = ?", {id}}};
}

QString Query::columnOf(const Field& field)
{
    if (!field.table)
        throw Error("此欄位不在資料表內:" + field.name);
    return field.table->qualifiedColumn(field.position);
}

Query::Query(const Table& table) : table_(&table)
{
    // These terms end every ORDER BY, the id last, so that rows with equal order terms still come
    // in a fixed sequence.
    if (table.keepsPlaces())
        tieBreakers_ += table.quotedName() + "._place";
    tieBreakers_ += idOf(table);
}

Query::Query(const View& view, const QString& key) : Query(view.table())
{
    own_ = view.shown;
    orderBy(view.order);
    // A blank key still filters an Item view, down to the lines whose key is blank, whereas a
    // LookUp view then starts at its first row.
    if (view.kind == View::Item)
        where(equals(view.key, key));
    else if (view.kind == View::LookUp && !isBlank(key))
        where(compare(view.key, Comparison::AtLeast, key));
}

Query& Query::where(const Condition& condition)
{
    condition_ = condition_ && condition;
    return *this;
}

Query& Query::only(const Fields& fields)
{
    own_ = fields;
    return *this;
}

Query& Query::lookUp(const Field& from, const Field& key, const Fields& columns)
{
    // min(_id) picks a single match, so the join never multiplies rows and needs no tie-breaker.
    // Without a match it is NULL, which equals no id, and the main row stays. The alias match_
    // keeps the inner table apart from the joined one of the same name.
    joins_ += QString(" LEFT JOIN %1 ON %2 = (SELECT min(_id) FROM %1 AS match_ WHERE match_.%3 = %4)")
                  .arg(quoted(key.table->tableName()), idOf(*key.table), quoted(key.name), columnOf(from));
    joined_.insert(joined_.end(), columns.begin(), columns.end());
    return *this;
}

Query& Query::join(const Field& from, const Field& key, const Fields& columns)
{
    joins_ += QString(" LEFT JOIN %1 ON %2 = %3")
                  .arg(quoted(key.table->tableName()), columnOf(key), columnOf(from));
    joined_.insert(joined_.end(), columns.begin(), columns.end());
    // One main row can now appear several times with the same id, so the joined row's id is needed
    // to fix the sequence.
    tieBreakers_ += idOf(*key.table);
    return *this;
}

Query& Query::joinUnlessBlank(const Field& from, const Field& key, const Fields& columns)
{
    // The blank test belongs in the ON clause: there it only prevents a match, while in WHERE it
    // would drop the main row as well.
    joins_ += QString(" LEFT JOIN %1 ON %2 = %3 AND %3 <> ''")
                  .arg(quoted(key.table->tableName()), columnOf(key), columnOf(from));
    joined_.insert(joined_.end(), columns.begin(), columns.end());
    tieBreakers_ += idOf(*key.table);
    return *this;
}

Query& Query::orderBy(const Fields& fields)
{
    for (const Field& field : fields)
        order_.push_back({field, sortKeyOf(field), false, !keyColumnOf(field).isEmpty()});
    return *this;
}

Query& Query::orderByDescending(const Field& field)
{
    order_.push_back({field, sortKeyOf(field), true, !keyColumnOf(field).isEmpty()});
    return *this;
}

Query& Query::orderByText(const Field& date, DateFormat format)
{
    // For 2024-03-15 the sort text is "03-152024-03-15" by month and "15032024-03-15" by day. The
    // full date at the end puts equal days in order of year.
    const QString expression = format == DateFormat::MonthDayYear ? "substr(%1, 6) || %1"
                               : format == DateFormat::DayMonthYear
                                   ? "substr(%1, 9) || substr(%1, 6, 2) || %1"
                                   : "%1";
    order_.push_back({date, expression.arg(columnOf(date))});
    return *this;
}

Query& Query::reversed()
{
    isReversed_ = !isReversed_;
    return *this;
}

Query& Query::after(const Row& row)
{
    QStringList keys, marks;
    Sql test;
    std::vector<const Table*> keyed;
    for (const Order& order : order_) {
        keys += order.expression;
        marks += "?";
        test.parameters.push_back(sortFormOf(order.field, row.value(order.field)));
        if (order.isKeyed)
            keyed = joined(keyed, {order.field.table});
    }
    test.parameters.push_back(row.id());
    // Compares whole tuples, the first difference deciding. Ordered by date, after a row of
    // 2024-03-15 with id 7, "(date, id) > (?, ?)" keeps id 8 of that day and all later days. The
    // parameters were added in the order of the marks, the id last.
    test.text =
        QString("(%1) %2 (%3)")
            .arg((keys << idOf(*table_)).join(", "), isReversed_ ? "<" : ">", (marks << "?").join(", "));
    return where({test, keyed});
}

Query& Query::limit(int rows)
{
    limit_ = rows;
    return *this;
}

std::vector<const Table*> Query::keyedTables() const
{
    std::vector<const Table*> keyed = condition_.keyed;
    for (const Order& order : order_)
        if (order.isKeyed)
            keyed = joined(keyed, {order.field.table});
    return keyed;
}

SharedColumns Query::columns() const
{
    if (own_.empty() && joined_.empty())
        return table_->columns();
    // The fields must follow the order of the results in sql(). The table is given only when all
    // its columns are present. A joined column named like another one makes Columns throw.
    Fields fields = own_.empty() ? table_->fields() : own_;
    fields.insert(fields.end(), joined_.begin(), joined_.end());
    return std::make_shared<Columns>(fields, own_.empty() ? table_ : nullptr);
}

Sql Query::sql() const
{
    QStringList results{idOf(*table_)};
    if (own_.empty())
        results += table_->quotedName() + ".*";
    for (const Fields* fields : {&own_, &joined_})
        for (const Field& field : *fields)
            results += columnOf(field);
    return select(results.join(", "));
}

Sql Query::idSql() const
{
    return select(idOf(*table_));
}

Sql Query::aggregateSql(const QString& aggregate) const
{
    // Has neither order nor limit, so an aggregate covers all rows that meet the condition, even
    // after limit(). select() builds on it too, passing its result columns as `aggregate`.
    return Sql{"SELECT " + aggregate + " FROM " + table_->quotedName() + joins_ + " WHERE "} + condition_.sql;
}

Query Query::forIds(const std::vector<RowId>& ids) const
{
    Query page = *this;
    // Joins and columns are kept, while the old condition goes together with its keyed tables. The
    // tie-breakers remain, so the rows come in their order and not in that of `ids`.
    page.order_.clear();
    page.limit_ = -1;
    // Each id takes one bound parameter, so the number of ids must stay within SQLite's limit for
    // a statement.
    const QStringList marks(qsizetype(ids.size()), "?");
    page.condition_ = {{idOf(*table_) + " IN (" + marks.join(", ") + ")", {ids.begin(), ids.end()}}};
    return page;
}

Sql Query::select(const QString& results) const
{
    QStringList terms;
    // Reversing flips each term by itself: a descending one becomes ascending.
    for (const Order& order : order_)
        terms += order.expression + (order.isDescending != isReversed_ ? " DESC" : "");
    for (const QString& id : tieBreakers_)
        terms += id + (isReversed_ ? " DESC" : "");
    // The limit's mark comes last in the text, so its value follows those of the condition. SQLite
    // reads the default of -1 as no limit.
    return aggregateSql(results) + Sql{" ORDER BY " + terms.join(", ") + " LIMIT ?", {std::int64_t{limit_}}};
}

} // namespace tarvo
