#pragma once

#include "framework/fields/editor.h"
#include "framework/fields/item.h"

namespace tarvo {

class Control;

/// All that has been said of one item. Screens speak through Item; only controls read this.
struct ItemSpec {
    /// Makes the control. A new kind of control needs nothing but one of these.
    std::function<std::unique_ptr<Control>(FormWindow&, const Item&)> make;

    QString kind; ///< Controls that are not named are numbered by it: Getkey1, Getkey2.
    QString name;
    QString caption;
    std::function<QString(const Entry&)> captionOf;
    QString tip;
    QString icon;
    QString suffix;
    std::optional<unsigned> ink; ///< 0xRRGGBB.
    Items children;

    Field field;
    Formula formula; ///< For a value that is only shown.
    Formula initial;
    std::function<std::unique_ptr<Editor>(const ItemSpec&, const Format&)> makeEditor;
    std::function<Rows(const Reader&)> choices;

    enum class Digits { OfField, Quantity, Price, Amount } digits = Digits::OfField;
    QString mask;
    int shownWidth = 0;

    const KeyList* keyList = nullptr;
    std::optional<ListPlace> listAt; ///< Where its pick list stands, when not where the key list says.
    enum class KeyCheck { None, Refuses, Warns, OwnKey } keyCheck = KeyCheck::None;
    Field checkedKey;
    std::optional<QString> phraseGroup;

    std::vector<Rule> enterRules;
    std::vector<Rule> leaveRules;
    std::vector<Rule> changeRules;
    Rule action;
    Rule rightClickRule;
    Rule assistRule; ///< What a double click or F2 does in place of a list.
    Rule linesChangedRule;
    Rule copyRule;
    Rule lineDeletedRule;
    std::function<void(Entry&, const Row&)> pickRule;
    Predicate enabled;
    Predicate visible;
    Right right = Right::None;

    bool isHidden = false;
    bool isReadOnly = false;
    bool isCapitals = false;
    bool isPassword = false;
    bool isPositional = false;
    bool isBeside = false;
    bool isVertical = false;
    int optionsAcross = 0; ///< An option group laid out in rows of this many; 0 for one line.
    bool isLine = false;
    bool hasCalendar = false;
    bool cancels = false;
    bool isDefault = false;
    bool skipsLeaving = false;
    bool isTabStop = true;
    /// A "..." beside a field. Where F2 in the field just before it presses it, Tab passes it by;
    /// elsewhere, as behind a box that only shows a value, Tab stops on it.
    bool assistsField = false;
    /// Only a choice is taken: the first whose code begins with what was typed.
    bool takesOnlyChoices = false;
    bool enterGoesDown = false;
    bool hasLineButtons = true;
    bool hasCopyButton = true;
    bool hasFixedLines = false;

    Value valueIn(const Entry& entry) const { return formula ? formula(entry) : entry.value(field); }
    Format formatUnder(const Settings& settings) const;
};

/// The `make` of an item whose control is a `Kind`, constructed from the window, the item and `more`.
template <class Kind, class... More>
auto maker(More... more)
{
    return [=](FormWindow& window, const Item& item) -> std::unique_ptr<Control> {
        return std::make_unique<Kind>(window, item, more...);
    };
}

} // namespace tarvo
