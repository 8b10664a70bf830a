/*
 * Acts on the program as a user would, through clicks, keys, menu items and dialogs. actingSteps()
 * pairs step names with functions that take the Stage and the words behind the name. A function
 * finds its target on the front window, gets there with the help of the hands functions, and then
 * clicks or types. What goes wrong is handed to mismatch() as the expected and the found thing,
 * and the code behind such a call relies on it not returning. answer() and getInto() share
 * stage.answers, which tells a refusal explained in a message box from a silent one.
 */
#include "framework/fields/message_window.h"
#include "player/hands.h"
#include "player/steps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

namespace tarvo::test {
namespace {

/// False when a rule kept the user elsewhere and said why.
bool getInto(Stage& stage, const Target& target)
{
    // answer() raises this count. If it has not moved while the entry was refused, no message box
    // was answered in the meantime and the refusal is a failure.
    const int answersBefore = stage.answers;
    const bool isIn = enter(target);
    if (!isIn && stage.answers == answersBefore)
        mismatch("to get into the control", "the user kept out");
    return isIn;
}

// A window already on the desk is brought forward; the menu is tried only when there is none of
// that name.
void open(Stage& stage, const Words& words)
{
    if (Window* window = stage.desk().find(words[0])) {
        stage.desk().bringToFront(*window);
        // Coming to the front can be refused, so the result is checked rather than assumed.
        if (stage.desk().front() != window)
            mismatch(words[0] + " to come to the front", "it behind " + stage.desk().front()->objectName());
        return;
    }
    QAction* item = stage.main().menuItem(words[0]);
    if (!item || !item->isEnabled())
        mismatch("the menu to offer " + words[0], item ? "it disabled" : "no such item");
    item->trigger();
}

void press(Stage& stage, const Words& words)
{
    // A modal dialog takes the step before the form's buttons do. The word "ok" accepts it, and
    // any other word rejects it.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        return words[0] == "ok" ? dialog->accept() : dialog->reject();

    // Without a front window there is no form to search, so the lookup goes straight to the
    // picture buttons of the background.
    ButtonControl* button = stage.desk().front() ? findButton(stage.form(), words[0]) : nullptr;
    QWidget* widget = button ? button->widget() : pictureButton(stage, words[0]);
    if (!widget)
        mismatch("a button " + words[0], "none");
    if (button ? !button->isVisible() : widget->isHidden())
        mismatch("a button that is shown", "it hidden");
    // When the page with the button does not come up, the step ends here without a click and
    // without a failure.
    if (button && !turnTo(*button))
        return;
    // Tested after the page is turned, since turning it can change what is enabled. A disabled
    // widget would ignore the click and the step would pass having done nothing.
    if (!widget->isEnabled())
        mismatch("a button that is enabled", "it disabled");
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Enters the control, replaces its content with the remaining words joined by single blanks, and
// leaves it again so that the form takes the new value as finished input.
void type(Stage& stage, const Words& words)
{
    const Target target = targetNamed(stage, words[0]);
    if (!getInto(stage, target))
        return;
    replace(target, words.mid(1).join(u' '));
    leave(target.control->window());
}

// Goes in and out without typing, which runs what the form does on entering and leaving a control.
void visit(Stage& stage, const Words& words)
{
    const Target target = targetNamed(stage, words[0]);
    if (getInto(stage, target))
        leave(target.control->window());
}

void pick(Stage& stage, const Words& words)
{
    // The key goes to the widget that has the focus after the entry, which for a grid need not be
    // the control's own widget.
    if (getInto(stage, targetNamed(stage, words[0])))
        QTest::keyClick(stage.main().focusWidget(), Qt::Key_F2);
}

void rightclick(Stage& stage, const Words& words)
{
    ButtonControl* button = findButton(stage.form(), words[0]);
    const auto named = findTarget(stage.form(), words[0]);
    // A button wins over another control of the same name unless that one is a field; then the
    // field is meant. With no button, targetNamed() fails the step for an unknown name.
    const Target target =
        button && !(named && named->field()) ? Target{button} : targetNamed(stage, words[0]);
    if (!target.control->isVisible())
        mismatch("a control that is shown", "it hidden");
    if (turnTo(*target.control))
        click(target, Qt::RightButton);
}

/// A left click at the top left corner of the control, beside what it shows, such as a grid's
/// frame; without a control, on an empty part of the front window.
void clickBeside(Stage& stage, const Words& words)
{
    // The form's first control stands for its empty inside here, as it does in sized().
    Control& control =
        words.isEmpty() ? *stage.form().controls().front() : *targetNamed(stage, words[0]).control;
    if (!control.isVisible())
        mismatch("a control that is shown", "it hidden");
    if (turnTo(control))
        QTest::mouseClick(control.widget(), Qt::LeftButton, {}, {1, 1});
}

// The control is entered by a press first, so the double click falls on a cell or field that is
// already current.
void doubleclick(Stage& stage, const Words& words)
{
    if (const Target target = targetNamed(stage, words[0]); getInto(stage, target))
        click(target, Qt::LeftButton, true);
}

void choose(Stage& stage, const Words& words)
{
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        // The focused widget is the dialog's name box, filled through its "text" property, so the
        // code needs no access to the box's class.
        dialog->focusWidget()->setProperty("text", stage.path(words[0]));
        // QFileDialog declares accept() protected and QDialog declares it public. The cast gets
        // round that, and since the function is virtual the file dialog's own version still runs.
        return static_cast<QDialog*>(dialog)->accept();
    }
    RowView* view = findRowView(stage.form());
    if (!view)
        mismatch("a list", "none on " + stage.form().objectName());
    QStringList seen;
    for (int row = 0; row < rowsIn(stage.form(), *view); ++row) {
        // Only the first column is compared, and the first matching row is double clicked. Rows
        // passed over are collected to show in the failure.
        if (isSame(FieldType::Text, view->textAt(row, 0), words[0]))
            return click({stage.form().controls().front(), view, row, 0}, Qt::LeftButton, true);
        seen += view->textAt(row, 0);
    }
    mismatch("a row " + inQuotes(words[0]), inQuotes(seen.join(u' ')));
}

void answer(Stage& stage, const Words& words)
{
    const MessageWindow* box = stage.box();
    // Without further words this is empty, and since every text contains the empty string, any
    // message is then accepted.
    const QString expected = words.mid(1).join(u' ');
    if (!box)
        mismatch("a message box", "none");
    if (!box->message().text.contains(expected))
        mismatch("a message with " + inQuotes(expected), inQuotes(box->message().text));
    // The position in this list is the number of the Answer, so the order must not change: "Yes"
    // stands at 6 and gives Answer(6). An unknown name gives -1, which is raised to 0.
    const QStringList names{"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    QPushButton* button = box->button(Answer(std::max(int(names.indexOf(words[0])), 0)));
    if (!button)
        mismatch("a button " + words[0], "none in the box " + inQuotes(box->message().text));
    // Counted before the click, so that whatever the click sets off already sees the new count.
    ++stage.answers;
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Where the keys go: an open menu, else the widget that has the keyboard, in whichever window
/// has it; the step fails when the program has none.
QWidget* keyboardTarget(Stage& stage)
{
    // An open popup takes the keyboard while focusWidget() still names the widget behind it, so it
    // has to be asked for first.
    if (QWidget* menu = QApplication::activePopupWidget())
        return menu;
    QWidget* active = QApplication::activeWindow();
    if (!active || (active != &stage.main() && !QApplication::activeModalWidget()))
        mismatch("the keyboard in the program's window",
                 active ? "it in " + inQuotes(active->windowTitle()) : "no window that has it");
    return QApplication::focusWidget() ? QApplication::focusWidget() : active;
}

void key(Stage& stage, const Words& words)
{
    // The target is looked up again for each stroke, because the one before may have opened a menu
    // or moved the focus.
    for (const QString& name : words) {
        // One word is one stroke with its modifiers, such as "Ctrl+S"; of a sequence of several
        // strokes only the first is used.
        const QKeyCombination stroke = QKeySequence(name)[0];
        if (stroke.key() == Qt::Key_unknown)
            mismatch("a key's name", inQuotes(name));
        QTest::keyClick(keyboardTarget(stage), stroke.key(), stroke.keyboardModifiers());
    }
}

/// Puts the text on the clipboard, with \t, \n and \r standing for those characters, and pastes it.
void paste(Stage& stage, const Words& words)
{
    QString text = words.join(u' ');
    // The replacement knows no escape for the backslash itself: "C:\temp" is pasted with a tab in
    // place of "\t".
    text.replace("\\t", "\t").replace("\\n", "\n").replace("\\r", "\r");
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(keyboardTarget(stage), Qt::Key_V, Qt::ControlModifier);
}

} // namespace

std::vector<Step> actingSteps()
{
    // The number covers the words that a function reads by index without looking, so it must rise
    // with them. "click" can have 0 because clickBeside() tests for an empty list itself.
    return {
        {"open", 1, true, open},
        {"press", 1, true, press},
        {"type", 2, true, type},
        {"visit", 1, true, visit},
        {"enter", 1, true,
         [](Stage& stage, const Words& words) { getInto(stage, targetNamed(stage, words[0])); }},
        {"pick", 1, true, pick},
        {"rightclick", 1, true, rightclick},
        {"click", 0, true, clickBeside},
        {"doubleclick", 1, true, doubleclick},
        {"choose", 1, true, choose},
        {"answer", 1, true, answer},
        {"key", 1, true, key},
        {"keys", 1, true,
         [](Stage& stage, const Words& words) { typeText(*keyboardTarget(stage), words.join(u' ')); }},
        {"paste", 1, true, paste},
        {"page", 1, true,
         [](Stage& stage, const Words& words) { turnTo(*targetNamed(stage, words[0]).control); }},
        {"resize", 2, true,
         [](Stage& stage, const Words& words) { stage.main().resize(words[0].toInt(), words[1].toInt()); }},
    };
}

} // namespace tarvo::test
