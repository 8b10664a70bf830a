#pragma once

#include <QPageLayout>
#include <QString>

#include <optional>

namespace tarvo {

/// Where a workstation's print-outs go, as the user has chosen for this run.
struct Printer {
    explicit Printer(const QString& file = {}) : file(file) {}

    QString file;                    ///< A PDF file that stands in for the printer; blank for a real one.
    QString name;                    ///< Blank for the system's default printer.
    std::optional<QPageLayout> page; ///< The paper chosen in the page set-up, if any.
    int copies = 1;
    int source = 0; ///< The paper tray, as QPrinter::PaperSource.
};

} // namespace tarvo
