/*
 * Converts values to and from the form a field stores, and enters declared fields in their table.
 * The constructors without an owner make free fields; those with one delegate to them and then
 * call join(), which gives the field its table and position. Columns are therefore numbered in the
 * order in which the table's members are constructed.
 */
#include "platform/tables/field.h"

#include "platform/tables/query.h"
#include "platform/tables/table.h"
#include "platform/values/text.h"

namespace tarvo {

Value Field::blank() const
{
    switch (type) {
    case FieldType::Number:
        return Decimal{};
    case FieldType::Date:
        return Date{};
    case FieldType::Logical:
        return false;
    default:
        return QString{};
    }
}

Value Field::fit(const Value& value) const
{
    if (value.isMissing())
        return value;
    switch (type) {
    case FieldType::Text:
        // Cut first, then trimmed, since the cut can expose a blank: "AB CD" at width 3 becomes
        // "AB " and then "AB".
        return withoutTrailingBlanks(cutTo(value.as<QString>(), width));
    case FieldType::Memo:
        return withoutTrailingBlanks(value.as<QString>());
    case FieldType::Number:
        return value.as<Decimal>().rounded(decimals);
    case FieldType::Date:
        return value.as<Date>();
    case FieldType::Logical:
        break;
    }
    return value.as<bool>();
}

std::optional<Value> Field::parse(const QString& text) const
{
    // Texts come back uncut, even when empty; fit() applies the width.
    if (type == FieldType::Text || type == FieldType::Memo)
        return text;
    if (text.isEmpty())
        return blank();
    if (type == FieldType::Number)
        return Decimal::parse(text);
    // Blank text has already returned, so an empty date here can only mean that the text is no
    // date.
    if (type == FieldType::Date && !Date::fromIso(text).isEmpty())
        return Date::fromIso(text);
    if (type == FieldType::Logical && (text == "0" || text == "1"))
        return Value{text == "1"};
    return std::nullopt;
}

Field Field::renamed(const QString& alias) const
{
    // The copy keeps table, position and role, so it still refers to the same column.
    Field copy = *this;
    copy.name = alias;
    return copy;
}

void Field::join(Table* owner)
{
    table = owner;
    // The count before add() is this field's index, 0 for the first. Table and position are set
    // first so that add() receives them.
    position = int(owner->columns_->size());
    owner->columns_->add(*this);
    owner->qualifiedColumns_.push_back(owner->quotedName_ + u'.' + quoted(name));
}

namespace {

Field describe(const QString& name, FieldType type, int width, int decimals = 0)
{
    return {.name = name, .type = type, .width = width, .decimals = decimals};
}

} // namespace

TextField::TextField(const QString& name, int width) : FieldOf{describe(name, FieldType::Text, width)} {}

TextField::TextField(Table* owner, const QString& name, int width, Role role) : TextField(name, width)
{
    // Set before join() hands the field to the table; this-> is needed because the parameter hides
    // the member.
    this->role = role;
    join(owner);
}

// Width 0 sets no limit, as fit() never cuts a memo.
MemoField::MemoField(const QString& name) : FieldOf{describe(name, FieldType::Memo, 0)} {}

MemoField::MemoField(Table* owner, const QString& name) : MemoField(name)
{
    join(owner);
}

NumberField::NumberField(const QString& name, int width, int decimals)
    : FieldOf{describe(name, FieldType::Number, width, decimals)}
{
}

NumberField::NumberField(Table* owner, const QString& name, int width, int decimals, Role role)
    : NumberField(name, width, decimals)
{
    this->role = role;
    join(owner);
}

// Ten characters hold an ISO date such as 2024-03-05.
DateField::DateField(const QString& name) : FieldOf{describe(name, FieldType::Date, 10)} {}

DateField::DateField(Table* owner, const QString& name) : DateField(name)
{
    join(owner);
}

LogicalField::LogicalField(const QString& name) : FieldOf{describe(name, FieldType::Logical, 1)} {}

LogicalField::LogicalField(Table* owner, const QString& name) : LogicalField(name)
{
    join(owner);
}

} // namespace tarvo
