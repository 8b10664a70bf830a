#pragma once

#include "platform/paper/printout.h"

#include <QElapsedTimer>
#include <QPointer>

namespace tarvo {

class FormWindow;
class Workstation;

/// Shows how far a run has come, once it has proved long, and lets the user cancel it.
/// Do not report progress inside a Transaction or a Snapshot.
class ProgressWindow {
public:
    ProgressWindow(Workstation& ws, const QString& text);
    ~ProgressWindow();

    /// Throws a silent Refusal when the user has cancelled.
    void report(int done, int total);
    paper::Progress reporter() { return std::bind_front(&ProgressWindow::report, this); }

private:
    Workstation& ws_;
    QString text_;
    QElapsedTimer sinceShown_;
    QPointer<FormWindow> window_;
    int percent_ = 0;
    bool isCancelled_ = false;
};

} // namespace tarvo
