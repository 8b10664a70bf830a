#pragma once

#include "framework/fields/format.h"

#include <QStringList>

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace tarvo {

/// The widget in which one value is typed or chosen, on a form or over a grid's cell. It knows
/// nothing of where the value is kept.
class Editor {
public:
    enum class Look { Idle, Entered, ReadOnly };

    virtual ~Editor() = default;

    virtual QWidget* widget() const = 0;
    virtual void show(const Value& value) = 0;

    /// Nothing when what was typed is no value.
    virtual std::optional<Value> value() const = 0;

    virtual void setLook(Look look) = 0;

    /// Takes the caret. With `selectsAll`, typing replaces the value.
    virtual void focus(bool selectsAll);

    /// Leaves the caret behind the text, with nothing selected, so that typing adds to it.
    virtual void placeCaretAtEnd() {}

    /// Whether it has a use of its own for a key that would otherwise move on.
    virtual bool wants(const QKeyEvent&) const { return false; }

    /// A choice takes effect at once; typing does when the field is left.
    virtual bool isChoice() const { return false; }

    /// Called after each change that the user makes.
    std::function<void()> onEdited = [] {};
};

/// A one-line box for a text, a number or a date; its widget is a QLineEdit. In a full line it
/// gives way down to a short text's width, or, unless `givesWay`, to a usual name's.
std::unique_ptr<Editor> lineEditor(const Format& format, int shownWidth, bool givesWay = true);

std::unique_ptr<Editor> memoEditor(const Format& format, int shownWidth, int lines);
std::unique_ptr<Editor> spinEditor(int lowest, int highest);

/// Its value is the chosen option's number, from 1; 0 shows none chosen.
std::unique_ptr<Editor> optionEditor(const QStringList& options, Qt::Orientation orientation);

/// Options in rows of `across`, aligned in columns.
std::unique_ptr<Editor> optionEditor(const QStringList& options, int across);

/// For a logical, or for a number that is 0 or 1.
std::unique_ptr<Editor> checkEditor(const QString& caption, FieldType type);

} // namespace tarvo
