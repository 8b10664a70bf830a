/*
 * Shows one page of a print-out in a scrolling view, with zoom, search and turning by key or
 * wheel. Pages are measured in millimetres, so painting, scroll ranges and search all use
 * pixelsPerMillimetre. turnTo is the way to another page: it resets the scroll position and the
 * search mark, then calls onTurned. A new print-out, size or zoom has to be followed by
 * fitScrollBars, so that the ranges match what is painted.
 */
#include "framework/output/page_view.h"

#include "platform/values/error.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace tarvo {
namespace {

constexpr int border = 10;
constexpr double largestFit =
    6; ///< Pixels a millimetre; a small label is not blown up to the window's width.

} // namespace

PageView::PageView(paper::Printout printout) : printout_(std::move(printout))
{
    // The page's scale depends on the viewport's width, and a bar that came and went would change
    // that width and with it the scale.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(30);
    horizontalScrollBar()->setSingleStep(30);
}

void PageView::show(paper::Printout printout)
{
    printout_ = std::move(printout);
    fitScrollBars();
    turnTo(0);
}

double PageView::pixelsPerMillimetre() const
{
    // A view 860 pixels wide shows paper of 210 mm at 840 / 210 = 4 pixels a millimetre. The cap
    // applies before the zoom, so zooming in can still go beyond it.
    return zoom_ * std::min((viewport()->width() - 2 * border) / printout_.paper.width(), largestFit);
}

void PageView::fitScrollBars()
{
    const QSize beyond = (printout_.paper * pixelsPerMillimetre()).toSize() + QSize(2 * border, 2 * border) -
                         viewport()->size();
    horizontalScrollBar()->setRange(0, beyond.width());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(beyond.height(), 0));
    verticalScrollBar()->setPageStep(viewport()->height());
    if (beyond.width() <= 0)
        horizontalScrollBar()->setRange(0, 0);
    viewport()->update();
}

void PageView::turnTo(int page)
{
    // Numbers out of range are brought back, which lets callers pass pageCount() for the last
    // page. The print-out must have at least one page, or the upper bound falls below 0.
    page_ = std::clamp(page, 0, pageCount() - 1);
    // The mark is an index into the old page's texts and means nothing on another page. findNext
    // therefore sets it after turning.
    found_ = -1;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    onTurned();
}

void PageView::zoomBy(double factor)
{
    zoom_ = std::clamp(zoom_ * factor, 0.25, 4.0);
    fitScrollBars();
}

bool PageView::findNext(const QString& words)
{
    // The page shown is visited twice: first its texts after the mark, and at the end all of them,
    // so that a sole match is found again. With three pages and index 1 shown, the order is 1, 2,
    // 0, 1.
    for (int turned = 0; turned <= pageCount(); ++turned) {
        const int page = (page_ + turned) % pageCount();
        const paper::Page shown = printout_.pages[page];
        const auto& texts = shown.texts;
        for (int i = turned == 0 ? found_ + 1 : 0; i < int(texts.size()); ++i) {
            if (!texts[i].words.contains(words, Qt::CaseInsensitive))
                continue;
            turnTo(page);
            found_ = i;
            const QPointF middle =
                texts[i].box.center() * pixelsPerMillimetre() - viewport()->rect().center();
            horizontalScrollBar()->setValue(qRound(middle.x()));
            verticalScrollBar()->setValue(qRound(middle.y()));
            return true;
        }
    }
    return false;
}

void PageView::paintEvent(QPaintEvent*)
{
    const double scale = pixelsPerMillimetre();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x7d8592));
    // A page is laid out again to be drawn; where that fails, the view says why and goes on.
    std::optional<paper::Page> shown;
    QString failure;
    try {
        shown = printout_.pages[page_];
    } catch (const std::bad_alloc&) {
        failure = "記憶體不足,無法完成本頁顯示";
    } catch (const Error& error) {
        failure = error.message();
    }
    if (!shown) {
        painter.setPen(Qt::white);
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, failure);
        return;
    }
    painter.translate(std::max(border, qRound(viewport()->width() - printout_.paper.width() * scale) / 2) -
                          horizontalScrollBar()->value(),
                      border - verticalScrollBar()->value());
    painter.scale(scale, scale);
    painter.fillRect(QRectF({}, printout_.paper), Qt::white);
    painter.setClipRect(QRectF({}, printout_.paper));
    // Painted before the page's texts, so that the words stay readable on the yellow.
    if (found_ >= 0)
        painter.fillRect(shown->texts[found_].box, Qt::yellow);
    painter.setRenderHint(QPainter::Antialiasing);
    paper::paint(painter, *shown);
}

bool PageView::turnsPast(int direction)
{
    QScrollBar& bar = *verticalScrollBar();
    const int next = page_ + direction;
    // Turns only from the very end of the page; short of it, the caller lets the page scroll. A
    // page that fits has a maximum of 0 and is at both ends at once.
    if (bar.value() != (direction > 0 ? bar.maximum() : 0) || next < 0 || next >= pageCount())
        return false;
    turnTo(next);
    // turnTo leaves the bar at the top, so going back must move it to the bottom, where reading
    // backwards goes on.
    bar.setValue(direction > 0 ? 0 : bar.maximum());
    return true;
}

void PageView::keyPressEvent(QKeyEvent* key)
{
    const int code = key->key();
    if (code == Qt::Key_Home || code == Qt::Key_End)
        turnTo(code == Qt::Key_Home ? 0 : pageCount());
    else if (code == Qt::Key_Plus || code == Qt::Key_Minus)
        zoomBy(code == Qt::Key_Plus ? 1.25 : 0.8);
    else if ((code != Qt::Key_PageDown && code != Qt::Key_PageUp) ||
             !turnsPast(code == Qt::Key_PageDown ? 1 : -1))
        QAbstractScrollArea::keyPressEvent(key);
}

void PageView::wheelEvent(QWheelEvent* wheel)
{
    if (wheel->angleDelta().y() == 0 || !turnsPast(wheel->angleDelta().y() < 0 ? 1 : -1))
        QAbstractScrollArea::wheelEvent(wheel);
}

} // namespace tarvo
