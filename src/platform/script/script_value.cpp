/*
 * Reads a ScriptValue as whichever kind the caller wants, and wraps rows as objects for scripts.
 * The readers never fail on a wrong kind: they fall back to an empty value, on which the text and
 * number forms build.
 */
#include "platform/script/script.h"

namespace tarvo {
namespace {

class RowObject : public ScriptObject {
public:
    explicit RowObject(Row row) : row_(std::move(row)) {}

    // The name is lowered before the search, so a script may write a column in any case. An
    // unknown column gives nothing, which reaches the script as undefined.
    std::optional<ScriptValue> get(const QString& name) override
    {
        const int position = row_.columns()->find(name.toLower());
        return position < 0 ? std::nullopt : std::optional<ScriptValue>{row_.values()[position]};
    }

    QStringList names() const override
    {
        QStringList all;
        for (const Field& field : row_.fields())
            all += field.name;
        return all;
    }

private:
    // Held by value, as a script may keep the object after the caller's row is gone.
    Row row_;
};

// For another kind this is a null pointer or an empty function, so callers must test before using
// either.
template <class Kind>
Kind heldOrEmpty(const ScriptValue& value)
{
    const Kind* held = std::get_if<Kind>(&value);
    return held ? *held : Kind{};
}

} // namespace

ScriptValue ScriptValue::of(const Row& row)
{
    return std::make_shared<RowObject>(row);
}

ScriptValue ScriptValue::of(const Rows& rows)
{
    ScriptList list;
    for (const Row& row : rows)
        list.push_back(of(row));
    return list;
}

Value ScriptValue::value() const
{
    return heldOrEmpty<Value>(*this);
}

ScriptList ScriptValue::list() const
{
    return heldOrEmpty<ScriptList>(*this);
}

std::shared_ptr<ScriptObject> ScriptValue::object() const
{
    return heldOrEmpty<std::shared_ptr<ScriptObject>>(*this);
}

ScriptFunction ScriptValue::function() const
{
    return heldOrEmpty<ScriptFunction>(*this);
}

Decimal ScriptValue::number() const
{
    // The text "5" gives 5; one that does not parse gives 0.
    const Value held = value();
    return held.is<Decimal>() ? held.as<Decimal>() : Decimal::parse(held.toString()).value_or(0);
}

bool ScriptValue::isTrue() const
{
    // A list, object or function counts as true even when it is an empty list; only a plain value
    // is asked whether it is empty.
    return !std::holds_alternative<Value>(*this) || !value().isEmpty();
}

// Objects that do not override this, such as RowObject, are thereby read-only.
void ScriptObject::set(const QString& name, const ScriptValue&)
{
    throw Error("無法設定屬性" + name);
}

ScriptError::ScriptError(const QString& file, int line, const QString& reason)
    : Error(file.isEmpty() ? reason
            : line > 0     ? QString("%1第%2行:%3").arg(file, QString::number(line), reason)
                           : file + ":" + reason),
      line(line)
{
}

} // namespace tarvo
