#pragma once

#include <QString>

namespace tarvo {

class ProgramFolder;
class Workstation;

/// Whether a name of a program or a layout has a folder part (`/`, `\`, `..` or a drive), where
/// a bare name is asked for: one that is found along the search path.
bool hasFolderPart(const QString& name);

/// Whether the file is one of the books' own, which no routine writes into: a database, a file
/// beside it that belongs to it (its journal, its lock), or the settings file.
bool isBooksFile(const ProgramFolder& folder, const QString& path);

/// The absolute path of a file that a routine writes for a program. Throws Error saying why, for
/// one of the books' own files, or for one outside the program folder and the temporary folder
/// (compared after `..`, links and letter case) unless the maintenance console runs the routine.
QString writablePath(const Workstation& ws, const QString& given);

} // namespace tarvo
