#pragma once

#include <QStringList>

#include <functional>
#include <vector>

/// New files put in the places of former ones as one step that can be undone, so that databases
/// that belong together are always of one generation.
namespace tarvo {

/// A new file, written beside the place that it is to take.
struct FileReplacement {
    QString from;
    QString to;
};

/// Renames one file over another; gives the system's words when it cannot, and "" when it did.
using Rename = std::function<QString(const QString& from, const QString& to)>;

QString renameFile(const QString& from, const QString& to);

/// Puts every new file in its place, or none: the former files, with their journals, are moved
/// aside first (as "<file>.former"), then the new ones are moved in, and only then are the former
/// ones deleted. When a rename fails, what was moved is put back, the new files are deleted, and
/// StorageError says "無法取代檔案<file>" and the cause. When putting back fails too, it names
/// that as well and deletes no file of either generation. `rename` moves one file.
void replaceTogether(const std::vector<FileReplacement>& replacements, const Rename& rename = renameFile);

/// Whether a replacement that was killed left copies beside `places`: one listing of each folder.
bool hasLeftCopies(const QStringList& places);

/// Clears what a replacement that was killed left beside `places`: the new copies
/// ("<file>.new") go, and the former files come back when a place lost its own, so that the
/// places hold one generation. A journal that was moved aside goes back to its database, or
/// stays where it is; only the system's own names are touched. Only for places that no other
/// workstation may be writing. Throws StorageError when a file cannot be put back, deleting
/// nothing.
void clearLeftCopies(const QStringList& places);

/// The name of the copy that is written beside `place` before it takes its place.
QString newCopyOf(const QString& place);

} // namespace tarvo
