/*
 * Opens a progress box once a run has lasted half a second, then refreshes it at most ten times a
 * second; a click on cancel sets a flag that report() turns into an exception after it has let
 * events through.
 */
#include "framework/output/progress_window.h"

#include "framework/fields/form_window.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace tarvo {
namespace {

constexpr int millisecondsUnseen = 500;
constexpr int millisecondsBetweenUpdates = 100;

} // namespace

ProgressWindow::ProgressWindow(Workstation& ws, const QString& text) : ws_(ws), text_(text)
{
    sinceShown_.start();
}

ProgressWindow::~ProgressWindow()
{
    if (window_)
        window_->dismiss();
}

void ProgressWindow::report(int done, int total)
{
    auto* desk = dynamic_cast<Desk*>(&ws_.boxes());
    if (!desk || sinceShown_.elapsed() < (window_ ? millisecondsBetweenUpdates : millisecondsUnseen))
        return;
    // Multiplied in 64 bits, since 30,000,000 rows times 100 would overflow an int; a total of 0
    // counts as 1.
    percent_ = int(100LL * done / std::max(total, 1));
    if (!window_) {
        const Item bar = embedded(
            [](Entry&) { return new QProgressBar; }, false,
            [this](QWidget& widget, const Entry&) { static_cast<QProgressBar&>(widget).setValue(percent_); });
        const Item cancel = button("取消", [this](Entry&) { isCancelled_ = true; }).cancels();
        auto window = std::make_unique<FormWindow>(ws_, Rights{});
        window->build({.name = "progress",
                       .caption = "請稍候",
                       .form = Form{label(text_), bar, Strip{spacer(), cancel}},
                       .isAdjustable = false});
        window_ = window.get();
        desk->open(std::move(window), true);
    }
    if (window_)
        window_->refresh();
    // Delivers the click on cancel while the caller's loop holds the thread; the flag is tested
    // only afterwards.
    QCoreApplication::processEvents();
    sinceShown_.restart();
    if (isCancelled_)
        throw stay();
}

} // namespace tarvo
