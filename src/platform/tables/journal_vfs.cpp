/*
 * Registers a copy of SQLite's default VFS whose open, access and delete calls first pass their
 * path through own(), which turns another workstation's journal path into one beside the local
 * database. An opened file holds a small header of ours followed by the default VFS's file, and
 * fileMethods forwards calls from one to the other. On the way, the database behind the latest
 * fault and the latest xRead is remembered. Those marks point into databasePaths, so the list must
 * stay unchanged once the constructor has filled it.
 */
#include "platform/tables/journal_vfs.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <map>

namespace tarvo {
namespace {

/// Whether an I/O result is a fault of the file rather than an ordinary answer.
bool isFault(int result)
{
    // A short read is how SQLite learns of the end of a file, and NOTFOUND answers an unknown file
    // control. The mask also catches extended busy codes: 261 & 0xff is 5, SQLITE_BUSY.
    return result != SQLITE_OK && result != SQLITE_NOTFOUND && result != SQLITE_IOERR_SHORT_READ &&
           (result & 0xff) != SQLITE_BUSY;
}

} // namespace

struct JournalVfs::Registered {
    /// A copy of the default VFS, whose other methods serve as they are. First, so that SQLite's
    /// pointer to it leads back here.
    struct Hooked {
        sqlite3_vfs vfs;
        Registered* owner;
    } hooked;

    sqlite3_vfs* base;
    std::string name;
    QStringList databasePaths;
    std::map<QString, sqlite3_filename> redirected; ///< SQLite keeps these while a file is open.

    /// What SQLite holds for an open file: ours, followed by the default VFS's own.
    struct File {
        // Must stay first, because of() casts SQLite's pointer straight to File.
        sqlite3_file file;
        Registered* owner;
        const QString* database; ///< Of databasePaths; null for a file of no database.

        // The default VFS's file starts right behind this struct, in the room that szOsFile
        // reserves.
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
        static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

        // Returns the result unchanged, so that it can wrap any call. A later success does not
        // clear the mark; only forgetFault() does.
        int noted(int result)
        {
            if (isFault(result) && database)
                owner->failed = database;
            return result;
        }
    };

    const QString* failed = nullptr;
    const QString* lastRead = nullptr;

    static Registered& of(sqlite3_vfs* vfs) { return *reinterpret_cast<Hooked*>(vfs)->owner; }

    /// The database that a file of that path, as own() gives it, belongs to: the database itself,
    /// its journal, or a two-file commit's journal, which is named after the main database.
    const QString* databaseOf(const char* path) const
    {
        // SQLite opens temporary files without a name.
        if (!path)
            return nullptr;
        const QString name = QString::fromUtf8(path);
        // For "D:\shop\stock.db" this accepts the file itself and "D:\shop\stock.db-journal", but
        // not "D:\shop\stock.db2", where no hyphen follows.
        for (const QString& database : databasePaths)
            if (name.startsWith(database, Qt::CaseInsensitive) &&
                (name.size() == database.size() || name.mid(database.size()).startsWith(u'-')))
                return &database;
        return nullptr;
    }

    /// Where this workstation finds the file that SQLite calls `path`.
    const char* own(const char* path)
    {
        // Captures the database's file name without its folder, and the suffix. Other paths, the
        // databases' own among them, pass through unchanged.
        static const QRegularExpression journal(R"(([^/\\]+)(-journal|-mj[0-9A-F]+)$)");
        const auto match = journal.match(QString::fromUtf8(path));
        if (!match.hasMatch())
            return path;
        for (const QString& database : databasePaths) {
            // Only file names are compared, since the folder is what differs between workstations.
            // The first database of that name is taken.
            if (QFileInfo(database).fileName().compare(match.captured(1), Qt::CaseInsensitive) != 0)
                continue;
            // With "D:\shop\stock.db" in the list, "Z:\stock.db-journal" becomes
            // "D:\shop\stock.db-journal".
            const QString ownPath = database + match.captured(2);
            // Hands back SQLite's own pointer, which may carry URI parameters behind the name.
            if (ownPath == QString::fromUtf8(path))
                return path;
            // Made once for each path and kept until the destructor, because the name must outlive
            // the open file. A plain string would not do: a VFS may look for URI parameters behind
            // the name.
            sqlite3_filename& kept = redirected[ownPath];
            if (!kept)
                kept = sqlite3_create_filename(ownPath.toUtf8().constData(), "", "", 0, nullptr);
            return kept;
        }
        return path;
    }

    /// The path as SQLite spells it, so that this workstation's own journals need no redirecting.
    QString fullPath(const QString& path) const
    {
        std::string full(base->mxPathname + 1, '\0');
        base->xFullPathname(base, path.toUtf8().constData(), int(full.size()), full.data());
        return QString::fromUtf8(full.c_str());
    }
};

namespace {

using File = JournalVfs::Registered::File;

/// Every method of an open file passes to the default VFS's file, and its faults are noted.
template <auto method, class... Parameters>
int passed(sqlite3_file* file, Parameters... parameters)
{
    // The method is fixed at compile time, so each instance is a plain function that fits its slot
    // in the table below.
    File& own = File::of(file);
    sqlite3_file* inner = own.inner();
    return own.noted((inner->pMethods->*method)(inner, parameters...));
}

// One table serves every open file, whatever version the inner file has; xFetch and xUnfetch
// therefore check that version themselves.
const sqlite3_io_methods fileMethods = {
    .iVersion = 3,
    .xClose =
        [](sqlite3_file* file) { return File::of(file).inner()->pMethods->xClose(File::of(file).inner()); },
    .xRead =
        [](sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
            File& own = File::of(file);
            // Noted before the read, so that a failing read also leaves its database behind.
            if (own.database)
                own.owner->lastRead = own.database;
            return passed<&sqlite3_io_methods::xRead>(file, into, amount, offset);
        },
    .xWrite = passed<&sqlite3_io_methods::xWrite, const void*, int, sqlite3_int64>,
    .xTruncate = passed<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    .xSync = passed<&sqlite3_io_methods::xSync, int>,
    .xFileSize = passed<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    .xLock = passed<&sqlite3_io_methods::xLock, int>,
    .xUnlock = passed<&sqlite3_io_methods::xUnlock, int>,
    .xCheckReservedLock = passed<&sqlite3_io_methods::xCheckReservedLock, int*>,
    .xFileControl = passed<&sqlite3_io_methods::xFileControl, int, void*>,
    .xSectorSize =
        [](sqlite3_file* file) {
            // The answer is a size, not a result code; noted() would take 512 for a fault. The
            // device characteristics below are flags and bypass it for the same reason.
            return File::of(file).inner()->pMethods->xSectorSize(File::of(file).inner());
        },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) {
            return File::of(file).inner()->pMethods->xDeviceCharacteristics(File::of(file).inner());
        },
    .xShmMap = passed<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    .xShmLock = passed<&sqlite3_io_methods::xShmLock, int, int, int>,
    .xShmBarrier =
        [](sqlite3_file* file) { File::of(file).inner()->pMethods->xShmBarrier(File::of(file).inner()); },
    .xShmUnmap = passed<&sqlite3_io_methods::xShmUnmap, int>,
    .xFetch =
        [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
            sqlite3_file* inner = File::of(file).inner();
            // Before version 3 there is no xFetch to call. A null page with SQLITE_OK makes SQLite
            // use xRead instead.
            if (inner->pMethods->iVersion < 3) {
                *pages = nullptr;
                return SQLITE_OK;
            }
            return File::of(file).noted(inner->pMethods->xFetch(inner, offset, amount, pages));
        },
    .xUnfetch =
        [](sqlite3_file* file, sqlite3_int64 offset, void* pages) {
            sqlite3_file* inner = File::of(file).inner();
            return inner->pMethods->iVersion < 3 ? SQLITE_OK
                                                 : inner->pMethods->xUnfetch(inner, offset, pages);
        },
};

} // namespace

JournalVfs::JournalVfs(const QStringList& databasePaths) : registered_(std::make_unique<Registered>())
{
    Registered& self = *registered_;
    self.base = sqlite3_vfs_find(nullptr);
    // The object's address keeps the names of several living instances apart.
    self.name = "tarvo-" + std::to_string(reinterpret_cast<std::uintptr_t>(&self));
    // Needs base, which fullPath() calls.
    for (const QString& path : databasePaths)
        self.databasePaths += self.fullPath(path);

    // Methods that are not replaced receive this copy as their VFS; it carries the same pAppData
    // as the original.
    self.hooked = {*self.base, &self};
    sqlite3_vfs& vfs = self.hooked.vfs;
    // Points into the heap-held Registered, so the name stays in place while the VFS is
    // registered.
    vfs.zName = self.name.c_str();
    vfs.szOsFile = int(sizeof(File)) + self.base->szOsFile;
    vfs.xOpen = [](sqlite3_vfs* hooked, const char* path, sqlite3_file* file, int flags, int* granted) {
        Registered& owner = Registered::of(hooked);
        File& own = File::of(file);
        const char* ownPath = owner.own(path);
        // The database is looked up by the redirected path, as another workstation's path would
        // not match. The methods start as null, which tells SQLite that there is nothing to close.
        own = {{nullptr}, &owner, owner.databaseOf(ownPath)};
        const int opened = own.noted(owner.base->xOpen(owner.base, ownPath, own.inner(), flags, granted));
        // SQLite calls xClose whenever methods are set, even after a failed open, so ours are set
        // exactly when the inner file has its own.
        if (own.inner()->pMethods)
            own.file.pMethods = &fileMethods;
        return opened;
    };
    // During recovery SQLite asks here whether the shared journal of a commit over several files
    // still exists. If it seemed gone, the commit would count as finished and its changes would
    // not be rolled back.
    vfs.xAccess = [](sqlite3_vfs* hooked, const char* path, int flags, int* result) {
        Registered& owner = Registered::of(hooked);
        return owner.base->xAccess(owner.base, owner.own(path), flags, result);
    };
    vfs.xDelete = [](sqlite3_vfs* hooked, const char* path, int syncFolder) {
        Registered& owner = Registered::of(hooked);
        const char* ownPath = owner.own(path);
        const int deleted = owner.base->xDelete(owner.base, ownPath, syncFolder);
        // A file that is already gone is no fault. There is no open File here, so the database is
        // found from the path.
        if (isFault(deleted) && deleted != SQLITE_IOERR_DELETE_NOENT)
            if (const QString* database = owner.databaseOf(ownPath))
                owner.failed = database;
        return deleted;
    };
    // The 0 keeps the default VFS as it is; a connection has to ask for this one by name.
    sqlite3_vfs_register(&vfs, 0);
}

JournalVfs::~JournalVfs()
{
    // Connections must be closed by now, since their files still use the owner and the kept names.
    sqlite3_vfs_unregister(&registered_->hooked.vfs);
    for (const auto& [path, filename] : registered_->redirected)
        sqlite3_free_filename(filename);
}

const std::string& JournalVfs::name() const
{
    return registered_->name;
}

QString JournalVfs::failedDatabase() const
{
    return registered_->failed ? *registered_->failed : QString();
}

QString JournalVfs::lastReadDatabase() const
{
    return registered_->lastRead ? *registered_->lastRead : QString();
}

void JournalVfs::forgetFault()
{
    // Clears only the fault; the database last read from stays known.
    registered_->failed = nullptr;
}

} // namespace tarvo
