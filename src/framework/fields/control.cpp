/*
 * Holds what controls have in common: the tree of parents and children, captions, the conditions
 * for being shown and used, and the default answers to focus and mouse. A control owns its
 * children, while its widget is a plain pointer that it does not delete. State is asked afresh
 * each time: isVisible() and isEnabled() climb through the parents, and refresh() carries the
 * result down to the widgets. EmbeddedControl fits any widget into this scheme.
 */
#include "framework/fields/control.h"

#include "framework/fields/form_window.h"
#include "framework/fields/look.h"

#include <QKeyEvent>
#include <QLabel>

namespace tarvo {
namespace {

class EmbeddedControl : public Control {
public:
    EmbeddedControl(FormWindow& window, const Item& item, const std::function<QWidget*(Entry&)>& makeWidget,
                    bool keepsTab, std::function<void(QWidget&, const Entry&)> refresh)
        : Control(window, item), keepsTab_(keepsTab), refresh_(std::move(refresh))
    {
        setWidget(makeWidget(entry()));
    }

    bool canEnter() const override { return isVisible() && isEnabled(); }

    void refresh() override
    {
        Control::refresh();
        if (refresh_)
            refresh_(*widget(), entry());
    }

    bool keyPressed(QKeyEvent& key) override
    {
        // Tab and Backtab go back to the caller without passKeyOn(), unless the widget keeps them
        // for itself.
        if (!keepsTab_ && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab))
            return false;
        window().passKeyOn();
        return false;
    }

    bool mousePressed(QWidget& target, QMouseEvent&) override
    {
        // True swallows the click when the window does not move to this control.
        if (!window().moveTo(*this))
            return true;
        // A click on an inner box that takes text gives the focus to that box instead of the
        // widget around it.
        if (&target != widget() && target.testAttribute(Qt::WA_InputMethodEnabled))
            target.setFocus();
        return false;
    }

private:
    bool keepsTab_;
    std::function<void(QWidget&, const Entry&)> refresh_;
};

} // namespace

Control::Control(FormWindow& window, const Item& item)
    : window_(window), item_(item), name_(window.nameFor(item.spec()))
{
}

Control::~Control() = default;

Entry& Control::entry() const
{
    return window_.entry();
}

// The child is owned here and keeps its address while children_ grows. Its parent_ is set only
// once make() has returned, so a control cannot ask in its constructor what surrounds it.
Control& Control::addChild(const Item& item)
{
    Control& child = *children_.emplace_back(item.spec().make(window_, item));
    child.parent_ = this;
    return child;
}

namespace {

void inkOf(QWidget& widget, const ItemSpec& spec)
{
    if (!spec.ink)
        return;
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, QColor(QRgb(*spec.ink)));
    colours.setColor(QPalette::Text, QColor(QRgb(*spec.ink)));
    widget.setPalette(colours);
}

} // namespace

// Every subclass has to call this in its constructor, because refresh() and takeFocus() use
// widget_ without a check.
void Control::setWidget(QWidget* widget)
{
    widget_ = widget;
    widget->setObjectName(name_);
    widget->setToolTip(spec().tip);
    inkOf(*widget, spec());
}

// With neither a caption nor captionOf there is no label, and none is made later, even if an
// adjustment sets a caption.
void Control::addLabel()
{
    if (spec().caption.isEmpty() && !spec().captionOf)
        return;
    label_ = new QLabel(spec().caption);
    label_->setTextFormat(Qt::PlainText);
    label_->setFixedHeight(look::fieldHeight);
    inkOf(*label_, spec());
}

std::vector<Control*> Control::tree()
{
    std::vector<Control*> all{this};
    for (const auto& child : children_)
        std::ranges::copy(child->tree(), std::back_inserter(all));
    return all;
}

QString Control::caption() const
{
    // An adjustment wins over captionOf, and captionOf over the fixed caption. The argument of
    // value_or() is worked out in any case, so captionOf runs even when its result is not used.
    return adjusted.caption.value_or(spec().captionOf ? spec().captionOf(entry()) : spec().caption);
}

bool Control::isVisibleBy(const ItemSpec& spec, const Entry& entry, bool isAllowed, bool isContainerVisible,
                          const Adjustments& adjusted)
{
    // An adjustment to visible overrules isHidden and the item's own condition, but neither a
    // missing right nor a hidden container.
    return isAllowed && isContainerVisible &&
           adjusted.isVisible.value_or(!spec.isHidden && (!spec.visible || spec.visible(entry)));
}

bool Control::isEnabledBy(const ItemSpec& spec, const Entry& entry, bool isAllowed, bool isContainerEnabled,
                          const Adjustments& adjusted)
{
    // Here an adjustment can only take away: its isEnabled starts as true and is joined to the
    // other conditions.
    return isAllowed && adjusted.isEnabled && isContainerEnabled && (!spec.enabled || spec.enabled(entry));
}

bool Control::isVisible() const
{
    return isVisibleBy(spec(), entry(), window_.allows(spec().right), !parent_ || parent_->isVisible(),
                       adjusted);
}

bool Control::isEnabled() const
{
    return isEnabledBy(spec(), entry(), window_.allows(spec().right), !parent_ || parent_->isEnabled(),
                       adjusted);
}

void Control::refresh()
{
    const bool isShown = isVisible();
    // A widget that was never shown already counts as hidden, yet Qt would show it along with its
    // parent. Hiding is therefore always said outright, and showing only when it changes
    // something.
    if (widget_->isHidden() == isShown || !isShown)
        widget_->setVisible(isShown);
    widget_->setEnabled(isEnabled());
    if (label_) {
        label_->setVisible(isShown);
        label_->setText(caption());
    }
    for (const auto& child : children_)
        child->refresh();
}

// Passes itself on, so each container hears of its own direct child; PagesControl needs exactly
// that to find the page.
void Control::reveal(const Control&)
{
    if (parent_)
        parent_->reveal(*this);
}

void Control::takeFocus(bool)
{
    widget_->setFocus(Qt::TabFocusReason);
}

// A rule that throws stops the ones after it. While the entry accepts no input, none runs.
void Control::runRules(const std::vector<Rule>& rules)
{
    if (entry().acceptsInput())
        for (const Rule& rule : rules)
            rule(entry());
}

bool Control::mousePressed(QWidget&, QMouseEvent& event)
{
    // A click on what takes no input, such as an empty part of the form, leaves the user in their field.
    if (event.button() != Qt::RightButton)
        return false;
    rightClicked();
    return true;
}

// If the control is disabled or the current one will not be left, the rule does not run and no
// menu comes instead.
void Control::rightClicked()
{
    if (!spec().rightClickRule) {
        window_.showEditMenu();
    } else if (isEnabled() && window_.leaveCurrent()) {
        window_.perform(spec().rightClickRule);
        window_.followRequest();
        // As after a button's click: whatever the rule showed, the user is back in their field.
        window_.returnToInput();
    }
}

Item embedded(std::function<QWidget*(Entry&)> makeWidget, bool keepsTab,
              std::function<void(QWidget&, const Entry&)> refresh)
{
    return Item{{.make = maker<EmbeddedControl>(makeWidget, keepsTab, refresh), .kind = "Control"}};
}

} // namespace tarvo
