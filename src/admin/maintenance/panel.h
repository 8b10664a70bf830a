#pragma once

#include "common/catalogue.h"
#include "framework/fields/item.h"

namespace tarvo::admin {

/// The maintenance panel: a warning, the work text, a progress bar and the two actions, which
/// the screen gives it. Both need the databases for this workstation alone.
struct MaintenancePanel {
    QString name;
    QString caption;

    /// Each gets the work text, trimmed, and a way to show progress.
    std::function<void(Entry&, const QString& text)> maintain;
    std::function<void(Entry&, const QString& text)> update;

    /// Further controls of the screen's own, below the progress bar.
    Items more = {};
};

/// The work text, which is also the command line.
extern const TextField gendbcText;

/// Shows k of n done: the bar, and the percentage in four places and "%".
void showProgress(Entry& e, int done, int total);

/// Whether the screen in front is the only one open at this workstation, the console aside.
bool isOnlyScreen(const Workstation& ws);

/// Keeps every other user out while `action` runs; refuses when one is in.
void whileAlone(Entry& e, const std::function<void()>& action);

void openMaintenancePanel(Workstation& ws, const Opening& opening, const MaintenancePanel& panel);

} // namespace tarvo::admin
