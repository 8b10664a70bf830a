/*
 * Turns the first letter of a text into a box with its icon, title and buttons, or into a note,
 * and shows it through the workstation's own show() or note().
 */
#include "common/messages.h"

namespace tarvo {

Message boxFor(const QString& text)
{
    using enum Answer;
    const QString words = text.mid(1).trimmed();
    switch (text.isEmpty() ? 0 : text[0].toUpper().unicode()) {
    case 'S':
        return {words};
    case 'W':
        return {words, Message::Stop, "警示視窗"};
    case 'X':
        return {words, Message::Stop, "警示視窗", {Ok, Cancel}};
    case 'Y':
        return {words, Message::Question, "選擇視窗", {Yes, No}};
    case 'Z':
        return {words, Message::Question, "選擇視窗", {Yes, No, Cancel}};
    case 'R':
        return {words, Message::Question, "訊息視窗", {Retry, Cancel}};
    case 'I':
        return {words, Message::Question, "訊息視窗", {Abort, Retry, Ignore}};
    default:
        // The empty list is needed, because a Message otherwise has an Ok button.
        return {.text = words, .buttons = {}};
    }
}

Answer MessageBoxes::msgbox(const QString& text)
{
    const Message box = boxFor(text);
    const bool waits = text.startsWith(u'D', Qt::CaseInsensitive);
    std::optional<Pace::Waiting> waiting;
    // Starts before the box is shown and ends as msgbox() returns, so the time the user takes to
    // answer lies inside it.
    if (waits || !box.buttons.empty())
        waiting.emplace(*pace_);
    if (!box.buttons.empty())
        return show(box);
    if (waits || text.startsWith(u'C', Qt::CaseInsensitive))
        note(box.text, waits);
    return Answer::None;
}

} // namespace tarvo
