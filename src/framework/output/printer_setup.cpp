/*
 * Runs Qt's page set-up and print dialogs against the workstation's printer settings and rewrites
 * the printer text stored in layout files. A dialog works on a temporary QPrinter; what it chose
 * reaches the workstation only when it is confirmed, and one variant gives it back as rows
 * instead. One routine replaces chosen lines of a single layout and one screen blanks the text of
 * the layouts in rpt, both through the same read, change and write helper. The last function makes
 * these reachable by name through the catalogue.
 */
#include "framework/output/printer_setup.h"

#include "framework/fields/desk.h"
#include "framework/fields/screen.h"
#include "framework/output/report.h"
#include "platform/values/files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace tarvo {
namespace {

const TextField src{"src", 20}; ///< The structure that the value comes from.
const TextField name{"name", 40};
const TextField value{"value", 80};

// Each row takes `source` as it stands when the row is added, so the assignments to it split the
// table into its three parts and must come before their rows.
Rows describe(const QPrinter& printer)
{
    Rows csResult(Fields{src, name, value});
    QString source;
    const auto text = [&](const char* caption, const QString& words) {
        csResult.add().set(src, source).set(name, caption).set(value, words);
    };
    const auto number = [&](const char* caption, double figure) {
        text(caption, QString::number(figure, 'f', 2));
    };

    // The margins and fullRect() come back in the layout's current unit, so millimetres are chosen
    // first; this changes a copy and not the printer.
    QPageLayout page = printer.pageLayout();
    page.setUnits(QPageLayout::Millimeter);
    const QSizeF paper = page.pageSize().size(QPageSize::Millimeter);
    const QMarginsF least = page.minimumMargins() * 100, margins = page.margins() * 100; // In hundredths.
    const QPrinterInfo info(printer);

    source = "PAGESETUPDLG";
    // Tenths of a millimetre, turned with the orientation: A4 gives 2100.00 upright and 2970.00 on
    // its side.
    number("紙張寬(Paper width)", page.fullRect().width() * 10);
    number("紙張高(Paper height)", page.fullRect().height() * 10);
    number("最小左邊界(MinMargin left)", least.left());
    number("最小上邊界(MinMargin top)", least.top());
    number("最小右邊界(MinMargin right)", least.right());
    number("最小下邊界(MinMargin bottom)", least.bottom());
    number("左邊界(Margin left)", margins.left());
    number("上編界(Margin top)", margins.top());
    number("右編界(Margin right)", margins.right());
    number("下編界(Margin bottom)", margins.bottom());

    // What Qt does not tell of a driver is recorded as 0 or blank.
    source = "DEVMODE";
    text("印表機名稱(Device name)", printer.printerName());
    text("紙張名稱(Form name)", page.pageSize().name());
    number("驅動程式版本(Driver version)", 0);
    number("DEVMODE structure size", 0);
    number("方向性(Orientation)", page.orientation() + 1);
    number("頁號(Paper size)", page.pageSize().windowsId());
    number("紙張長(Paper length)", paper.height() * 10);
    number("紙張寬(Paper width)", paper.width());
    number("度量(Scale)", 100);
    number("列印份數(Copies)", printer.copyCount());
    number("預設來源(Default source)", printer.paperSource());
    number("列印品質(Print quality)", printer.resolution());
    number("Y解析度(Y resolution)", printer.resolution());
    number("媒體(Media type)", 0);
    number("Ditherting type", 0);

    source = "DEVNAMES";
    text("驅動程式(Device driver name)", info.makeAndModel());
    text("印表機名稱(Device name)", printer.printerName());
    text("輸出埠(Output port)", info.location());
    number("預設印表機(The printer is default)", info.isDefault());
    return csResult;
}

/// Changes nothing else in the file, so that a layout in the short form stays in it.
void changeStoredSettings(const QString& path, const std::function<QString(const QString&)>& change)
{
    const QString stored = paper::Layout::read(path).printer;
    // A layout that stores no printer text is not written at all, so `change` gets only text that
    // is not blank.
    if (stored.trimmed().isEmpty())
        return;
    QJsonObject layout = QJsonDocument::fromJson(readFile(path)).object();
    layout["printer"] = change(stored);
    writeFile(path, QJsonDocument(layout).toJson());
}

void clearAllSettings(Entry& e)
{
    const QFileInfoList files = QDir(e.ws().folder().path("rpt")).entryInfoList({"*.json"}, QDir::Files);
    // Two passes over one list: first the files whose names do not begin with lp, then those that
    // do, each pass counting from 1.
    for (const bool ofLabels : {false, true}) {
        int ordinal = 0;
        for (const QFileInfo& file : files) {
            if (file.fileName().startsWith("lp", Qt::CaseInsensitive) != ofLabels ||
                !QFile::exists(file.filePath()))
                continue;
            e.ws().msgbox(
                QString("C整理%1中...請稍候!%2").arg(ofLabels ? "標籤" : "報表").arg(++ordinal, 10));
            changeStoredSettings(file.filePath(), [](const QString&) { return QString(); });
        }
    }
    e.ws().msgbox("S 重置已完成");
}

void allrptset(Workstation& ws, const Opening&)
{
    ask(ws, {.name = "allrptset",
             .caption = "報表整批重置處理",
             .form = Form{label("系統需在專用模式下方可使用本功能，請確認無使用者使用"),
                          Strip{spacer(), button("", clearAllSettings).icon("ok").named("ok").tip("確定"),
                                cancelButton()}}});
}

} // namespace

void setUpPage(Workstation& ws)
{
    QPrinter printer;
    // The dialog starts from the current settings and edits only the local printer, so cancelling
    // leaves the workstation as it was.
    ws.printer().applyTo(printer);
    QPageSetupDialog dialog(&printer, &Desk::of(ws));
    if (Desk::of(ws).run(dialog))
        ws.printer().takeFrom(printer);
}

void choosePrinter(Workstation& ws)
{
    QPrinter printer;
    ws.printer().applyTo(printer);
    QPrintDialog dialog(&printer, &Desk::of(ws));
    // With the options cleared the dialog offers no page range, selection or print to file.
    dialog.setOptions({});
    // Of what was confirmed only the printer's name is kept; paper, tray and copies stay as set
    // before.
    if (Desk::of(ws).run(dialog))
        ws.printer().name = printer.printerName();
}

std::optional<Rows> setprinter(Workstation& ws)
{
    // Starts from a fresh QPrinter, not from the workstation's settings, and hands nothing back to
    // them.
    QPrinter printer;
    QPageSetupDialog dialog(&printer, &Desk::of(ws));
    return Desk::of(ws).run(dialog) ? std::optional{describe(printer)} : std::nullopt;
}

void set92pzno(Workstation& ws, const QString& layoutFile)
{
    if (ws.settings().is(option::copyPrinterSettings, '0'))
        return;
    QPrinter printer;
    ws.printer().applyTo(printer);
    const QPageSize paper = printer.pageLayout().pageSize();
    const QSize tenths = (paper.size(QPageSize::Millimeter) * 10).toSize();
    const std::pair<QString, int> current[] = {{"PAPERSIZE=", paper.windowsId()},
                                               {"PAPERWIDTH=", tenths.width()},
                                               {"PAPERLENGTH=", tenths.height()},
                                               {"DEFAULTSOURCE=", ws.printer().source},
                                               {"COPIES=", std::max(ws.printer().copies, 1)}};
    // layoutPath() adds the ending itself: rpsup.json is cut to rpsup here and becomes rpsup.json
    // again.
    const QString path =
        layoutFile.endsWith(".json", Qt::CaseInsensitive) ? layoutFile.chopped(5) : layoutFile;
    changeStoredSettings(layoutPath(ws, path), [&](const QString& stored) {
        QString text;
        for (QString line : stored.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts)) {
            // Only lines already stored are replaced: COPIES=3 becomes COPIES=1 when one copy is
            // set, other lines are kept, and a key that the layout lacks is not added.
            for (const auto& [key, figure] : current)
                if (line.trimmed().startsWith(key))
                    line = key + QString::number(figure);
            // Each line, the last too, ends in a lone carriage return; blank lines are gone since
            // the split skips them.
            text += line.trimmed() + u'\r';
        }
        return text;
    });
}

void addOutputServices(Catalogue& catalogue)
{
    // Wraps an action without a result as a routine that gives an empty value. `act` is a plain
    // function pointer, so the lambdas passed below cannot capture anything.
    const auto addProcedure = [&](const char* routine, void (*act)(Workstation&, const Arguments&)) {
        catalogue.addRoutine(routine, Catalogue::Access::writes, [act](Workstation& ws, const Arguments& a) {
            act(ws, a);
            return ScriptValue{};
        });
    };
    catalogue.addScreen("allrptset", allrptset);
    catalogue.addRoutine("setprinter", Catalogue::Access::writes, [](Workstation& ws, const Arguments&) {
        const auto csResult = setprinter(ws);
        return csResult ? ScriptValue::of(*csResult) : ScriptValue{};
    });
    addProcedure("getPrn", [](Workstation& ws, const Arguments&) {
        ws.settings().is(option::printerChoice, '0') ? setUpPage(ws) : choosePrinter(ws);
    });
    addProcedure("setuppage", [](Workstation& ws, const Arguments&) { setUpPage(ws); });
    addProcedure("set92pzno", [](Workstation& ws, const Arguments& a) { set92pzno(ws, a[0].text()); });
    addProcedure("genlnk", [](Workstation& ws, const Arguments& a) {
        ws.desktop().placeShortcut({a[0].text(), a[1].text(), a[2].text(), a[3].text()});
    });
    addProcedure("qvmail", [](Workstation& ws, const Arguments& a) {
        const QString attachment = a[3].text().trimmed();
        ws.desktop().compose({a[0].text().trimmed(), a[1].text(), a[2].text(),
                              attachment.isEmpty() ? QString() : ws.folder().path(attachment),
                              ws.folder().temporaryFolder()});
    });
}

} // namespace tarvo
