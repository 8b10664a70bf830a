#include "common/tax_id.h"

#include <QRegularExpression>

namespace tarvo {
namespace {

int digitSum(int number)
{
    return number / 10 + number % 10;
}

bool isCompanyNumber(const QString& number)
{
    static const QRegularExpression eightDigits("^[0-9]{8}$");
    if (!eightDigits.match(number).hasMatch())
        return false;
    constexpr int weights[] = {1, 2, 1, 2, 1, 2, 4, 1};
    int sum = 0;
    for (int at = 0; at < 8; ++at)
        sum += digitSum(number[at].digitValue() * weights[at]);
    // A seventh digit of 7 weighs 28, whose digits may count as 10 or as 1.
    return sum % 10 == 0 || (number[6] == u'7' && (sum + 1) % 10 == 0);
}

bool isPersonalNumber(const QString& number)
{
    static const QRegularExpression letterAndNineDigits("^[A-Za-z][0-9]{9}$");
    if (!letterAndNineDigits.match(number).hasMatch())
        return false;
    // The letters' codes, from A on, as the number's issuer assigned them.
    constexpr int codes[] = {10, 11, 12, 13, 14, 15, 16, 17, 34, 18, 19, 20, 21,
                             22, 35, 23, 24, 25, 26, 27, 28, 29, 32, 30, 31, 33};
    const int code = codes[number[0].toUpper().unicode() - 'A'];
    int sum = code / 10 + code % 10 * 9;
    for (int at = 1; at <= 8; ++at)
        sum += number[at].digitValue() * (9 - at);
    sum += number[9].digitValue();
    return sum % 10 == 0;
}

} // namespace

bool chkid(const QString& kind, const QString& number)
{
    if (kind == "C")
        return isCompanyNumber(number.trimmed());
    if (kind == "P")
        return isPersonalNumber(number.trimmed());
    return false;
}

} // namespace tarvo
