#pragma once

#include "framework/fields/form_window.h"
#include "player/stage.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace tarvo::bench {

/// The seconds from the request to the window that it opens painted; the window is then closed.
/// A modal window is painted and closed from inside its own wait.
inline double shownSeconds(test::Stage& stage, const std::function<void()>& open, bool isModal)
{
    QElapsedTimer timer;
    double seconds = 0;
    const auto close = [&] {
        auto* window = dynamic_cast<FormWindow*>(stage.desk().front());
        if (!window)
            throw Error("no window was opened");
        window->repaint();
        seconds = timer.nsecsElapsed() / 1e9;
        window->finish(false);
    };
    if (isModal)
        QTimer::singleShot(0, close);
    timer.start();
    open();
    if (!isModal)
        close();
    return seconds;
}

} // namespace tarvo::bench
