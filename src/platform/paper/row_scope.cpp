#include "platform/paper/row_scope.h"

#include "platform/script/watchdog.h"

#include <QRegularExpression>
#include <QSet>

#include <set>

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

    /// What the name reads in an expression, when it is a field or a variable, in any letter case.
    std::optional<std::function<ScriptValue()>> reader(const QString& name) const
    {
        if (const int column = columnOf(name); column >= 0)
            return [this, column] { return ScriptValue{field(column)}; };
        if (const auto read = named.constFind(name.toLower()); read != named.cend())
            return *read;
        return std::nullopt;
    }

    std::optional<ScriptValue> get(const QString& name) override
    {
        const auto read = reader(name);
        return read ? std::optional{(*read)()} : std::nullopt;
    }

    const Rows& rows;
    int position = 0;
    QMap<QString, std::function<ScriptValue()>> named;
    QSet<QString> fixed; ///< The named variables whose values stay.
};

namespace {

/// The words that the language keeps for itself, which no variable can be named.
const std::set<QString>& reservedWords()
{
    static const std::set<QString> words{
        "await",     "break",  "case",     "catch",  "class",      "const",   "continue",  "debugger",
        "default",   "delete", "do",       "else",   "enum",       "export",  "extends",   "false",
        "finally",   "for",    "function", "if",     "implements", "import",  "in",        "instanceof",
        "interface", "let",    "new",      "null",   "package",    "private", "protected", "public",
        "return",    "static", "super",    "switch", "this",       "throw",   "true",      "try",
        "typeof",    "var",    "void",     "while",  "with",       "yield",   "arguments", "eval"};
    return words;
}

/// Every word of an expression that could be a name, each once; words in texts or after a point
/// are among them, which costs nothing but a variable that is never read.
QStringList wordsOf(const QString& expression)
{
    static const QRegularExpression word(R"([A-Za-z_$][A-Za-z0-9_$]*)");
    QStringList words;
    for (const QRegularExpressionMatch& match : word.globalMatch(expression))
        if (const QString found = match.captured();
            !words.contains(found) && !reservedWords().contains(found))
            words += found;
    return words;
}

/// What an expression gave at each row where it was asked, kept in blocks of rows made as they are
/// first needed: one that is asked at a few rows, as a group's heading is, keeps a few blocks.
class Remembered {
public:
    explicit Remembered(std::size_t rows) : size_(rows), blocks_((rows + blockRows - 1) / blockRows) {}

    std::size_t size() const { return size_; }

    std::optional<Value>& at(std::size_t row)
    {
        auto& block = blocks_[row / blockRows];
        if (!block)
            block = std::make_unique<std::optional<Value>[]>(blockRows);
        return block[row % blockRows];
    }

private:
    static constexpr std::size_t blockRows = 256;

    std::size_t size_;
    std::vector<std::unique_ptr<std::optional<Value>[]>> blocks_;
};

/// A value as an expression gives it back from the script engine: the empty date is null there.
Value asTheEngineGivesIt(Value value)
{
    if (value.is<Date>() && value.as<Date>().isEmpty())
        return {};
    return value;
}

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
    for (const auto& named : values) {
        define(named.first, [value = named.second] { return value; });
        variables_->fixed.insert(named.first.toLower());
    }
}

void RowScope::define(const QString& name, const ScriptFunction& function)
{
    script_.define(name, function);
    ownFunctions_ += name;
}

const RowScope::Expression& RowScope::compiled(const QString& expression)
{
    if (const auto known = expressions_.find(expression); known != expressions_.end())
        return known->second;
    Expression made;
    if (const int column = variables_->columnOf(expression.trimmed()); column >= 0) {
        made = [variables = variables_.get(), column] {
            return asTheEngineGivesIt(variables->field(column));
        };
    } else if (auto read = variables_->reader(expression.trimmed())) {
        made = [read = std::move(*read)] { return asTheEngineGivesIt(read().value()); };
    } else {
        // Each field or variable that the expression names is handed to it by value: through the
        // script's own lookup every name would be a call into the program.
        QStringList names;
        std::vector<std::function<ScriptValue()>> reads;
        bool staysForARow = remembersRows_;
        for (const QString& word : wordsOf(expression)) {
            if (auto read = variables_->reader(word)) {
                names += word;
                reads.push_back(std::move(*read));
                staysForARow &= variables_->columnOf(word) >= 0 || variables_->fixed.contains(word.toLower());
            }
            staysForARow &= !ownFunctions_.contains(word);
        }
        made = [call = script_.compile(expression, names), reads = std::move(reads)] {
            ScriptList values;
            values.reserve(reads.size());
            for (const auto& read : reads)
                values.push_back(read());
            return call(Arguments(std::move(values))).value();
        };
        if (staysForARow)
            made = [variables = variables_.get(), work = std::move(made),
                    given = std::make_shared<Remembered>(variables_->rows.count() + 1)] {
                // Outside the rows every field is missing, which the place past the last one stands for.
                const int position = variables->position;
                const std::size_t row =
                    position >= 0 && position < variables->rows.count() ? position : given->size() - 1;
                std::optional<Value>& value = given->at(row);
                if (!value)
                    value = work();
                return *value;
            };
    }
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
    const int former = std::exchange(variables_->position, position);
    if (position > former && former < rows().count())
        script_.pace().progressed();
}

const Rows& RowScope::rows() const
{
    return variables_->rows;
}

} // namespace tarvo
