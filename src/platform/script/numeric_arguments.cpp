/*
 * Holds the numbers of a call to their size and range, throwing at the first one that breaks them
 * and changing none.
 */
#include "platform/script/numeric_arguments.h"

namespace tarvo {

void checkNumbers(const QString& routine, std::span<const NumericArgument> numbers, const Arguments& given)
{
    for (const NumericArgument& number : numbers) {
        const Value value = given[number.at].value();
        const QString place = QString("%1的第%2個參數").arg(routine).arg(number.at + 1);
        std::optional<Decimal> read;
        if (value.is<Decimal>()) {
            read = value.as<Decimal>();
        } else if (value.is<QString>()) {
            const QString text = value.as<QString>().trimmed();
            // Measured after trimming and before parsing, so the costly read never starts on a
            // text of 43 characters.
            if (text.size() > longestNumberText)
                throw Error(place + "數字過長");
            read = Decimal::parse(text);
        }
        if (!read || !number.isWhole)
            continue;
        // Only the rounded copy is compared: with a most of 5, 5.4 passes, while 5.6 becomes 6 and
        // is refused, told as 5.6.
        const Decimal rounded = read->rounded(0);
        if (rounded < Decimal(number.least) || rounded > Decimal(number.most))
            throw Error(QString("%1超出範圍(%2至%3):%4")
                            .arg(place)
                            .arg(number.least)
                            .arg(number.most)
                            .arg(read->toString()));
    }
}

} // namespace tarvo
