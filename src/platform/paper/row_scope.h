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
    /// Adds variables that keep their values.
    void define(const NamedValues& values);

    /// Adds a function of the program's to the script.
    void define(const QString& name, const ScriptFunction& function);

    /// For expressions that only read, as a layout's do: one that names nothing but fields, values
    /// that keep theirs and the script's routines is worked out once for each row, and gives the
    /// same there each time it is asked.
    void rememberEachRow() { remembersRows_ = true; }

    /// Compiled once into a function of the fields and variables that it names, which are handed
    /// to it from the current row, and kept for as long as this lives. It means what the same text
    /// means in the script: a program's own functions and variables come before the script's
    /// routines, and a field or variable of the name before both. A bare name needs no script engine.
    const Expression& compiled(const QString& expression);
    Value evaluate(const QString& expression) { return compiled(expression)(); }

    /// The column that the expression is nothing but the name of, if it is.
    const Field* columnNamed(const QString& expression) const;

    /// The variables as an object's properties, which follow the current row.
    std::shared_ptr<ScriptObject> object() const;

    /// The current row, from 0. Outside the rows every field is missing. Moving on to a later row
    /// is the program's progress.
    int position() const;
    void goTo(int position);

    const Rows& rows() const;

private:
    struct Variables;

    Script& script_;
    std::shared_ptr<Variables> variables_;
    QStringList ownFunctions_; ///< Which may give another value for the same row, as sum() does.
    bool remembersRows_ = false;
    std::unordered_map<QString, Expression> expressions_;
};

} // namespace tarvo
