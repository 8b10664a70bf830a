#pragma once

#include "platform/paper/printout.h"

#include <span>

namespace tarvo {

class Workstation;

/// A kind of file that the previewer writes.
struct FileFormat {
    const char* cTarget; ///< Its extension.
    const char* listed;  ///< Its name in the export dialog.
    const char* icon;
    const char* tip;
    QString hint;
    void (*write)(Workstation&, const paper::Printout&, paper::PageRange, const QString& cOutputFile);
};

std::span<const FileFormat> fileFormats();

/// Asks for the file's name and the pages, and writes it. Throws Error when that fails.
void exportToFile(Workstation& ws, const FileFormat& format, const paper::Printout& printout);

} // namespace tarvo
