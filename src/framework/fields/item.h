#pragma once

#include "framework/fields/entry.h"

/// The words in which windows are declared. A form is a tree of items that has the shape of the
/// screen, and each rule sits beside the field that sets it off:
///
///     Form{
///         Line{ownKey("P.O. NO.", po.pono, seekpo), date("DATADATE", po.datadate).todayWhenEmpty()},
///         Line{key("SUP. NO.", po.supno, seeksup), shown("SUPPLIER", sup.esupname, po.supno)},
///     }
///
/// The order of declaration is the reading order and the order of Tab and Enter. The same items
/// serve as the columns of grids and lists.
namespace tarvo {

struct ItemSpec;

class Item {
public:
    explicit Item(ItemSpec spec);

    const ItemSpec& spec() const { return *spec_; }

    /// A copy with `change` made to it. Every modifier below is one.
    [[nodiscard]] Item with(const std::function<void(ItemSpec&)>& change) const;

    // Rules. They fire whether or not the value changed, and only while adding or editing.

    Item onEnter(Rule rule) const;
    Item onLeave(Rule rule) const;

    /// After each key stroke, or each choice in an option group, check box or drop-down list.
    Item onChange(Rule rule) const;

    /// In any state. It takes the place of the edit menu.
    Item onRightClick(Rule rule) const;

    /// While the field takes input, a double click or F2 runs it: a list of the screen's own.
    Item onAssist(Rule rule) const;

    /// The value that the field has when the window opens.
    Item initially(const Value& value) const;
    Item initially(Formula formula) const;

    /// A date takes the working date when it is entered while empty.
    Item todayWhenEmpty() const;

    // Key fields.

    /// Codes must exist in `key`, which is not the pick list's own.
    Item checkedIn(const Field& key) const;

    /// Any code is accepted.
    Item unchecked() const;

    /// A code that is not on file is reported, but accepted.
    Item onlyWarns() const;

    /// Its pick list stands at this character row and column of the main window.
    Item listAt(int row, int column) const;
    Item listAt(std::optional<ListPlace> at) const; ///< Nothing changes without one.

    /// Runs with the chosen row, after the field has taken its key.
    Item onPick(std::function<void(Entry&, const Row& chosen)> rule) const;

    // What may be typed.

    Item readOnly() const;
    Item enabledWhen(Predicate predicate) const;
    Item capitals() const;
    Item password() const;

    /// Typing replaces what stands behind the caret, and removing leaves blanks: for a text whose
    /// characters each mean something at their place.
    Item positional() const;

    /// A number's digits, as "99999.9999"; without a mask they follow from the field. A text's
    /// shape, as "999-999" or "9999.99.99", where each 9 takes a digit or a blank; a digit typed
    /// in place of a point or a dash puts that in by itself.
    Item mask(const QString& nines) const;

    /// Takes the width and the decimals that the settings give these kinds of number.
    Item asQuantity() const;
    Item asPrice() const;
    Item asAmount() const;

    /// A double click or F2 offers the phrases of `group`: by default that of the caption, and
    /// "備註片語" for a memo.
    Item phrases(const QString& group = {}) const;

    /// Puts a calendar button beside a date.
    Item calendar() const;

    // Appearance.

    Item visibleWhen(Predicate predicate) const;

    /// Hidden, unless an adjustment program shows it.
    Item hidden() const;

    /// The name by which adjustment programs reach it.
    Item named(const QString& name) const;
    Item tip(const QString& toolTip) const;
    Item icon(const QString& name) const;

    /// A caption that follows what is entered.
    Item captioned(std::function<QString(const Entry&)> captionOf) const;

    /// Its words, and its caption's, in this colour, as 0xRRGGBB.
    Item ink(unsigned colour) const;

    /// A unit behind the box, such as "%".
    Item suffix(const QString& text) const;

    /// Room for this many code page bytes, whatever the field holds. A label wraps at it.
    Item width(int bytes) const;

    /// Stands right behind the item before it, not in a column of its own. An item without a
    /// caption always does.
    Item beside() const;

    /// Lays an option group out downwards.
    Item vertical() const;

    /// Lays an option group out in rows of `count` options, read row by row.
    Item inRowsOf(int count) const;

    // Buttons.

    /// Hidden from a user who lacks this right.
    Item needs(Right right) const;

    /// Enabled only while adding or editing.
    Item whileEditing() const;

    /// Acts whatever the current field holds, without leaving it; Escape presses it in a dialog.
    Item cancels() const;

    /// A dialog's default button: Return in any of its fields presses it.
    Item asDefault() const;

    // Grids.

    /// In this column Enter goes down a line, not on to the next column.
    Item enterGoesDown() const;

    /// After a line has been inserted, deleted or copied; the current line is the new one.
    Item onLinesChanged(Rule rule) const;

    /// After a line has been copied, before onLinesChanged.
    Item onCopy(Rule rule) const;

    /// After a line has been deleted, before onLinesChanged.
    Item onLineDeleted(Rule rule) const;

    Item withoutButtons() const;

    /// Lines can be inserted and deleted, but not copied.
    Item withoutCopyButton() const;

    /// Lines can be neither added nor removed.
    Item fixedLines() const;

private:
    std::shared_ptr<const ItemSpec> spec_;
};

using Items = std::vector<Item>;

// Arrangement.

/// Items side by side. The captions and boxes of a form's lines are aligned in columns.
struct Line : Item {
    Line(std::initializer_list<Item> items) : Line(Items(items)) {}
    explicit Line(Items items);
};

/// Lines one below the other. An item that is no Line is a line by itself.
struct Form : Item {
    Form(std::initializer_list<Item> lines = {}) : Form(Items(lines)) {}
    explicit Form(Items lines);
};

/// A form in a frame.
struct Group : Item {
    Group(const QString& caption, Item form);
};

/// Forms side by side, each with columns of its own; they are read one after the other.
struct SideBySide : Item {
    SideBySide(std::initializer_list<Item> forms);
};

struct Page {
    QString caption;
    Item form;
};

struct Pages : Item {
    Pages(std::initializer_list<Page> pages);
};

/// Items packed closely, with no columns; spacer() pushes the rest to the right.
struct Strip : Item {
    Strip(std::initializer_list<Item> items) : Strip(Items(items)) {}
    explicit Strip(Items items);
};

Item spacer();
Item separator();

// Fields.

/// A box for a field of any type.
Item column(const QString& caption, const Field& field);

Item text(const QString& caption, const FieldOf<QString>& field);
Item date(const QString& caption, const FieldOf<Date>& field);
Item number(const QString& caption, const FieldOf<Decimal>& field);
Item quantity(const QString& caption, const FieldOf<Decimal>& field);
Item price(const QString& caption, const FieldOf<Decimal>& field);
Item amount(const QString& caption, const FieldOf<Decimal>& field);
Item memo(const QString& caption, const FieldOf<QString>& field, int lines = 3);
Item spinner(const QString& caption, const FieldOf<Decimal>& field, int lowest, int highest);

/// The field holds the chosen option's number, from 1.
Item options(const QString& caption, const FieldOf<Decimal>& field, const QStringList& captions);

/// For a logical field, or a number that is 0 or 1.
Item check(const QString& caption, const Field& field);

/// A text with a drop-down list. A choice gives its row's first column; others are shown beside it.
Item combo(const QString& caption, const FieldOf<QString>& field, const Query& choices);
Item combo(const QString& caption, const FieldOf<QString>& field, const QStringList& choices);

/// The same, from which only a choice is taken: typed letters choose the first row whose code
/// begins with them, whatever their case, and a text that begins none is dropped without a word.
Item dropDownList(const QString& caption, const FieldOf<QString>& field, const Query& choices);

/// A drop-down list of the currencies and their rates, from which only a currency is taken.
Item currencyCode(const QString& caption, const FieldOf<QString>& field);

/// The same; choosing or leaving it proposes the currency's rate while `rate` is 0.
Item currencyCode(const QString& caption, const FieldOf<QString>& field, const FieldOf<Decimal>& rate);

/// A code of another table. A double click or F2 opens the pick list, and a code that is not
/// blank must be on file.
Item key(const QString& caption, const FieldOf<QString>& field, const KeyList& list);

/// The document's own key: typed only while adding, and only when no number is issued for it.
/// One that is on file is refused.
Item ownKey(const QString& caption, const FieldOf<QString>& field, const KeyList& list);

/// Shows `result` of the row that the code in `code` names; blank when there is none. That
/// table's key is its field of the same name as `code`, unless `key` is given.
Item shown(const QString& caption, const Field& result, const Field& code);
Item shown(const QString& caption, const Field& result, const Field& code, const Field& key);

/// As shown(), but a code that names no row shows the empty value of `result`'s type, 0 for a
/// number, as a look-up in the stored rows gives it.
Item shownOrEmpty(const QString& caption, const Field& result, const Field& code, const Field& key);

/// Shows a value that is worked out afresh after every rule. `shape` gives its type and width.
Item computed(const QString& caption, const Field& shape, Formula formula);

/// Two items as the ends of a range. A right click on a caption or on the end copies the start
/// into the end.
Item range(const QString& caption, const Item& from, const Item& to, const QString& between = "至");

/// A range of codes, from the smallest to the largest on file. The boxes' pick lists stand at
/// `fromAt` and `toAt` (by default `fromAt`), or where the key list says.
Item codeRange(const QString& caption, const FieldOf<QString>& from, const FieldOf<QString>& to,
               const KeyList& list, std::optional<ListPlace> fromAt = {}, std::optional<ListPlace> toAt = {});

/// A range of dates: both today, or from the smallest to the largest value of `spanned`.
Item dateRange(const QString& caption, const FieldOf<Date>& from, const FieldOf<Date>& to);
Item dateRange(const QString& caption, const FieldOf<Date>& from, const FieldOf<Date>& to,
               const FieldOf<Date>& spanned);

// Others.

Item label(const QString& caption);

/// The caption may mark an access key: "存檔(&S)".
Item button(const QString& caption, Rule action);

/// A button of a bar: a picture above its caption, outside the order of Tab.
Item barButton(const QString& name, const QString& caption, const QString& icon, Rule action);

/// A dialog's picture buttons. `action` runs before the dialog closes, and may refuse.
Item okButton(Rule action = {});
Item cancelButton();
Item okAndCancel(Rule action = {});

/// The calculator, help and calendar buttons.
Item helpStrip(const QString& ptopic = {});

/// One of assets/icons, for decoration.
Item picture(const QString& icon, int size = 48);

/// The same, acting when it is clicked; outside the order of Tab.
Item pictureButton(const QString& icon, int size, Rule action);

/// A picture file's path, a button to choose it, and the picture.
Item getimage(const QString& caption, const FieldOf<QString>& path);

} // namespace tarvo
