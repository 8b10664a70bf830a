#pragma once

#include "platform/tables/row.h"
#include "platform/values/error.h"

#include <functional>
#include <map>

namespace tarvo {

class Pace;
class ScriptObject;
class ScriptValue;

using ScriptList = std::vector<ScriptValue>;

/// The arguments of a call. One that was not given reads as a missing value.
class Arguments;

using ScriptFunction = std::function<ScriptValue(const Arguments&)>;

/// What passes between the program and a script.
///
/// A number that a script's plain number holds exactly reaches the script as one; any other travels
/// as an exact object. A plain number comes back by the shortest decimal that reads back as it. A date is a
/// JavaScript Date. The empty date and a missing value are null.
class ScriptValue : public std::variant<Value, ScriptList, std::shared_ptr<ScriptObject>, ScriptFunction> {
public:
    using variant::variant;

    /// A read-only object with one property for each column.
    static ScriptValue of(const Row& row);
    static ScriptValue of(const Rows& rows);

    /// Each of these gives something empty when another kind is held.
    Value value() const;
    ScriptList list() const;
    std::shared_ptr<ScriptObject> object() const;
    ScriptFunction function() const;

    /// The value in the form that is asked for, as a script would expect: 5 and "5" serve alike.
    QString text() const { return value().toString(); }
    Decimal number() const;
    int toInt() const { return number().toInt(); }
    bool isTrue() const;
};

class Arguments {
public:
    Arguments(ScriptList values = {}) : values_(std::move(values)) {}

    ScriptValue operator[](std::size_t index) const
    {
        return index < values_.size() ? values_[index] : ScriptValue{};
    }
    const ScriptList& all() const { return values_; }

private:
    ScriptList values_;
};

/// Something of the program's whose properties a script reads and writes.
class ScriptObject {
public:
    virtual ~ScriptObject() = default;

    /// Nothing when there is no such property.
    virtual std::optional<ScriptValue> get(const QString& name) = 0;

    /// Throws Error unless the property can be written.
    virtual void set(const QString& name, const ScriptValue& value);

    virtual QStringList names() const { return {}; }
};

/// "<file>第<line>行:<reason>"; without a line "<file>:<reason>", and without a file the reason alone.
class ScriptError : public Error {
public:
    ScriptError(const QString& file, int line, const QString& reason);

    int line; ///< Counted from 1; 0 when it is not known.
};

/// The exact arithmetic that every script has, by name: `add`, `sub`, `mul`, `div(a, b, places)` and
/// `round(a, places)`. Each gives a Decimal.
const std::map<QString, ScriptFunction>& exactArithmetic();

/// One JavaScript world. Besides the language it has `add`, `sub`, `mul`, `div(a, b, places)` and
/// `round(a, places)`, which are exact; it cannot reach files or programs unless given a way.
///
/// Whatever goes wrong in a script throws ScriptError, and so does a program that makes no progress
/// for five seconds. A routine's failure whose cause lies outside the program is raised as it
/// stands, without a line of the program: a FileWriteError and memory that ran out as themselves,
/// a StorageError of a file or an OutsideFailure as a ScriptError of its words alone.
class Script {
public:
    /// The program's routines tell `pace` of its progress and its waits; by default nobody does.
    explicit Script(std::shared_ptr<Pace> pace = nullptr);
    ~Script();

    Pace& pace() const { return *pace_; }

    void define(const QString& name, const ScriptValue& value);

    /// The value of a global variable; missing when there is none.
    ScriptValue global(const QString& name);

    /// Runs a program and gives the value of its last statement.
    ScriptValue run(const QString& source, const QString& fileName);
    ScriptValue runFile(const QString& path);

    /// Compiles an expression in which the properties of `scope` are variables.
    std::function<ScriptValue()> compile(const QString& expression, std::shared_ptr<ScriptObject> scope);

    /// Compiles an expression into a function of `variables`, whose values it is given in that
    /// order; every other name means what it means in the script's programs.
    ScriptFunction compile(const QString& expression, const QStringList& variables);

    /// Checks a program without running any of it.
    static std::optional<ScriptError> checkSyntax(const QString& source, const QString& fileName);

private:
    class Engine;
    std::shared_ptr<Pace> pace_;
    std::shared_ptr<Engine> engine_;
};

} // namespace tarvo
