/*
 * Puts Qt input widgets behind the Editor interface: callers hand in a Value with show(), hear of
 * the user's changes through onEdited and fetch the result with value(). Changes made by show()
 * are kept from onEdited, either by using a signal that setters do not raise or by muting one that
 * they do. The widgets are created without a parent and the editors do not delete them, so they
 * must be given an owner. The signal handlers capture the editor, which must therefore outlive any
 * input to its widget.
 */
#include "framework/fields/editor.h"

#include "framework/fields/look.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace tarvo {
namespace {

void paintBase(QWidget& widget, Editor::Look look)
{
    const QColor base(look == Editor::Look::Entered    ? look::entered
                      : look == Editor::Look::ReadOnly ? look::displayOnly
                                                       : 0xffffff);
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, base);
    palette.setColor(QPalette::Inactive, QPalette::Base, base);
    widget.setPalette(palette);
}

/// As wide as its value can be, but willing to give way in a full line: as far as a short text,
/// or as far as a name when it shows one.
class SizedLineEdit : public QLineEdit {
public:
    SizedLineEdit(int bytes, bool givesWay)
        : width_(bytes * look::byteWidth + 14), narrowest_(givesWay ? 98 : nameBytes * look::byteWidth + 14)
    {
        constexpr int longText = 40;
        // A field of 40 bytes or more takes up spare room in its line, while one of 39 stops at
        // its hint. Both may shrink as far as the minimum hint.
        setSizePolicy(bytes >= longText ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {width_ + iconsWidth(), look::fieldHeight}; }
    QSize minimumSizeHint() const override
    {
        // A field narrower than the floor must not get a minimum above its own hint: with width_
        // at 54 and narrowest_ at 98, the minimum is 54 plus the icons.
        return {std::min(width_, narrowest_) + iconsWidth(), look::fieldHeight};
    }

private:
    /// The usual width of a name, such as a bank's.
    static constexpr int nameBytes = 20;

    int iconsWidth() const { return 24 * int(actions().size()); }

    int width_;
    int narrowest_;
};

class LineEditor : public Editor {
public:
    LineEditor(const Format& format, int shownWidth, bool givesWay)
        : format_(format), box_(new SizedLineEdit(shownWidth, givesWay))
    {
        if (format.type == FieldType::Number)
            box_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box_->setAttribute(Qt::WA_InputMethodEnabled, format.type == FieldType::Text);
        // textEdited follows the user's input but not setText(), so the correction below does not
        // run this handler again.
        QObject::connect(box_, &QLineEdit::textEdited, box_, [this](const QString& typed) {
            int caret = box_->cursorPosition();
            // Where the new characters begin if this was a plain insertion. From "abc" to "abXc"
            // with the caret at 3, start is 3 - (4 - 3) = 2, and what surrounds the new part, "ab"
            // and "c", equals admitted_.
            const int start = caret - int(typed.size() - admitted_.size());
            const bool isInsertion = typed.size() > admitted_.size() && start >= 0 &&
                                     typed.left(start) + typed.mid(caret) == admitted_;
            bool wasCut = false;
            if (isInsertion && start == cutAt_) {
                // What is typed after a cut is cut too, so that the text stays a prefix of the typing.
                caret = start;
                // admitted_ is left as it is, so the typing is undone below, and cutAt_ keeps the
                // same position for the next key.
                wasCut = true;
            } else {
                admitted_ = format_.admit(typed, admitted_, caret, &wasCut);
            }
            // An edit that was not cut clears the mark, so that typing at that place is put to
            // admit() again.
            cutAt_ = wasCut ? caret : -1;
            if (admitted_ != typed) {
                box_->setText(admitted_);
                box_->setCursorPosition(caret);
            }
            onEdited();
        });
    }

    QWidget* widget() const override { return box_; }
    std::optional<Value> value() const override { return format_.parse(box_->text()); }

    void show(const Value& value) override
    {
        // admitted_ has to change along with the box, or the next edit would be compared with the
        // former value.
        box_->setText(admitted_ = format_.show(value));
        cutAt_ = -1;
        box_->setCursorPosition(box_->hasFocus() ? int(admitted_.size()) : 0);
    }

    void setLook(Look look) override
    {
        box_->setReadOnly(look == Look::ReadOnly);
        paintBase(*box_, look);
        if (look != Look::Entered)
            box_->setCursorPosition(0);
    }

    void focus(bool selectsAll) override
    {
        box_->setFocus();
        // Selected from the end back to the start, so that a box too narrow for its text shows
        // where the text begins.
        if (selectsAll)
            box_->setSelection(int(box_->text().size()), -int(box_->text().size()));
    }

    void placeCaretAtEnd() override
    {
        box_->deselect();
        box_->end(false);
    }

    bool wants(const QKeyEvent& key) const override
    {
        // An arrow is kept while it can still move the caret or drop a selection. In "abc" with
        // the caret at 3 and nothing selected, Left is wanted and Right is not.
        if (key.key() == Qt::Key_Left)
            return box_->hasSelectedText() || box_->cursorPosition() > 0;
        return key.key() == Qt::Key_Right &&
               (box_->hasSelectedText() || box_->cursorPosition() < box_->text().size());
    }

private:
    Format format_;
    QLineEdit* box_;
    QString admitted_;
    int cutAt_ = -1; ///< Where the last input was cut to the width.
};

class MemoEditor : public Editor {
public:
    MemoEditor(const Format& format, int shownWidth, int lines)
        : format_(format), box_(new Box(shownWidth, lines))
    {
        format_.isMemo = true;
        QObject::connect(box_, &QPlainTextEdit::textChanged, box_, [this] {
            // Unlike textEdited, textChanged also follows setPlainText(), so show() raises this
            // flag to keep its own change from being taken for typing.
            if (isShowing_)
                return;
            QTextCursor cursor = box_->textCursor();
            int caret = cursor.position();
            const QString typed = box_->toPlainText(), admitted = format_.admit(typed, {}, caret);
            if (admitted != typed) {
                // Replacing the whole text resets the caret and the undo history, so it is done
                // only when admit() changed something. textCursor() returns a copy, which takes
                // effect only through setTextCursor().
                show(admitted);
                cursor = box_->textCursor();
                cursor.setPosition(caret);
                box_->setTextCursor(cursor);
            }
            onEdited();
        });
    }

    QWidget* widget() const override { return box_; }
    std::optional<Value> value() const override { return box_->toPlainText(); }

    void show(const Value& value) override
    {
        isShowing_ = true;
        box_->setPlainText(value.toString());
        isShowing_ = false;
    }

    void setLook(Look look) override
    {
        box_->setReadOnly(look == Look::ReadOnly);
        paintBase(*box_, look);
    }

    void focus(bool selectsAll) override
    {
        box_->setFocus();
        if (selectsAll) // A long text is added to, not replaced.
            box_->moveCursor(QTextCursor::End);
    }

    bool wants(const QKeyEvent& key) const override
    {
        return key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab;
    }

private:
    struct Box : QPlainTextEdit {
        Box(int bytes, int lines) : bytes(bytes), lines(lines) { document()->setDocumentMargin(2); }
        QSize sizeHint() const override
        {
            return {bytes * look::byteWidth, lines * fontMetrics().lineSpacing() + 8};
        }
        QSize minimumSizeHint() const override
        {
            // A crowded window may leave it one line, which it scrolls.
            return {100, fontMetrics().lineSpacing() + 8};
        }
        int bytes;
        int lines;
    };

    Format format_;
    QPlainTextEdit* box_;
    bool isShowing_ = false;
};

class SpinEditor : public Editor {
public:
    SpinEditor(int lowest, int highest) : box_(new QSpinBox)
    {
        box_->setRange(lowest, highest);
        box_->setAlignment(Qt::AlignRight);
        // The size hint depends on the widest value in the range, so setRange() has to come first.
        box_->setFixedSize(box_->sizeHint().width() + 8, look::fieldHeight);
        QObject::connect(box_, &QSpinBox::textChanged, box_, [this] { onEdited(); });
    }

    QWidget* widget() const override { return box_; }
    std::optional<Value> value() const override { return Value{box_->value()}; }

    void show(const Value& value) override
    {
        // setValue() raises textChanged just as typing does, so signals are held back. A value
        // outside the range is clamped: with 1 to 12, a 0 is shown as 1, and value() then returns
        // 1.
        const QSignalBlocker quiet(box_);
        box_->setValue(value.as<Decimal>().toInt());
    }

    void setLook(Look look) override
    {
        box_->setReadOnly(look == Look::ReadOnly);
        paintBase(*box_, look);
    }

    void focus(bool selectsAll) override
    {
        box_->setFocus();
        if (selectsAll)
            box_->selectAll();
    }

    bool wants(const QKeyEvent& key) const override
    {
        return key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
    }

private:
    QSpinBox* box_;
};

class OptionEditor : public Editor {
public:
    // The panel stores only a reference to this editor. Its key handling needs group_, which
    // addButtons() creates, so each constructor has to call that.
    OptionEditor(const QStringList& options, Qt::Orientation orientation) : panel_(new Panel(*this))
    {
        auto* layout = new QBoxLayout(
            orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, panel_);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(orientation == Qt::Horizontal ? 8 : look::gap);
        for (QRadioButton* button : addButtons(options))
            layout->addWidget(button);
    }

    OptionEditor(const QStringList& options, int across) : panel_(new Panel(*this))
    {
        auto* layout = new QGridLayout(panel_);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setHorizontalSpacing(8);
        layout->setVerticalSpacing(look::gap);
        int i = 0;
        for (QRadioButton* button : addButtons(options)) {
            // With three across, the fifth option has i = 4 and lands in row 1, column 1, counted
            // from 0. An option without a caption still uses up its cell, so the others keep their
            // columns.
            layout->addWidget(button, i / across, i % across);
            ++i;
        }
    }

    QWidget* widget() const override { return panel_; }
    // checkedId() is -1 while nothing is chosen, which becomes 0.
    std::optional<Value> value() const override { return Value{std::max(group_->checkedId(), 0)}; }
    bool isChoice() const override { return true; }

    void show(const Value& value) override
    {
        // An exclusive group does not let its checked button be unchecked, so showing 0 would
        // otherwise leave the former choice standing.
        group_->setExclusive(false);
        for (QAbstractButton* button : group_->buttons())
            button->setChecked(group_->id(button) == value.as<Decimal>().toInt());
        group_->setExclusive(true);
    }

    void setLook(Look look) override
    {
        QPalette palette;
        palette.setColor(QPalette::Window, look::entered);
        panel_->setPalette(palette);
        panel_->setAutoFillBackground(look == Look::Entered);
    }

    bool wants(const QKeyEvent& key) const override
    {
        return key.key() >= Qt::Key_Left && key.key() <= Qt::Key_Down;
    }

private:
    std::vector<QRadioButton*> addButtons(const QStringList& options)
    {
        panel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        panel_->setAutoFillBackground(false);
        group_ = new QButtonGroup(panel_);
        std::vector<QRadioButton*> buttons;
        for (const QString& option : options) {
            auto* button = buttons.emplace_back(new QRadioButton(option));
            button->setFixedHeight(look::fieldHeight);
            // The size is read before the button joins, so ids run from 1. For the captions "A",
            // "" and "C" they are 1, 2 and 3, and button 2 is disabled and hidden.
            group_->addButton(button, int(group_->buttons().size()) + 1);
            // An option without a caption is not offered; those after it keep their numbers.
            if (option.isEmpty()) {
                button->setEnabled(false);
                button->setVisible(false);
            }
        }
        QObject::connect(group_, &QButtonGroup::idClicked, panel_, [this] { onEdited(); });
        return buttons;
    }

    /// Holds the caret for the whole group: arrows, the blank and an option's number choose.
    struct Panel : QWidget {
        explicit Panel(OptionEditor& editor) : editor(editor) {}

        void keyPressEvent(QKeyEvent* key) override
        {
            const int count = int(editor.group_->buttons().size()),
                      chosen = std::max(editor.group_->checkedId(), 0);
            // A digit key gives the option's number, so 3 chooses option 3, while 0 matches no
            // button and does nothing.
            int wanted = key->key() - Qt::Key_0;
            const bool isForward =
                key->key() == Qt::Key_Right || key->key() == Qt::Key_Down || key->key() == Qt::Key_Space;
            const bool isBackward = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up;
            if (isForward || isBackward) {
                // The next option that is offered, round the end.
                wanted = chosen;
                // Limited to one round, so it ends even when no option is offered. With three
                // options, 1 chosen and 2 not offered, Right tries 2 and stops at 3; the next
                // Right gives 3 % 3 + 1 = 1. With none chosen, forward begins at 1 and backward at
                // the last.
                for (int tried = 0; tried < count; ++tried) {
                    wanted = isForward ? wanted % count + 1 : wanted > 1 ? wanted - 1 : count;
                    if (editor.group_->button(wanted)->isEnabled())
                        break;
                }
            }
            // click() does nothing on a disabled button, so the number of an option that is not
            // offered has no effect. Otherwise it raises idClicked as the mouse does, and so
            // reaches onEdited.
            if (QAbstractButton* button = editor.group_->button(wanted))
                button->click();
        }

        OptionEditor& editor;
    };

    QWidget* panel_;
    QButtonGroup* group_;
};

class CheckEditor : public Editor {
public:
    CheckEditor(const QString& caption, FieldType type) : box_(new QCheckBox(caption)), type_(type)
    {
        box_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box_->setMaximumHeight(look::fieldHeight);
        // clicked follows a click but not setChecked(), so show() does not report an edit.
        QObject::connect(box_, &QCheckBox::clicked, box_, [this] { onEdited(); });
    }

    QWidget* widget() const override { return box_; }
    void show(const Value& value) override { box_->setChecked(!value.isEmpty()); }
    void setLook(Look look) override { paintBase(*box_, look); }
    bool isChoice() const override { return true; }

    std::optional<Value> value() const override
    {
        return type_ == FieldType::Logical ? Value{box_->isChecked()} : Value{int(box_->isChecked())};
    }

private:
    QCheckBox* box_;
    FieldType type_;
};

} // namespace

// Serves the editors that have no text to select, which is why the flag is ignored.
void Editor::focus(bool)
{
    widget()->setFocus(Qt::TabFocusReason);
}

std::unique_ptr<Editor> lineEditor(const Format& format, int shownWidth, bool givesWay)
{
    return std::make_unique<LineEditor>(format, shownWidth, givesWay);
}

std::unique_ptr<Editor> memoEditor(const Format& format, int shownWidth, int lines)
{
    return std::make_unique<MemoEditor>(format, shownWidth, lines);
}

// If `highest` is below `lowest`, QSpinBox keeps `lowest` as its only value.
std::unique_ptr<Editor> spinEditor(int lowest, int highest)
{
    return std::make_unique<SpinEditor>(lowest, highest);
}

std::unique_ptr<Editor> optionEditor(const QStringList& options, Qt::Orientation orientation)
{
    return std::make_unique<OptionEditor>(options, orientation);
}

// `across` must be at least 1, since the option's index is divided by it.
std::unique_ptr<Editor> optionEditor(const QStringList& options, int across)
{
    return std::make_unique<OptionEditor>(options, across);
}

std::unique_ptr<Editor> checkEditor(const QString& caption, FieldType type)
{
    return std::make_unique<CheckEditor>(caption, type);
}

} // namespace tarvo
