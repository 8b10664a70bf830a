#pragma once

#include <QWidget>

#include <optional>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QScrollArea;
class QToolButton;

namespace tarvo {

class Desk;

/// A child window of the main window: a title bar, no close box, and its content.
class Window : public QWidget {
public:
    enum class Size {
        OfContent, ///< As large as its content asks, and centred.
        Roomy,     ///< The same, but it can be maximised.
        Desk,      ///< It takes the room that the main window has.
    };

    explicit Window(Desk& desk);

    Desk& desk() const { return desk_; }

    /// The screen's name is the window's objectName().
    void setCaption(const QString& caption);
    QString caption() const;

    /// A window without a title bar, such as a note, which cannot be moved.
    void hideTitleBar();

    void setContent(QWidget* content, Size size);
    Size sizing() const { return size_; }

    /// Puts the window's top left corner at this character row and column of the desk, as far as
    /// the desk leaves it room, instead of centring it.
    void standAt(int row, int column) { cell_ = QPoint(column, row); }
    QSize sizeHint() const override;

    /// The size below which the content has to be scrolled.
    QSize smallestFit() const;
    void scrollTo(QWidget* widget);

    /// Takes the window off the desk.
    void dismiss();

    /// Gives the caret back to where the user left it.
    virtual void restoreFocus() { setFocus(); }
    virtual bool holdsUnsavedInput() const { return false; }

    /// These see the user's input before the widget it is meant for, and give true to keep it.
    virtual bool interceptKey(QKeyEvent&) { return false; }
    virtual bool interceptMouse(QWidget& /*target*/, QMouseEvent&, bool /*wasInFront*/) { return false; }

    bool isTitleBar(const QWidget& widget) const
    {
        return &widget == titleBar_ || titleBar_->isAncestorOf(&widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    bool focusNextPrevChild(bool) override { return true; }

private:
    friend class Desk;

    /// Layouts do not hear of what changes while a window is hidden, such as its captions.
    void measureAnew();

    void setInFront(bool isInFront);
    void toggleMaximised();
    bool hasTitleBar() const;
    QSize surround() const;

    Desk& desk_;
    QWidget* titleBar_;
    QLabel* title_;
    QToolButton* maximise_;
    QScrollArea* body_;
    Size size_ = Size::OfContent;
    bool isInFront_ = false;
    bool isMaximised_ = false;
    int cascade_ = 0;            ///< How many steps it stands from the desk's corner.
    std::optional<QPoint> cell_; ///< The column and row where it stands.
    QPoint grip_;                ///< Where the title bar was taken hold of.
};

/// The letter after "&" in a caption, as a Qt key; 0 when there is none.
int accessKeyOf(const QString& caption);

} // namespace tarvo
