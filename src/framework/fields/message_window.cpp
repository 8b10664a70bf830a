#include "framework/fields/message_window.h"

#include "framework/fields/look.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tarvo {
namespace {

constexpr const char* iconNames[] = {"information", "stop", "question", "exclamation"};
constexpr const char* buttonCaptions[] = {"",         "確定",     "取消",   "中止(&A)",
                                          "重試(&R)", "略過(&I)", "是(&Y)", "否(&N)"};
constexpr int widestText = 520;

QLabel* wordsOf(const QString& text)
{
    auto* label = new QLabel;
    putWords(*label, text);
    return label;
}

} // namespace

void putWords(QLabel& label, const QString& text)
{
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(false);
    label.setMinimumSize(0, 0);
    label.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    label.setText(text);
    label.ensurePolished(); // Its style sheet counts.
    if (label.sizeHint().width() > widestText) {
        label.setWordWrap(true);
        label.setFixedSize(widestText, label.heightForWidth(widestText));
    }
}

void lookLikeNote(QLabel& label, bool hasFrame)
{
    label.setStyleSheet(QString("background: #fffbdc; padding: 6px 12px; border: %1")
                            .arg(hasFrame ? "1px solid #8896a8" : "none"));
}

MessageWindow::MessageWindow(Desk& desk, const Message& message)
    : Window(desk), message_(message), answer_(message.buttons.back())
{
    auto* picture = new QLabel;
    picture->setPixmap(look::icon(iconNames[message.icon]).pixmap(32));
    auto* words = new QHBoxLayout;
    words->setSpacing(14);
    words->addWidget(picture, 0, Qt::AlignTop);
    words->addWidget(wordsOf(message.text), 1);

    auto* answers = new QHBoxLayout;
    answers->setSpacing(8);
    answers->addStretch();
    for (const Answer answer : message.buttons) {
        if (answer == message.byDefault)
            current_ = buttons_.size();
        auto* button = buttons_.emplace_back(new QPushButton(buttonCaptions[int(answer)]));
        connect(button, &QPushButton::clicked, this, [this, answer] {
            answer_ = answer;
            dismiss();
        });
        answers->addWidget(button);
    }
    answers->addStretch();

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 18, 24, 14);
    layout->setSpacing(16);
    layout->addLayout(words);
    layout->addLayout(answers);
    layout->addStrut(200);
    setCaption(message.title);
    setContent(content, Size::OfContent);
}

QPushButton* MessageWindow::button(Answer answer) const
{
    const auto found = std::ranges::find(message_.buttons, answer);
    return found == message_.buttons.end() ? nullptr : buttons_[found - message_.buttons.begin()];
}

void MessageWindow::restoreFocus()
{
    for (QPushButton* button : buttons_)
        button->setDefault(button == buttons_[current_]);
    buttons_[current_]->setFocus(Qt::TabFocusReason);
}

bool MessageWindow::interceptKey(QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        buttons_[current_]->click();
        return true;
    case Qt::Key_Escape:
        dismiss();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Right:
        current_ = (current_ + 1) % buttons_.size();
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        current_ = (current_ + buttons_.size() - 1) % buttons_.size();
        break;
    }
    restoreFocus();
    for (QPushButton* button : buttons_)
        if (key.key() != 0 && accessKeyOf(button->text()) == key.key())
            button->click();
    return true;
}

WaitingNote::WaitingNote(Desk& desk, const QString& text) : Window(desk)
{
    auto* words = new QLabel;
    lookLikeNote(*words, false); // The window draws the frame.
    putWords(*words, text);
    hideTitleBar();
    standAt(noteCell.y(), noteCell.x());
    setContent(words, Size::OfContent);
}

bool WaitingNote::interceptKey(QKeyEvent&)
{
    dismiss();
    return true;
}

bool WaitingNote::interceptMouse(QWidget&, QMouseEvent&, bool)
{
    dismiss();
    return true;
}

} // namespace tarvo
