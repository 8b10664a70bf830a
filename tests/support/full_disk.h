#pragma once

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>

/// Makes SQLite fail as on a full disk or in a read-only folder, to show what the user is told then.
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

/// Makes SQLite unable to create a file, as in a folder that was made read-only.
inline void lockFolder()
{
    static sqlite3_syscall_ptr realOpen;
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    realOpen = vfs->xGetSystemCall(vfs, "open");
    const auto refused = +[](const char* path, int flags, int mode) -> int {
        if (flags & O_CREAT) {
            errno = EACCES;
            return -1;
        }
        return reinterpret_cast<int (*)(const char*, int, int)>(realOpen)(path, flags, mode);
    };
    vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(refused));
}

/// Makes every other file refuse to grow past a few pages, as a full disk refuses: small files such
/// as a lock can still be made, a settings file cannot be written. The size limit's signal is
/// ignored, so that a write only fails.
inline void fillFiles()
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// Lets files grow again.
inline void mendFiles()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// Gives SQLite its own system calls again.
inline void mendDisk()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    vfs->xSetSystemCall(vfs, nullptr, nullptr);
}

} // namespace tarvo::test
