#pragma once

#include <QImage>
#include <QRect>
#include <QString>

struct _XDisplay;

namespace tarvo::test {

/// A client of an X display that sees what the programs on it show, as the clerk sees it.
class XScreen {
public:
    /// Opens `display`, with the cookie in the file `authority`. Throws when it cannot.
    XScreen(const QString& display, const QString& authority);
    ~XScreen();
    XScreen(const XScreen&) = delete;

    /// What the screen shows in `area`, the pointer left out.
    QImage grab(const QRect& area) const;

    /// The picture of the pointer as it stands.
    QImage pointer() const;

    /// Lays a window of one colour over `area` for a moment and takes it away again, so that
    /// what was under it shows only once its program paints it anew.
    void coverFor(const QRect& area, int milliseconds) const;

private:
    ::_XDisplay* display_;
};

} // namespace tarvo::test
