#include "platform/tables/journal_vfs.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <map>

namespace tarvo {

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

    static Registered& of(sqlite3_vfs* vfs) { return *reinterpret_cast<Hooked*>(vfs)->owner; }

    /// Where this workstation finds the file that SQLite calls `path`.
    const char* own(const char* path)
    {
        static const QRegularExpression journal(R"(([^/\\]+)(-journal|-mj[0-9A-F]+)$)");
        const auto match = journal.match(QString::fromUtf8(path));
        if (!match.hasMatch())
            return path;
        for (const QString& database : databasePaths) {
            if (QFileInfo(database).fileName().compare(match.captured(1), Qt::CaseInsensitive) != 0)
                continue;
            const QString ownPath = database + match.captured(2);
            if (ownPath == QString::fromUtf8(path))
                return path;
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

JournalVfs::JournalVfs(const QStringList& databasePaths) : registered_(std::make_unique<Registered>())
{
    Registered& self = *registered_;
    self.base = sqlite3_vfs_find(nullptr);
    self.name = "tarvo-" + std::to_string(reinterpret_cast<std::uintptr_t>(&self));
    for (const QString& path : databasePaths)
        self.databasePaths += self.fullPath(path);

    self.hooked = {*self.base, &self};
    sqlite3_vfs& vfs = self.hooked.vfs;
    vfs.zName = self.name.c_str();
    vfs.xOpen = [](sqlite3_vfs* hooked, const char* path, sqlite3_file* file, int flags, int* granted) {
        Registered& owner = Registered::of(hooked);
        return owner.base->xOpen(owner.base, owner.own(path), file, flags, granted);
    };
    vfs.xAccess = [](sqlite3_vfs* hooked, const char* path, int flags, int* result) {
        Registered& owner = Registered::of(hooked);
        return owner.base->xAccess(owner.base, owner.own(path), flags, result);
    };
    vfs.xDelete = [](sqlite3_vfs* hooked, const char* path, int syncFolder) {
        Registered& owner = Registered::of(hooked);
        return owner.base->xDelete(owner.base, owner.own(path), syncFolder);
    };
    sqlite3_vfs_register(&vfs, 0);
}

JournalVfs::~JournalVfs()
{
    sqlite3_vfs_unregister(&registered_->hooked.vfs);
    for (const auto& [path, filename] : registered_->redirected)
        sqlite3_free_filename(filename);
}

const std::string& JournalVfs::name() const
{
    return registered_->name;
}

} // namespace tarvo
