#include "platform/paper/row_scope.h"

namespace tarvo {

struct RowScope::Variables : ScriptObject {
    explicit Variables(const Rows& rows) : rows(rows) {}

    Value field(int column) const
    {
        return position >= 0 && position < rows.count() ? rows[position].values()[column] : Value{};
    }

    int columnOf(const QString& name) const
    {
        const int column = rows.columns()->find(name);
        return column >= 0 ? column : rows.columns()->find(name.toLower());
    }

    std::optional<ScriptValue> get(const QString& name) override
    {
        if (const int column = columnOf(name); column >= 0)
            return field(column);
        const auto variable = named.constFind(name.toLower());
        return variable == named.cend() ? std::nullopt : std::optional{(*variable)()};
    }

    const Rows& rows;
    int position = 0;
    QMap<QString, std::function<ScriptValue()>> named;
};

RowScope::RowScope(Script& script, const Rows& rows)
    : script_(script), variables_(std::make_shared<Variables>(rows))
{
}

void RowScope::define(const QString& name, std::function<ScriptValue()> read)
{
    variables_->named.insert(name.toLower(), std::move(read));
}

void RowScope::define(const NamedValues& values)
{
    for (const auto& named : values)
        define(named.first, [value = named.second] { return value; });
}

const RowScope::Expression& RowScope::compiled(const QString& expression)
{
    if (const auto known = expressions_.find(expression); known != expressions_.end())
        return known->second;
    const QString name = expression.trimmed();
    Expression made;
    if (const int column = variables_->columnOf(name); column >= 0)
        made = [variables = variables_.get(), column] { return variables->field(column); };
    else if (const auto read = variables_->named.value(name.toLower()))
        made = [read] { return read().value(); };
    else
        made = [run = script_.compile(expression, variables_)] { return run().value(); };
    return expressions_.emplace(expression, std::move(made)).first->second;
}

const Field* RowScope::columnNamed(const QString& expression) const
{
    const int column = variables_->columnOf(expression.trimmed());
    return column < 0 ? nullptr : &rows().fields()[column];
}

std::shared_ptr<ScriptObject> RowScope::object() const
{
    return variables_;
}

int RowScope::position() const
{
    return variables_->position;
}

void RowScope::goTo(int position)
{
    variables_->position = position;
}

const Rows& RowScope::rows() const
{
    return variables_->rows;
}

} // namespace tarvo
