#pragma once

#include "common/catalogue.h"
#include "common/messages.h"
#include "common/program_folder.h"
#include "platform/desktop/desktop.h"
#include "platform/paper/printer.h"
#include "platform/tables/database.h"
#include "platform/tables/use_lock.h"

namespace tarvo {

inline constexpr auto _xverno = "03.00.0024"; ///< The program's version.

/// One user's run of the system: the settings, the connection, the rights, the working date and
/// the way to the user. It is passed to whoever needs it; several can live in one process.
class Workstation {
public:
    /// How far the constructor takes the start.
    enum class Start {
        Whole,       ///< Settings read, the run's own settings set and the folders made.
        SettingsRead ///< Settings read and padded only, as the maintenance console must see them.
    };

    /// Reads the settings file of `folder`, writing the default one where there is none, and,
    /// for a whole start, finishes it as finishStart() does. Throws Error when the settings cannot
    /// be read. Opens no database.
    Workstation(const QString& folder, Desktop& desktop, MessageBoxes& boxes, const Catalogue& catalogue,
                Start start = Start::Whole);

    /// Sets what every run sets whatever the file holds (text fields offer the phrases of their
    /// caption), without writing it, and makes the temporary folder and the program's folders.
    void finishStart();

    Desktop& desktop() const { return desktop_; }
    MessageBoxes& boxes() const { return boxes_; }
    const Catalogue& catalogue() const { return catalogue_; }
    ProgramFolder& folder() { return folder_; }
    const ProgramFolder& folder() const { return folder_; }
    paper::Printer& printer() { return printer_; }

    /// The working date, `_xtoday`: the day on which the run began.
    Date today() const { return today_; }
    void setToday(Date day) { today_ = day; }

    const Settings& settings() const { return settings_; }

    /// The settings file as it stands now, for a screen that edits it.
    Settings storedSettings() const { return Settings::read(settingsFile_); }

    /// Makes the same change to the file and to this workstation's settings.
    void saveSettings(const std::function<void(Settings&)>& change);

    /// Changes this workstation's settings for the rest of the run only.
    void overrideSettings(const std::function<void(Settings&)>& change) { change(settings_); }

    /// Opens the three databases, first creating them in a new installation. Throws StorageError
    /// naming a file that is missing, damaged or under another workstation's exclusive use.
    void openDatabases(const std::function<void(const QString&)>& DisplayStatus = {});

    /// Closes the connection, so that the files can be replaced. The use locks stay as they are.
    void closeDatabases() { database_.reset(); }

    /// Opens the databases when they are closed.
    Database& db();

    /// What a connection of this workstation's own, beside db(), tells of its waits for other
    /// workstations, so that the user sees them as the saves show them.
    WaitWatcher& lockWait() const { return *lockWait_; }

    /// Keeps every other workstation out of the databases; false, with every use lock shared again,
    /// while one is in. The try is short (UseLock::exclusivePatience for each database) and takes
    /// the databases in the one order that every taker of the use locks keeps. It works also when
    /// the databases are missing or damaged. Throws StorageError only when a lock cannot be shared
    /// again, the others shared again first.
    [[nodiscard]] bool tryExclusiveUse();

    /// Lets the others in again. Never throws: a lock that cannot be shared again is taken again
    /// before the databases are next opened.
    void endExclusiveUse() noexcept;

    /// One piece of work that a start does while no other workstation is in.
    using WorkAlone = std::function<void()>;

    /// What a start has to do alone, as the folder stands now: empty, as it mostly is, when the
    /// start can go on sharing the databases. Before the databases are open, left copies, which
    /// cost a directory listing to find and are cleared only then; once they are open, missing
    /// indexes, which cost a look at their schemas.
    std::vector<WorkAlone> workAlone();

    /// At start: does the work alone, when there is any and no other workstation is in, which
    /// might be writing what it touches; otherwise takes no exclusive use at all.
    void doWorkAlone();

    /// Whether the databases lack an index or a trigger that serves or guards an order that the
    /// screens walk: a look at each file's schema, cheap enough for every start. Files of an
    /// earlier layout lack them until the structure update or a start with exclusive use.
    bool lacksOrderIndexes();

    /// Makes what lacksOrderIndexes() finds missing. Only with exclusive use: making an index
    /// holds its table for as long as it takes.
    void makeOrderIndexes();

    /// `openonly`: takes exclusive use for work on `table`. While another workstation is in, it
    /// says "W檔案使用中(table)" once and gives false.
    [[nodiscard]] bool openonly(const QString& table);

    void setRights(RightsByFunction rights) { _xur = std::move(rights); }
    Rights rightsTo(int pad, int item) const;

    /// Whether the bar menu denies a function.
    bool isgetright(int pad, int item) const
    {
        return settings_.isLoginOn() && !rightsTo(pad, item).allows(Right::Open);
    }

    Answer msgbox(const QString& text) const { return boxes_.msgbox(text); }

    /// Asks a Yes/No question that begins with its letter.
    bool confirms(const QString& question) const { return msgbox(question) == Answer::Yes; }

    /// Runs a user's command. A Refusal is shown as it asks and any other failure in one stop box;
    /// either gives false.
    bool attempt(const std::function<void()>& command) const;

    /// A script world that has the shared routines and the settings' named values. Every routine
    /// checks its numeric arguments first.
    std::unique_ptr<Script> newScript();

    /// Holds a count up for as long as it lives.
    class Raised {
    public:
        explicit Raised(int& count) : count_(++count) {}
        Raised(const Raised&) = delete;
        Raised& operator=(const Raised&) = delete;
        ~Raised() { --count_; }

    private:
        int& count_;
    };

    /// While it lives, this workstation's scripts only read: every routine that writes a table, a
    /// file or the settings is refused. For a layout's expressions and an export's column values.
    [[nodiscard]] Raised onlyReading() { return Raised(readingOnly_); }

    /// Throws a script's error naming the routine while only reading is allowed.
    void mayWrite(const QString& routine) const;

    /// The one check of every routine that a script calls, before it runs: a routine that writes
    /// is refused while only reading is allowed, and so are numeric arguments beyond their places.
    void admit(const QString& routine, Catalogue::Access access, std::span<const NumericArgument> numbers,
               const Arguments& given) const;

    /// While it lives, the routines may write to any path, as the maintenance console's commands may;
    /// otherwise only inside the program folder and the temporary folder.
    [[nodiscard]] Raised anyPath() { return Raised(anyPath_); }
    bool reachesAnyPath() const { return anyPath_ > 0; }

private:
    void takeUseLocks();

    Desktop& desktop_;
    MessageBoxes& boxes_;
    const Catalogue& catalogue_;
    QString settingsFile_;
    Settings settings_;
    ProgramFolder folder_;
    paper::Printer printer_;
    Date today_;
    RightsByFunction _xur; ///< The rights of the user who logged in.
    QStringList leftCopyPlaces() const;

    /// By database path, in the order of the folder's databases, which is the order they are taken in.
    std::vector<std::pair<QString, UseLock>> useLocks_;
    std::unique_ptr<WaitWatcher> lockWait_;
    std::optional<Database> database_;
    int readingOnly_ = 0;
    int anyPath_ = 0;
};

} // namespace tarvo
