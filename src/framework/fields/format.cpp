#include "framework/fields/format.h"

#include "platform/values/text.h"

#include <QRegularExpression>

namespace tarvo {
namespace {

bool fitsNumber(const QString& typed, const QString& before, const Format& format)
{
    static const QRegularExpression number(R"(^(-?[0-9]*)(?:\.([0-9]*))?$)");
    const auto match = number.match(typed);
    const int wholeDigits = format.width - (format.decimals > 0 ? format.decimals + 1 : 0);
    // A computed value may be wider than its mask, and must still be correctable.
    return match.hasMatch() && (before.contains(typed) || (match.capturedLength(1) <= wholeDigits &&
                                                           match.capturedLength(2) <= format.decimals));
}

bool fitsDate(const QString& typed)
{
    static const QRegularExpression date("^[0-9 ./-]{0,10}$");
    return date.match(typed).hasMatch();
}

/// "99999-99999" as one to five digits or blanks, then "-" and up to five more, each part after
/// the first optional; the empty text fits too.
QRegularExpression shapeOf(const QString& pattern)
{
    QString rest;
    for (qsizetype end = pattern.size(); end > 0;) {
        qsizetype start = end - 1;
        if (pattern[start] == u'9') {
            while (start > 0 && pattern[start - 1] == u'9')
                --start;
            rest = QString("[0-9 ]{%1,%2}").arg(start == 0 ? 1 : 0).arg(end - start) + rest;
        } else {
            rest = "(?:" + QRegularExpression::escape(pattern.mid(start, 1)) + rest + ")?";
        }
        end = start;
    }
    return QRegularExpression("^(?:" + rest + ")?$");
}

/// A character typed where the shape wants one of its own goes in behind that one.
std::optional<QString> withLiteralPutIn(const QString& typed, const QString& before, int caret,
                                        const QString& pattern, const QRegularExpression& shape)
{
    const int at = caret - 1;
    if (typed.size() != before.size() + 1 || at < 0)
        return std::nullopt;
    QString tried;
    for (const QChar literal : pattern)
        if (literal != u'9' && !tried.contains(literal)) {
            tried += literal;
            if (const QString widened = typed.left(at) + literal + typed.mid(at);
                shape.match(widened).hasMatch())
                return widened;
        }
    return std::nullopt;
}

bool isControl(QChar unit, bool isMemo)
{
    if (isMemo && (unit == u'\n' || unit == u'\t'))
        return false;
    return unit.category() == QChar::Other_Control || unit == QChar::LineSeparator ||
           unit == QChar::ParagraphSeparator;
}

/// Drops the control characters that the field does not hold, keeping the caret where it was.
void dropControls(QString& typed, int& caret, bool isMemo)
{
    QString kept;
    kept.reserve(typed.size());
    const int end = caret;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (!isControl(typed[i], isMemo))
            kept += typed[i];
        else if (i < end)
            --caret;
    }
    typed = std::move(kept);
}

/// The edit that turned `before` into `typed`, with the caret behind what was put in, done in
/// place: what was put in covers as many bytes behind it, and what was removed leaves blanks.
/// An edit that kept no text behind the caret, such as an undo, stays as it is.
QString overtyped(const QString& typed, const QString& before, int caret)
{
    const QString behind = typed.mid(caret);
    if (!before.endsWith(behind))
        return typed;
    const qsizetype removedEnd = before.size() - behind.size();
    qsizetype start = 0;
    while (start < std::min<qsizetype>(removedEnd, caret) && before[start] == typed[start])
        ++start;
    int covered = widthOf(QStringView(typed).sliced(start, caret - start)) -
                  widthOf(QStringView(before).sliced(start, removedEnd - start));
    qsizetype kept = 0;
    while (covered > 0 && kept < behind.size())
        covered -= widthOf(QStringView(behind).sliced(kept++, 1));
    return typed.left(caret) + QString(std::max(-covered, 0), u' ') + behind.mid(kept);
}

} // namespace

void Format::shapedAs(const QString& mask)
{
    pattern = mask;
    shape = std::make_shared<const QRegularExpression>(shapeOf(mask));
}

QString Format::show(const Value& value) const
{
    return value.is<Decimal>() ? value.as<Decimal>().toString(decimals) : value.toString(dates);
}

std::optional<Value> Format::parse(const QString& text) const
{
    if (type == FieldType::Number)
        return Decimal::parse(text).value_or(0);
    if (type == FieldType::Date)
        return Date::parse(text, dates);
    return text;
}

QString Format::admit(QString typed, const QString& before, int& caret, bool* wasCut) const
{
    if (wasCut)
        *wasCut = false;
    if (type == FieldType::Number || type == FieldType::Date) {
        if (type == FieldType::Date ? fitsDate(typed) : fitsNumber(typed, before, *this))
            return typed;
        caret = std::max(0, caret - int(typed.size() - before.size()));
        return before;
    }
    dropControls(typed, caret, isMemo);
    if (shape) {
        if (shape->match(typed).hasMatch())
            return typed;
        if (const auto widened = withLiteralPutIn(typed, before, caret, pattern, *shape)) {
            ++caret;
            return *widened;
        }
        caret = std::max(0, caret - int(typed.size() - before.size()));
        return before;
    }
    if (isCapitals)
        typed = typed.toUpper();
    if (isPositional)
        typed = overtyped(typed, before, caret);
    if (width == 0 || widthOf(typed) <= width)
        return typed;
    if (wasCut)
        *wasCut = true;
    // What was just put in gives way, not what stands behind it.
    const QString behind = cutTo(typed.mid(caret), width);
    const QString ahead = cutTo(typed.left(caret), width - widthOf(behind));
    caret = int(ahead.size());
    return ahead + behind;
}

} // namespace tarvo
