#pragma once

#include "platform/script/script.h"

#include <QMap>

#include <unordered_map>

namespace tarvo {

/// Values that a layout or an export program reads by name, in any letter case.
using NamedValues = std::vector<std::pair<QString, Value>>;

/// Evaluates expressions over one of a report's rows, whose fields are their variables.
class RowScope {
public:
    using Expression = std::function<Value()>;

    RowScope(Script& script, const Rows& rows);

    /// Adds a variable. A field of the same name comes first.
    void define(const QString& name, std::function<ScriptValue()> read);
    void define(const NamedValues& values);

    /// Adds a function of the program's to the script, which an expression of calls, names and
    /// plain values then reaches without the script engine.
    void define(const QString& name, const ScriptFunction& function);

    /// Compiled once, and kept for as long as this lives. A bare name needs no script engine.
    const Expression& compiled(const QString& expression);
    Value evaluate(const QString& expression) { return compiled(expression)(); }

    /// The column that the expression is nothing but the name of, if it is.
    const Field* columnNamed(const QString& expression) const;

    /// The variables as an object's properties, which follow the current row.
    std::shared_ptr<ScriptObject> object() const;

    /// The current row, from 0. Outside the rows every field is missing.
    int position() const;
    void goTo(int position);

    const Rows& rows() const;

private:
    struct Variables;

    Script& script_;
    std::shared_ptr<Variables> variables_;
    std::map<QString, ScriptFunction> functions_;
    std::unordered_map<QString, Expression> expressions_;
};

} // namespace tarvo
