#pragma once

#include <sqlite3.h>

#include <csignal>

/// Kills the process at one of SQLite's writes, to show what a crash at that moment leaves.
namespace tarvo::test {

/// Counts down at each write; the process dies when it reaches 0.
inline int writesLeft = 0;

/// Makes SQLite's system call `name` kill the process when it is the one that `writesLeft` counts down to.
template <int tag, class Result, class... Parameters>
void dieAt(const char* name)
{
    static sqlite3_syscall_ptr real;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!(real = vfs->xGetSystemCall(vfs, name)))
        return;
    const auto counted = +[](Parameters... parameters) -> Result {
        if (--writesLeft == 0)
            raise(SIGKILL);
        return reinterpret_cast<Result (*)(Parameters...)>(real)(parameters...);
    };
    vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counted));
}

/// Kills the process at write number `writes` from now: a write, an unlink, a journal's removal.
inline void dieAtWrite(int writes)
{
    writesLeft = writes;
    dieAt<0, ssize_t, int, const void*, size_t>("write");
    dieAt<1, ssize_t, int, const void*, size_t, off_t>("pwrite");
    dieAt<2, ssize_t, int, const void*, size_t, off_t>("pwrite64");
    dieAt<3, int, const char*>("unlink");
}

} // namespace tarvo::test
