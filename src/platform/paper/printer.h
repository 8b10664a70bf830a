#pragma once

#include "platform/paper/printout.h"

#include <QPageLayout>

class QPrinter;

namespace tarvo::paper {

/// Where a workstation's print-outs go, as the user has chosen for this run.
struct Printer {
    explicit Printer(const QString& file = {}) : file(file) {}

    QString file;                    ///< A PDF file that stands in for the printer; blank for a real one.
    QString name;                    ///< Blank for the system's default printer.
    std::optional<QPageLayout> page; ///< The paper chosen in the page set-up, if any.
    int copies = 1;
    int source = 0; ///< The paper tray, as QPrinter::PaperSource.

    /// Gives these choices to one of Qt's printers, or takes them from it.
    void applyTo(QPrinter& printer) const;
    void takeFrom(const QPrinter& printer);
};

/// Prints on the layout's own paper, unless its stored settings or the page set-up name another;
/// a page is then made smaller if it must be. Labels always keep their size. Throws Error.
void print(const Printout& printout, PageRange range, const Printer& printer, const Progress& progress = {});

void writePdf(const Printout& printout, PageRange range, const QString& path, const Progress& progress = {});

} // namespace tarvo::paper
