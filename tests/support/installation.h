#pragma once

#include "common/workstation.h"
#include "framework/fields/desk.h"
#include "shell/catalogue.h"
#include "support/off_screen.h"

#include <QTemporaryDir>

#include <ostream>

namespace tarvo::test {

/// Message boxes that are written down, and answered with their first button.
class RecordedBoxes : public MessageBoxes {
public:
    Answer show(const Message& message) override
    {
        shown += message.text;
        if (onShow)
            onShow();
        return message.buttons.front();
    }

    void note(const QString& text, bool) override
    {
        notes += text;
        if (onNote)
            onNote();
    }
    void clearNote() override { notes += "(cleared)"; }

    QStringList shown;
    QStringList notes;
    std::function<void()> onNote; ///< As a window that reads the database to paint itself.
    std::function<void()> onShow; ///< As a user who takes a while to answer.
};

/// A workstation without windows, on a program folder.
struct Station {
    explicit Station(const QString& folder) : desktop(folder), ws(folder, desktop, boxes, catalogue) {}

    /// Stores a row directly.
    Row store(const Row& row)
    {
        Transaction tx(ws.db());
        Row stored = tx.insert(row);
        tx.commit();
        return stored;
    }

    void set(const Option& option, const QString& text)
    {
        ws.saveSettings([&](Settings& settings) { settings.set(option, text); });
    }

    QuietDesktop desktop;
    RecordedBoxes boxes;
    Catalogue catalogue = wholeCatalogue();
    Workstation ws;
};

/// A new program folder, removed afterwards, with one workstation on it.
struct Installation : QTemporaryDir, Station {
    Installation() : Station(path()) {}
};

/// A new program folder with a workstation whose windows open on a desk, as in the program.
struct DeskInstallation : QTemporaryDir {
    DeskInstallation()
    {
        desk.resize(800, 523);
        desk.QWidget::show();
        desk.activateWindow();
    }

    QuietDesktop desktop{path()};
    Desk desk;
    Catalogue catalogue = wholeCatalogue();
    Workstation ws{path(), desktop, desk, catalogue};
};

} // namespace tarvo::test

// How GoogleTest prints our values.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tarvo {

inline void PrintTo(const Decimal& number, std::ostream* out)
{
    *out << number.toString().toStdString();
}

inline void PrintTo(const Date& date, std::ostream* out)
{
    *out << date.toIso().toStdString();
}

inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.toString().toStdString();
}

} // namespace tarvo
