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

} // namespace tarvo
