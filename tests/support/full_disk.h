#pragma once

#include <sqlite3.h>

#include <cerrno>

/// Makes every write of SQLite fail as on a full disk, to show what the user is told then.
namespace tarvo::test {

inline void fillDisk()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    const auto full = +[](int, const void*, size_t, off_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(full));
    vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(full));
    vfs->xSetSystemCall(vfs, "write",
                        reinterpret_cast<sqlite3_syscall_ptr>(+[](int, const void*, size_t) -> ssize_t {
                            errno = ENOSPC;
                            return -1;
                        }));
}

/// Gives SQLite its own system calls again.
inline void mendDisk()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    vfs->xSetSystemCall(vfs, nullptr, nullptr);
}

} // namespace tarvo::test
