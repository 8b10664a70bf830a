/*
 * Gives tests a Qt application without a display, and the output of command-line tools.
 */
#include "support/off_screen.h"

#include "framework/fields/look.h"
#include "platform/values/error.h"

#include <QApplication>
#include <QProcess>

namespace tarvo::test {

OffScreenApplication::OffScreenApplication()
{
    // QApplication keeps references to these, so they must outlive the constructor.
    static int argumentCount = 1;
    static char name[] = "tarvo";
    static char* arguments[] = {name, nullptr};
    // Read while QApplication is constructed, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    application_ = std::make_unique<QApplication>(argumentCount, arguments);
    QApplication::setQuitOnLastWindowClosed(false);
    look::apply();
}

OffScreenApplication::~OffScreenApplication() = default;

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait also fails when the program cannot start or exceeds 60 seconds.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw Error(program + " failed: " + QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString textOfPdf(const QString& path)
{
    // The last "-" sends the text to standard output, which outputOf collects.
    return outputOf("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"});
}

} // namespace tarvo::test
