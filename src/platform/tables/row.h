#pragma once

#include "platform/tables/field.h"

#include <QHash>

#include <memory>
#include <vector>

namespace tarvo {

using Fields = std::vector<Field>;

/// The columns of a table or of a result, shared by all its rows.
class Columns {
public:
    Columns() = default;
    explicit Columns(const Fields& fields, const Table* table = nullptr);

    void add(const Field& field);

    /// The position of the column of that name, or -1.
    int find(const QString& name) const { return positions_.value(name, -1); }

    /// The table that the rows' identities belong to, if any.
    const Table* table() const { return table_; }

    const Fields& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }

private:
    Fields fields_;
    QHash<QString, int> positions_;
    const Table* table_ = nullptr;
};

using SharedColumns = std::shared_ptr<const Columns>;

/// A stored row's identity, which is also its stored order; 0 for a row that is not stored.
using RowId = std::int64_t;

/// One row in memory. Fields are matched by name, so `line[pitem.goodno]` reads any row that
/// has a column `goodno`; naming a column that the row lacks throws Error.
class Row {
public:
    /// A row without columns.
    Row();

    /// A blank row.
    explicit Row(SharedColumns columns);
    explicit Row(const Table& table);

    Row(SharedColumns columns, std::vector<Value> values, RowId id = 0);

    template <class Kind>
    Kind operator[](const FieldOf<Kind>& field) const
    {
        return value(field).template as<Kind>();
    }

    /// Stores the value as the column holds it; see Field::fit().
    template <class Kind>
    Row& set(const FieldOf<Kind>& field, const ValueFor<Kind>& value)
    {
        return setValue(field, value);
    }

    const Value& value(const Field& field) const { return values_[positionOf(field)]; }
    Row& setValue(const Field& field, const Value& value);

    /// Takes the value of every column that `source` has under the same name and type.
    Row& copyMatching(const Row& source);

    bool has(const Field& field) const { return columns_->find(field.name) >= 0; }
    const Fields& fields() const { return columns_->fields(); }
    const SharedColumns& columns() const { return columns_; }
    const std::vector<Value>& values() const { return values_; }

    RowId id() const { return id_; }
    void setId(RowId id) { id_ = id; }

    friend bool operator==(const Row& a, const Row& b) { return a.id_ == b.id_ && a.values_ == b.values_; }

private:
    int positionOf(const Field& field) const;

    SharedColumns columns_;
    std::vector<Value> values_;
    RowId id_ = 0;
};

/// Rows in memory: a query's result, a print table, the lines of a document. It knows its
/// columns also while it is empty.
class Rows : public std::vector<Row> {
public:
    Rows();
    explicit Rows(SharedColumns columns) : columns_(std::move(columns)) {}
    explicit Rows(const Fields& fields) : Rows(std::make_shared<Columns>(fields)) {}
    explicit Rows(const Table& table);

    const SharedColumns& columns() const { return columns_; }
    const Fields& fields() const { return columns_->fields(); }
    int count() const { return int(size()); }

    /// Appends a blank row.
    Row& add() { return emplace_back(columns_); }

    /// The row with that identity, if it is here.
    const Row* find(RowId id) const;

    /// The same rows with further, blank columns.
    [[nodiscard]] Rows withColumns(const Fields& more) const;

    /// Sorts ascending; equal rows keep their order.
    void sortBy(const Fields& fields);

    void removeIf(const std::function<bool(const Row&)>& isUnwanted);

    Decimal sum(const FieldOf<Decimal>& field) const;
    Decimal sum(const std::function<Decimal(const Row&)>& termOf) const;

private:
    SharedColumns columns_;
};

} // namespace tarvo
