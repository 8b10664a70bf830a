#pragma once

#include "common/messages.h"
#include "framework/fields/window.h"

class QLabel;
class QPushButton;

namespace tarvo {

/// A message box.
class MessageWindow : public Window {
public:
    MessageWindow(Desk& desk, const Message& message);

    const Message& message() const { return message_; }

    /// Without a pressed button, the one that agrees to least.
    Answer answer() const { return answer_; }

    /// Null when the box has no such button.
    QPushButton* button(Answer answer) const;

    void restoreFocus() override;
    bool interceptKey(QKeyEvent& key) override;

private:
    Message message_;
    std::vector<QPushButton*> buttons_;
    std::size_t current_ = 0;
    Answer answer_;
};

/// Where notes stand: the character column and row of the desk.
inline constexpr QPoint noteCell(30, 12);

/// Puts the words of a note or a box into a label, wrapped where they would be too wide.
void putWords(QLabel& label, const QString& text);

/// Gives a label the look of a note; a note that stands alone has a frame of its own.
void lookLikeNote(QLabel& label, bool hasFrame);

/// A note without a title that waits until a key or a mouse button is pressed.
class WaitingNote : public Window {
public:
    WaitingNote(Desk& desk, const QString& text);

    bool interceptKey(QKeyEvent&) override;
    bool interceptMouse(QWidget&, QMouseEvent&, bool) override;
};

} // namespace tarvo
