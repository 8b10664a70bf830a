#include "platform/script/script.h"

#include "platform/script/bridge.h"
#include "platform/script/numeric_arguments.h"
#include "platform/script/watchdog.h"
#include "platform/values/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJSValueIterator>
#include <QScopeGuard>

#include <cmath>

namespace tarvo {
namespace {

constexpr int exactDigits = 15;
constexpr int deepestNesting = 8;
constexpr int mostListItems = 1'000'000;
constexpr int mostPlaces = 18;
/// Stretches of script that run inside one another, as when a program runs itself again through
/// the program's routines. Each costs the program's stack far more than a call within a script.
constexpr int deepestStretches = 16;

/// What a script asks of the Bridge; the prelude below uses the same numbers.
enum Request { Call, Get, Set, Has, Names };

/// Makes the script's side of the program's objects, functions and long numbers.
constexpr auto prelude = R"((function (bridge) {
    function Exact(digits) { this.digits = digits; }
    Exact.prototype.toString = function () { return this.digits; };
    Exact.prototype.valueOf = function () { return Number(this.digits); };
    // Each object answers its own handle under a key that no script can name. (This engine's
    // WeakMap fails once it holds some hundreds of keys.)
    const handleKey = Symbol("handle");
    return {
        exact: digits => new Exact(digits),
        digitsOf: value => value instanceof Exact ? value.digits : undefined,
        handleOf: value => value[handleKey],
        routine: handle => (...values) => bridge.ask(0, handle, values, undefined),
        object: handle => new Proxy({}, {
            get: (_, name) => name === handleKey ? handle
                : typeof name === "string" ? bridge.ask(1, handle, name, undefined) : undefined,
            set: (_, name, value) => bridge.ask(2, handle, name, value),
            has: (_, name) => typeof name === "string" && bridge.ask(3, handle, name, undefined),
            ownKeys: () => bridge.ask(4, handle, undefined, undefined),
            getOwnPropertyDescriptor: () => ({enumerable: true, configurable: true}),
        }),
    };
}))";

/// A copy of a script's plain object.
struct Record : ScriptObject {
    QMap<QString, ScriptValue> properties;

    std::optional<ScriptValue> get(const QString& name) override
    {
        return properties.contains(name) ? std::optional{properties.value(name)} : std::nullopt;
    }

    QStringList names() const override { return properties.keys(); }
};

std::optional<Decimal> throughText(double number)
{
    return Decimal::parse(QString::number(number, 'g', exactDigits));
}

/// Where a script failed. A failure of one of our routines arises in the prelude, and belongs to its caller.
int lineOf(const QJSValue& error)
{
    for (const QString& frame : error.property("stack").toString().split(u'\n'))
        if (error.property("fileName").toString().endsWith("prelude") && !frame.contains("prelude:"))
            return frame.section(u':', -1).toInt();
    return error.property("lineNumber").toInt();
}

int placesOf(const ScriptValue& argument)
{
    return std::clamp(argument.toInt(), 0, mostPlaces);
}

} // namespace

class Script::Engine : public std::enable_shared_from_this<Engine> {
public:
    Engine()
    {
        bridge_.serve = std::bind_front(&Engine::serve, this);
        QJSEngine::setObjectOwnership(&bridge_, QJSEngine::CppOwnership);
        makers_ = js.evaluate(prelude, "prelude").call({js.newQObject(&bridge_)});
    }

    /// Runs a stretch of script and turns its failure into a ScriptError.
    ScriptValue guarded(const QString& file, const std::function<QJSValue(QStringList& trace)>& stretch)
    {
        if (int(running_.size()) == deepestStretches) {
            // Named after the program that would start again; every stretch it is in fails by it.
            tooDeep_.emplace(running_.back(), 0, "程式呼叫層數過多");
            throw *tooDeep_;
        }
        QStringList trace;
        QJSValue result;
        {
            running_.push_back(file);
            const auto left = qScopeGuard([this] { running_.pop_back(); });
            const Watchdog::Running running(watchdog_);
            result = stretch(trace);
        }
        // A file that a routine could not write ends the stretch as it is, the program unblamed;
        // a program that caught it and went on has taken it as its own.
        if (const std::exception_ptr passing = std::exchange(passing_, nullptr); passing && result.isError())
            std::rethrow_exception(passing);
        // Memory that ran out in one of our routines is not the script's fault; it goes on as it began.
        if (outOfMemory_) {
            outOfMemory_ = false;
            throw std::bad_alloc();
        }
        // Only once the stretch has ended, so that no late look leaves the engine interrupted.
        if (js.isInterrupted()) {
            js.setInterrupted(false);
            tooDeep_.reset();
            throw ScriptError(file, 0, "程式執行過久,已中斷");
        }
        if (tooDeep_) {
            const bool failed = result.isError() || !trace.isEmpty();
            const ScriptError cause = *tooDeep_;
            // Unless the script caught it, it ends every stretch out to the first.
            if (!failed || running_.empty())
                tooDeep_.reset();
            if (failed)
                throw cause;
        }
        if (result.isError() || !trace.isEmpty())
            throw ScriptError(file, lineOf(result), result.toString());
        return fromScript(result);
    }

    QJSValue toScript(const ScriptValue& value)
    {
        if (std::holds_alternative<Value>(value))
            return toScript(value.value());
        if (const auto* list = std::get_if<ScriptList>(&value)) {
            QJSValue array = js.newArray(uint(list->size()));
            for (quint32 i = 0; i < list->size(); ++i)
                array.setProperty(i, toScript((*list)[i]));
            return array;
        }
        handles_.push_back(value);
        return make(value.object() ? "object" : "routine", int(handles_.size() - 1));
    }

    ScriptValue fromScript(const QJSValue& value, int depth = 0)
    {
        if (value.isBool())
            return Value{value.toBool()};
        if (value.isString())
            return Value{value.toString()};
        if (value.isNumber()) {
            const auto number = throughText(value.toNumber());
            return number ? Value{*number} : Value{};
        }
        if (value.isDate()) {
            const QDate day = value.toDateTime().date();
            return Value{Date{day.year(), day.month(), day.day()}};
        }
        if (!value.isObject() || depth > deepestNesting)
            return {};
        if (const QJSValue handle = make("handleOf", value); handle.isNumber())
            return handles_[handle.toInt()];
        if (const QJSValue digits = make("digitsOf", value); digits.isString())
            return Value{Decimal::parse(digits.toString()).value_or(0)};
        if (value.isCallable())
            return callable(value, "程式");
        if (value.isArray()) {
            ScriptList list(std::clamp(value.property("length").toInt(), 0, mostListItems));
            for (quint32 i = 0; i < list.size(); ++i)
                list[i] = fromScript(value.property(i), depth + 1);
            return list;
        }
        auto record = std::make_shared<Record>();
        for (QJSValueIterator property(value); property.hasNext() && property.next();)
            record->properties.insert(property.name(), fromScript(property.value(), depth + 1));
        return record;
    }

    ScriptFunction callable(const QJSValue& function, const QString& name)
    {
        return [weak = weak_from_this(), function, name](const Arguments& arguments) {
            const auto self = weak.lock();
            if (!self)
                throw Error("程式已結束");
            QJSValueList values;
            for (const ScriptValue& argument : arguments.all())
                values += self->toScript(argument);
            return self->guarded(name, [&](QStringList&) { return function.call(values); });
        };
    }

private:
    QJSValue make(const char* maker, const QJSValue& argument)
    {
        return makers_.property(maker).call({argument});
    }

    QJSValue toScript(const Value& value)
    {
        if (value.is<Decimal>()) {
            const Decimal number = value.as<Decimal>();
            const double plain = number.toDouble();
            return throughText(plain) == number ? QJSValue(plain) : make("exact", number.toString());
        }
        if (!value.as<Date>().isEmpty())
            return js.toScriptValue(QDateTime(value.as<Date>().toQDate(), QTime(12, 0)));
        if (value.is<bool>())
            return value.as<bool>();
        return value.is<QString>() ? QJSValue(value.as<QString>()) : QJSValue(QJSValue::NullValue);
    }

    QJSValue serve(int request, int handle, const QJSValue& first, const QJSValue& second)
    {
        // Everything from here on is the program's time, the reading of the arguments included.
        const Watchdog::Waiting waiting(watchdog_);
        // No exception may pass through the script engine's frames.
        try {
            const ScriptValue target = handles_.at(handle);
            const ScriptValue one = fromScript(first), other = fromScript(second);
            switch (request) {
            case Call:
                return toScript(target.function()(one.list()));
            case Get: {
                const auto property = target.object()->get(one.text());
                return property ? toScript(*property) : QJSValue();
            }
            case Set:
                target.object()->set(one.text(), other);
                return true;
            case Has:
                return target.object()->get(one.text()).has_value();
            default:
                return js.toScriptValue(target.object()->names());
            }
        } catch (const FileWriteError& failure) {
            passing_ = std::current_exception();
            js.throwError(failure.message());
            return {};
        } catch (const std::bad_alloc&) {
            outOfMemory_ = true;
            js.throwError(QString("記憶體不足"));
            return {};
        } catch (const std::exception& failure) {
            js.throwError(messageOf(failure));
            return {};
        }
    }

    Bridge bridge_;
    bool outOfMemory_ = false; ///< Set by a routine that ran out of memory, until its stretch ends.

public:
    QJSEngine js;

private:
    QJSValue makers_;
    ScriptList handles_;
    std::exception_ptr passing_;         ///< A FileWriteError on its way out of the script.
    QStringList running_;                ///< The stretches running now, the innermost last.
    std::optional<ScriptError> tooDeep_; ///< Why they fail, once one went too deep.
    Watchdog watchdog_{[this] { js.setInterrupted(true); }};
};

const std::map<QString, ScriptFunction>& exactArithmetic()
{
    const auto exact = [](std::function<Decimal(const Arguments&)> compute) {
        return ScriptFunction{[compute](const Arguments& a) { return ScriptValue{Value{compute(a)}}; }};
    };
    static const std::map<QString, ScriptFunction> functions{
        {"add", exact([](const Arguments& terms) {
             Decimal sum;
             for (const ScriptValue& term : terms.all())
                 sum += term.number();
             return sum;
         })},
        {"mul", exact([](const Arguments& factors) {
             Decimal product = 1;
             for (const ScriptValue& factor : factors.all())
                 product = product * factor.number();
             return product;
         })},
        {"sub", exact([](const Arguments& a) { return a[0].number() - a[1].number(); })},
        {"div",
         exact([](const Arguments& a) { return a[0].number().dividedBy(a[1].number(), placesOf(a[2])); })},
        {"round", exact([](const Arguments& a) { return a[0].number().rounded(placesOf(a[1])); })},
    };
    return functions;
}

Script::Script() : engine_(std::make_shared<Engine>())
{
    for (const auto& [name, function] : exactArithmetic())
        define(name, ScriptFunction{[name, function](const Arguments& a) {
                   std::vector<NumericArgument> numbers;
                   for (std::size_t at = 0; at < a.all().size(); ++at)
                       numbers.push_back(exact(at));
                   checkNumbers(name, numbers, a);
                   return function(a);
               }});
}

Script::~Script() = default;

void Script::define(const QString& name, const ScriptValue& value)
{
    engine_->js.globalObject().setProperty(name, engine_->toScript(value));
}

ScriptValue Script::global(const QString& name)
{
    if (const QJSValue globals = engine_->js.globalObject(); globals.hasOwnProperty(name))
        return engine_->fromScript(globals.property(name));
    // Variables declared with `let` and `const` are no properties of the global object.
    return run(QString("typeof %1 === 'undefined' ? null : %1").arg(name), name);
}

ScriptValue Script::run(const QString& source, const QString& fileName)
{
    return engine_->guarded(
        fileName, [&](QStringList& trace) { return engine_->js.evaluate(source, fileName, 1, &trace); });
}

ScriptValue Script::runFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError(QDir::toNativeSeparators(path), 0, "無法讀取");
    return run(QString::fromUtf8(file.readAll()), QDir::toNativeSeparators(path));
}

std::function<ScriptValue()> Script::compile(const QString& expression, std::shared_ptr<ScriptObject> scope)
{
    QJSValue function;
    engine_->guarded(expression, [&](QStringList& trace) {
        const QString source = "(function (scope) { with (scope) return () => (" + expression + "\n); })";
        const QJSValue binder = engine_->js.evaluate(source, {}, 1, &trace);
        function = binder.isCallable() ? binder.call({engine_->toScript(scope)}) : binder;
        return function.isError() ? function : QJSValue();
    });
    return [call = engine_->callable(function, expression)] { return call({}); };
}

std::optional<ScriptError> Script::checkSyntax(const QString& source, const QString& fileName)
{
    // The whole text is parsed before the first statement runs, and that statement stops it.
    QJSEngine js;
    const QJSValue result = js.evaluate("throw null; " + source, fileName);
    if (!result.isError())
        return std::nullopt;
    return ScriptError(fileName, result.property("lineNumber").toInt(), result.toString());
}

} // namespace tarvo
