/*
 * Reads and writes rows through one Connection, turning Query and Condition objects into SQL and
 * stored columns into Values. Reader holds the queries; Database owns the connection, while
 * Snapshot and Transaction borrow it for a consistent view or for changes. Before a statement that
 * selects by a query or condition, keepKeys() sees to the order keys of the tables involved, and
 * writes of a keyed field store its key in the same statement. A Transaction that is destroyed
 * without commit() loses its changes.
 */
#include "platform/tables/database.h"

#include "platform/tables/order_keys.h"
#include "platform/values/text.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <string_view>
#include <unordered_map>

namespace tarvo {
namespace {

// The length of one try for the write lock, after which the caller's whenBusy is called and the
// next try begins.
constexpr std::chrono::seconds longWait{5};

/// The texts already read into a column, so that a text that comes again is held once.
class SeenTexts {
public:
    // Copies of a QString share one buffer, so a text repeated over thousands of rows takes its
    // memory once.
    Value text(std::string_view bytes)
    {
        if (bytes.empty())
            return QString();
        if (const auto seen = texts_.find(bytes); seen != texts_.end())
            return seen->second;
        Value text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        // Once full, it still finds the texts it holds; new ones are decoded each time and not
        // kept.
        if (texts_.size() < mostKept)
            texts_.emplace(bytes, text);
        return text;
    }

private:
    static constexpr std::size_t mostKept = 4096; ///< Beyond these, a column's texts are mostly its own.

    // Being transparent, it lets find() take the raw bytes without building a std::string for
    // every column read.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> texts_;
};

// NULL becomes a missing Value whatever the field's type. Numbers are stored as scaled integers:
// 1250 in a field with two decimals reads as 12.50.
Value valueOf(const Field& field, const SQLite::Column& column, SeenTexts& seen)
{
    if (column.isNull())
        return {};
    if (field.type == FieldType::Number)
        return Decimal::fromScaled(column.getInt64(), field.decimals);
    if (field.type == FieldType::Logical)
        return column.getInt64() != 0;
    if (field.type == FieldType::Date)
        return Date::fromIso(QString::fromUtf8(column.getText(), column.getBytes()));
    return seen.text({column.getText(), std::size_t(column.getBytes())});
}

Value valueOf(const Field& field, const SQLite::Column& column)
{
    SeenTexts once;
    return valueOf(field, column, once);
}

// Guards the writing methods, which need a table to address; rows whose columns belong to none are
// refused.
const Table& tableOf(const Row& row)
{
    if (!row.columns()->table())
        throw StorageError("此資料列不屬於任何資料表");
    return *row.columns()->table();
}

bool isKeyed(const Field& field)
{
    return field.table && !field.table->qualifiedKey(field).isEmpty();
}

/// What the key column of a keyed field holds for `value`.
Blob keyOf(const Field& field, const Value& value)
{
    // std::get throws unless the stored form is text, so only fields stored as text can be keyed.
    return {orderKeyOf(std::get<QString>(storedForm(field, value)))};
}

// No row gives a missing Value, which callers can tell from a blank one.
Value onlyValue(const std::optional<Row>& row)
{
    return row ? row->values().front() : Value{};
}

} // namespace

// Must come before the statement that reads the keys, and outside a plain read transaction, as it
// may have to write.
void Reader::keepKeys(const Query& query) const
{
    for (const Table* table : query.keyedTables())
        keepOrderKeys(*connection_, *table);
}

Rows Reader::select(const Query& query) const
{
    keepKeys(query);
    Rows rows(query.columns());
    // Whole rows are read as "_id, table.*", which ends with the identity once more, the place
    // where the rows keep places, and the keys.
    const Table* whole = rows.columns()->table();
    // With three table fields, places and two keyed fields, the columns are 0 for _id, 1 to 3 for
    // the fields, then _id, place and two keys at 4 to 7. So afterTable is 4, hidden is 4, and a
    // further field is read from column 8. Without a whole table, -1 matches no column.
    const int afterTable = whole ? int(whole->fields().size()) + 1 : -1;
    const int hidden = whole ? 1 + int(whole->keepsPlaces()) + int(whole->keyedFields().size()) : 0;
    const int columns = int(rows.fields().size()) + 1 + hidden;
    // One store for each column, living only as long as this call.
    std::vector<SeenTexts> seen(rows.fields().size());
    connection_->run(query.sql(), [&](SQLite::Statement& statement) {
        // Reading goes by position, so a table with a column more or less would shift values into
        // the wrong fields.
        if (statement.getColumnCount() != columns)
            throw StorageError("資料表結構不符:" + query.table().tableName());
        std::vector<Value> values;
        values.reserve(rows.fields().size());
        int column = 0;
        for (const Field& field : rows.fields()) {
            if (++column == afterTable)
                column += hidden;
            // The size of values, before the push, is the index of the field being read.
            values.push_back(valueOf(field, statement.getColumn(column), seen[values.size()]));
        }
        rows.emplace_back(rows.columns(), std::move(values), statement.getColumn(0).getInt64());
    });
    return rows;
}

// The query is taken by value, so the limit does not reach the caller's own.
std::optional<Row> Reader::first(Query query) const
{
    Rows rows = select(query.limit(1));
    return rows.empty() ? std::nullopt : std::optional{std::move(rows.front())};
}

std::vector<RowId> Reader::selectIds(const Query& query) const
{
    keepKeys(query);
    std::vector<RowId> ids;
    connection_->run(query.idSql(),
                     [&](SQLite::Statement& row) { ids.push_back(row.getColumn(0).getInt64()); });
    return ids;
}

int Reader::count(const Query& query) const
{
    keepKeys(query);
    int rows = 0;
    connection_->run(query.aggregateSql("count(*)"),
                     [&](SQLite::Statement& row) { rows = row.getColumn(0).getInt(); });
    return rows;
}

bool Reader::exists(Query query) const
{
    return !selectIds(query.limit(1)).empty();
}

// The key field must belong to a table, as its pointer is followed unchecked; the same holds for
// exists() and lookUp() below.
std::optional<Row> Reader::find(const Field& key, const Value& value) const
{
    return first(Query{*key.table}.where(equals(key, value)));
}

std::optional<Row> Reader::find(const Table& table, RowId id) const
{
    return first(Query{table}.where(hasId(table, id)));
}

bool Reader::exists(const Field& key, const Value& value) const
{
    return exists(Query{*key.table}.where(equals(key, value)));
}

Value Reader::lookUp(const Value& value, const Field& key, const Field& result) const
{
    return onlyValue(first(Query{*key.table}.only({result}).where(equals(key, value))));
}

// Takes the first row in the order of orderBy() instead of SQL's min(), so it agrees with a sorted
// list. An empty table gives the field's blank.
Value Reader::smallest(const Field& field) const
{
    const Value value = onlyValue(first(Query{*field.table}.only({field}).orderBy({field})));
    return value.isMissing() ? field.blank() : value;
}

Value Reader::largest(const Field& field) const
{
    const Value value = onlyValue(first(Query{*field.table}.only({field}).orderBy({field}).reversed()));
    return value.isMissing() ? field.blank() : value;
}

// SQLite adds the scaled integers, so no rounding creeps in: 1250 and 275 make 1525, read as
// 15.25.
Decimal Reader::sum(const FieldOf<Decimal>& field, const Condition& condition) const
{
    Decimal total;
    keepKeys(Query{*field.table}.where(condition));
    connection_->run(Query{*field.table}.where(condition).aggregateSql("sum(" + Query::columnOf(field) + ")"),
                     [&](SQLite::Statement& row) { total = valueOf(field, row.getColumn(0)).as<Decimal>(); });
    return total;
}

Database::Database(const std::vector<DatabaseFile>& files, WaitWatcher* watcher)
    : Reader(nullptr), owned_(std::make_unique<Connection>(files, Connection::Mode::Existing, watcher))
{
    // The base is built before owned_, so it starts with null and gets its connection only here.
    connection_ = owned_.get();
}

// Inside a transaction that is already open it simply joins, and leaves the ending to whoever
// began it.
Snapshot::Snapshot(const Reader& reader)
    : Reader(&reader.connection()), ownsTransaction_(!connection_->isInTransaction())
{
    if (!ownsTransaction_)
        return;
    // Once it has begun, it cannot write the keys that a walk needs.
    keepAllOrderKeys(*connection_);
    // A plain BEGIN locks nothing; the reads that follow are what fix the state of each file.
    connection_->run({"BEGIN"});
    try {
        // Locking in the order that a commit does rules out a deadlock with one.
        for (const QString& schema : connection_->schemaNames())
            connection_->run({"SELECT 1 FROM " + quoted(schema) + ".sqlite_schema LIMIT 1"});
    } catch (...) {
        // A constructor that throws gets no destructor call, so the transaction must be ended
        // here.
        connection_->rollBack();
        throw;
    }
}

Snapshot::~Snapshot()
{
    if (ownsTransaction_)
        connection_->rollBack();
}

Transaction::Transaction(Database& database, const std::function<void()>& whenBusy)
    : Reader(&database.connection())
{
    // A caller that tells of the wait by itself ends the wait before it does.
    std::optional<Connection::OneWait> oneWait;
    if (!whenBusy)
        oneWait.emplace(*connection_);
    // Tries until the lock comes; only an exception, from the statement or from whenBusy, ends it
    // earlier. A lock that comes after 12 seconds means two calls of whenBusy, at about 5 and 10.
    // Taking the write lock at the start spares later statements a failed upgrade from reading.
    while (!connection_->tryRun({"BEGIN IMMEDIATE"}, longWait))
        if (whenBusy)
            whenBusy();
}

Transaction::~Transaction()
{
    // After a commit no transaction is open, and this does nothing.
    connection_->rollBack();
}

// SQLite ends a transaction by itself on some errors, such as a full disk. A statement run after
// that would be stored at once on its own, so it is refused, as is one after commit().
int Transaction::run(const Sql& sql)
{
    if (!connection_->isInTransaction())
        throw StorageError("交易已中止");
    return connection_->run(sql);
}

void Transaction::commit()
{
    run({"COMMIT"});
}

Row Transaction::insert(Row row)
{
    const Table& table = tableOf(row);
    const Fields& keyed = table.keyedFields();
    // Names no columns, so it must follow the order of makeTable(). Three fields, places and one
    // key give VALUES (?, ?, ?, NULL, 0, ?), where NULL makes SQLite choose the id.
    Sql sql{"INSERT INTO " + table.quotedName() + " VALUES (" +
            QString("?, ").repeated(qsizetype(table.fields().size())) + "NULL" +
            (table.keepsPlaces() ? ", 0" : "") + QString(", ?").repeated(qsizetype(keyed.size())) + ")"};
    for (const Field& field : table.fields())
        sql.parameters.push_back(storedForm(field, row.values()[field.position]));
    for (const Field& field : keyed)
        sql.parameters.push_back(keyOf(field, row.values()[field.position]));
    run(sql);
    // Has to be read before any other insertion on this connection. The id is set on the returned
    // row, not on the caller's.
    row.setId(connection_->lastInsertedId());
    return row;
}

void Transaction::write(const Row& row, const Fields& fields)
{
    // An empty SET list is not valid SQL; with nothing to write, whether the row still exists is
    // not checked either.
    if (fields.empty())
        return;
    const Table& table = tableOf(row);
    Sql sql;
    for (const Field& field : fields) {
        sql += {(sql.text.isEmpty() ? "" : ", ") + quoted(field.name) + " = ?",
                {storedForm(field, row.value(field))}};
        // For a keyed field a and a plain b the list is a = ?, then the key of a = ?, then b = ?,
        // with the parameters in step.
        if (isKeyed(field))
            sql += {", " + quoted(Table::keyColumnOf(field)) + " = ?", {keyOf(field, row.value(field))}};
    }
    // No changed row means that the id is gone, which is reported so that the edit is not lost in
    // silence.
    if (run(Sql{"UPDATE " + table.quotedName() + " SET "} + sql + Sql{" WHERE _id = ?", {row.id()}}) == 0)
        throw StorageError("此筆資料已被刪除");
}

void Transaction::update(const Row& row)
{
    write(row, tableOf(row).fields());
}

// Writes only the fields that differ, so what others have stored in the rest stays. Both rows must
// have the same layout, as values are compared by position.
void Transaction::update(const Row& row, const Row& before)
{
    Fields changed;
    for (const Field& field : tableOf(row).fields())
        if (row.values()[field.position] != before.values()[field.position])
            changed.push_back(field);
    write(row, changed);
}

bool Transaction::add(const FieldOf<Decimal>& figure, const Decimal& difference, const Condition& condition)
{
    const QString column = quoted(figure.name);
    keepKeys(Query{*figure.table}.where(condition));
    // The addition happens in the database, on the value stored now and not on one read earlier.
    // At most one row changes; when none matches, the inner query is empty, _id equals nothing and
    // the result is false.
    return run(Sql{"UPDATE " + figure.table->quotedName() + " SET " + column + " = " + column +
                       " + ? WHERE _id = (",
                   {storedForm(figure, difference)}} +
               Query{*figure.table}.where(condition).limit(1).idSql() + Sql{")"}) > 0;
}

void Transaction::assign(const Field& field, const Value& value, const Condition& condition)
{
    keepKeys(Query{*field.table}.where(condition));
    // The value is fitted to the field first, and the key is made from the fitted value too, so
    // that the two agree.
    Sql set{quoted(field.name) + " = ?", {storedForm(field, field.fit(value))}};
    if (isKeyed(field))
        set += {", " + quoted(Table::keyColumnOf(field)) + " = ?", {keyOf(field, field.fit(value))}};
    run(Sql{"UPDATE " + field.table->quotedName() + " SET "} + set + Sql{" WHERE "} + condition.sql);
}

void Transaction::place(const Rows& rows)
{
    const Table* table = rows.columns()->table();
    if (!table || !table->keepsPlaces())
        return;
    // The last comparison spares rows that already stand right: stored places 1, 2 and 0, in that
    // order, cost one change, the third to 3.
    const QString sql =
        "UPDATE " + quoted(table->tableName()) + " SET _place = ? WHERE _id = ? AND _place <> ?";
    std::int64_t place = 0;
    for (const Row& row : rows) {
        ++place;
        run({sql, {place, row.id(), place}});
    }
}

// A row that is already gone is no error here, unlike in write().
void Transaction::remove(const Row& row)
{
    removeAll(tableOf(row), hasId(tableOf(row), row.id()));
}

void Transaction::removeAll(const Table& table, const Condition& condition)
{
    keepKeys(Query{table}.where(condition));
    run(Sql{"DELETE FROM " + table.quotedName() + " WHERE "} + condition.sql);
}

} // namespace tarvo
