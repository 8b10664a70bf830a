#pragma once

#include "common/settings.h"
#include "platform/tables/connection.h"

#include <QSet>

namespace tarvo {

/// The folder that the program starts from, and the files that it finds from there. It follows
/// the settings as they were at start-up.
class ProgramFolder {
public:
    ProgramFolder(const QString& root, const Settings& settings);

    static QString settingsFileIn(const QString& root);

    /// The absolute form of a path as a user would type it; see resolvePath().
    QString path(const QString& relative = ".") const;

    /// The file of that name in this folder or along the search path, if there is one.
    std::optional<QString> find(const QString& name) const;

    /// st.dbc, ip.dbc and ck.dbc, in the order in which every workstation attaches them. With the
    /// inventory link on, one that is not in `data` is sought at the configured path.
    std::vector<DatabaseFile> databases() const;

    /// Makes the working folders, and writes out each supplied layout, template and sample
    /// database that is missing.
    void prepare() const;

    QString temporaryFolder() const { return temporaryFolder_; }

    /// A new path in the temporary folder, without extension.
    QString tempfile();

    /// Deletes the files of a path that tempfile() gave, whatever their extensions, and no others.
    void erasetemp(const QString& path);

private:
    QString root_;
    QStringList searchPath_;
    QString linkedFolder_; ///< Blank without the link.
    QString temporaryFolder_;
    QSet<QString> issued_;
};

/// An underscore and nine letters or digits, not to be expected twice at any workstation.
QString temporaryName();

} // namespace tarvo
