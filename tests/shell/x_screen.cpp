/*
 * Reads pixels from an X server over a connection of its own and can make the programs there paint
 * again. The constructor opens the connection that the other methods share, and the destructor
 * closes it. What is read is copied into a QImage, so a picture outlives the server's reply.
 */
#include "shell/x_screen.h"

#include <QThread>

#include <stdexcept>

// After every Qt header: Xlib's macros would change what those say.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace tarvo::test {

XScreen::XScreen(const QString& display, const QString& authority)
{
    // Xlib finds the cookie file through this variable, so it is swapped for the open alone, and
    // the former value goes back before the check that may throw.
    const QByteArray former = qgetenv("XAUTHORITY");
    qputenv("XAUTHORITY", authority.toLocal8Bit());
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    qputenv("XAUTHORITY", former);
    if (!display_)
        throw std::runtime_error("cannot open the display " + display.toStdString());
}

XScreen::~XScreen()
{
    XCloseDisplay(display_);
}

QImage XScreen::grab(const QRect& area) const
{
    XSync(display_, False);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                              unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage picture(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            picture.setPixel(x, y, QRgb(XGetPixel(image, x, y) & 0xffffff));
    XDestroyImage(image);
    return picture;
}

QImage XScreen::pointer() const
{
    XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
    if (!cursor)
        return {};
    QImage picture(cursor->width, cursor->height, QImage::Format_ARGB32);
    // XFixes keeps each 32-bit pixel in an unsigned long, so the array cannot be taken over as
    // packed image rows.
    for (int y = 0; y < cursor->height; ++y)
        for (int x = 0; x < cursor->width; ++x)
            picture.setPixel(x, y, QRgb(cursor->pixels[y * cursor->width + x]));
    XFree(cursor);
    return picture;
}

void XScreen::coverFor(const QRect& area, int milliseconds) const
{
    XSetWindowAttributes attributes{};
    // Without this a window manager could move or frame the cover.
    attributes.override_redirect = True;
    attributes.background_pixel = 0xff00ff;
    const Window cover =
        XCreateWindow(display_, DefaultRootWindow(display_), area.x(), area.y(), unsigned(area.width()),
                      unsigned(area.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    // Xlib buffers requests; unless they are sent before the sleep, the cover is not up for the
    // whole time.
    XSync(display_, False);
    QThread::msleep(milliseconds);
    XDestroyWindow(display_, cover);
    XSync(display_, False);
}

} // namespace tarvo::test
