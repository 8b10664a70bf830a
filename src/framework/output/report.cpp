/*
 * Takes a report from a print screen to its output. A run either goes to the export branch, which
 * looks for an export program and otherwise offers the raw rows or a new program made from a
 * template, or has its pages laid out and then printed or previewed. Both branches hand the same
 * named values to the layout or the program. A print-out shares the rows by pointer, and the entry
 * points differ in who owns them: the layout functions move the rows into the print-out, while the
 * dispatcher only lends them.
 */
#include "framework/output/report.h"

#include "common/program_paths.h"
#include "framework/output/previewer.h"
#include "framework/output/progress_window.h"
#include "framework/output/spreadsheet_export.h"
#include "platform/sheets/workbook.h"
#include "platform/values/files.h"

namespace tarvo {
namespace {

constexpr auto exportTemplate = "stdrptexport";

void exportRawRows(Workstation& ws, const Rows& rows)
{
    const QString path = ws.folder().tempfile() + ".csv";
    writeFile(path, toCsv(rows));
    ws.desktop().open(path);
}

void copyTemplate(Workstation& ws, const QString& program)
{
    const QDir folder(ws.folder().path("prg"));
    const QFileInfoList parts = folder.entryInfoList({QString(exportTemplate) + ".*"}, QDir::Files);
    if (parts.isEmpty())
        throw Error("找不到匯出範本檔" + shownPath(folder.filePath(exportTemplate) + ".js"));
    // All that follows the first dot is kept as the ending, in lower case: stdrptexport.JS becomes
    // ex_rpsup.js for the program ex_rpsup.
    for (const QFileInfo& part : parts)
        writeFile(folder.filePath(program + u'.' + part.completeSuffix().toLower()),
                  readFile(part.filePath()));
    ws.msgbox("S自生匯出格式檔:prg\\" + program + ".* 已完成,修改格式請至調整功能修改");
}

// With an export program the script does the export. Without one the user is offered the raw rows,
// and the template only after declining them; declining both ends the export without output.
void exportRows(Workstation& ws, const Run& run, const Report& report)
{
    const QString file = run.exportProgram + ".js";
    // The engine reads the rows for as long as it lives; they are copied only to be trimmed.
    const std::optional<Rows> trimmed =
        report.exportedColumns > 0 ? std::optional(exportedRows(report)) : std::nullopt;
    const Rows& rows = trimmed ? *trimmed : report.rows;
    if (const auto program = ws.folder().find(file)) {
        const auto script = ws.newScript();
        // Construction defines the globals that the program uses, so it comes before runFile().
        // The engine needs a name, as a temporary would be destroyed before the program runs.
        const SpreadsheetExport engine(ws, *script, rows, valuesFor(ws, report, run.caption));
        script->runFile(*program);
    } else if (ws.confirms("Y匯出格式檔未製作,檔名:" + file + "  !以原始資料匯出EXCEL")) {
        exportRawRows(ws, rows);
    } else if (ws.confirms("Y自動產生匯出格式檔:" + file)) {
        copyTemplate(ws, run.exportProgram);
    }
}

void exportReport(Workstation& ws, const Run& run, const Report& report)
{
    try {
        exportRows(ws, run, report);
    } catch (const FileWriteError& failure) {
        // The disk's failure, told without the line of the program that met it.
        throw Error("資料匯出失敗:" + failure.message());
    }
}

} // namespace

Rows exportedRows(const Report& report)
{
    const Fields& fields = report.rows.fields();
    // A count of 0, below 0 or not less than the number of fields means no trimming.
    if (report.exportedColumns <= 0 || report.exportedColumns >= int(fields.size()))
        return report.rows;
    // With 3 of 5 columns the first three fields and values are copied; each row keeps its id.
    Rows exported(Fields(fields.begin(), fields.begin() + report.exportedColumns));
    for (const Row& row : report.rows)
        exported.emplace_back(
            exported.columns(),
            std::vector<Value>(row.values().begin(), row.values().begin() + report.exportedColumns),
            row.id());
    return exported;
}

NamedValues valuesFor(const Workstation& ws, const Report& report, const QString& caption)
{
    const Settings& settings = ws.settings();
    NamedValues values{
        {"cCaption", caption},
        {"cQtydec", settings.raw(option::quantityDecimals)},
        {"cPridec", settings.raw(option::priceDecimals)},
        {"cAmodec", settings.raw(option::amountDecimals)},
        {"cQtypic", getimk(13, settings.quantityDecimals())},
        {"cPripic", getimk(14, settings.priceDecimals())},
        {"cAmopic", getimk(14, settings.amountDecimals())},
    };
    // Added last: an export script defines the values in order, so a report value named cCaption
    // replaces the screen's caption there.
    values.insert(values.end(), report.values.begin(), report.values.end());
    return values;
}

QString layoutPath(Workstation& ws, const QString& name)
{
    // Programs name layouts too; only the search path finds one.
    if (hasFolderPart(name))
        throw Error("報表格式檔" + shownPath(name) + ":無法讀取");
    return ws.folder().find(name + ".json").value_or(ws.folder().path("rpt/" + name + ".json"));
}

namespace {

/// Lays out the rows with the report's values; a failure of the layout's names the file at `path`,
/// if one is given, also when a page is laid out again to be shown.
paper::Printout laidOut(Workstation& ws, const paper::Layout& layout, std::shared_ptr<const Rows> rows,
                        const Report& report, const QString& caption, const QString& path)
{
    const Settings& settings = ws.settings();
    ProgressWindow progress(ws, "報表資料整理中,請稍後!....");
    // `within` is also called when a page is laid out again, after this function has returned, so
    // it holds a copy of `path` and refers only to the workstation.
    paper::Job job{
        .values = valuesFor(ws, report, caption),
        .dates = settings.dateFormat(),
        .decimals = {{"quantity", settings.quantityDecimals()},
                     {"price", settings.priceDecimals()},
                     {"amount", settings.amountDecimals()}},
        .progress = progress.reporter(),
        .within =
            [&ws, path](const std::function<void()>& work) {
                // Printing reads the rows; an expression may not change what is stored.
                const auto reading = ws.onlyReading();
                try {
                    work();
                } catch (const Refusal&) {
                    // Passed on unchanged, so that a cancelled run or a message to the user is not
                    // reported as a layout that cannot be printed.
                    throw;
                } catch (const Error& failure) {
                    // A layout handed in by the caller has no file to name, so its error goes on
                    // as it is.
                    if (path.isEmpty())
                        throw;
                    throw Error("報表" + shownPath(path) + "無法列印\n" + failure.message());
                }
            },
    };
    for (const char* line : {"_xtitle", "_xaddress", "_xtel", "_xfax", "_xmail", "_xip", "_xetitle",
                             "_xeaddress1", "_xeaddress2", "_xeaddress3"})
        job.values.emplace_back(line, settings.title(line));
    job.rows = std::move(rows);
    return paper::layOut(layout, std::move(job), ws.newScript());
}

/// The same by the report's own layout, which a failure names.
paper::Printout laidOut(Workstation& ws, std::shared_ptr<const Rows> rows, const Report& report,
                        const QString& caption)
{
    const QString path = layoutPath(ws, report.layout);
    return laidOut(ws, paper::Layout::read(path), std::move(rows), report, caption, path);
}

} // namespace

paper::Printout layOut(Workstation& ws, const paper::Layout& layout, Report report, const QString& caption)
{
    // The rows move into shared ownership, so the print-out can outlive `report`; laidOut() reads
    // only the other members of it from here on.
    auto rows = std::make_shared<const Rows>(std::move(report.rows));
    return laidOut(ws, layout, std::move(rows), report, caption, {});
}

paper::Printout layOut(Workstation& ws, Report report, const QString& caption)
{
    auto rows = std::make_shared<const Rows>(std::move(report.rows));
    return laidOut(ws, std::move(rows), report, caption);
}

void printPages(Workstation& ws, const paper::Printout& printout, paper::PageRange pages)
{
    withinMemory("報表列印", [&] {
        ProgressWindow progress(ws, "列印中,請稍後");
        paper::print(printout, pages, ws.printer(), progress.reporter());
    });
}

// Lends `report.rows` through a shared pointer that owns nothing, so `report` has to stay alive
// and unchanged until printing or the preview has returned.
void xReport2(Workstation& ws, const Run& run, const Report& report)
{
    const QString doing = QString(run.mode == OutputMode::Export    ? "報表匯出"
                                  : run.mode == OutputMode::Printer ? "報表列印"
                                                                    : "報表預覽") +
                          (run.caption.isEmpty() ? QString() : ":" + run.caption);
    withinMemory(doing, [&] {
        // An export leaves here, before any layout file is looked for.
        if (run.mode == OutputMode::Export)
            return exportReport(ws, run, report);
        // The print-out is gone before the report is, so it reads the report's rows where they are.
        paper::Printout printout =
            laidOut(ws, {std::shared_ptr<const Rows>(), &report.rows}, report, run.caption);
        if (run.mode == OutputMode::Printer)
            printPages(ws, printout, run.pages);
        else if (run.mode == OutputMode::Preview)
            preview(ws, std::move(printout), run.mayPrint);
        else
            qvpreview(ws, std::move(printout), run.mayPrint);
    });
}

} // namespace tarvo
