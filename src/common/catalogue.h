#pragma once

#include "common/key_lists.h"
#include "common/rights.h"
#include "platform/script/numeric_arguments.h"

#include <QMap>

namespace tarvo {

class Workstation;

/// What a screen is opened with.
struct Opening {
    Rights rights = {};
    QString argument = {}; ///< The screen to adjust, for an adjustment window; the topic, for help.
};

/// Everything that is reached by name: screens, pick lists, and the routines open to scripts.
/// Each subsystem adds its own. Names of screens and lists match in any letter case.
class Catalogue {
public:
    using Opener = std::function<void(Workstation&, const Opening&)>;

    /// Lists the rows from a key on and gives the chosen one, or nothing when cancelled.
    /// Confirming an empty list gives a blank row.
    using Picker = std::function<std::optional<Row>(Workstation&, const QString& from, ListPlace at)>;

    using Routine = std::function<ScriptValue(Workstation&, const Arguments&)>;

    /// Whether a routine changes a table, a file or the settings, which a layout's expressions,
    /// among others, may not.
    enum class Access { reads, writes };

    /// A routine open to scripts, with what it does and the numeric arguments it takes.
    struct Entry {
        Routine call;
        Access access;
        std::vector<NumericArgument> numbers;
    };

    void addScreen(const QString& name, Opener opener) { screens_.insert(name.toLower(), std::move(opener)); }
    void addPicker(const KeyList& list, Picker picker) { pickers_.insert(list.pshowform, std::move(picker)); }
    void addRoutine(const QString& name, Access access, Routine routine,
                    std::vector<NumericArgument> numbers = {})
    {
        routines_.insert(name, {std::move(routine), access, std::move(numbers)});
    }

    bool hasScreen(const QString& name) const { return screens_.contains(name.toLower()); }

    /// Both throw Error when there is no such window.
    void open(Workstation& ws, const QString& screen, const Opening& opening = {}) const;
    /// The list stands at `at`, or where the key list says.
    std::optional<Row> pick(Workstation& ws, const KeyList& list, const QString& from,
                            std::optional<ListPlace> at = {}) const;

    /// Opens the adjustment window of `screen`, or the standard one when it has none.
    void adjust(Workstation& ws, const QString& screen) const;

    QStringList screenNames() const { return screens_.keys(); }
    const QMap<QString, Entry>& routines() const { return routines_; }

private:
    QMap<QString, Opener> screens_;
    QMap<QString, Picker> pickers_;
    QMap<QString, Entry> routines_;
};

} // namespace tarvo
