/*
 * Carries out the single movements of which the steps are made, by sending mouse, key and input
 * method events to the widgets. A caller gets a Target by name, turns to its page, enters it,
 * replaces its content and leaves the form's current control again. enter() and turnTo() return
 * false when the program refuses, and the caller decides whether that is a failure. replace() and
 * typeText() write to the widget that has the focus, so the control has to be entered before they
 * are called.
 */
#include "player/hands.h"

#include "player/steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tarvo::test {
namespace {

/// The widget and the point in it at which the target is hit. A cell is hit beside its check box.
std::pair<QWidget*, QPoint> spotOf(const Target& target)
{
    if (target.view) {
        const QModelIndex cell = target.view->model()->index(target.line, target.column);
        if (!cell.isValid())
            mismatch(QString("a line %1").arg(target.line + 1),
                     QString("%1 lines").arg(rowsIn(target.control->window(), *target.view)));
        // Scrolling comes before the rectangle is asked for, because visualRect() depends on the
        // scroll position.
        target.view->scrollTo(cell);
        // The point belongs to the viewport, which receives a view's mouse events. A cell whose
        // corner is at 0, 40 is hit at 3, 50.
        return {target.view->viewport(), target.view->visualRect(cell).topLeft() + QPoint(3, 10)};
    }
    // A field is hit in its editor, since the control's own widget may hold more than that.
    QWidget* widget = target.field() ? target.field()->editor().widget() : target.control->widget();
    return {widget, {6, widget->height() / 2}};
}

bool isEntered(const Target& target)
{
    const FormWindow& window = target.control->window();
    // For a grid the form's current control is the grid itself, so column and line must be
    // compared as well. Another cell in the same grid does not count as entered.
    if (const GridControl* grid = target.grid())
        return window.current() == grid && grid->enteredColumn() == target.control &&
               window.entry().lineIndex() == target.line;
    return window.current() == (target.view ? target.control->parent() : target.control);
}

} // namespace

Target targetNamed(Stage& stage, const QString& name)
{
    const auto target = findTarget(stage.form(), name);
    if (!target)
        mismatch("a control " + name, "none on " + stage.form().objectName());
    return *target;
}

QAbstractButton* pictureButton(Stage& stage, const QString& name)
{
    if (stage.desk().isBlocked() || !stage.desk().background())
        return nullptr;
    // Matches the exact object name or the plain caption. Hidden and disabled buttons are returned
    // too, so callers test for that themselves.
    for (QAbstractButton* button : stage.desk().background()->findChildren<QAbstractButton*>())
        if (button->objectName() == name || plainCaption(button->text()) == plainCaption(name))
            return button;
    return nullptr;
}

bool turnTo(Control& control)
{
    if (!control.parent())
        return true;
    // The outer pages are turned first, because an inner tab bar can be clicked only once it is on
    // show.
    if (!turnTo(*control.parent()))
        return false;
    auto* pages = qobject_cast<QTabWidget*>(control.parent()->widget());
    if (!pages || pages->currentWidget() == control.widget())
        return true;
    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(pages->indexOf(control.widget())).center());
    // The new page is laid out by posted events. Without delivering them here, the points computed
    // next would come from the old geometry.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The program may refuse to turn the page, so the outcome is read back.
    return pages->currentWidget() == control.widget();
}

bool enter(const Target& target)
{
    Control& control = *target.control;
    if (!control.isVisible())
        mismatch("a control that is shown", "it hidden");
    if (!turnTo(control))
        return false;
    // Taken after the page is turned and laid out, or the point could be wrong.
    const auto [widget, point] = spotOf(target);
    const Control* former = control.window().current();
    // A disabled widget would not get the press. The field left behind may hold the value on which
    // enabling depends.
    if (!widget->isEnabled() && former && !target.view)
        leave(control.window()); // Leaving may be what enables it.
    // Letting go outside is no click, so a check box is entered and stays as it is.
    QTest::mousePress(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, {-10, -10});
    if (isEntered(target))
        return true;
    // A control that cannot be entered at all is a mistake in the step. Otherwise a rule may have
    // refused, and the caller gets false.
    if (!target.view && !control.canEnter())
        mismatch("a control that takes input", "one that refuses it");
    return false;
}

// Does nothing unless the window is in front, and follows a request only if the current control
// could be left.
void leave(FormWindow& window)
{
    // A click on the form's background keeps the user in the field, so they are taken out of it
    // as a rule that moves them would; where a rule asked them to go, they go.
    if (window.desk().front() == &window && window.leaveCurrent())
        window.followRequest();
}

void typeText(QWidget& window, const QString& text)
{
    for (qsizetype at = 0; at < text.size();) {
        // Finds the end of the run of non-ASCII characters that starts here. In "aéüb" the a and b
        // are sent as keys and "éü" as one commit, the way an input method delivers it.
        const auto end =
            std::find_if(text.begin() + at, text.end(), [](QChar c) { return c.unicode() < 0x80; }) -
            text.begin();
        // Asked for again in each round, because a key may move the focus to the next field.
        QWidget* box = window.window()->focusWidget();
        if (end == at) {
            QTest::keyClick(box, text[at++].toLatin1());
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(at, end - at));
        QApplication::sendEvent(box, &commit);
        at = end;
    }
}

void replace(const Target& target, const QString& value)
{
    const FieldControl* field = target.field();
    if (!field || !field->takesInput())
        mismatch("a control that takes input", "one that refuses it");
    FormWindow& window = field->window();
    QWidget* box = window.window()->focusWidget();

    if (const auto options = field->editor().widget()->findChildren<QRadioButton*>(); !options.isEmpty()) {
        // Options count from 1, so "2" takes index 1. A word that is no number gives index -1, for
        // which value() returns null.
        QRadioButton* option = options.value(value.toInt() - 1);
        if (!option)
            mismatch("an option's number", inQuotes(value));
        QTest::mouseClick(option, Qt::LeftButton, {}, {6, option->height() / 2});
    } else if (field->editor().isChoice()) {
        // The space bar toggles, so it is pressed only when the shown text differs from the wanted
        // one.
        if (target.shownText() != value)
            QTest::keyClick(box, Qt::Key_Space);
    } else {
        // An ISO date is typed in the format the field uses. Text that is no such date is typed as
        // it stands, which lets a step enter a wrong one.
        const Date date = target.type() == FieldType::Date ? Date::fromIso(value) : Date{};
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // The old content is deleted separately, so that an empty value leaves the field empty.
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(window, date.isEmpty() ? value : date.toString(field->format().dates));
    }
}

// Does not enter the target or turn to its page; callers do that first. A cell is still scrolled
// into view by spotOf().
void click(const Target& target, Qt::MouseButton button, bool isDouble)
{
    const auto [widget, point] = spotOf(target);
    if (isDouble)
        QTest::mouseDClick(widget, button, {}, point);
    else
        QTest::mouseClick(widget, button, {}, point);
}

} // namespace tarvo::test
