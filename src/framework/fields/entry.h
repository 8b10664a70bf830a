#pragma once

#include "common/document.h"
#include "common/workstation.h"

namespace tarvo {

class FormWindow;

/// The edit state of a screen, `pCondflag`. Fields take input only while adding or editing.
enum class EditState { Adding = 1, Browsing = 2, Editing = 3, Deleted = 4, Aborted = 7 };

/// What has been entered on a window, as its rules see and change it. The window shows the
/// changes when the rule returns.
///
/// A field of the header's table is the header's, and one of the lines' table is the current
/// line's. Any other field, free or of another table, is a value of the window's own that starts
/// blank; that is how dialogs hold theirs.
class Entry {
public:
    explicit Entry(Workstation& ws, FormWindow* window = nullptr) : ws_(&ws), window_(window) {}

    template <class Kind>
    Kind operator[](const FieldOf<Kind>& field) const
    {
        return value(field).template as<Kind>();
    }

    template <class Kind>
    void set(const FieldOf<Kind>& field, const ValueFor<Kind>& value)
    {
        setValue(field, value);
    }

    /// Sets the field only while it is blank, 0 or empty.
    template <class Kind>
    void propose(const FieldOf<Kind>& field, const ValueFor<Kind>& proposal)
    {
        if (value(field).isEmpty())
            setValue(field, proposal);
    }

    Value value(const Field& field) const;
    void setValue(const Field& field, const Value& value);

    Document& document() { return document_; }
    const Document& document() const { return document_; }
    Rows& lines() { return document_.lines; }
    const Rows& lines() const { return document_.lines; }

    /// The current line, counted from 0; −1 when there are no lines.
    int lineIndex() const { return std::min(lineIndex_, lines().count() - 1); }
    void goToLine(int index) { lineIndex_ = std::max(index, 0); }

    /// Throws Error when there are no lines.
    Row& line();

    bool isAdding() const { return pCondflag == EditState::Adding; }
    bool acceptsInput() const { return isAdding() || pCondflag == EditState::Editing; }

    Workstation& ws() const { return *ws_; }
    Database& db() const { return ws_->db(); }
    const Settings& settings() const { return ws_->settings(); }
    Date today() const { return ws_->today(); }

    FormWindow& window() const { return *window_; }

    /// Enters the control that is bound to `field`, once the rule has returned; without a
    /// window, nothing.
    void focus(const Field& field);

    /// The same, with the caret behind the field's text, so that what is typed is added to it.
    void focusAtEnd(const Field& field);

    /// Closes the window. For a dialog, `isConfirmed` decides whether ask() gives its entries.
    void close(bool isConfirmed = false);

    /// The same entries, for use after the window has gone.
    Entry detached() const;

    /// While it lives, the fields of `row` are read from there: how a grid shows its other rows.
    class Showing {
    public:
        Showing(Entry& entry, const Row& row) : entry_(entry), former_(std::exchange(entry.shown_, &row)) {}
        ~Showing() { entry_.shown_ = former_; }

    private:
        Entry& entry_;
        const Row* former_;
    };

    EditState pCondflag = EditState::Editing;

    /// Set on a record screen.
    const DocumentRules* rules = nullptr;

private:
    Workstation* ws_;
    FormWindow* window_;
    Document document_;
    int lineIndex_ = 0;
    const Row* shown_ = nullptr;
    std::map<std::pair<const Table*, QString>, Value> own_;
};

/// Something that happens on a window. It may throw Refusal; from a leave rule, that keeps the
/// user in the field.
using Rule = std::function<void(Entry&)>;
using Predicate = std::function<bool(const Entry&)>;
using Formula = std::function<Value(const Entry&)>;

/// Thrown by a leave rule to keep the user in the field without a word.
inline Refusal stay()
{
    return Refusal{Message{.buttons = {}}};
}

} // namespace tarvo
