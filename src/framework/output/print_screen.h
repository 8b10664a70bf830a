#pragma once

#include "framework/fields/screen.h"
#include "framework/output/report.h"

namespace tarvo {

/// A screen with selection fields above the print panel.
struct PrintScreen {
    QString name;
    QString caption;
    Item form = Form{};

    /// Reads the selection and gathers the report, afresh for each output button. It throws
    /// Refusal to say that there is nothing to print, and gives nothing to stop without a word.
    std::function<std::optional<Report>(Entry&)> report = {};

    /// In place of `report`, for a screen that does not always go through xReport2().
    std::function<void(Entry&, const Run&)> runbtn = {};

    Rule onOpen = {};
};

/// A print screen of the menu. `declare` is called whenever it is opened.
void addPrintScreen(Catalogue& catalogue, const QString& name, std::function<PrintScreen()> declare);

/// The print screen behind a Print button: modal, and it returns when it is closed.
void showPrintScreen(Workstation& ws, const PrintScreen& screen, const Rights& rights);

/// The panel's set-up button, for other panels too. A right click chooses the printer.
Item printerSetupButton();

/// Throws Refusal with `message` when there are no rows.
Rows unlessEmpty(Rows rows, const QString& message);

/// The selection as named values for the layout and the export program, each under the name
/// of its field: a screen names its selection fields as its layouts know them.
NamedValues namedValues(const Entry& e, const Fields& fields);

} // namespace tarvo
