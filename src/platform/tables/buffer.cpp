#include "platform/tables/buffer.h"

namespace tarvo {

void keepRunningFigures(Row& row, const Row* stored)
{
    for (const Field& field : row.fields())
        if (field.role == Role::RunningFigure)
            row.setValue(field, stored ? stored->value(field) : field.blank());
}

void writeChanges(Transaction& tx, Rows& rows, const Rows& before)
{
    for (const Row& old : before)
        if (!rows.find(old.id()))
            tx.remove(old);
    for (Row& row : rows) {
        const Row* old = before.find(row.id());
        keepRunningFigures(row, old);
        if (old)
            tx.update(row, *old);
        else
            row = tx.insert(row);
    }
}

} // namespace tarvo
