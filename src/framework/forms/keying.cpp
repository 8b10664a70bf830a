#include "framework/forms/keying.h"

#include "common/key_lists.h"
#include "framework/fields/field_control.h"
#include "framework/fields/form_window.h"

namespace tarvo {
namespace {

bool isGrid(const ItemSpec& s)
{
    return s.kind == "Xbrowse";
}

/// Where an item stands, as its control would: shown and usable by the controls' own rule, under
/// its container. No adjustment program runs here, since no window is made.
struct Standing {
    bool isVisible = true;
    bool isEnabled = true;
};

class Keying {
public:
    Keying(Entry& e, const Typist& typist, const Rights& rights) : e_(e), typist_(typist), rights_(rights) {}

    const std::set<std::pair<int, QString>>& typed() const { return typed_; }

    void key(const Item& item, Standing container = {}, int line = -1)
    {
        const ItemSpec& s = item.spec();
        const Standing standing = standingOf(s, container);
        if (isGrid(s)) {
            // Tab stops at a grid as at any control that it can enter.
            if (s.isTabStop && standing.isVisible && standing.isEnabled)
                keyLines(s, standing);
            return;
        }
        if (s.kind == "Stdpage") {
            for (const Item& page : s.children)
                if (isTypedOn(page, line, standing))
                    key(page, standing, line);
            return;
        }
        if (s.children.empty()) {
            if (s.field.name.isEmpty())
                return;
            // A grid enters each of its columns that is shown; Tab stops at a field of the form
            // only where it takes input.
            if (line >= 0 ? standing.isVisible : s.isTabStop && takesTyping(s, standing))
                pass(s, standing, line);
            return;
        }
        for (const Item& child : s.children)
            key(child, standing, line);
    }

    /// Puts back everything that is typed.
    void retype()
    {
        Document& d = e_.document();
        const auto isWithheld = [&](int line, const Field& field) {
            return withheld_ && withheld_->first == line && withheld_->second == field.name;
        };
        for (const Field& field : d.header.fields())
            if (const auto typed = typist_(field, -1); typed && !isWithheld(-1, field))
                d.header.setValue(field, *typed);
        for (int line = 0; line < d.lines.count(); ++line)
            for (const Field& field : d.lines.fields())
                if (const auto typed = typist_(field, line); typed && !isWithheld(line, field))
                    d.lines[line].setValue(field, *typed);
    }

private:
    Standing standingOf(const ItemSpec& s, Standing container) const
    {
        const bool isAllowed = FormWindow::allows(e_.ws(), rights_, s.right);
        return {Control::isVisibleBy(s, e_, isAllowed, container.isVisible, {}),
                Control::isEnabledBy(s, e_, isAllowed, container.isEnabled, {})};
    }

    bool takesTyping(const ItemSpec& s, Standing standing) const
    {
        return FieldControl::takesInputBy(s, e_, standing.isVisible, standing.isEnabled, {});
    }

    void keyLines(const ItemSpec& grid, Standing standing)
    {
        for (int line = 0; line < e_.lines().count(); ++line) {
            e_.goToLine(line);
            for (const Item& column : grid.children)
                key(column, standing, line);
        }
        e_.goToLine(0);
        for (const Rule& rule : grid.leaveRules)
            rule(e_);
    }

    /// Until he types into it, the control holds what it held without his typing: blank.
    void pass(const ItemSpec& s, Standing standing, int line)
    {
        const bool isTyped = takesTyping(s, standing) && typist_(s.field, line);
        if (isTyped) {
            withheld_ = {line, s.field.name};
            e_.setValue(s.field, s.field.blank());
        }
        run(s.enterRules);
        if (isTyped) {
            withheld_.reset();
            retype();
            typed_.insert({line, s.field.name});
            run(s.changeRules);
            if (s.pickRule && s.keyList)
                pick(s, line);
        }
        run(s.leaveRules);
    }

    /// Each rule, after which what is typed stands again: a figure that a rule works out never
    /// takes the place of one that the clerk types.
    void run(const std::vector<Rule>& rules)
    {
        for (const Rule& rule : rules) {
            rule(e_);
            retype();
        }
    }

    /// A key whose pick list brings in more than the key is chosen there: the first row of the
    /// list's table under that key that agrees with every code and date typed on the same line.
    /// What it brought in that agrees with what is typed counts as typed.
    void pick(const ItemSpec& s, int line)
    {
        const TextField& key = s.keyList->pshowkey;
        const Rows rows = e_.db().select(Query{*key.table}.where(key == e_.value(s.field).as<QString>()));
        const auto typedAs = [&](const Field& field) -> std::optional<Value> {
            const int position = e_.lines().columns()->find(field.name);
            return position < 0 ? std::nullopt : typist_(e_.lines().fields()[position], line);
        };
        const auto agrees = [&](const Row& row) {
            return std::ranges::all_of(row.fields(), [&](const Field& field) {
                const auto typed = typedAs(field);
                return field.type == FieldType::Number || !typed || *typed == row.value(field);
            });
        };
        const auto chosen = std::ranges::find_if(rows, agrees);
        if (chosen == rows.end())
            return;
        s.pickRule(e_, *chosen);
        retype();
        for (const Field& field : chosen->fields())
            if (const auto typed = typedAs(field); typed && *typed == chosen->value(field))
                typed_.insert({line, field.name});
    }

    /// Whether anything is typed into the fields of `item`, on the header or on any line.
    bool isTypedOn(const Item& item, int line, Standing container = {}) const
    {
        const ItemSpec& s = item.spec();
        const Standing standing = standingOf(s, container);
        if (isGrid(s)) {
            for (int l = 0; l < e_.lines().count(); ++l)
                for (const Item& column : s.children)
                    if (isTypedOn(column, l, standing))
                        return true;
            return false;
        }
        if (!s.field.name.isEmpty() && takesTyping(s, standing) && typist_(s.field, line))
            return true;
        return std::ranges::any_of(s.children,
                                   [&](const Item& child) { return isTypedOn(child, line, standing); });
    }

    Entry& e_;
    const Typist& typist_;
    const Rights& rights_;
    std::set<std::pair<int, QString>> typed_;
    std::optional<std::pair<int, QString>> withheld_; ///< The field being entered, before it is typed.
};

} // namespace

std::set<std::pair<int, QString>> keyIn(Entry& e, const Item& form, const Typist& typist,
                                        const Rights& rights)
{
    Keying keying(e, typist, rights);
    keying.retype();
    keying.key(form);
    return keying.typed();
}

} // namespace tarvo
