#pragma once

#include "platform/script/watchdog.h"
#include "platform/values/error.h"

#include <memory>
#include <vector>

namespace tarvo {

/// The button that closed a message box, under its Windows code.
enum class Answer { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message {
    enum Icon { Information, Stop, Question, Exclamation };

    QString text;
    Icon icon = Information;
    QString title = "訊息視窗";
    std::vector<Answer> buttons = {Answer::Ok};
    Answer byDefault = Answer::None; ///< None means the first button.
};

/// Where a workstation's messages appear.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    /// Shows the box and waits for its answer.
    virtual Answer show(const Message& message) = 0;

    /// Shows a small note, which goes at the next key or mouse movement.
    virtual void note(const QString& text, bool waitsForKey) = 0;

    /// Takes away the note that is showing, if any.
    virtual void clearNote() {}

    /// Shows a text whose first letter says how: S information, W stop, X stop with OK and Cancel,
    /// Y Yes and No, Z with Cancel too, R Retry and Cancel, I Abort, Retry and Ignore, D a note
    /// that waits for a key, C one that does not. Any other letter shows nothing.
    Answer msgbox(const QString& text);

    /// Of the programs that run meanwhile: the time in which a box or a window waits for the user
    /// is none of theirs.
    const std::shared_ptr<Pace>& pace() const { return pace_; }

private:
    std::shared_ptr<Pace> pace_ = std::make_shared<Pace>();
};

/// The box that msgbox() shows for `text`; it has no buttons when the letter asks for none.
Message boxFor(const QString& text);

/// A rule's "no". Whoever catches it shows the message, after any transaction has been rolled
/// back, and leaves the user's input as it is.
class Refusal : public Error {
public:
    /// `text` begins with a letter of msgbox().
    explicit Refusal(const QString& text) : Refusal(boxFor(text)) {}
    explicit Refusal(Message message) : Error(message.text), box(std::move(message)) {}

    static Refusal alreadyOnFile() { return Refusal{Message{"此編號已存在檔內", Message::Stop}}; }
    static Refusal notOnFile() { return Refusal{Message{"此資料不在檔內", Message::Stop}}; }

    Message box;
};

} // namespace tarvo
