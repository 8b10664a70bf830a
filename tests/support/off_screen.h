#pragma once

#include "platform/desktop/desktop.h"

#include <memory>

class QApplication;

namespace tarvo::test {

/// The application with its look, needing no display.
class OffScreenApplication {
public:
    OffScreenApplication();
    ~OffScreenApplication();

private:
    std::unique_ptr<QApplication> application_;
};

/// A machine on which no other program starts, and whose printer is printer.pdf.
class QuietDesktop : public Desktop {
public:
    explicit QuietDesktop(const QString& programFolder) : folder_(programFolder) {}

    Date today() const override { return date; }
    void open(const QString& path) override { requests += path; }
    void start(const QString& program, const QStringList& arguments, const QString&) override
    {
        requests += (QStringList{program} + arguments).join(u' ');
    }
    void compose(const Mail& mail) override { requests += "mailto:" + mail.address + ' ' + mail.attachment; }
    void beep() override { requests += "bell"; }
    QString printerFile() const override { return folder_ + "/printer.pdf"; }
    QString desktopFolder() const override { return folder_; }
    void showWaiting(bool isWaiting) override { cursors += isWaiting ? "wait" : "usual"; }

    Date date = Desktop::today();
    QStringList requests; ///< What would have been opened or started.
    QStringList cursors;

private:
    QString folder_;
};

/// What a program of this machine writes to its standard output. Throws Error when it fails.
QString outputOf(const QString& program, const QStringList& arguments);

/// The text of a PDF file in drawing order, as an independent reader finds it.
QString textOfPdf(const QString& path);

} // namespace tarvo::test
