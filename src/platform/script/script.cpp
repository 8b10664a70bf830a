#include "platform/script/script.h"

#include "platform/script/bridge.h"
#include "platform/script/numeric_arguments.h"
#include "platform/script/watchdog.h"
#include "platform/tables/storage_error.h"
#include "platform/values/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJSValueIterator>
#include <QLocale>
#include <QScopeGuard>

#include <array>
#include <charconv>
#include <cmath>

namespace tarvo {
namespace {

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
    const ask = bridge.ask; // Looked up once: it is a call of every routine.
    return {
        exact: digits => new Exact(digits),
        digitsOf: value => value instanceof Exact ? value.digits : undefined,
        handleOf: value => value[handleKey],
        routine: handle => (...values) => ask(0, handle, values, undefined),
        object: handle => new Proxy({}, {
            get: (_, name) => name === handleKey ? handle
                : typeof name === "string" ? ask(1, handle, name, undefined) : undefined,
            set: (_, name, value) => ask(2, handle, name, value),
            has: (_, name) => typeof name === "string" && ask(3, handle, name, undefined),
            ownKeys: () => ask(4, handle, undefined, undefined),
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

/// The decimal that a script's number stands for: the shortest that reads back as the same number,
/// so that every digit that it holds arrives.
std::optional<Decimal> throughText(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    if (std::abs(number) < 0x1p53 && number == std::trunc(number))
        return Decimal(std::int64_t(number));
    std::array<char, 32> text{};
    // In scientific form, the shortest is at most 17 digits, which a 64-bit whole number holds,
    // and an exponent; in fixed form a large number would bring all its zeros.
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::scientific).ptr;
    std::int64_t units = 0;
    int places = 0, exponent = 0;
    bool isAfterPoint = false;
    for (const char* at = text.data() + (text[0] == '-'); at != end; ++at) {
        if (*at == '.') {
            isAfterPoint = true;
        } else if (*at == 'e') {
            std::from_chars(at + 1 + (at[1] == '+'), end, exponent);
            break;
        } else {
            units = units * 10 + (*at - '0');
            places += isAfterPoint;
        }
    }
    places -= exponent;
    if (places < 0)
        return Decimal::parse(QString::fromLatin1(text.data(), end - text.data()));
    return Decimal::fromScaled(text[0] == '-' ? -units : units, places);
}

/// The script's number that stands for exactly this decimal, if one does. One of no more than 15
/// significant digits always does.
std::optional<double> plainNumberOf(const Decimal& number)
{
    if (const auto plain = number.toShortDouble())
        return plain;
    const QString digits = number.toString();
    qsizetype significant = 0;
    bool hasBegun = false;
    for (const QChar c : digits)
        if (c.isDigit() && (hasBegun |= c != u'0'))
            ++significant;
    const double plain = digits.toDouble();
    if (significant <= 15 || throughText(plain) == number)
        return plain;
    return std::nullopt;
}

/// A sentence for the clerk for each kind of the engine's errors, with the engine's words after it.
QString reasonOf(const QJSValue& thrown)
{
    if (!thrown.isError())
        return thrown.toString();
    static const std::map<QString, QString> sentences{
        {"ReferenceError", "使用了未定義的名稱"},
        {"TypeError", "資料的型態不能這樣使用"},
        {"RangeError", "數值超出範圍"},
        {"SyntaxError", "程式語法有誤"},
        {"URIError", "網址編碼有誤"},
        {"EvalError", "eval的用法有誤"},
    };
    const QString words = thrown.property("message").toString();
    if (words.contains("call stack"))
        return "程式呼叫的層數過多,可能無限遞迴(" + words + ")";
    const auto sentence = sentences.find(thrown.property("name").toString());
    return sentence == sentences.end() ? words : sentence->second + "(" + words + ")";
}

/// A failure whose cause lies outside what the program asked, which it shows as it stands.
bool isOutside(const std::exception& failure)
{
    if (const auto* storage = dynamic_cast<const StorageError*>(&failure))
        return storage->fault().has_value();
    return dynamic_cast<const OutsideFailure*>(&failure) != nullptr;
}

/// Where a script failed. A failure of one of our routines arises in the prelude, and belongs to its
/// caller; a call too many is refused as the function begins, and belongs to the line that called it.
/// What a program throws that is no error has its line in the trace alone.
int lineOf(const QJSValue& error, const QStringList& trace)
{
    if (!error.isError())
        return trace.isEmpty() ? 0 : trace.first().section(u':', 1, 1).toInt();
    const QStringList frames = error.property("stack").toString().split(u'\n');
    if (error.property("message").toString().contains("call stack") && frames.size() > 1)
        return frames[1].section(u':', -1).toInt();
    for (const QString& frame : frames)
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
    explicit Engine(std::shared_ptr<Pace> pace)
        : watchdog_([this] { js.setInterrupted(true); }, std::move(pace))
    {
        bridge_.serve = std::bind_front(&Engine::serve, this);
        QJSEngine::setObjectOwnership(&bridge_, QJSEngine::CppOwnership);
        makers_ = js.evaluate(prelude, "prelude").call({js.newQObject(&bridge_)});
    }

    /// Runs a stretch of script and turns its failure into a ScriptError. Without `hasLines`, the
    /// failure names the file alone, as an expression's does.
    ScriptValue guarded(const QString& file, const std::function<QJSValue(QStringList& trace)>& stretch,
                        bool hasLines = true)
    {
        if (int(running_.size()) == deepestStretches)
            // Named after the program that would start again. Passed on as it stands, it ends
            // every stretch out to the first, unless a program catches it.
            throw ScriptError(running_.back(), 0, "程式呼叫層數過多");
        QStringList trace;
        QJSValue result;
        {
            running_.push_back(file);
            const auto out = qScopeGuard([this] {
                running_.pop_back();
                if (running_.isEmpty())
                    passing_.clear();
            });
            const Watchdog::Running running(watchdog_);
            result = stretch(trace);
            if (js.hasError())
                result = js.catchError();
            // A failure that a routine passes on was told by whoever raised it, and goes on as it is.
            if (const QJSValue passed = result.isError() ? result.property(passedOn) : QJSValue();
                passed.isNumber()) {
                // The failure is what is told; the engine is left ready for the next program.
                if (running_.size() == 1)
                    js.setInterrupted(false);
                std::rethrow_exception(passing_.at(passed.toInt()));
            }
        }
        // Only once the stretch has ended, so that no late look leaves the engine interrupted.
        if (js.isInterrupted()) {
            js.setInterrupted(false);
            throw ScriptError(file, 0, "程式執行過久,已中斷");
        }
        if (result.isError() || !trace.isEmpty())
            throw ScriptError(file, hasLines ? lineOf(result, trace) : 0, reasonOf(result));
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
        // An array is neither a handle nor an exact number, and is asked first: every call of a
        // routine brings one.
        if (value.isArray()) {
            static const QString length = "length";
            ScriptList list(std::clamp(value.property(length).toInt(), 0, mostListItems));
            for (quint32 i = 0; i < list.size(); ++i)
                list[i] = fromScript(value.property(i), depth + 1);
            return list;
        }
        if (const QJSValue handle = make("handleOf", value); handle.isNumber())
            return handles_[handle.toInt()];
        if (const QJSValue digits = make("digitsOf", value); digits.isString())
            return Value{Decimal::parse(digits.toString()).value_or(0)};
        if (value.isCallable())
            return callable(value, "程式");
        auto record = std::make_shared<Record>();
        for (QJSValueIterator property(value); property.hasNext() && property.next();)
            record->properties.insert(property.name(), fromScript(property.value(), depth + 1));
        return record;
    }

    ScriptFunction callable(const QJSValue& function, const QString& name, bool hasLines = true)
    {
        return [weak = weak_from_this(), function, name, hasLines](const Arguments& arguments) {
            const auto self = weak.lock();
            if (!self)
                throw Error("程式已結束");
            QJSValueList values;
            for (const ScriptValue& argument : arguments.all())
                values += self->toScript(argument);
            return self->guarded(
                name, [&](QStringList&) { return function.call(values); }, hasLines);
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
            const Decimal& number = value.as<Decimal>();
            const auto plain = plainNumberOf(number);
            return plain ? QJSValue(*plain) : make("exact", number.toString());
        }
        if (!value.as<Date>().isEmpty())
            return js.toScriptValue(QDateTime(value.as<Date>().toQDate(), QTime(12, 0)));
        if (value.is<bool>())
            return value.as<bool>();
        return value.is<QString>() ? QJSValue(value.as<QString>()) : QJSValue(QJSValue::NullValue);
    }

    QJSValue serve(int request, int handle, const QJSValue& first, const QJSValue& second)
    {
        const Watchdog::InRoutine inRoutine(watchdog_);
        // No exception may pass through the script engine's frames.
        try {
            const ScriptValue target = handles_.at(handle);
            ScriptValue one = fromScript(first);
            const ScriptValue other = fromScript(second);
            switch (request) {
            case Call:
                if (const auto* function = std::get_if<ScriptFunction>(&target)) {
                    auto* values = std::get_if<ScriptList>(&one);
                    return toScript((*function)(values ? std::move(*values) : ScriptList{}));
                }
                return toScript(ScriptValue{});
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
        } catch (const ScriptError& failure) {
            passOn(std::current_exception(), failure.message());
        } catch (const FileWriteError& failure) {
            // The disk's failure, not the program's: it leaves the program as it was raised.
            passOn(std::current_exception(), failure.message());
        } catch (const std::bad_alloc&) {
            // Not the program's fault either; it is told with what was being done.
            passOn(std::current_exception(), "記憶體不足");
        } catch (const std::exception& failure) {
            if (isOutside(failure))
                passOn(std::make_exception_ptr(ScriptError({}, 0, QString::fromUtf8(failure.what()))),
                       QString::fromUtf8(failure.what()));
            else
                js.throwError(messageOf(failure));
        }
        return {};
    }

    /// Throws into the script a failure that the stretch around it then raises as it stands.
    void passOn(std::exception_ptr failure, const QString& words)
    {
        QJSValue error = js.newErrorObject(QJSValue::GenericError, words);
        error.setProperty(passedOn, int(passing_.size()));
        passing_.push_back(std::move(failure));
        js.throwError(error);
    }

    Bridge bridge_;

public:
    QJSEngine js;

private:
    static constexpr auto passedOn =
        "passedOn"; ///< The property of a passed-on failure, its place in `passing_`.

    QJSValue makers_;
    ScriptList handles_;
    std::vector<std::exception_ptr> passing_; ///< Failures passed on within the outermost stretch.
    QStringList running_;                     ///< The stretches running now, the innermost last.

public:
    Watchdog watchdog_;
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

Script::Script(std::shared_ptr<Pace> pace)
    : pace_(pace ? std::move(pace) : std::make_shared<Pace>()), engine_(std::make_shared<Engine>(pace_))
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
    engine_->guarded(
        expression,
        [&](QStringList& trace) {
            const QString source = "(function (scope) { with (scope) return () => (" + expression + "\n); })";
            const QJSValue binder = engine_->js.evaluate(source, {}, 1, &trace);
            function = binder.isCallable() ? binder.call({engine_->toScript(scope)}) : binder;
            return function.isError() ? function : QJSValue();
        },
        false);
    return [call = engine_->callable(function, expression, false)] { return call({}); };
}

ScriptFunction Script::compile(const QString& expression, const QStringList& variables)
{
    QJSValue function;
    engine_->guarded(
        expression,
        [&](QStringList& trace) {
            function = engine_->js.evaluate("(function (" + variables.join(", ") + ") { return (" +
                                                expression + "\n); })",
                                            {}, 1, &trace);
            return function.isError() ? function : QJSValue();
        },
        false);
    return engine_->callable(function, expression, false);
}

std::optional<ScriptError> Script::checkSyntax(const QString& source, const QString& fileName)
{
    // The whole text is parsed before the first statement runs, and that statement stops it.
    QJSEngine js;
    const QJSValue result = js.evaluate("throw null; " + source, fileName);
    if (!result.isError())
        return std::nullopt;
    return ScriptError(fileName, result.property("lineNumber").toInt(), reasonOf(result));
}

} // namespace tarvo
