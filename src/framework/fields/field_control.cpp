/*
 * Binds one editor to one field of the window's entries and runs the field's rules as the user
 * enters, types, picks and leaves. Typed text waits in the editor until commit() writes it to the
 * entries; refresh() goes the other way and shows the stored value once it differs from what was
 * last shown. shown_ and isModified_ carry that state between the two, and clearing shown_ forces
 * the next refresh to show the value again. Rules and lists that a key or click starts here run
 * inside the window's perform(), which refreshes afterwards.
 */
#include "framework/fields/field_control.h"

#include "framework/fields/button_control.h"
#include "framework/fields/form_window.h"
#include "framework/fields/look.h"
#include "platform/values/text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

namespace tarvo {

using KeyCheck = ItemSpec::KeyCheck;

FieldControl::FieldControl(FormWindow& window, const Item& item)
    : Control(window, item), format_(spec().formatUnder(entry().settings())),
      editor_(spec().makeEditor(spec(), format_))
{
    editor_->onEdited = [this] { edited(); };
    editor_->widget()->setContextMenuPolicy(Qt::NoContextMenu);
    // A check box carries its caption itself, set in refresh(), so it gets no label.
    if (!qobject_cast<QCheckBox*>(editor_->widget()))
        addLabel();
    setWidget(decorated());
}

// Returns the bare editor when nothing stands beside it, and otherwise a panel around it. The
// control's widget() may therefore be the panel, so code that means the box itself has to go
// through editor_->widget().
QWidget* FieldControl::decorated()
{
    if (auto* box = qobject_cast<QLineEdit*>(editor_->widget())) {
        if (spec().isPassword) {
            box->setEchoMode(QLineEdit::Password);
            box->setStyleSheet("lineedit-password-character: 42");
        }
        // An own key gets no icon, though F2 still opens its list while the key can be typed.
        if (spec().choices || (spec().keyList && spec().keyCheck != KeyCheck::OwnKey))
            QObject::connect(box->addAction(look::icon(spec().choices ? "drop_down" : "pick"),
                                            QLineEdit::TrailingPosition),
                             &QAction::triggered, [this] { assist(); });
    }
    if (spec().suffix.isEmpty() && !spec().hasCalendar)
        return editor_->widget();

    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(editor_->widget());
    if (spec().hasCalendar) {
        const Item calendar = flatButton("", "calendar", [this](Entry&) { pickDay(); });
        layout->addWidget(addChild(calendar.tip("選擇日期").whileEditing()).widget());
    }
    if (!spec().suffix.isEmpty())
        layout->addWidget(new QLabel(spec().suffix));
    // A layout then stretches or holds the panel just as it would the bare editor.
    panel->setSizePolicy(editor_->widget()->sizePolicy());
    return panel;
}

void FieldControl::placeInGrid()
{
    isInGrid_ = true;
    widget()->hide();
    // As a child of the widget, the label is deleted with it, although it is no longer shown.
    if (label()) {
        label()->setParent(widget());
        label()->hide();
    }
}

bool FieldControl::takesInputBy(const ItemSpec& spec, const Entry& entry, bool isVisible, bool isEnabled,
                                const Adjustments& adjusted)
{
    // An adjustment outranks the spec both ways: false opens a field that the spec holds
    // read-only, true closes one that it leaves open. It cannot open a computed field.
    if (!entry.acceptsInput() || spec.formula || adjusted.isReadOnly.value_or(spec.isReadOnly))
        return false;
    // A record's own key can be typed only while the record is being added, and not when the rules
    // number it automatically. An entry without rules counts as numbered by hand.
    if (spec.keyCheck == KeyCheck::OwnKey &&
        (!entry.isAdding() || (entry.rules && entry.rules->numbering.isAutomatic(entry.settings()))))
        return false;
    return isVisible && isEnabled;
}

bool FieldControl::takesInput() const
{
    return takesInputBy(spec(), entry(), isVisible(), isEnabled(), adjusted);
}

void FieldControl::refresh()
{
    if (isInGrid_ && !isEntered_)
        return;
    if (!isInGrid_)
        Control::refresh();
    if (auto* box = qobject_cast<QCheckBox*>(editor_->widget()))
        box->setText(isInGrid_ ? QString() : caption());

    // What is being typed stays, unless a rule has changed the value beneath it.
    const Value value = spec().valueIn(entry());
    // An empty shown_ differs from every value. For example, with 5 shown and 57 typed, the stored
    // value is still 5, so the typing stays; if a rule stores 8, the two differ, 8 replaces 57 and
    // the typing is forgotten.
    if (value != shown_) {
        editor_->show(*(shown_ = value));
        isModified_ = false;
    }
    const auto look = !takesInput() ? Editor::Look::ReadOnly
                      : isEntered_  ? Editor::Look::Entered
                                    : Editor::Look::Idle;
    if (look != look_)
        editor_->setLook(*(look_ = look));
}

void FieldControl::enter(bool)
{
    // Marked before the rules run, since assist() and the look both ask for it.
    isEntered_ = true;
    runRules(spec().enterRules);
}

void FieldControl::takeFocus(bool selectsAll)
{
    editor_->focus(selectsAll);
}

void FieldControl::edited()
{
    isModified_ = true;
    // An edit in a field that refuses input is undone: with shown_ cleared, refresh() puts the
    // stored value back. A choice is stored at once. Typed text is stored at once only when change
    // rules wait for it and it already makes a value, so a half-typed date raises no message. For
    // a field with a list, the change rules wait until leave().
    if (!takesInput()) {
        shown_.reset();
        refresh();
    } else if (editor_->isChoice() || (!spec().changeRules.empty() && !spec().choices && editor_->value())) {
        window().perform([this](Entry&) {
            commit();
            runRules(spec().changeRules);
        });
    }
}

void FieldControl::commit()
{
    // An untouched box is not read back, so its mask never rounds the stored value.
    if (!isModified_ || !takesInput())
        return;
    auto value = editor_->value();
    if (!value)
        throw Refusal("W日期輸入錯誤,請重新輸入");
    // The typed text is replaced here by the code that it begins. When it begins none, nothing is
    // stored and no message appears; the entries keep their former value.
    if (spec().takesOnlyChoices && !(value = choiceBegunBy(*value))) {
        // The box shows its value again.
        shown_.reset();
        isModified_ = false;
        return;
    }
    entry().setValue(spec().field, *value);
    // What the entries now hold counts as shown, so the next refresh() leaves the text in the box
    // alone.
    shown_ = entry().value(spec().field);
    isModified_ = false;
}

// Compares with the first value of each choice, ignoring case, and takes the first match in list
// order: "us" becomes "USD" if no earlier code begins that way. Blank text is returned as it is,
// so the field can be emptied.
std::optional<Value> FieldControl::choiceBegunBy(const Value& typed) const
{
    const QString begun = typed.toString().trimmed();
    if (begun.isEmpty())
        return typed;
    for (const Row& choice : spec().choices(entry().db()))
        if (const Value code = choice.values().front();
            code.toString().startsWith(begun, Qt::CaseInsensitive))
            return code;
    return std::nullopt;
}

// Looks at the entries and not at the box, so commit() must have run before. A blank code passes
// unchecked.
void FieldControl::checkKey()
{
    const QString code = entry().value(spec().field).toString();
    if (spec().keyCheck == KeyCheck::None || isBlank(code) || !takesInput())
        return;
    if (spec().keyCheck == KeyCheck::OwnKey) {
        if (entry().rules->isTaken(entry().db(), code))
            throw Refusal::alreadyOnFile();
    } else if (!entry().db().exists(spec().checkedKey, code)) {
        // Any other check only shows the message and lets the user go on with the unknown code.
        if (spec().keyCheck == KeyCheck::Refuses)
            throw Refusal::notOnFile();
        window().ws().boxes().show(Refusal::notOnFile().box);
    }
}

// Pairs a quantity with every price of the same table, or a price with every quantity, among the
// grid's columns or among the window's form fields. Scaled to four decimals, 100,000,000 pieces at
// 100,000,000 come to 10^20, which is more than 64 bits hold, so that entry is refused.
void FieldControl::refuseUnstorableAmount() const
{
    using Digits = ItemSpec::Digits;
    const Digits digits = spec().digits;
    if ((digits != Digits::Quantity && digits != Digits::Price) || !takesInput())
        return;
    // Amounts are kept with at most this many decimals, in 64 bits.
    constexpr int finestAmount = 4;
    const auto fits = [](const Decimal& amount) { return amount.toScaled(finestAmount).has_value(); };
    const std::vector<Control*> around = isInGrid_ ? parent()->tree() : window().controls();
    for (const Control* control : around) {
        const auto* other = dynamic_cast<const FieldControl*>(control);
        if (!other || other->isInGrid_ != isInGrid_ || other->spec().field.table != spec().field.table ||
            other->spec().digits != (digits == Digits::Quantity ? Digits::Price : Digits::Quantity))
            continue;
        const Field& price = digits == Digits::Price ? spec().field : other->spec().field;
        const Field& quantity = digits == Digits::Price ? other->spec().field : spec().field;
        // Generic because it reads from the entry for the current line and from each row for the
        // total.
        const auto amountOf = [&](const auto& values) {
            return values.value(quantity).template as<Decimal>() * values.value(price).template as<Decimal>();
        };
        if (!fits(amountOf(entry())))
            throw Refusal("W金額超過可存放位數,請重新輸入");
        // Lines that fit one by one may still add up to too much.
        if (isInGrid_ && !fits(entry().lines().sum(amountOf)))
            throw Refusal("W合計金額超過可存放位數,請重新輸入");
    }
}

void FieldControl::leave()
{
    // Noted first, because commit() clears the mark. The checks read the entries and so follow
    // commit(). A refusal at any step skips abandon(), and the field stays entered.
    const bool wasTyped = isModified_;
    commit();
    checkKey();
    refuseUnstorableAmount();
    if (wasTyped && spec().choices)
        runRules(spec().changeRules);
    runRules(spec().leaveRules);
    abandon();
}

// Forgets typed text without storing it. With shown_ cleared, the next refresh() shows the stored
// value in its own format.
void FieldControl::abandon()
{
    isEntered_ = isModified_ = false;
    shown_.reset();
}

bool FieldControl::keyPressed(QKeyEvent& key)
{
    const bool opensList =
        key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Down && key.modifiers() == Qt::AltModifier);
    if (key.key() == Qt::Key_F2 || (opensList && spec().choices)) {
        // When the field has nothing of its own to open, F2 presses the button that follows it,
        // provided that button belongs to this field.
        if (assist() || isInGrid_)
            return true;
        const auto& all = window().controls();
        const auto next = std::ranges::find(all, this) + 1;
        if (auto* helper = next == all.end() ? nullptr : dynamic_cast<ButtonControl*>(*next);
            helper && helper->pressedFrom() == this)
            helper->press();
        return true;
    }
    // interceptKey() then reports the key as unused, and it reaches the editor.
    if (editor_->wants(key))
        window().passKeyOn();
    return false;
}

bool FieldControl::mousePressed(QWidget& target, QMouseEvent& event)
{
    if (isInGrid_ && event.button() == Qt::RightButton)
        return parent()->mousePressed(target, event);
    // Noted before moveTo() enters the field, so that the last line can tell a first click from a
    // later one.
    const bool wasEntered = isEntered_;
    if (canEnter() ? !window().moveTo(*this) : !isInGrid_ && !window().leaveCurrent())
        return true;
    if (event.button() == Qt::RightButton) {
        rightClicked();
        return true;
    }
    if (!takesInput() || &target == label())
        return true;
    if (event.type() == QEvent::MouseButtonDblClick && assist())
        return true;
    // The first click into a number or a date leaves it selected, ready to be typed over.
    return !wasEntered && qobject_cast<QLineEdit*>(&target) && format_.type != FieldType::Text;
}

void FieldControl::rightClicked()
{
    if (!spec().rightClickRule)
        return window().showEditMenu();
    // The rule runs even where the field takes no input; commit() then does nothing.
    if (isEnabled())
        window().perform([this](Entry& e) {
            commit();
            spec().rightClickRule(e);
        });
}

bool FieldControl::hasAssist() const
{
    return spec().assistRule || spec().keyList || spec().choices || spec().phraseGroup || spec().hasCalendar;
}

// Tells whether the field has something to open, not whether it opened. F2 in a read-only field
// with a list is thus used up and does not fall through to the neighbouring button.
bool FieldControl::assist()
{
    if (spec().assistRule) {
        if (takesInput() && isEntered_)
            window().perform([&](Entry& e) {
                commit();
                spec().assistRule(e);
            });
        return true;
    }
    const auto open = spec().keyList       ? &FieldControl::pick
                      : spec().choices     ? &FieldControl::dropDown
                      : spec().phraseGroup ? &FieldControl::offerPhrases
                      : spec().hasCalendar ? &FieldControl::pickDay
                                           : nullptr;
    if (open && takesInput() && isEntered_) {
        // isEntered_ is asked again afterwards, because the refresh in perform() abandons a field
        // that a rule has closed.
        window().perform([&](Entry&) { (this->*open)(); });
        // A code is picked whole, so typing replaces it; and it is shown from its start.
        if (open == &FieldControl::pick && isEntered_)
            takeFocus(true);
    }
    return open != nullptr;
}

void FieldControl::pick()
{
    commit();
    Workstation& ws = window().ws();
    const auto chosen =
        ws.catalogue().pick(ws, *spec().keyList, entry().value(spec().field).toString(), spec().listAt);
    if (!chosen)
        return;
    // The code is stored before the pick rule runs, so the rule finds it in the entries.
    entry().setValue(spec().field, chosen->value(spec().keyList->pshowkey));
    if (spec().pickRule)
        spec().pickRule(entry(), *chosen);
}

void FieldControl::offerPhrases()
{
    commit();
    Workstation& ws = window().ws();
    const QString typed = entry().value(spec().field).toString().trimmed();
    // An empty group name stands for the field's caption.
    const QString group = spec().phraseGroup->isEmpty() ? caption().trimmed() : *spec().phraseGroup;
    const auto chosen = ws.settings().is(option::phrasesByGroup, '0')
                            ? ws.catalogue().pick(ws, seekphra, typed)
                            : ws.catalogue().pick(ws, lookphrase, group);
    if (chosen)
        entry().setValue(spec().field, typed + (*chosen)[ip::phrase.phrasename].trimmed());
}

void FieldControl::dropDown()
{
    auto* menu = new QMenu(widget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet("QMenu { menu-scrollable: 1 }");
    menu->setMinimumWidth(editor_->widget()->width());
    for (const Row& choice : spec().choices(entry().db())) {
        QStringList texts;
        for (const Field& field : choice.fields())
            texts += Format{field.type, 0, field.decimals, format_.dates}
                         .show(choice.value(field))
                         .replace("&", "&&");
        // popup() returns at once, so the choice arrives after the perform() that opened the menu
        // has ended; the action therefore needs its own perform() and followRequest(). The doubled
        // "&" keeps Qt from reading it as an access key.
        QAction* action = menu->addAction(texts.join(u'\t'), [this, value = choice.values().front()] {
            window().perform([&](Entry& e) {
                // Without this, typing over "USD" and then choosing "USD" would leave the typed
                // text standing, as the stored value has not changed.
                shown_.reset();
                e.setValue(spec().field, value);
                runRules(spec().changeRules);
            });
            window().followRequest();
        });
        if (choice.values().front() == shown_)
            menu->setActiveAction(action);
    }
    menu->popup(editor_->widget()->mapToGlobal(editor_->widget()->rect().bottomLeft()));
}

void FieldControl::pickDay()
{
    // Starts from the stored day without commit(), which would refuse a half-typed date.
    if (const auto day = askDay(window().ws(), entry().value(spec().field).as<Date>())) {
        entry().setValue(spec().field, *day);
        shown_.reset();
    }
}

} // namespace tarvo
