/*
 * Builds the screen from which a report is previewed, converted, printed or exported. windowOf
 * puts the caller's form above the button panel from prtseter; the panel's output buttons end in
 * runOutput, which packs mode and pages into a Run and hands it to the screen's own runbtn or,
 * without one, to xReport2. Screens are opened through the catalogue or directly by
 * showPrintScreen. The user's rights govern the buttons and, with login on, where the user starts.
 */
#include "framework/output/print_screen.h"

#include "framework/fields/form_window.h"
#include "framework/output/page_range.h"
#include "framework/output/printer_setup.h"

#include <QScopeGuard>

namespace tarvo {
namespace {

const LogicalField isRunning{"runboy"};

void runOutput(Entry& e, const PrintScreen& screen, OutputMode mode, paper::PageRange pages = {})
{
    const Run run{mode, pages, "ex_" + screen.name, screen.caption, e.window().allows(Right::ToPrinter)};
    // Clears the flag on each way out, an exception included; otherwise the working picture would
    // stay on the panel.
    const auto finish = qScopeGuard([&] { e.set(isRunning, false); });
    e.set(isRunning, true);
    e.window().refresh();
    // Painted now, since the output runs within this same call and the picture might otherwise not
    // appear until it is over.
    e.window().repaint();
    // runbtn takes the place of the report entirely. Without it, a report() that gives nothing
    // ends the run with no output.
    if (screen.runbtn)
        screen.runbtn(e, run);
    else if (const auto report = screen.report(e))
        xReport2(e.ws(), run, *report);
}

Item prtseter(const PrintScreen& screen)
{
    const auto output = [&](OutputMode mode) {
        // The rule holds its own copy of the screen, because it runs on a later click, when the
        // one passed to prtseter may be gone.
        return [screen, mode](Entry& e) { runOutput(e, screen, mode); };
    };
    const Rule printRange = [screen](Entry& e) {
        const auto scope = getppage(e.ws());
        if (!scope)
            return;
        const paper::PageRange typed = rangeOf(*scope);
        // Both ends must be given: "5-9" prints those pages, while "5-" or an empty range prints
        // everything. The previewer's print button differs, as it completes "5-" to page 5.
        runOutput(e, screen, OutputMode::Printer,
                  typed.first == 0 || typed.last == 0 ? paper::PageRange{} : completed(typed));
    };
    const Rule adjust = [name = screen.name](Entry& e) { e.ws().catalogue().adjust(e.ws(), name); };
    // The panel is the way out of the screen, so Tab and Enter reach its buttons.
    const auto inTabOrder = [](ItemSpec& s) { s.isTabStop = true; };
    const auto panelButton = [&](const char* name, const char* caption, const char* icon, Rule action) {
        return barButton(name, caption, icon, std::move(action)).with(inTabOrder);
    };
    return Strip{
        panelButton("prvbtn", "螢幕預視(&V)", "preview", output(OutputMode::Preview)).needs(Right::Preview),
        panelButton("trsbtn", "報表轉檔(&T)", "to_file", output(OutputMode::Previewer)).needs(Right::ToFile),
        panelButton("prtbtn", "印表列印(&W)", "print", output(OutputMode::Printer))
            .tip("按左鍵列印至印表機,按右鍵可選擇列印頁數")
            .onRightClick(printRange)
            .needs(Right::ToPrinter),
        panelButton("exitbtn", " 結束離開(&H)", "close", [](Entry& e) { e.close(); }).cancels(),
        printerSetupButton().needs(Right::PrinterSetup).with(inTabOrder),
        panelButton("prgsetbtn", "程式調整(&G)", "adjust", adjust)
            .needs(Right::Adjust)
            .visibleWhen([name = screen.name](const Entry& e) {
                return e.ws().catalogue().hasScreen("scr_" + name); // as the rights' print screen has none
            }),
        panelButton("exportbtn", "資料匯出(&E)", "export", output(OutputMode::Export))
            .needs(Right::Export)
            .visibleWhen([](const Entry& e) { return !e.settings().is(option::exportButton, '!'); }),
        spacer(),
        picture("working", 20).named("runboy").visibleWhen([](const Entry& e) { return e[isRunning]; }),
    }
        .named("prtseter1");
}

/// With login on, the user starts where the rights walk leaves them: on the last of the panel's
/// buttons, in the order walked, that they may use. Otherwise they start in the first field, or
/// on the panel's first button when no field takes input.
void walkRights(Entry& e)
{
    if (!e.settings().isLoginOn())
        return;
    FormWindow& window = e.window();
    Control* last = nullptr;
    // The order of this list decides, not that of the controls: whoever may use both prtbtn and
    // exportbtn starts on exportbtn, because the later name overwrites the earlier.
    for (const char* name : {"prtbtn", "prvbtn", "trsbtn", "prtsetbtn", "exportbtn", "prgsetbtn"})
        for (Control* control : window.controls())
            if (control->name() == name && control->canEnter())
                last = control;
    if (last)
        window.moveTo(*last);
}

Screen windowOf(const PrintScreen& screen)
{
    const Item panel = prtseter(screen);
    // A container without children stands for a screen without fields, which then consists of the
    // panel alone.
    const bool hasFields = screen.form.spec().kind != "Container" || !screen.form.spec().children.empty();
    return {.name = screen.name,
            .caption = screen.caption,
            .form = hasFields ? Form{screen.form, label(""), separator(), panel} : panel,
            .onOpen = [onOpen = screen.onOpen](Entry& e) {
                if (onOpen)
                    onOpen(e);
                // Comes after the screen's own onOpen, so that a button found by the rights walk
                // has the last word on the focus.
                walkRights(e);
            }};
}

} // namespace

Item printerSetupButton()
{
    const Rule setUp = [](Entry& e) {
        // The option picks the dialog that a left click opens; a right click chooses the printer
        // whatever it says.
        if (e.settings().is(option::recordPageSetup, '1'))
            setprinter(e.ws());
        else
            setUpPage(e.ws());
    };
    return barButton("prtsetbtn", "印表機設定(&X)", "printer_setup", setUp).onRightClick([](Entry& e) {
        choosePrinter(e.ws());
    });
}

void addPrintScreen(Catalogue& catalogue, const QString& name, std::function<PrintScreen()> declare)
{
    // declare runs at every opening and not at registration, so each window starts from a freshly
    // declared screen.
    catalogue.addScreen(
        name, [declare](Workstation& ws, const Opening& opening) { open(ws, windowOf(declare()), opening); });
}

void showPrintScreen(Workstation& ws, const PrintScreen& screen, const Rights& rights)
{
    ask(ws, windowOf(screen), rights);
}

Rows unlessEmpty(Rows rows, const QString& message)
{
    // The rows are passed through unchanged, so the call can wrap an expression whose result must
    // not be empty.
    if (rows.empty())
        throw Refusal(message);
    return rows;
}

NamedValues namedValues(const Entry& e, const Fields& fields)
{
    NamedValues values;
    for (const Field& field : fields)
        values.emplace_back(field.name, e.value(field));
    return values;
}

} // namespace tarvo
