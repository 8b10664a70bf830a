#pragma once

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {

/// Another program that takes `lock` ("IMMEDIATE" or "EXCLUSIVE") on the database at `path`, waiting
/// up to 20 seconds for it, and holds it for `seconds`. Given back as soon as it runs; it says "held"
/// once it has the lock. Ending it ends the lock.
inline std::unique_ptr<QProcess> startLockHolder(const QString& path, const QString& lock, double seconds)
{
    auto holder = std::make_unique<QProcess>();
    holder->start("/usr/bin/python3", {"-c",
                                       "import sqlite3, sys, time\n"
                                       "db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=20)\n"
                                       "db.execute('BEGIN ' + sys.argv[2])\n"
                                       "db.execute('SELECT count(*) FROM sqlite_schema').fetchone()\n"
                                       "print('held', flush=True)\n"
                                       "time.sleep(float(sys.argv[3]))\n"
                                       "db.execute('ROLLBACK')\n",
                                       path, lock, QString::number(seconds)});
    EXPECT_TRUE(holder->waitForStarted());
    return holder;
}

/// The same, given back once it holds the lock, for `seconds` from then.
inline std::unique_ptr<QProcess> holdLock(const QString& path, const QString& lock, double seconds)
{
    auto holder = startLockHolder(path, lock, seconds);
    EXPECT_TRUE(holder->waitForReadyRead(10'000)) << "the lock was not taken";
    return holder;
}

} // namespace tarvo::test
