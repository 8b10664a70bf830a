/*
 * Turns a chain of modifier calls into item declarations, and a finished declaration into the
 * format that its box works by. A modifier leaves the item it is called on as it was and hands
 * back a new one, so a result that is not used is lost. The modifiers only record wishes in the
 * spec. Those that depend on the settings, such as the decimals of a price, are worked out in
 * formatUnder(), so one declaration can serve under different settings.
 */
#include "framework/fields/item_spec.h"

namespace tarvo {
namespace {

constexpr int quantityWidth = 13;
constexpr int moneyWidth = 14;

// Joins conditions so that repeated calls narrow each other. An empty `first` is the state before
// any condition was set, and calling it would throw, so `second` then stands alone. `second` must
// be callable, and is asked only when `first` holds.
Predicate both(const Predicate& first, const Predicate& second)
{
    return first ? [=](const Entry& e) { return first(e) && second(e); } : second;
}

} // namespace

Format ItemSpec::formatUnder(const Settings& settings) const
{
    // The values go in by position and must keep the order of Format's members. The setting for
    // capital keys touches only items that have a key list; capitals() works without it.
    Format format{field.type, field.width, field.decimals, settings.dateFormat(),
                  isCapitals || (keyList && settings.is(option::capitalKeys, '1'))};
    format.isPositional = isPositional;
    // A kind of number outranks mask(), whichever was called last.
    const QString nines = digits == Digits::Quantity ? getimk(quantityWidth, settings.quantityDecimals())
                          : digits == Digits::Price  ? getimk(moneyWidth, settings.priceDecimals())
                          : digits == Digits::Amount ? getimk(moneyWidth, settings.amountDecimals())
                                                     : mask;
    // For a text the mask replaces the field's own width: "999-999" gives 7.
    if (!nines.isEmpty() && field.type == FieldType::Text) {
        format.shapedAs(nines);
        format.width = int(nines.size());
    } else if (!nines.isEmpty()) {
        // The point counts in the width: "99999.9999" gives width 10 and 4 decimals, from which
        // fitsNumber() leaves 10 - 5 = 5 whole digits. A mask without a point gives 0 decimals.
        format.width = int(nines.size());
        format.decimals = int(nines.section(u'.', 1).size());
    }
    return format;
}

Item::Item(ItemSpec spec) : spec_(std::make_shared<ItemSpec>(std::move(spec))) {}

Item Item::with(const std::function<void(ItemSpec&)>& change) const
{
    // Copies of an item share one spec, so the change must be made to a copy, or it would show in
    // all of them. `change` runs before this returns, which is why the modifiers' lambdas may
    // capture their arguments by reference.
    ItemSpec changed = *spec_;
    change(changed);
    return Item{std::move(changed)};
}

// Enter, leave and change rules add up in the order of the calls.
Item Item::onEnter(Rule rule) const
{
    return with([&](ItemSpec& s) { s.enterRules.push_back(rule); });
}

Item Item::onLeave(Rule rule) const
{
    return with([&](ItemSpec& s) { s.leaveRules.push_back(rule); });
}

Item Item::onChange(Rule rule) const
{
    return with([&](ItemSpec& s) { s.changeRules.push_back(rule); });
}

// There is one such rule per item: a later call replaces the earlier.
Item Item::onRightClick(Rule rule) const
{
    return with([&](ItemSpec& s) { s.rightClickRule = rule; });
}

Item Item::onAssist(Rule rule) const
{
    return with([&](ItemSpec& s) { s.assistRule = rule; });
}

Item Item::initially(const Value& value) const
{
    // Captured by copy, because the formula outlives this call and the reference.
    return initially([value](const Entry&) { return value; });
}

Item Item::initially(Formula formula) const
{
    return with([&](ItemSpec& s) { s.initial = formula; });
}

Item Item::todayWhenEmpty() const
{
    // The field is taken now: a later change of the spec's field would not reach this rule.
    return onEnter([date = FieldOf<Date>{spec_->field}](Entry& e) { e.propose(date, e.today()); });
}

Item Item::checkedIn(const Field& key) const
{
    return with([&](ItemSpec& s) { s.checkedKey = key; });
}

// Shares one setting with onlyWarns(), so the later call wins.
Item Item::unchecked() const
{
    return with([&](ItemSpec& s) { s.keyCheck = ItemSpec::KeyCheck::None; });
}

Item Item::onlyWarns() const
{
    return with([&](ItemSpec& s) { s.keyCheck = ItemSpec::KeyCheck::Warns; });
}

Item Item::listAt(int row, int column) const
{
    return with([=](ItemSpec& s) { s.listAt = ListPlace{row, column}; });
}

Item Item::listAt(std::optional<ListPlace> at) const
{
    return at ? listAt(at->row, at->column) : *this;
}

Item Item::onPick(std::function<void(Entry&, const Row&)> rule) const
{
    return with([&](ItemSpec& s) { s.pickRule = rule; });
}

Item Item::readOnly() const
{
    return with([&](ItemSpec& s) { s.isReadOnly = true; });
}

// Adds to earlier conditions: the item is enabled only while all of them hold.
Item Item::enabledWhen(Predicate predicate) const
{
    return with([&](ItemSpec& s) { s.enabled = both(s.enabled, predicate); });
}

Item Item::capitals() const
{
    return with([&](ItemSpec& s) { s.isCapitals = true; });
}

Item Item::password() const
{
    return with([&](ItemSpec& s) { s.isPassword = true; });
}

Item Item::positional() const
{
    return with([&](ItemSpec& s) { s.isPositional = true; });
}

Item Item::mask(const QString& nines) const
{
    return with([&](ItemSpec& s) { s.mask = nines; });
}

Item Item::asQuantity() const
{
    return with([&](ItemSpec& s) { s.digits = ItemSpec::Digits::Quantity; });
}

Item Item::asPrice() const
{
    return with([&](ItemSpec& s) { s.digits = ItemSpec::Digits::Price; });
}

Item Item::asAmount() const
{
    return with([&](ItemSpec& s) { s.digits = ItemSpec::Digits::Amount; });
}

Item Item::phrases(const QString& group) const
{
    // The memo's default depends on `kind`, which must be set before this is called.
    return with(
        [&](ItemSpec& s) { s.phraseGroup = group.isEmpty() && s.kind == "Textget" ? "備註片語" : group; });
}

Item Item::calendar() const
{
    return with([&](ItemSpec& s) { s.hasCalendar = true; });
}

Item Item::visibleWhen(Predicate predicate) const
{
    return with([&](ItemSpec& s) { s.visible = both(s.visible, predicate); });
}

Item Item::hidden() const
{
    return with([&](ItemSpec& s) { s.isHidden = true; });
}

Item Item::named(const QString& name) const
{
    return with([&](ItemSpec& s) { s.name = name; });
}

Item Item::tip(const QString& toolTip) const
{
    return with([&](ItemSpec& s) { s.tip = toolTip; });
}

Item Item::icon(const QString& name) const
{
    return with([&](ItemSpec& s) { s.icon = name; });
}

Item Item::captioned(std::function<QString(const Entry&)> captionOf) const
{
    return with([&](ItemSpec& s) { s.captionOf = captionOf; });
}

Item Item::ink(unsigned colour) const
{
    return with([&](ItemSpec& s) { s.ink = colour; });
}

Item Item::suffix(const QString& text) const
{
    return with([&](ItemSpec& s) { s.suffix = text; });
}

// Leaves the field's own width alone, so what may be typed stays the same.
Item Item::width(int bytes) const
{
    return with([&](ItemSpec& s) { s.shownWidth = bytes; });
}

Item Item::beside() const
{
    return with([&](ItemSpec& s) { s.isBeside = true; });
}

Item Item::vertical() const
{
    return with([&](ItemSpec& s) { s.isVertical = true; });
}

Item Item::inRowsOf(int count) const
{
    return with([&](ItemSpec& s) { s.optionsAcross = count; });
}

Item Item::needs(Right right) const
{
    return with([&](ItemSpec& s) { s.right = right; });
}

Item Item::whileEditing() const
{
    // Goes through enabledWhen() so that a condition set before is kept.
    return enabledWhen(&Entry::acceptsInput);
}

Item Item::cancels() const
{
    return with([&](ItemSpec& s) { s.cancels = s.skipsLeaving = true; });
}

Item Item::asDefault() const
{
    return with([&](ItemSpec& s) { s.isDefault = true; });
}

Item Item::enterGoesDown() const
{
    return with([&](ItemSpec& s) { s.enterGoesDown = true; });
}

Item Item::onLinesChanged(Rule rule) const
{
    return with([&](ItemSpec& s) { s.linesChangedRule = rule; });
}

Item Item::onCopy(Rule rule) const
{
    return with([&](ItemSpec& s) { s.copyRule = rule; });
}

Item Item::onLineDeleted(Rule rule) const
{
    return with([&](ItemSpec& s) { s.lineDeletedRule = rule; });
}

Item Item::withoutButtons() const
{
    return with([&](ItemSpec& s) { s.hasLineButtons = false; });
}

Item Item::withoutCopyButton() const
{
    return with([&](ItemSpec& s) { s.hasCopyButton = false; });
}

Item Item::fixedLines() const
{
    return withoutButtons().with([](ItemSpec& s) { s.hasFixedLines = true; });
}

} // namespace tarvo
