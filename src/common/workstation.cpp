#include "common/workstation.h"

#include "platform/tables/order_keys.h"
#include "platform/tables/replacement.h"
#include "platform/values/files.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>

#include <exception>

namespace tarvo {
namespace {

Settings restoreSettings(const QString& path)
{
    if (!QFile::exists(path))
        Settings::update(path, [](Settings&) {});
    return Settings::read(path);
}

/// Builds all three beside their places first, so that a failure leaves a folder that is still new.
void createDatabases(const std::vector<DatabaseFile>& files,
                     const std::function<void(const QString&)>& DisplayStatus)
{
    for (const DatabaseFile& file : files)
        createDatabase(*file.definition, file.path + ".new", DisplayStatus);
    for (const DatabaseFile& file : files)
        if (!QFile::rename(file.path + ".new", file.path))
            throw StorageError("無法建立資料庫" + shownPath(file.path));
}

/// While another workstation holds a lock: the wait cursor at once, and a note once the wait has
/// been long enough to notice. Both go when it ends.
class LockWait : public WaitWatcher {
public:
    LockWait(Desktop& desktop, MessageBoxes& boxes) : desktop_(desktop), boxes_(boxes) {}

    void waiting(std::chrono::milliseconds waited) override
    {
        if (!programsWait_)
            programsWait_.emplace(*boxes_.pace());
        try {
            if (!std::exchange(isShowing_, true))
                desktop_.showWaiting(true);
            if (waited >= noticeableWait && !std::exchange(hasNote_, true))
                boxes_.msgbox("C目前檔案被鎖定,請稍候…");
            // A window that paints itself may read, and wait again: that wait only shows.
            if (!std::exchange(isKeepingUp_, true)) {
                const auto done = qScopeGuard([&] { isKeepingUp_ = false; });
                desktop_.keepShowing();
            }
        } catch (...) { // Only a word to the user fails; the wait goes on.
        }
    }

    void waitEnded() override
    {
        programsWait_.reset();
        try {
            if (std::exchange(hasNote_, false))
                boxes_.clearNote();
            if (std::exchange(isShowing_, false))
                desktop_.showWaiting(false);
        } catch (...) {
        }
    }

    void stored() override { boxes_.pace()->progressed(); }

private:
    static constexpr std::chrono::seconds noticeableWait{2};

    Desktop& desktop_;
    MessageBoxes& boxes_;
    std::optional<Pace::Waiting> programsWait_; ///< Another workstation's lock is none of their time.
    bool isShowing_ = false;
    bool hasNote_ = false;
    bool isKeepingUp_ = false;
};

} // namespace

Workstation::Workstation(const QString& folder, Desktop& desktop, MessageBoxes& boxes,
                         const Catalogue& catalogue, Start start)
    : desktop_(desktop), boxes_(boxes), catalogue_(catalogue),
      settingsFile_(ProgramFolder::settingsFileIn(folder)), settings_(restoreSettings(settingsFile_)),
      folder_(folder, settings_), printer_(desktop.printerFile()), today_(desktop.today()),
      lockWait_(std::make_unique<LockWait>(desktop, boxes))
{
    if (start == Start::Whole)
        finishStart();
}

void Workstation::finishStart()
{
    settings_.set(option::phrasesByGroup, "1");
    folder_.prepare();
}

void Workstation::saveSettings(const std::function<void(Settings&)>& change)
{
    // What every start sets is saved as this run holds it; the rest of the file stays as others left it.
    const QString forced = settings_.raw(option::phrasesByGroup);
    Settings::update(settingsFile_, [&](Settings& stored) {
        stored.set(option::phrasesByGroup, forced);
        change(stored);
    });
    change(settings_);
}

void Workstation::takeUseLocks()
{
    for (const DatabaseFile& file : folder_.databases()) {
        const auto held = std::ranges::find(useLocks_, file.path, &decltype(useLocks_)::value_type::first);
        if (held == useLocks_.end())
            useLocks_.emplace_back(file.path, UseLock(file.path));
        else if (!held->second.isHeld())
            held->second.share();
    }
}

void Workstation::openDatabases(const std::function<void(const QString&)>& DisplayStatus)
{
    const auto files = folder_.databases();
    const auto exists = [](const DatabaseFile& file) { return QFile::exists(file.path); };
    takeUseLocks();
    if (!settings_.isLinked() && !std::ranges::all_of(files, exists)) {
        // Two workstations may start in a new folder at once.
        QLockFile creating(folder_.path("data/creating.lock"));
        if (creating.lock() && std::ranges::none_of(files, exists))
            createDatabases(files, DisplayStatus);
    }
    database_.emplace(files, lockWait_.get());
}

Database& Workstation::db()
{
    if (!database_)
        openDatabases();
    return *database_;
}

bool Workstation::tryExclusiveUse()
{
    takeUseLocks();
    if (std::ranges::all_of(useLocks_, [](auto& entry) { return entry.second.tryExclusive(); }))
        return true;
    // Every lock is shared again, also past one that cannot be.
    std::exception_ptr failure;
    for (auto& [path, lock] : useLocks_) {
        try {
            if (!lock.isHeld() || lock.isExclusive())
                lock.share();
        } catch (const StorageError&) {
            failure = failure ? failure : std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return false;
}

void Workstation::endExclusiveUse() noexcept
{
    for (auto& [path, lock] : useLocks_) {
        try {
            if (!lock.isHeld() || lock.isExclusive())
                lock.share();
        } catch (const StorageError&) { // Taken again by takeUseLocks().
        }
    }
}

QStringList Workstation::leftCopyPlaces() const
{
    const QString data = QFileInfo(folder_.path("data")).absoluteFilePath();
    QStringList places;
    for (const DatabaseFile& file : folder_.databases())
        if (QFileInfo(file.path).absolutePath() == data)
            places += file.path;
    return places;
}

std::vector<Workstation::WorkAlone> Workstation::workAlone()
{
    std::vector<WorkAlone> work;
    if (!database_) {
        // Copies that a killed structure update, backup or restore left in the data folder, which
        // are put back or removed only while no file of theirs is open here.
        if (const QStringList places = leftCopyPlaces(); hasLeftCopies(places))
            work.emplace_back([places] { clearLeftCopies(places); });
    } else if (lacksOrderIndexes()) {
        // Indexes that files of an earlier layout lack; looked for once the files are open.
        work.emplace_back([this] { makeOrderIndexes(); });
    }
    return work;
}

void Workstation::doWorkAlone()
{
    if (workAlone().empty() || !tryExclusiveUse())
        return;
    const auto shared = qScopeGuard([&] { endExclusiveUse(); });
    // Another workstation may have done it while this one waited.
    for (const WorkAlone& work : workAlone())
        work();
}

bool Workstation::lacksOrderIndexes()
{
    return tarvo::lacksOrderIndexes(db().connection());
}

void Workstation::makeOrderIndexes()
{
    boxes_.note("建立索引中,請稍後!", false);
    tarvo::makeOrderIndexes(db().connection());
}

bool Workstation::openonly(const QString& table)
{
    if (tryExclusiveUse())
        return true;
    msgbox("W檔案使用中(" + table.trimmed() + ")");
    return false;
}

Rights Workstation::rightsTo(int pad, int item) const
{
    const auto found = _xur.find({pad, item});
    return found == _xur.end() ? Rights{} : found->second;
}

bool Workstation::attempt(const std::function<void()>& command) const
{
    Message failure;
    try {
        command();
        return true;
    } catch (const Refusal& refusal) {
        failure = refusal.box;
    } catch (const std::exception& error) {
        failure = boxFor("W" + messageOf(error));
    }
    if (!failure.buttons.empty())
        boxes_.show(failure);
    return false;
}

std::unique_ptr<Script> Workstation::newScript()
{
    auto script = std::make_unique<Script>(boxes_.pace());
    for (const QString& name : settings_.names())
        script->define(name, settings_.value(name));
    script->define("_xtoday", Value{today_});
    script->define("_xverno", Value{_xverno});
    for (const auto& [name, routine] : catalogue_.routines().asKeyValueRange())
        script->define(name, ScriptFunction{[this, name, &routine](const Arguments& arguments) {
                           admit(name, routine.access, routine.numbers, arguments);
                           return routine.call(*this, arguments);
                       }});
    return script;
}

void Workstation::admit(const QString& routine, Catalogue::Access access,
                        std::span<const NumericArgument> numbers, const Arguments& given) const
{
    if (access == Catalogue::Access::writes)
        mayWrite(routine);
    checkNumbers(routine, numbers, given);
}

void Workstation::mayWrite(const QString& routine) const
{
    if (readingOnly_ > 0)
        throw Error(routine + ":報表及匯出欄位的運算式只可讀取資料,不可執行寫入的程式");
}

} // namespace tarvo
