#pragma once

#include "platform/tables/row.h"

namespace tarvo {

/// An index, stored under its tag's name.
struct Tag {
    QString name;
    Fields fields;
    bool isUnique = false;
};

/// A stored table. Declare one by deriving from this class, with one member for each field:
///
///     struct Stock : Table {
///         using Table::Table;
///         TextField stno{this, "stno", 10};
///         TextField stname{this, "stname", 20};
///         std::vector<Tag> tags() const override { return {{"stockn", {stno}}}; }
///     };
///
/// Tables are constants of the program; do not use one while other constants are initialised.
class Table {
public:
    explicit Table(const QString& tableName);
    Table(const Table&) = delete;
    virtual ~Table() = default;

    const QString& tableName() const { return tableName_; }

    // The names as SQL writes them, made once, since every statement spells them out.
    /// "name"
    const QString& quotedName() const { return quotedName_; }
    /// "name"._id
    const QString& qualifiedId() const { return qualifiedId_; }
    /// "name"."field" of the field at that position.
    const QString& qualifiedColumn(int position) const { return qualifiedColumns_[position]; }

    SharedColumns columns() const { return columns_; }
    const Fields& fields() const { return columns_->fields(); }
    virtual std::vector<Tag> tags() const { return {}; }

    /// Orders that screens and lists walk beyond those of the tags, each served by an index of
    /// its name.
    virtual std::vector<Tag> moreOrders() const { return {}; }

    /// The fields that some order of the tags or of moreOrders() ranks by code page. Each has a
    /// key column of the program's own after the identity (and the place), which holds
    /// orderKeyOf() its value, so that an index over plain bytes serves the order. The program
    /// keeps it on every write; a row that another program wrote holds an empty key, and is
    /// given its keys before the table is walked. Files keep the key columns in this order, and
    /// one of an earlier layout gains the missing ones at the end: a field that joins the orders
    /// later must come after those already keyed.
    const Fields& keyedFields() const;

    /// "name"."_field_key" of a keyed field; empty for any other.
    QString qualifiedKey(const Field& field) const;

    /// The key column's name of a field, keyed or not: "_field_key".
    static QString keyColumnOf(const Field& field) { return '_' + field.name + "_key"; }

    /// Whether the rows keep a place of their own beside their identity, in the column `_place`
    /// after `_id`: lines that nothing but their order arranges, so that a line inserted among
    /// others keeps its place without any of them being stored anew. Places order the rows
    /// before their identities do; the files of other programs never see them.
    virtual bool keepsPlaces() const { return false; }

    /// The field of that name, in any letter case, if there is one.
    const Field* findField(const QString& name) const;

    /// This table's field of the same name as `field`, for code that serves several like tables.
    template <class Kind>
    FieldOf<Kind> counterpart(const FieldOf<Kind>& field) const
    {
        return {fields().at(columns_->find(field.name))};
    }

protected:
    /// Declares the fields `stem``first` to `stem``last`, all alike.
    template <class Kind, class... Shape>
    std::vector<Kind> numbered(const QString& stem, int first, int last, Shape... shape)
    {
        std::vector<Kind> series;
        for (int number = first; number <= last; ++number)
            series.emplace_back(this, stem + QString::number(number), shape...);
        return series;
    }

private:
    friend struct Field;

    QString tableName_;
    QString quotedName_;
    QString qualifiedId_;
    std::vector<QString> qualifiedColumns_;
    std::shared_ptr<Columns> columns_;
    mutable std::optional<Fields> keyed_; ///< Worked out at the first call, once the table is whole.
};

/// A named selection from one table. Views are declarations only; nothing of them is stored.
struct View {
    enum Kind {
        Edit,   ///< Every row of a header or code table.
        Item,   ///< The lines whose key equals their header's.
        LookUp, ///< The rows whose key is at or after a given value, for a pick list.
    };

    QString name;
    Kind kind = Edit;
    Field key;
    Fields order = {key};
    Fields shown = {}; ///< The fields that it carries; none means all.

    const Table& table() const { return *key.table; }
};

/// What one database file holds, in the order of creation.
struct DatabaseDefinition {
    QString name; ///< "st" for the file st.dbc.
    std::vector<const Table*> tables;
    std::vector<const View*> views;

    QString fileName() const { return name + ".dbc"; }
};

} // namespace tarvo
