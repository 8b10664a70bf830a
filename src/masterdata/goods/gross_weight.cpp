/*
 * Works out a unit gross weight from a typed expression, in a small calculator dialog. The try
 * button passes the text to evaluateExpression, where Parser computes the value while reading;
 * shownValue then turns the double into a decimal that fits the result box. A Refusal thrown on
 * the way leaves that box as it was. getgw opens the dialog on the stored pair and gives back the
 * confirmed one.
 */
#include "masterdata/goods/gross_weight.h"

#include "platform/values/text.h"

#include <cmath>

namespace tarvo::masterdata {
namespace {

/// Reads one expression by recursive descent: expression, term, factor, number.
class Parser {
public:
    explicit Parser(QStringView text) : text_(text) {}

    double whole()
    {
        const double value = expression();
        // Anything left over makes the text invalid: in "1 2" the expression ends after 1, and the
        // 2 is refused.
        if (skipBlanks() != End)
            throw invalid();
        return value;
    }

private:
    static constexpr QChar End = u'\0';

    static Refusal invalid() { return Refusal("W計算式有誤,請重新輸入"); }

    QChar skipBlanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
        return at_ < text_.size() ? text_[at_] : End;
    }

    // Moves past the symbol only when it comes next, so a failed try costs nothing but blanks and
    // the caller can test for another symbol.
    bool take(QChar symbol)
    {
        if (skipBlanks() != symbol)
            return false;
        ++at_;
        return true;
    }

    // Adds and subtracts from left to right, so 10-4-3 gives 3. Products are finished inside term,
    // which makes 2+3*4 come to 14.
    double expression()
    {
        double value = term();
        for (;;) {
            if (take(u'+'))
                value += term();
            else if (take(u'-'))
                value -= term();
            else
                return value;
        }
    }

    double term()
    {
        double value = factor();
        for (;;) {
            if (take(u'*')) {
                value *= factor();
            } else if (take(u'/')) {
                // The divisor is read as a whole factor before the test, so 6/(2-2) is refused
                // just as 6/0 is.
                const double divisor = factor();
                if (divisor == 0)
                    throw Refusal("W除數不可為零,請重新輸入");
                value /= divisor;
            } else {
                return value;
            }
        }
    }

    // Signs bind to the factor after them and may follow an operator: 2*-3 gives -6. A bracket
    // starts again at expression.
    double factor()
    {
        if (take(u'+'))
            return factor();
        if (take(u'-'))
            return -factor();
        if (take(u'(')) {
            const double value = expression();
            if (!take(u')'))
                throw invalid();
            return value;
        }
        return number();
    }

    // Takes only the ASCII digits, so full-width digits are refused.
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    double number()
    {
        skipBlanks();
        const qsizetype start = at_;
        const auto digits = [&] {
            const qsizetype first = at_;
            while (at_ < text_.size() && isDigit(text_[at_]))
                ++at_;
            return at_ - first;
        };
        qsizetype count = digits();
        if (at_ < text_.size() && text_[at_] == u'.') {
            ++at_;
            count += digits();
        }
        // One digit on either side of the point is enough: ".5" passes, while "." alone and an
        // empty text are refused. Exponents are not read; in "1e3" the number ends at 1 and whole
        // refuses the rest.
        if (count == 0)
            throw invalid();
        return text_.sliced(start, at_ - start).toDouble();
    }

    // Only a view, so the text must outlive the parser.
    QStringView text_;
    qsizetype at_ = 0;
};

constexpr int expressionWidth = 50;
constexpr int places = 4;
const TextField expressionBox{"ugwexpress", expressionWidth};
const NumberField resultBox{"unitgw", 14, places};

/// The shown value of a double: through its text at 15 significant digits, rounded to 4 places.
/// It must fit the 9 whole digits of the result box and of the goods field.
Decimal shownValue(double value)
{
    // Fifteen digits drop the noise of binary fractions: 0.1+0.2, held as 0.30000000000000004,
    // becomes 0.3 before rounding.
    const auto exact = Decimal::parse(QString::number(value, 'g', 15));
    const Decimal rounded = exact ? exact->rounded(places) : Decimal{};
    // The 14 characters are 9 digits, the point and 4 places: 999999999.9999 fits, 1000000000.0000
    // does not. A minus sign takes one of them.
    if (!exact || !std::isfinite(value) || rounded.toString(places).size() > resultBox.width)
        throw Refusal("W計算結果超過9位整數,無法存入");
    return rounded;
}

void tryExpression(Entry& e)
{
    e.set(resultBox, shownValue(evaluateExpression(e[expressionBox].trimmed())));
}

} // namespace

double evaluateExpression(QStringView expression)
{
    return Parser(expression).whole();
}

std::optional<GrossWeight> getgw(Workstation& ws, const GrossWeight& shown, bool mayChange)
{
    const Screen dialog{
        .name = "getgw",
        .caption = "單位毛重計算",
        .form =
            Form{
                text("計算式:", expressionBox).width(expressionWidth),
                number("＝", resultBox).mask("999999999.9999").readOnly(),
                Strip{
                    spacer(), okButton().whileEditing(), cancelButton(),
                    button("", tryExpression).icon("calculator").named("trybtn").tip("試算").whileEditing()},
            },
        .onOpen =
            [shown](Entry& e) {
                e.set(expressionBox, shown.expression);
                e.set(resultBox, shown.value.rounded(places));
            },
        .state = mayChange ? EditState::Editing : EditState::Browsing,
        .formSet = stdforms,
    };
    const auto confirmed = ask(ws, dialog);
    if (!confirmed)
        return std::nullopt;
    return GrossWeight{cutTo((*confirmed)[expressionBox], expressionWidth),
                       (*confirmed)[resultBox].rounded(places)};
}

} // namespace tarvo::masterdata
