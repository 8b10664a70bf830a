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

private:
    struct Registered;
    std::unique_ptr<Registered> registered_;
};

} // namespace tarvo
