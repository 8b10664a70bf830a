#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace tarvo {

struct Chart;

/// What the clicks on a picture page ask for. The first three must be set; each may destroy the page.
struct PictureActions {
    std::function<void(int page)> showPage; ///< 0 is the home page.
    std::function<void(const QString& screen)> open;
    std::function<void()> exit;
    /// Whether a screen exists; the area of one that does not is dimmed and inert. Unset, all do.
    std::function<bool(const QString& screen)> isBuilt;
};

/// One page of the picture menu: the home page (0) or a flow chart (1 to 5), named `fmenu` and
/// `fmenu1` to `fmenu5`. It is drawn on a canvas of 800 by 497, scaled in proportion to any size.
///
/// Every clickable area is a child button: `tab1` to `tab5`, `home`, `exit`, or the name of the
/// screen that it opens.
class PicturePage : public QWidget {
public:
    PicturePage(int page, PictureActions actions, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    class Area;

    /// Paints an area in its box; `lit` while the mouse is over it.
    using Look = std::function<void(QPainter&, const QRectF& box, const QString& caption, bool lit)>;

    Area* addArea(const QString& name, const QString& caption, const QRectF& box, Look look,
                  std::function<void()> action);
    void addTabs(const PictureActions& actions);
    void addFunctions(const PictureActions& actions);
    QTransform canvasToWidget() const;

    const Chart* chart_; ///< Null on the home page.
    std::vector<Area*> areas_;
};

} // namespace tarvo
