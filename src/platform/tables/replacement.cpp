#include "platform/tables/replacement.h"

#include "platform/tables/storage_error.h"
#include "platform/values/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <map>

#include <filesystem>

namespace tarvo {
namespace {

constexpr auto asideSuffix = ".former";
constexpr auto newSuffix = ".new";
constexpr auto journalSuffix = "-journal";

QString aside(const QString& place)
{
    return place + asideSuffix;
}

QString refusal(const QString& place, const QString& cause)
{
    return "無法取代檔案" + shownPath(place) + "\n" + cause;
}

/// The renames made so far, to be undone in the reverse order.
class Moves {
public:
    explicit Moves(Rename rename) : rename_(std::move(rename)) {}

    /// Renames `from` to `to`, on behalf of `place`; false, with the failure noted, when it fails.
    bool move(const QString& from, const QString& to, const QString& place)
    {
        if (const QString cause = rename_(from, to); !cause.isEmpty()) {
            failures_ += refusal(place, cause);
            return false;
        }
        made_.push_back({from, to, place});
        return true;
    }

    /// Moves the files that the place holds, its journal too, to `to` and `to` + "-journal".
    bool moveWithJournal(const QString& from, const QString& to, const QString& place)
    {
        if (QFile::exists(from + journalSuffix) && !move(from + journalSuffix, to + journalSuffix, place))
            return false;
        return !QFile::exists(from) || move(from, to, place);
    }

    /// Undoes every rename made; false when one cannot be undone, and the rest are left as they are.
    bool undo()
    {
        while (!made_.empty()) {
            const Made last = made_.back();
            made_.pop_back();
            if (const QString cause = rename_(last.to, last.from); !cause.isEmpty()) {
                failures_ += refusal(last.place, cause);
                return false;
            }
        }
        return true;
    }

    QString failures() const { return failures_.join('\n'); }

private:
    struct Made {
        QString from, to, place;
    };

    Rename rename_;
    std::vector<Made> made_;
    QStringList failures_;
};

} // namespace

QString renameFile(const QString& from, const QString& to)
{
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), failure);
    return failure ? writingCause(to, failure) : QString();
}

QString newCopyOf(const QString& place)
{
    return place + newSuffix;
}

void replaceTogether(const std::vector<FileReplacement>& replacements, const Rename& rename)
{
    Moves moves(rename);
    const auto movesAll = [&] {
        for (const FileReplacement& file : replacements)
            if (!moves.moveWithJournal(file.to, aside(file.to), file.to))
                return false;
        for (const FileReplacement& file : replacements)
            if (!moves.move(file.from, file.to, file.to))
                return false;
        return true;
    };
    if (movesAll()) {
        for (const FileReplacement& file : replacements)
            // The journal goes first: one left alone is then known to belong to the database in the place.
            for (const QString& former : {aside(file.to) + journalSuffix, aside(file.to)})
                QFile::remove(former);
        return;
    }
    // Both generations stay on the disk until every place holds its former file again.
    if (moves.undo())
        for (const FileReplacement& file : replacements)
            QFile::remove(file.from);
    throw StorageError(moves.failures());
}

bool hasLeftCopies(const QStringList& places)
{
    std::map<QString, QStringList> namesByFolder;
    for (const QString& place : places) {
        const QFileInfo file(place);
        namesByFolder[file.absolutePath()] += file.fileName();
    }
    for (const auto& [folder, names] : namesByFolder) {
        // One listing of the folder, whatever the number of places in it.
        const QStringList listed = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        const QSet<QString> present(listed.cbegin(), listed.cend());
        for (const QString& name : names)
            for (const QString& left :
                 {newCopyOf(name), newCopyOf(name) + journalSuffix, aside(name), aside(name) + journalSuffix})
                if (present.contains(left))
                    return true;
    }
    return false;
}

void clearLeftCopies(const QStringList& places)
{
    // A place that lost its file while the former one stands aside was being replaced.
    const bool wasCut = std::ranges::any_of(
        places, [](const QString& place) { return !QFile::exists(place) && QFile::exists(aside(place)); });
    Moves moves(renameFile);
    QStringList formerGone;
    for (const QString& place : places) {
        const QString formerJournal = aside(place) + journalSuffix;
        if (!QFile::exists(aside(place))) {
            // The journal is moved aside before its database: alone there, it still belongs to the
            // database in the place, and goes back to it.
            if (QFile::exists(formerJournal) && QFile::exists(place) &&
                !QFile::exists(place + journalSuffix) &&
                !moves.move(formerJournal, place + journalSuffix, place))
                throw StorageError(moves.failures());
            continue;
        }
        if (!wasCut) {
            formerGone += place; // Every new file is in its place: the former ones had yet to be deleted.
            continue;
        }
        if (QFile::exists(place) && !moves.move(place, newCopyOf(place), place))
            throw StorageError(moves.failures());
        if (!moves.moveWithJournal(aside(place), place, place))
            throw StorageError(moves.failures());
    }
    for (const QString& place : places)
        for (const QString& left : {newCopyOf(place) + journalSuffix, newCopyOf(place)})
            QFile::remove(left);
    for (const QString& place : formerGone)
        for (const QString& former : {aside(place) + journalSuffix, aside(place)})
            QFile::remove(former);
}

} // namespace tarvo
