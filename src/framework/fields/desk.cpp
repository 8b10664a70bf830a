#include "framework/fields/desk.h"

#include "common/workstation.h"
#include "framework/fields/message_window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

namespace tarvo {
namespace {

constexpr int cascadeStep = 24;
constexpr int cascadeSteps = 4;

Window* windowAround(QWidget* widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (auto* window = dynamic_cast<Window*>(widget))
            return window;
    return nullptr;
}

} // namespace

Desk::Desk(QWidget* parent) : QWidget(parent), shield_(new QWidget(this)), note_(new QLabel(this))
{
    shield_->setAttribute(Qt::WA_StyledBackground);
    shield_->setStyleSheet("background: rgba(20, 30, 45, 50)");
    shield_->hide();
    lookLikeNote(*note_, true);
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    note_->hide();
    qApp->installEventFilter(this);
}

Desk& Desk::of(const Workstation& ws)
{
    return dynamic_cast<Desk&>(ws.boxes());
}

void Desk::setBackground(QWidget* background)
{
    background->setParent(this);
    background->setGeometry(rect());
    background->lower();
    background->show();
    if (QWidget* former = std::exchange(background_, background)) {
        former->hide();
        former->deleteLater();
    }
}

void Desk::open(std::unique_ptr<Window> window, bool isModal)
{
    if (!isClosingDown_)
        add({window.release(), isModal, nullptr});
}

void Desk::run(Window& window)
{
    if (isClosingDown_)
        return;
    QEventLoop loop;
    const Pace::Waiting waiting(*pace());
    ++runs_;
    ++modalsShown_;
    add({&window, true, &loop});
    loop.exec();
    --runs_;
    remove(window); // When the application quits, loops end without their windows being dismissed.
}

bool Desk::run(QDialog& dialog)
{
    if (isClosingDown_)
        return false;
    const Pace::Waiting waiting(*pace()); // The user's time in it is no program's.
    ++runs_;
    ++modalsShown_;
    const bool isAccepted = dialog.exec() == QDialog::Accepted;
    --runs_;
    // The desktop does not always hand the keyboard back to the window below a dialog of its own.
    window()->activateWindow();
    if (front())
        front()->restoreFocus();
    else
        setFocus();
    return isAccepted;
}

void Desk::add(const Layer& layer)
{
    layer.window->cascade_ =
        std::ranges::count(windows(), Window::Size::Desk, &Window::sizing) % cascadeSteps * !layer.isModal;
    layers_.push_back(layer);
    if (!isNoteKept_)
        note_->hide();
    layer.window->measureAnew();
    place(*layer.window);
    layer.window->show();
    restack();
}

void Desk::remove(Window& window)
{
    const auto layer = std::ranges::find(layers_, &window, &Layer::window);
    if (layer == layers_.end())
        return;
    if (layer->loop)
        layer->loop->quit();
    else
        window.deleteLater();
    layers_.erase(layer);
    setFocus();
    window.hide();
    restack();
}

void Desk::closeDown()
{
    isClosingDown_ = true;
    for (const Layer& layer : std::vector(layers_))
        if (layer.loop)
            remove(*layer.window);
}

void Desk::place(Window& window)
{
    if (window.isMaximised_) {
        window.setGeometry(rect());
    } else if (window.sizing() == Window::Size::Desk) {
        // Set off from the corner as far as its content allows, so that those behind can be reached.
        const QSize spare = (size() - window.smallestFit()).expandedTo({0, 0});
        const int step = window.cascade_ * cascadeStep;
        window.setGeometry(
            rect().adjusted(std::min(step / 2, spare.width()), std::min(step, spare.height()), 0, 0));
    } else {
        const QSize fitting = window.sizeHint().boundedTo(size());
        const QSize spare = size() - fitting;
        const QPoint corner = window.cell_ ? cornerAt(*window.cell_, fitting)
                                           : QPoint(spare.width() / 2, spare.height() * 2 / 5);
        window.setGeometry({corner, fitting});
    }
}

QSize Desk::characterCell() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(u'0'), metrics.height()};
}

QPoint Desk::cornerAt(const QPoint& cell, const QSize& size) const
{
    // A character cell is of the desk's own type and as wide as a digit, which takes one code
    // page byte; what stands there moves in as far as it must to fit.
    const QSize spare = (this->size() - size).expandedTo({0, 0});
    return {std::min(cell.x() * characterCell().width(), spare.width()),
            std::min(cell.y() * characterCell().height(), spare.height())};
}

void Desk::restack()
{
    shield_->setVisible(isBlocked());
    for (const Layer& layer : layers_) {
        if (layer.isModal)
            shield_->raise();
        layer.window->raise();
        layer.window->setInFront(layer.window == front());
    }
    note_->raise(); // A note stands above every window while it shows.
    if (front())
        front()->restoreFocus();
    if (onChange)
        onChange();
}

void Desk::bringToFront(Window& window)
{
    const auto layer = std::ranges::find(layers_, &window, &Layer::window);
    if (&window == front() || !isReachable(window))
        return;
    std::rotate(layer, layer + 1, layers_.end());
    restack();
}

bool Desk::isReachable(const Window& window) const
{
    const auto layer = std::ranges::find(layers_, &window, &Layer::window);
    return layer != layers_.end() && std::none_of(layer + 1, layers_.end(), std::mem_fn(&Layer::isModal));
}

bool Desk::isBlocked() const
{
    return std::ranges::any_of(layers_, &Layer::isModal);
}

std::vector<Window*> Desk::windows() const
{
    std::vector<Window*> all;
    std::ranges::transform(layers_, std::back_inserter(all), &Layer::window);
    return all;
}

Window* Desk::find(const QString& screen) const
{
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        if (layer->window->objectName().compare(screen, Qt::CaseInsensitive) == 0)
            return layer->window;
    return nullptr;
}

Answer Desk::show(const Message& message)
{
    MessageWindow box(*this, message);
    run(box);
    return box.answer();
}

void Desk::note(const QString& text, bool waitsForKey)
{
    isNoteKept_ = false;
    note_->hide();
    std::optional<QPoint> waitedAt;
    if (waitsForKey) {
        // Once the key has come, the same words stay where they stood.
        WaitingNote waiting(*this, text);
        run(waiting);
        waitedAt = waiting.pos();
    }
    putWords(*note_, text);
    note_->adjustSize();
    note_->move(waitedAt ? *waitedAt : cornerAt(noteCell, note_->size()));
    isNoteKept_ = waitsForKey;
    note_->raise();
    note_->show();
    note_->repaint(); // The caller may be busy for a while.
}

const QLabel* Desk::shownNote() const
{
    return note_->isVisible() ? note_ : nullptr;
}

void Desk::clearNote()
{
    isNoteKept_ = false;
    note_->hide();
}

bool Desk::routeKey(Window& window, QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::ControlModifier) || (key.key() != Qt::Key_Tab && key.key() != Qt::Key_F6))
        return window.interceptKey(key);
    const auto all = windows();
    bringToFront(**std::ranges::find_if(all, [&](const Window* other) { return isReachable(*other); }));
    return true;
}

bool Desk::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isPress = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!isPress && type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
        type != QEvent::MouseMove && type != QEvent::Wheel)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window())
        return false;
    if (!isNoteKept_)
        note_->hide();

    Window* around = windowAround(target);
    if (!around || type == QEvent::MouseMove)
        return false;
    if (!isReachable(*around))
        return true;
    if (type == QEvent::Wheel) // Scrolling past a spinner must not turn it.
        return qobject_cast<QAbstractSpinBox*>(target) != nullptr;
    if (isPress && !event->spontaneous()) // An unused press is offered to each parent in turn.
        return false;
    if (isPress) {
        const bool wasInFront = around == front();
        bringToFront(*around);
        return !around->isTitleBar(*target) &&
               around->interceptMouse(*target, *static_cast<QMouseEvent*>(event), wasInFront);
    }
    auto& key = *static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress) // So is an unused key.
        return target == window()->focusWidget() && routeKey(*around, key);
    // Access keys arrive as key presses, so that they act at once and in their own window. Alt
    // alone is left to the menu bar, which it opens.
    const bool isAccessKey = key.modifiers() == Qt::AltModifier && key.key() != Qt::Key_Alt;
    if (isAccessKey)
        key.accept();
    return isAccessKey;
}

void Desk::resizeEvent(QResizeEvent*)
{
    shield_->setGeometry(rect());
    if (background_)
        background_->setGeometry(rect());
    for (Window* window : windows())
        place(*window);
}

} // namespace tarvo
