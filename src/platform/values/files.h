#pragma once

#include <QByteArray>
#include <QString>

/// Files as Windows users name them. What fails throws Error naming the file.
namespace tarvo {

/// The absolute form of `path`, which may use "\" or "/" and is relative to `folder` unless it is
/// absolute. Each name in it is matched to what exists without regard to letter case.
QString resolvePath(const QString& folder, const QString& path);

/// A path as messages show it.
QString shownPath(const QString& path);

QByteArray readFile(const QString& path);

/// Replaces the file whole or not at all. Throws Error naming the file and, in the system's
/// words, the cause.
void writeFile(const QString& path, const QByteArray& content);

/// Why the file at `path` cannot be written now, in the system's words; empty when it can.
QString writingRefusal(const QString& path);

void makeFolder(const QString& path);

} // namespace tarvo
