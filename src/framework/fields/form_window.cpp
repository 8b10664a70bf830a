/*
 * Runs one screen: it builds the controls, holds the entries and decides which control the user is
 * in. Keys and clicks come in through interceptKey() and interceptMouse(), go to the control
 * concerned, and end in followRequest(), which carries out a move that a rule asked for. A control
 * is entered through moveTo(), and only after the current one has agreed to leave. perform() wraps
 * the rules, catches their failures and refreshes afterwards. current_ is where the user is,
 * lastEntered_ is where Tab and typing resume, and wanted_ is the field a rule has asked for.
 */
#include "framework/fields/form_window.h"

#include "framework/fields/adjustment.h"
#include "framework/fields/arrangement.h"
#include "framework/fields/button_control.h"
#include "framework/fields/look.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>

namespace tarvo {

FormWindow::FormWindow(Workstation& ws, const Rights& rights)
    : Window(Desk::of(ws)), entry_(ws, this), rights_(rights)
{
}

// Members are destroyed before the base class deletes its child widgets, so without this the
// controls would be gone first.
FormWindow::~FormWindow()
{
    // The widgets go first: while they do, they may still call on their controls.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormWindow::build(const Screen& screen)
{
    setObjectName(screen.name);
    setCaption(screen.caption);
    // Set before the controls are built, so that initial values and rules already see the right
    // state.
    entry_.pCondflag = screen.state;
    if (screen.colour || screen.takesFormColour) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, screen.colour ? QColor(QRgb(*screen.colour))
                                                         : look::fromSetting(ws().settings().formColour()));
        setPalette(colours);
    }

    // A screen that fills the desk gives its height to its lines: a status bar may take part of it.
    const QMargins margins =
        screen.size == Screen::FillsDesk ? QMargins(4, 1, 4, 1) : QMargins(12, 12, 12, 12);
    root_ = std::make_unique<FormControl>(*this, Form{screen.form}, margins);
    if (screen.inside.isValid())
        root_->widget()->setFixedSize(screen.inside);
    setContent(root_->widget(), Size(screen.size));
    if (screen.at)
        standAt(screen.at->row, screen.at->column);
    // Initial values are filled in here, before onOpen, which can therefore read and replace them.
    adopt(*root_);
    if (screen.onOpen)
        screen.onOpen(entry_);
    if (screen.isAdjustable)
        adjustment_ = runAdjustmentProgram(*this, screen.formSet.isEmpty() ? screen.name : screen.formSet);
    refresh();
    // The user starts in the first control that takes input, unless the screen has put them
    // elsewhere as it opened.
    if (wanted_)
        followRequest();
    else if (!current_ && entry_.acceptsInput())
        moveOn(false);
}

Control& FormWindow::append(const Item& item)
{
    auto& root = static_cast<FormControl&>(*root_);
    // Below the form, but above the status line of a screen with command bars, which ends in help.
    FormControl* form = &root;
    // A form that holds nothing but another form is a mere wrapper; the status line has to be
    // looked for among the lines of the innermost one.
    while (form->children().size() == 1)
        if (auto* inner = dynamic_cast<FormControl*>(form->children().front().get()))
            form = inner;
        else
            break;
    // The status line stays the last line, under every panel that was added.
    const bool endsInStatusLine = std::ranges::any_of(form->children(), [](const auto& line) {
        return std::ranges::any_of(line->tree(), [](const Control* c) { return c->name() == "fhelp1"; });
    });
    // Without a status line, the item goes under the outermost form.
    Control& added = endsInStatusLine ? form->addLineAboveLast(item) : root.addLine(item);
    adopt(added);
    return added;
}

void FormWindow::adopt(Control& control)
{
    // The list is taken afresh from the whole tree, but initial values are set only for the
    // control just added, so entries made in earlier controls survive an append().
    controls_ = root_->tree();
    // A click gives the caret only after the rules have let the user go there.
    for (QWidget* widget : root_->widget()->findChildren<QWidget*>())
        if (widget->window() == window())
            widget->setFocusPolicy(Qt::NoFocus);
    for (const Control* each : control.tree())
        if (each->spec().initial)
            entry_.setValue(each->spec().field, each->spec().initial(entry_));
}

QString FormWindow::nameFor(const ItemSpec& spec)
{
    // The second unnamed Getkey becomes Getkey2; named controls do not count. The numbers follow
    // the order of building, so putting an unnamed control in between renames the later ones of
    // its kind.
    return spec.name.isEmpty() ? spec.kind + QString::number(++kindCounts_[spec.kind]) : spec.name;
}

void FormWindow::refresh()
{
    // A rule may have closed the field that the user is in. It is then abandoned: its typing is
    // dropped and its leave rules do not run.
    if (current_ && !current_->canEnter())
        abandonCurrent();
    root_->refresh();
}

bool FormWindow::perform(const Rule& rule)
{
    const bool hasSucceeded = ws().attempt([&] { rule(entry_); });
    // The refresh runs even after a failed rule, which may have changed some entries before it
    // threw. It has its own attempt(), and its failure does not alter the result. A failed rule
    // loses its request to move.
    ws().attempt([&] { refresh(); });
    if (!hasSucceeded)
        wanted_.reset();
    return hasSucceeded;
}

void FormWindow::followRequest()
{
    // Taken out before moving: moveOn() stops at a pending request, and the rules that run on the
    // way may set a new one, which must not be lost.
    const auto field = std::exchange(wanted_, std::nullopt);
    if (!field)
        return;
    for (Control* control : controls_) {
        if (control->spec().field.name != field->name || control->spec().field.table != field->table ||
            control->spec().formula)
            continue;
        // A grid's columns are entered through their grid.
        Control& target = control->parent()->canEnter() ? *control->parent() : *control;
        if (target.canEnter()) {
            control->parent()->reveal(*control);
            if (moveTo(target) && std::exchange(wantsCaretAtEnd_, false))
                target.placeCaretAtEnd();
        } else {
            // A field that refuses input passes the user on, as Tab from it would.
            wantsCaretAtEnd_ = false;
            passOnFrom(*control);
        }
        // Only the first control bound to the field is considered.
        return;
    }
}

bool FormWindow::leaveCurrent()
{
    if (!current_)
        return true;
    // Text still being composed in an input method has to reach the editor before leave() reads
    // it.
    QGuiApplication::inputMethod()->commit();
    Control* leaving = current_;
    if (!perform([&](Entry&) {
            leaving->leave();
            // Cleared within the rule, so the refresh that follows already finds the user in no
            // field. When leave() throws, this is skipped and current_ stays.
            current_ = nullptr;
        })) {
        leaving->takeFocus(true);
        return false;
    }
    restoreFocus();
    return true;
}

bool FormWindow::moveTo(Control& control, bool isBackwards)
{
    if (&control == current_)
        return true;
    // canEnter() is asked after leaving, because the leave rules may change the answer. If it is
    // then no, the user has left the old field and is in none.
    if (!leaveCurrent() || !control.canEnter())
        return false;
    // Set before the enter rules run, so that they and the refresh already see the user here.
    current_ = lastEntered_ = &control;
    control.parent()->reveal(control);
    perform([&](Entry&) { control.enter(isBackwards); });
    // The refresh after the enter rules may have abandoned the control again, so this is checked
    // before giving it the focus, and the result tells whether the user is still in it.
    if (current_ == &control && (desk().front() == this || isHidden())) {
        control.takeFocus(true);
        scrollTo(control.widget());
    }
    return current_ == &control;
}

bool FormWindow::moveOn(bool isBackwards)
{
    // The next stop is sought only now, since leaving may have enabled or disabled some.
    if (!leaveCurrent())
        return false;
    // A leave rule has asked for a certain field; that goes before the next stop, and
    // followRequest() sees to it.
    if (wanted_)
        return true;
    // Stepping back is done by adding count − 1, which keeps the index from going below 0: with 5
    // controls, from 1, (1 + 4) % 5 gives 0.
    const int count = int(controls_.size()), step = isBackwards ? count - 1 : 1;
    int at = lastEntered_ ? int(std::ranges::find(controls_, lastEntered_) - controls_.begin()) : 0;
    // Each control is tried once, the starting one last. If none can be entered, the user stays in
    // no field and the result is still true, because nothing refused the move.
    for (int tried = 0; tried < count; ++tried) {
        Control& control = *controls_[at = (at + step) % count];
        if (control.isTabStop() && control.canEnter())
            return moveTo(control, isBackwards);
    }
    return true;
}

void FormWindow::passOnFrom(Control& control)
{
    if (!leaveCurrent() || wanted_)
        return;
    // Treated as if the user had been in the refusing control, so that moveOn() searches from
    // there.
    lastEntered_ = &control;
    moveOn(false);
}

bool FormWindow::isInSight(const Control* control) const
{
    // The pointer is looked up in the list before it is followed, as it may be null when no
    // control has been entered.
    return std::ranges::find(controls_, control) != controls_.end() && control->canEnter() &&
           control->widget()->isVisible();
}

void FormWindow::returnToInput()
{
    if (current_ || wanted_ || !entry_.acceptsInput() || desk().front() != this)
        return;
    // As in isInSight(), lastEntered_ may be followed only once it is found in the list.
    const bool isThere = std::ranges::find(controls_, lastEntered_) != controls_.end();
    if (isThere && lastEntered_->isTabStop() && lastEntered_->canEnter()) {
        lastEntered_->aimAtLastPlace();
        moveTo(*lastEntered_);
    } else {
        moveOn(false);
    }
}

void FormWindow::abandonCurrent()
{
    // current_ is cleared before abandon() is called. No leave rule runs, so nothing can refuse.
    if (Control* control = std::exchange(current_, nullptr))
        control->abandon();
    restoreFocus();
}

void FormWindow::restoreFocus()
{
    // A window behind another must not take the focus away from the one in front.
    if (desk().front() != this)
        return;
    if (current_)
        current_->takeFocus(false);
    else
        setFocus();
}

void FormWindow::finish(bool isConfirmed)
{
    isConfirmed_ = isConfirmed;
    dismiss();
}

bool FormWindow::pressButtonThat(const std::function<bool(const Control&)>& matches)
{
    // The first match that is visible and enabled is pressed. A hidden or disabled match counts as
    // none, so the caller can go on to another use of the key.
    for (Control* control : controls_) {
        auto* button = dynamic_cast<ButtonControl*>(control);
        if (button && matches(*button) && button->isVisible() && button->isEnabled()) {
            button->press();
            return true;
        }
    }
    return false;
}

void FormWindow::turnPage(int step)
{
    auto* pages = findChild<QTabWidget*>();
    if (!pages || !leaveCurrent() || wanted_)
        return;
    // Adding the count lets paging back wrap round: with 3 pages, from page 0, (0 + 3 − 1) % 3
    // gives 2.
    pages->setCurrentIndex((pages->currentIndex() + pages->count() + step) % pages->count());
    // The user goes on in the page's first field that takes input, so that what they type next
    // lands in sight.
    const auto page = std::ranges::find(controls_, pages->currentWidget(), &Control::widget);
    if (page == controls_.end() || !entry_.acceptsInput())
        return;
    for (Control* control : (*page)->tree())
        if (control->isTabStop() && control->canEnter()) {
            moveTo(*control);
            return;
        }
}

// The order of the branches decides who gets a key: access keys, Escape and page turning come
// before the current control, that one before the default button, and moving between fields comes
// after. An Alt letter or Escape counts as used even when no button answers it.
bool FormWindow::interceptKey(QKeyEvent& key)
{
    const int code = key.key();
    const bool isPlain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    isKeyPassedOn_ = false;
    bool isUsed = true;

    if (key.modifiers() == Qt::AltModifier && code >= Qt::Key_A && code <= Qt::Key_Z) {
        pressButtonThat([&](const Control& button) { return accessKeyOf(button.caption()) == code; });
    } else if (code == Qt::Key_Escape) {
        pressButtonThat([](const Control& button) { return button.spec().cancels; });
    } else if (key.modifiers() == Qt::ControlModifier &&
               (code == Qt::Key_PageUp || code == Qt::Key_PageDown)) {
        turnPage(code == Qt::Key_PageUp ? -1 : 1);
    } else if (current_ && (current_->keyPressed(key) || isKeyPassedOn_)) {
        // A key the control has passed on is reported as unused, so that Qt delivers it to the
        // editor; the branches below, such as Enter moving on, do not see it.
        isUsed = !std::exchange(isKeyPassedOn_, false);
    } else if (isPlain && (code == Qt::Key_Return || code == Qt::Key_Enter) &&
               pressButtonThat([](const Control& button) { return button.spec().isDefault; })) {
        // A dialog's default button has answered Enter.
    } else if (isPlain && (code == Qt::Key_Tab || code == Qt::Key_Return || code == Qt::Key_Enter ||
                           code == Qt::Key_Down)) {
        moveOn(false);
    } else if (isPlain && (code == Qt::Key_Backtab || code == Qt::Key_Up)) {
        moveOn(true);
    } else if (code == Qt::Key_Menu && current_) {
        current_->rightClicked();
    } else if (!current_ && isPlain && entry_.acceptsInput() && key.text().size() == 1 &&
               key.text()[0].isPrint()) {
        // Typing while in no field goes back into the field that the user was in, when it is in
        // sight; it never lands in one that they did not choose.
        if (isInSight(lastEntered_) && moveTo(*lastEntered_) && current_)
            QCoreApplication::sendEvent(focusWidget(), &key);
    } else {
        isUsed = false;
    }
    // Comes last, when the rules that the key set off have finished and their request is settled.
    followRequest();
    return isUsed;
}

// Climbs from the clicked widget towards the window and takes the nearest control whose widget or
// label it meets, so a click on a part inside a box finds the box. A click beside every control
// belongs to the root form.
Control* FormWindow::controlAt(const QWidget& target) const
{
    for (const QWidget* widget = &target; widget && widget != this; widget = widget->parentWidget())
        for (Control* control : controls_)
            if (control->widget() == widget || control->label() == widget)
                return control;
    return root_.get();
}

bool FormWindow::interceptMouse(QWidget& target, QMouseEvent& event, bool wasInFront)
{
    // Scrolling does not make the user leave the current field.
    if (qobject_cast<QScrollBar*>(&target))
        return false;
    Control& control = *controlAt(target);
    // A click that merely fetches the window leaves the user where they were.
    if (!wasInFront && !control.canEnter())
        return true;
    const bool isUsed = control.mousePressed(target, event);
    followRequest();
    return isUsed;
}

void FormWindow::showEditMenu()
{
    showEditMenu({"剪  下", "複  製", "貼 上", "全 選"});
}

void FormWindow::showEditMenu(const QStringList& captions)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu stays open after this call returns, so the box is remembered now, and by a pointer
    // that turns null if the box is deleted meanwhile.
    const QPointer<QWidget> box = current_ && entry_.acceptsInput() ? focusWidget() : nullptr;
    const char* const actions[] = {"cut", "copy", "paste", "selectAll"};
    // The captions must come in the order of the actions; a caption left out gives an empty entry.
    for (int at = 0; at < 4; ++at) {
        const char* slot = actions[at];
        QAction* action =
            menu->addAction(captions.value(at), [box, slot] { QMetaObject::invokeMethod(box, slot); });
        // The actions are called by name, so an entry is enabled only when the focused widget has
        // such a method. A line box has all four, while a check box has none and shows them
        // greyed.
        action->setEnabled(box && box->metaObject()->indexOfMethod(QByteArray(slot) + "()") >= 0);
    }
    menu->popup(QCursor::pos());
}

} // namespace tarvo
