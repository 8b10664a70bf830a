#include "framework/fields/window.h"

#include "framework/fields/desk.h"
#include "framework/fields/look.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

namespace tarvo {
namespace {

constexpr int titleHeight = 24;
constexpr int border = 1;

} // namespace

Window::Window(Desk& desk)
    : QWidget(&desk, Qt::SubWindow), desk_(desk), titleBar_(new QWidget), title_(new QLabel),
      maximise_(new QToolButton), body_(new QScrollArea)
{
    setAutoFillBackground(true);
    titleBar_->setFixedHeight(titleHeight);
    titleBar_->installEventFilter(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setStyleSheet("color: white");
    maximise_->setText("□");
    maximise_->setToolTip("最大化/還原視窗");
    maximise_->setStyleSheet("QToolButton { color: white; border: none }");
    maximise_->setFocusPolicy(Qt::NoFocus);
    connect(maximise_, &QToolButton::clicked, this, &Window::toggleMaximised);
    body_->setFrameShape(QFrame::NoFrame);
    body_->setWidgetResizable(true);
    body_->setFocusPolicy(Qt::NoFocus);

    auto* bar = new QHBoxLayout(titleBar_);
    bar->setContentsMargins(8, 0, 4, 0);
    bar->addWidget(title_, 1);
    bar->addWidget(maximise_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(border, 0, border, border);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(titleBar_);
    layout->addWidget(body_);
    hide();
}

void Window::setCaption(const QString& caption)
{
    title_->setText(caption);
}

QString Window::caption() const
{
    return title_->text();
}

void Window::hideTitleBar()
{
    titleBar_->hide();
    layout()->setContentsMargins(border, border, border, border);
}

bool Window::hasTitleBar() const
{
    return !titleBar_->isHidden();
}

QSize Window::surround() const
{
    return {2 * border, (hasTitleBar() ? titleHeight : border) + border};
}

void Window::setContent(QWidget* content, Size size)
{
    size_ = size;
    body_->setWidget(content);
    maximise_->setVisible(size != Size::OfContent);
}

void Window::measureAnew()
{
    for (QWidget* widget : findChildren<QWidget*>())
        widget->updateGeometry();
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
}

namespace {

/// A content's size within the bounds that it was given, such as a fixed size.
QSize bounded(const QWidget& content, QSize size)
{
    return size.expandedTo(content.minimumSize()).boundedTo(content.maximumSize());
}

} // namespace

QSize Window::sizeHint() const
{
    return (bounded(*body_->widget(), body_->widget()->sizeHint()) + surround())
        .expandedTo(smallestFit())
        .expandedTo({hasTitleBar() ? title_->sizeHint().width() + 60 : 0, 0});
}

QSize Window::smallestFit() const
{
    return bounded(*body_->widget(), body_->widget()->minimumSizeHint()) + surround();
}

void Window::scrollTo(QWidget* widget)
{
    body_->ensureWidgetVisible(widget, 0, 0);
}

void Window::dismiss()
{
    desk_.remove(*this);
}

void Window::setInFront(bool isInFront)
{
    isInFront_ = isInFront;
    update();
}

void Window::toggleMaximised()
{
    isMaximised_ = !isMaximised_ && size_ != Size::OfContent;
    desk_.place(*this);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != titleBar_)
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        toggleMaximised();
    } else if (event->type() == QEvent::MouseButtonPress) {
        grip_ = static_cast<QMouseEvent*>(event)->pos();
    } else if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons()) {
        // Enough of the title bar stays on the desk to take hold of it again.
        constexpr int handle = 80;
        const QPoint to = pos() + static_cast<QMouseEvent*>(event)->pos() - grip_;
        move(qBound(handle - width(), to.x(), desk_.width() - handle),
             qBound(0, to.y(), desk_.height() - titleHeight));
    } else {
        return false;
    }
    return true;
}

void Window::paintEvent(QPaintEvent*)
{
    const QColor colour(isInFront_ ? look::accent : look::inactiveTitle);
    QPainter painter(this);
    if (hasTitleBar())
        painter.fillRect(0, 0, width(), titleHeight, colour);
    painter.setPen(QColor(look::inactiveTitle));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

int accessKeyOf(const QString& caption)
{
    const auto mark = caption.indexOf(u'&');
    return mark < 0 || mark + 1 == caption.size() ? 0 : caption[mark + 1].toUpper().unicode();
}

} // namespace tarvo
