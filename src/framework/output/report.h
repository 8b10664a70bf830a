#pragma once

#include "common/workstation.h"
#include "platform/paper/writer.h"

namespace tarvo {

/// What a print screen hands to an output.
struct Report {
    QString layout; ///< Its name: "rpsup" for rpt/rpsup.json.
    Rows rows;
    NamedValues values = {};
    /// How many of the rows' leading columns an export is given, where the layout is given more
    /// beside them; all of them when 0.
    int exportedColumns = 0;
};

/// The rows that an export of the report is given.
Rows exportedRows(const Report& report);

enum class OutputMode { Printer = 1, Preview = 2, Previewer = 3, Export = 6 };

/// What the user has asked of the print panel.
struct Run {
    OutputMode mode;
    paper::PageRange pages = {};
    QString exportProgram = {}; ///< "ex_" and the screen's name.
    QString caption = {};       ///< The screen's, which layouts and export programs know as `cCaption`.
    bool mayPrint = true;       ///< Otherwise a preview has no print button.
};

/// The dispatcher: prints, previews or exports a report. Throws Error naming the file at fault.
void xReport2(Workstation& ws, const Run& run, const Report& report);

/// The report's own values, with the decimals and masks of the settings and the screen's caption.
NamedValues valuesFor(const Workstation& ws, const Report& report, const QString& caption);

/// Where the layout of that name is, or would be. Throws Error for a name with a folder part.
QString layoutPath(Workstation& ws, const QString& name);

/// Lays the report out under a progress window: by its own layout, or by the one given. The
/// print-out keeps the report's rows, to lay each page out again when it is asked for.
paper::Printout layOut(Workstation& ws, Report report, const QString& caption = {});
paper::Printout layOut(Workstation& ws, const paper::Layout& layout, Report report,
                       const QString& caption = {});

void printPages(Workstation& ws, const paper::Printout& printout, paper::PageRange pages);

} // namespace tarvo
