#pragma once

#include <QFile>

namespace tarvo::test {

/// A figure that the process's status gives, such as "VmHWM", in megabytes; 0 when there is none.
/// Tests may use Linux's own files.
inline double statusMegabytes(const QByteArray& key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

/// Lets the peak, "VmHWM", count anew from now.
inline void resetPeakMemory()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace tarvo::test
