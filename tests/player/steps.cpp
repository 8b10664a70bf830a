/*
 * Looks up a step by its name and runs it, once it has enough words and popups left open by
 * earlier steps are closed.
 */
#include "player/steps.h"

#include "platform/values/text.h"

#include <QApplication>

namespace tarvo::test {

void Step::play(Stage& stage, const Words& words) const
{
    if (words.size() < fewestWords)
        mismatch(QString("%1 words after the step").arg(fewestWords), QString::number(words.size()));
    // Nested menus close one at a time. The three named steps leave them open, and a menu that
    // refuses to close ends the loop, which would otherwise never stop.
    while (QWidget* menu = QApplication::activePopupWidget())
        if (QLatin1String(name) == "key" || QLatin1String(name) == "shot" || QLatin1String(name) == "lit" ||
            !menu->close())
            break;
    action(stage, words);
}

const Step& stepNamed(const QString& name)
{
    // Static, because the caller keeps a reference to the step.
    static const std::vector<Step> groups[] = {dataSteps(), actingSteps(), checkingSteps()};
    for (const Step& step : groups | std::views::join)
        if (name == step.name)
            return step;
    mismatch("a step", inQuotes(name));
}

bool isSame(FieldType type, const QString& a, const QString& b)
{
    // 1.5 equals 1.50 here. If only a is a number, the two differ; if a is none, the texts decide.
    if (type == FieldType::Number && Decimal::parse(a))
        return Decimal::parse(a) == Decimal::parse(b);
    return withoutTrailingBlanks(a) == withoutTrailingBlanks(b);
}

QString inQuotes(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace tarvo::test
