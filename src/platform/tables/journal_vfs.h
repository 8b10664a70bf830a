#pragma once

#include <QStringList>

#include <memory>
#include <string>

namespace tarvo {

/// A thin SQLite VFS over the default one that looks for journals beside this workstation's own
/// databases.
///
/// A commit of several files writes absolute journal paths into the journals. Workstations reach
/// a shared folder by different paths, so after a crash another workstation would not find the
/// journals so named, and would keep half of the commit.
class JournalVfs {
public:
    explicit JournalVfs(const QStringList& databasePaths);
    ~JournalVfs();

    /// The name to open a connection with; it must not outlive this object.
    const std::string& name() const;

    /// The database whose file (or journal) last failed to open, read or write since
    /// forgetFault(); blank when none did.
    QString failedDatabase() const;
    void forgetFault();

    /// The database last read from, where a damaged page would have come from.
    QString lastReadDatabase() const;

    struct Registered; ///< Declared here only so that the file methods can name it.

private:
    std::unique_ptr<Registered> registered_;
};

} // namespace tarvo
