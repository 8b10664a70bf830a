#pragma once

#include "platform/values/date.h"

#include <QStringList>

#include <memory>

class QApplication;

namespace tarvo {

struct Mail {
    QString address;
    QString subject;
    QString text;
    QString attachment; ///< A file's path.
    QString workFolder; ///< Where a draft may be written; the system's temporary folder when blank.
};

struct Shortcut {
    QString name;
    QString target;
    QString icon;
    QString workingFolder;
};

/// What the program asks of the machine around it. Tests derive from it to keep other programs
/// from starting. Every request that fails throws Error.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual Date today() const;

    /// Opens a file with the program that the user has for its kind.
    virtual void open(const QString& path);

    /// Starts a program without a shell and without waiting for it.
    virtual void start(const QString& program, const QStringList& arguments,
                       const QString& workingFolder = {});

    /// Opens the mail program's window on a new message.
    virtual void compose(const Mail& mail);

    /// Sounds the bell.
    virtual void beep();

    /// A PDF file that stands in for the printer; blank for a real one.
    virtual QString printerFile() const { return {}; }

    virtual QString desktopFolder() const;

    /// Shows the wait cursor over all of the program's windows, or the usual one again.
    virtual void showWaiting(bool isWaiting);

    /// While the program waits for something outside it: lets its windows paint themselves and
    /// take the system's events, but no key or click, which would start work in the middle.
    virtual void keepShowing();

    void startCalculator();
    void placeShortcut(const Shortcut& shortcut) const;

    static QString machineName();
    static QString userName();
};

/// The program's application, on the user's display. Where no display can be opened it says so on
/// the console, in place of the toolkit's own abort, and ends the program with 1.
std::unique_ptr<QApplication> openDisplay(int& argumentCount, char** arguments);

} // namespace tarvo
