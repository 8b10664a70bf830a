#pragma once

#include "platform/paper/printout.h"

#include <QAbstractScrollArea>

namespace tarvo {

/// Shows a print-out one page at a time.
class PageView : public QAbstractScrollArea {
public:
    explicit PageView(paper::Printout printout);

    const paper::Printout& printout() const { return printout_; }
    void show(paper::Printout printout);

    /// Counted from 0.
    int page() const { return page_; }
    int pageCount() const { return int(printout_.pages.size()); }
    void turnTo(int page);

    /// Until it is zoomed, a page is as wide as the view.
    void zoomBy(double factor);

    /// Marks the next text that holds `words`, going round at the end; false when none does.
    bool findNext(const QString& words);

    std::function<void()> onTurned = [] {};

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { fitScrollBars(); }
    void keyPressEvent(QKeyEvent* key) override;
    void wheelEvent(QWheelEvent* wheel) override;

private:
    double pixelsPerMillimetre() const;
    void fitScrollBars();

    /// Scrolling past a page's end turns it.
    bool turnsPast(int direction);

    paper::Printout printout_;
    int page_ = 0;
    int found_ = -1; ///< The marked text of this page.
    double zoom_ = 1;
};

} // namespace tarvo
