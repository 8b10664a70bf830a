#include "framework/fields/look.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int, char** argv)
{
    int argumentCount = 1; // Nothing is read from the command line.
    QApplication application(argumentCount, argv);
    tarvo::look::apply();

    tarvo::Desktop desktop;
    tarvo::MainWindow window(QDir::currentPath(), desktop);
    window.onEnded = [](bool hasFailed) { QApplication::exit(hasFailed); };
    QTimer::singleShot(0, &window, &tarvo::MainWindow::start);
    return QApplication::exec();
}
