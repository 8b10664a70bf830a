#pragma once

#include "platform/tables/connection.h"
#include "platform/tables/storage_error.h"

namespace tarvo {

/// Reads stored rows. A Database, a Snapshot and a Transaction are all readers, so a rule that
/// only reads takes a `const Reader&`. A busy file is waited for; a failure throws StorageError.
class Reader {
public:
    Reader(const Reader&) = delete;

    Rows select(const Query& query) const;
    std::optional<Row> first(Query query) const;
    std::vector<RowId> selectIds(const Query& query) const;
    int count(const Query& query) const;
    bool exists(Query query) const;

    /// The first row, in stored order, whose `key` equals `value`.
    std::optional<Row> find(const Field& key, const Value& value) const;
    std::optional<Row> find(const Table& table, RowId id) const;
    bool exists(const Field& key, const Value& value) const;

    /// `result` of the row that find() gives; missing when there is none, so that it shows blank.
    Value lookUp(const Value& value, const Field& key, const Field& result) const;

    /// `result` of the row that find() gives; the empty value of its type when there is none.
    template <class Kind>
    Kind getname(const Value& value, const Field& key, const FieldOf<Kind>& result) const
    {
        return lookUp(value, key, result).template as<Kind>();
    }

    /// Blank when the table is empty.
    Value smallest(const Field& field) const;
    Value largest(const Field& field) const;

    Decimal sum(const FieldOf<Decimal>& field, const Condition& condition = {}) const;

    Connection& connection() const { return *connection_; }

protected:
    explicit Reader(Connection* connection) : connection_(connection) {}
    ~Reader() = default;

    /// Gives the rows that the query ranges or orders by key their keys, where they lack them.
    void keepKeys(const Query& query) const;

    Connection* connection_;
};

/// The open database files of one workstation.
class Database : public Reader {
public:
    /// Throws StorageError naming the file that is missing, damaged or not what it should be.
    /// `watcher`, if given, is told of every wait for another workstation, opening included.
    explicit Database(const std::vector<DatabaseFile>& files, WaitWatcher* watcher = nullptr);

private:
    std::unique_ptr<Connection> owned_;
};

/// While it lives, all reads see the files as they stood at one moment. It keeps other
/// workstations from saving, so no window may open meanwhile.
class Snapshot : public Reader {
public:
    explicit Snapshot(const Reader& reader);
    ~Snapshot();

private:
    bool ownsTransaction_;
};

/// The only way to write. Everything is stored by commit(), in all files or in none; without
/// it, nothing is. No window may open while one lives.
class Transaction : public Reader {
public:
    /// Waits for other writers. `whenBusy`, if given, is called each time the wait has been long,
    /// before anything is locked.
    explicit Transaction(Database& database, const std::function<void()>& whenBusy = {});
    ~Transaction();

    void commit();

    /// Stores a new row and gives it back with its identity.
    Row insert(Row row);

    /// A forced write of every field, by identity. Throws when the row is no longer stored.
    void update(const Row& row);

    /// A forced write of the fields in which `row` differs from `before`.
    void update(const Row& row, const Row& before);

    /// Adds to a figure of the first row that matches; false when none does.
    bool add(const FieldOf<Decimal>& figure, const Decimal& difference, const Condition& condition);

    /// Sets one field in every row that matches.
    template <class Kind>
    void setAll(const FieldOf<Kind>& field, const ValueFor<Kind>& value, const Condition& condition)
    {
        assign(field, value, condition);
    }

    /// Gives stored rows of a table that keeps places (Table::keepsPlaces()) the places that
    /// make their order the order of `rows`; writes only the places that change. Of other
    /// tables it does nothing.
    void place(const Rows& rows);

    void remove(const Row& row);
    void removeAll(const Table& table, const Condition& condition = {});

private:
    void assign(const Field& field, const Value& value, const Condition& condition);
    void write(const Row& row, const Fields& fields);

    /// Some failures make SQLite roll back by itself; what follows must not be stored alone.
    int run(const Sql& sql);
};

/// Creates an empty database at `path`, replacing any file there, and tells each step to
/// `DisplayStatus`.
void createDatabase(const DatabaseDefinition& definition, const QString& path,
                    const std::function<void(const QString&)>& DisplayStatus = {});

} // namespace tarvo
