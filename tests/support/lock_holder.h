#pragma once

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {

/// Another program, holding `lock` ("IMMEDIATE" or "EXCLUSIVE") on the database at `path` for
/// `seconds` from when this returns. Ending it ends the lock.
inline std::unique_ptr<QProcess> holdLock(const QString& path, const QString& lock, double seconds)
{
    auto holder = std::make_unique<QProcess>();
    holder->start("/usr/bin/python3", {"-c",
                                       "import sqlite3, sys, time\n"
                                       "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                       "db.execute('BEGIN ' + sys.argv[2])\n"
                                       "db.execute('SELECT count(*) FROM sqlite_schema').fetchone()\n"
                                       "print('held', flush=True)\n"
                                       "time.sleep(float(sys.argv[3]))\n"
                                       "db.execute('ROLLBACK')\n",
                                       path, lock, QString::number(seconds)});
    EXPECT_TRUE(holder->waitForReadyRead(10'000)) << "the lock was not taken";
    return holder;
}

} // namespace tarvo::test
