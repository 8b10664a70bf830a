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

bool fitsPicture(const QString& typed, const QString& picture)
{
    if (typed.size() > picture.size())
        return false;
    for (qsizetype place = 0; place < typed.size(); ++place) {
        const QChar wanted = picture[place];
        const bool fits =
            wanted == u'9' ? typed[place].isDigit() || typed[place] == u' ' : typed[place] == wanted;
        if (!fits)
            return false;
    }
    return true;
}

} // namespace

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

QString Format::admit(QString typed, const QString& before, int& caret) const
{
    if (type == FieldType::Number || type == FieldType::Date || !picture.isEmpty()) {
        const bool fits = type == FieldType::Date     ? fitsDate(typed)
                          : type == FieldType::Number ? fitsNumber(typed, before, *this)
                                                      : fitsPicture(typed, picture);
        if (fits)
            return typed;
        // A character typed where the picture has a character of its own goes behind that one.
        if (const int at = caret - 1; !picture.isEmpty() && typed.size() == before.size() + 1 && at >= 0 &&
                                      at < picture.size() && picture[at] != u'9') {
            const QString widened = typed.left(at) + picture[at] + typed.mid(at);
            if (fitsPicture(widened, picture)) {
                ++caret;
                return widened;
            }
        }
        caret = std::max(0, caret - int(typed.size() - before.size()));
        return before;
    }
    if (isCapitals)
        typed = typed.toUpper();
    if (width == 0 || widthOf(typed) <= width)
        return typed;
    // What was just put in gives way, not what stands behind it.
    const QString behind = cutTo(typed.mid(caret), width);
    const QString ahead = cutTo(typed.left(caret), width - widthOf(behind));
    caret = int(ahead.size());
    return ahead + behind;
}

} // namespace tarvo
