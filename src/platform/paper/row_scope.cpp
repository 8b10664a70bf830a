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

namespace {

/// A part of an expression, worked out; nothing when a value is a date, which the script engine
/// then takes over.
using Term = std::function<std::optional<Value>()>;

/// What a name reads, when it is a field or a variable.
using Resolver = std::function<std::optional<RowScope::Expression>(const QString& name)>;

/// Reads an expression of calls over names, plain numbers and quoted texts, such as
/// "round(mul(tradeqty, saleprice), cAmodec)", or a choice by an equality, such as
/// "lnOpkey1 == 2 ? 'INV. Date' : '進貨日期'", which then needs no script engine: through it each
/// name would cost a call to the scope. Any other expression is none of its matter.
class Arithmetic {
public:
    Arithmetic(QStringView text, Resolver resolve, const std::map<QString, ScriptFunction>& functions)
        : text_(text), resolve_(std::move(resolve)), functions_(functions)
    {
    }

    std::optional<Term> read()
    {
        auto whole = choice();
        skipBlanks();
        return at_ == text_.size() ? whole : std::nullopt;
    }

private:
    static constexpr int exactDigits = 15; ///< Those of a script's plain number.
    static constexpr int deepestTerm = 64; ///< Calls within calls; a deeper one is the engine's.

    /// A comparison alone, or choosing between two terms: `a == b ? x : y`.
    std::optional<Term> choice()
    {
        auto first = term();
        skipBlanks();
        const bool isUnequal = text_.mid(at_).startsWith(u"!=");
        if (!first || !(isUnequal || text_.mid(at_).startsWith(u"==")) || text_.mid(at_).startsWith(u"===") ||
            text_.mid(at_).startsWith(u"!=="))
            return first;
        at_ += 2;
        auto second = term();
        if (!second)
            return std::nullopt;
        Term compared = [first = std::move(*first), second = std::move(*second),
                         isUnequal]() -> std::optional<Value> {
            const auto a = first(), b = second();
            if (!a || !b || !isComparable(*a, *b))
                return std::nullopt;
            return Value{(*a == *b) != isUnequal};
        };
        skipBlanks();
        if (at_ == text_.size() || text_[at_] != u'?')
            return compared;
        ++at_;
        auto then = term();
        skipBlanks();
        if (!then || at_ == text_.size() || text_[at_++] != u':')
            return std::nullopt;
        auto otherwise = term();
        if (!otherwise)
            return std::nullopt;
        return [compared = std::move(compared), then = std::move(*then),
                otherwise = std::move(*otherwise)]() -> std::optional<Value> {
            const auto holds = compared();
            return !holds ? std::nullopt : holds->as<bool>() ? then() : otherwise();
        };
    }

    /// Two texts, or two numbers that a script holds as plain numbers, compare in C++ as they do
    /// in the script.
    static bool isComparable(const Value& a, const Value& b)
    {
        const auto isPlainNumber = [](const Value& value) {
            if (!value.is<Decimal>())
                return false;
            QString digits = value.as<Decimal>().toString();
            digits.remove(u'-').remove(u'.');
            while (digits.startsWith(u'0') && digits.size() > 1)
                digits.remove(0, 1);
            return digits.size() <= exactDigits;
        };
        return (a.is<QString>() && b.is<QString>()) || (isPlainNumber(a) && isPlainNumber(b));
    }

    std::optional<Term> term()
    {
        if (depth_ == deepestTerm)
            return std::nullopt;
        ++depth_;
        auto read = termWithin();
        --depth_;
        return read;
    }

    std::optional<Term> termWithin()
    {
        skipBlanks();
        if (at_ == text_.size())
            return std::nullopt;
        if (text_[at_].isDigit())
            return number();
        if (text_[at_] == u'\'')
            return text();
        const QString name = this->name();
        if (name.isEmpty())
            return std::nullopt;
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == u'(')
            return call(name);
        auto read = resolve_(name);
        if (!read)
            return std::nullopt;
        // A date goes into a script as a Date object and an empty one comes back as null; every
        // other value comes back as it went.
        return [read = std::move(*read)]() -> std::optional<Value> {
            Value value = read();
            return value.is<Date>() ? std::nullopt : std::optional(std::move(value));
        };
    }

    std::optional<Term> number()
    {
        const qsizetype start = at_;
        while (at_ < text_.size() && (text_[at_].isDigit() || text_[at_] == u'.'))
            ++at_;
        const QStringView digits = text_.mid(start, at_ - start);
        const auto number = Decimal::parse(digits);
        if (!number || digits.count(u'.') > 1 || digits.size() > exactDigits + 1)
            return std::nullopt;
        return [value = Value{*number}] { return std::optional(value); };
    }

    /// Between single quotes, with a backslash before a quote or a backslash within.
    std::optional<Term> text()
    {
        QString words;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == u'\'')
                break;
            if (text_[at_] == u'\\') {
                if (++at_ == text_.size() || (text_[at_] != u'\'' && text_[at_] != u'\\'))
                    return std::nullopt;
            }
            words += text_[at_];
        }
        if (at_++ == text_.size())
            return std::nullopt;
        return [value = Value{words}] { return std::optional(value); };
    }

    QString name()
    {
        const qsizetype start = at_;
        while (at_ < text_.size() && (text_[at_].isLetterOrNumber() || text_[at_] == u'_') &&
               text_[at_].unicode() < 0x80)
            ++at_;
        return text_.mid(start, at_ - start).toString();
    }

    /// A function of the program's or of the exact arithmetic, unless a field or variable of the
    /// name hides it.
    std::optional<Term> call(const QString& name)
    {
        auto function = functions_.find(name);
        if (function == functions_.end() &&
            (function = exactArithmetic().find(name)) == exactArithmetic().end())
            return std::nullopt;
        if (resolve_(name))
            return std::nullopt;
        ++at_; // The opening bracket.
        std::vector<Term> arguments;
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == u')') {
            ++at_;
        } else {
            for (;;) {
                auto argument = term();
                if (!argument)
                    return std::nullopt;
                arguments.push_back(std::move(*argument));
                skipBlanks();
                if (at_ == text_.size())
                    return std::nullopt;
                if (text_[at_++] == u')')
                    break;
                if (text_[at_ - 1] != u',')
                    return std::nullopt;
            }
        }
        return [&compute = function->second, arguments = std::move(arguments)]() -> std::optional<Value> {
            ScriptList values;
            values.reserve(arguments.size());
            for (const Term& argument : arguments) {
                auto value = argument();
                if (!value)
                    return std::nullopt;
                values.emplace_back(std::move(*value));
            }
            return compute(Arguments(std::move(values))).value();
        };
    }

    void skipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }

    QStringView text_;
    Resolver resolve_;
    const std::map<QString, ScriptFunction>& functions_;
    qsizetype at_ = 0;
    int depth_ = 0;
};

} // namespace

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

void RowScope::define(const QString& name, const ScriptFunction& function)
{
    functions_[name] = function;
    script_.define(name, function);
}

const RowScope::Expression& RowScope::compiled(const QString& expression)
{
    if (const auto known = expressions_.find(expression); known != expressions_.end())
        return known->second;
    const QString name = expression.trimmed();
    const Resolver resolve = [variables =
                                  variables_.get()](const QString& name) -> std::optional<Expression> {
        if (const int column = variables->columnOf(name); column >= 0)
            return [variables, column] { return variables->field(column); };
        if (const auto read = variables->named.value(name.toLower()))
            return [read] { return read().value(); };
        return std::nullopt;
    };
    Expression made;
    if (auto read = resolve(name))
        made = std::move(*read);
    else if (auto worked = Arithmetic(name, resolve, functions_).read())
        // The script engine takes a date, as it would convert it.
        made = [worked = std::move(*worked), run = script_.compile(expression, variables_)] {
            auto value = worked();
            return value ? std::move(*value) : run().value();
        };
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
