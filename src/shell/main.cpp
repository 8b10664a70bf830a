/*
 * Sets up the display, the desktop and the main window, then runs the event loop, whose exit code
 * is 1 when the start failed and 0 after an ordinary end.
 */
#include "framework/fields/look.h"
#include "platform/desktop/desktop.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int, char** argv)
{
    int argumentCount = 1; // Nothing is read from the command line.
    const auto application = tarvo::openDisplay(argumentCount, argv);
    tarvo::look::apply();

    tarvo::Desktop desktop;
    tarvo::MainWindow window(QDir::currentPath(), desktop);
    window.onEnded = [](bool hasFailed) { QApplication::exit(hasFailed); };
    // Deferred until the loop runs, because QApplication::exit has no effect before exec.
    QTimer::singleShot(0, &window, &tarvo::MainWindow::start);
    return QApplication::exec();
}
