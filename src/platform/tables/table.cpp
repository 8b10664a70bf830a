/*
 * Spells a table's SQL names once at construction, finds fields by name and works out which fields
 * have a key column, a list that qualifiedKey() then consults.
 */
#include "platform/tables/table.h"

#include "platform/tables/query.h"

namespace tarvo {

Table::Table(const QString& tableName)
    : tableName_(tableName), quotedName_(quoted(tableName)), qualifiedId_(quotedName_ + "._id"),
      columns_(std::make_shared<Columns>(Fields{}, this))
{
}

const Field* Table::findField(const QString& name) const
{
    const int position = columns_->find(name.trimmed().toLower());
    return position < 0 ? nullptr : &fields()[position];
}

const Fields& Table::keyedFields() const
{
    // tags() and moreOrders() are virtual and would reach Table's own empty versions if the
    // constructor called them, so the list waits for the first call.
    if (!keyed_) {
        Fields keyed;
        std::vector<Tag> orders = tags();
        std::ranges::move(moreOrders(), std::back_inserter(orders));
        // With all fields ranked by code page, orders {a, b} and {b, c} give a, b, c: the first
        // appearance fixes a field's position.
        for (const Tag& order : orders)
            for (const Field& field : order.fields)
                if (field.isOrderedByCodePage() && std::ranges::count(keyed, field.name, &Field::name) == 0)
                    keyed.push_back(field);
        keyed_ = std::move(keyed);
    }
    return *keyed_;
}

QString Table::qualifiedKey(const Field& field) const
{
    if (field.table != this || std::ranges::count(keyedFields(), field.name, &Field::name) == 0)
        return {};
    return quotedName_ + u'.' + quoted(keyColumnOf(field));
}

} // namespace tarvo
