/*
 * Describes the buttons of a window and carries out what they do. The free functions build Items
 * whose spec tells how a button looks and which Rule it runs, and ButtonControl makes a
 * QPushButton or QToolButton from that. A click, Enter and Space all end in press(), which leaves
 * the current control, runs the rule, follows up its request and, where needed, puts the user back
 * in their field. A "..." is tied to the field before it through pressedFrom(), which also settles
 * whether Tab stops at the button.
 */
#include "framework/fields/button_control.h"

#include "framework/fields/field_control.h"
#include "framework/fields/form_window.h"
#include "framework/fields/look.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace tarvo {
namespace {

// Later sizes overrule earlier ones: an icon sets a minimum, "..." a small fixed size, and
// shownWidth, if given, has the last word on the width. The spec is read when the control is made,
// so what okButton() adds to its item after button() still counts.
QAbstractButton* pushButton(const ItemSpec& spec)
{
    auto* button = new QPushButton;
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!spec.icon.isEmpty()) {
        button->setIconSize({20, 20});
        button->setMinimumSize(64, 30);
    } else {
        button->setFixedHeight(look::fieldHeight + 2);
    }
    if (spec.caption == "...")
        button->setFixedSize(26, look::fieldHeight);
    if (spec.shownWidth > 0)
        button->setFixedWidth(spec.shownWidth * look::byteWidth + 14);
    return button;
}

/// A picture alone, as large as it was asked for, that acts when clicked.
QAbstractButton* pictureButton(const ItemSpec& spec)
{
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    // Here shownWidth is a number of pixels, while pushButton() multiplies it by byteWidth.
    button->setIconSize({spec.shownWidth, spec.shownWidth});
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(spec.shownWidth + 8, spec.shownWidth + 8);
    return button;
}

QAbstractButton* toolButton(const ItemSpec& spec, bool isOfBar)
{
    auto* button = new QToolButton;
    QFont small = button->font();
    small.setPixelSize(12);
    button->setFont(small);
    button->setAutoRaise(true);
    button->setIconSize(isOfBar ? QSize(22, 22) : QSize(16, 16));
    button->setToolButtonStyle(spec.caption.isEmpty() ? Qt::ToolButtonIconOnly
                               : isOfBar              ? Qt::ToolButtonTextUnderIcon
                                                      : Qt::ToolButtonTextBesideIcon);
    button->setFixedHeight(isOfBar && !spec.caption.isEmpty() ? 44 : isOfBar ? 30 : look::fieldHeight);
    // A captioned button of a bar is at least 52 wide. Text 40 pixels wide in up to 6 characters
    // gives 48 and so 52; text 70 pixels wide in more than 6 gives 88. The measured width leaves
    // out the ampersand of an access key, but the count of characters includes it.
    if (isOfBar && !spec.caption.isEmpty())
        button->setFixedWidth(
            std::max(52, button->fontMetrics().size(Qt::TextShowMnemonic, spec.caption).width() +
                             (spec.caption.size() > 6 ? 18 : 8)));
    return button;
}

// Only push buttons start out as stops for Tab; after the other styles press() sends the user back
// to their field.
Item buttonItem(ButtonControl::Style style, const QString& caption, const QString& icon, Rule action)
{
    return Item{{.make = maker<ButtonControl>(style),
                 .kind = "Scmdbtn",
                 .caption = caption,
                 .icon = icon,
                 .action = std::move(action),
                 .isTabStop = style == ButtonControl::Style::Push}};
}

} // namespace

// The base is built first, so spec() can already be used to choose the widget. The text is left to
// refresh(), since it may depend on the entry.
ButtonControl::ButtonControl(FormWindow& window, const Item& item, Style style)
    : Control(window, item), button_(style == Style::Push      ? pushButton(spec())
                                     : style == Style::Picture ? pictureButton(spec())
                                                               : toolButton(spec(), style == Style::Bar))
{
    if (!spec().icon.isEmpty())
        button_->setIcon(look::icon(spec().icon));
    setWidget(button_);
    QObject::connect(button_, &QAbstractButton::clicked, [this] { press(); });
}

void ButtonControl::refresh()
{
    Control::refresh();
    if (button_->text() != caption())
        button_->setText(caption());
}

void ButtonControl::press()
{
    FormWindow& window = this->window();
    // A refusal ends the press here, before anything has run. A button that the user is already
    // on, or one marked skipsLeaving, does not ask.
    if (!spec().skipsLeaving && window.current() != this && !window.leaveCurrent())
        return;
    const int modalsShown = window.desk().modalsShown();
    // Asked only after the field was left, because the rules that run on leaving may have hidden
    // or disabled this button.
    if (canEnter() && spec().action)
        window.perform(spec().action);
    window.followRequest();
    // A button that Tab passes by, or one that showed a box or a dialog, leaves the user in no
    // field; they go back to the one that they were in.
    if (!isTabStop() || window.desk().modalsShown() != modalsShown)
        window.returnToInput();
}

bool ButtonControl::isTabStop() const
{
    // A "..." that no F2 reaches, such as one behind a box that only shows a value, is reached by
    // Tab and Enter instead.
    return spec().assistsField ? !pressedFrom() : spec().isTabStop;
}

void ButtonControl::takeFocus(bool selectsAll)
{
    // The user comes onto a button only by the keyboard, and sees by its frame which one it is,
    // whichever key brought them.
    button_->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    Control::takeFocus(selectsAll);
}

// Relies on window().controls() holding the button directly after its field. Gives null without
// assistsField, for the first control, and where the one before is no field, takes no input or has
// an assist of its own. The answer can change with the state of the field, and isTabStop() changes
// with it.
const FieldControl* ButtonControl::pressedFrom() const
{
    const auto& all = window().controls();
    const auto at = std::ranges::find(all, this);
    if (!spec().assistsField || at == all.begin() || at == all.end())
        return nullptr;
    const auto* field = dynamic_cast<const FieldControl*>(*(at - 1));
    return field && field->takesInput() && !field->hasAssist() ? field : nullptr;
}

bool ButtonControl::keyPressed(QKeyEvent& key)
{
    // Left goes back and Right goes on. Keys not named here, Tab among them, are handed back to
    // the caller.
    if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)
        window().moveOn(key.key() == Qt::Key_Left);
    else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space)
        press();
    else
        return false;
    return true;
}

// False for a left press lets the event go on to Qt's button, whose clicked signal then calls
// press().
bool ButtonControl::mousePressed(QWidget& target, QMouseEvent& event)
{
    // A left click leaves the current control only when it is complete, in press().
    return event.button() == Qt::RightButton && Control::mousePressed(target, event);
}

Item button(const QString& caption, Rule action)
{
    return buttonItem(ButtonControl::Style::Push, caption, {}, std::move(action)).with([&](ItemSpec& s) {
        s.assistsField = caption == "...";
    });
}

Item barButton(const QString& name, const QString& caption, const QString& icon, Rule action)
{
    return buttonItem(ButtonControl::Style::Bar, caption, icon, std::move(action)).named(name);
}

Item flatButton(const QString& caption, const QString& icon, Rule action)
{
    return buttonItem(ButtonControl::Style::Flat, caption, icon, std::move(action));
}

Item pictureButton(const QString& icon, int size, Rule action)
{
    // The size travels in shownWidth, from which the widget's maker takes both the icon's and the
    // button's measure.
    return buttonItem(ButtonControl::Style::Picture, {}, icon, std::move(action)).with([size](ItemSpec& s) {
        s.shownWidth = size;
    });
}

Item okButton(Rule action)
{
    // The action runs before close(true), so one that throws leaves the window unclosed. An empty
    // action simply confirms.
    const Rule confirm = [action](Entry& e) {
        if (action)
            action(e);
        e.close(true);
    };
    return button("", confirm).icon("ok").named("ok").tip("確定");
}

Item cancelButton()
{
    return button("", [](Entry& e) { e.close(); }).icon("cancel").named("cancel").tip("取消").cancels();
}

Item okAndCancel(Rule action)
{
    // The spacer comes first and takes the spare width, which puts both buttons at the right.
    return Strip{spacer(), okButton(std::move(action)), cancelButton()};
}

Item helpStrip(const QString& ptopic)
{
    const Rule calculate = [](Entry& e) { e.ws().desktop().startCalculator(); };
    const Rule showCalendar = [](Entry& e) { askDay(e.ws(), e.today()); };
    // With this, press() does not call leaveCurrent(), so a half-typed value is not checked first.
    // As flat buttons are no stops for Tab, returnToInput() still follows.
    const auto keepsField = [](ItemSpec& s) { s.skipsLeaving = true; };
    // The help button goes without keepsField and so leaves the field like any other. With an
    // empty ptopic it opens nothing.
    const Rule explain = [ptopic](Entry& e) {
        if (!ptopic.isEmpty())
            e.ws().catalogue().open(e.ws(), "help", {.argument = ptopic});
    };
    // These are three tool buttons, so the strip sets them without spacing.
    return Strip{
        // The user stays in their field while they work something out.
        flatButton("計算(&X)", "calculator", calculate).named("cacul").tip("計算機").with(keepsField),
        flatButton("日曆(&Y)", "calendar", showCalendar).named("cale").tip("萬年曆").with(keepsField),
        flatButton("說明(&Z)", "help", explain).named("qvhelp").tip("操作說明"),
    }
        .named("fhelp1");
}

} // namespace tarvo
