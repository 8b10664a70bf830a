/*
 * Shows a print-out in a window with a toolbar. preview and qvpreview both lead to showPages,
 * which makes one PageView, collects the tools and opens the screen; only qvpreview adds the file
 * tools. The tools act on that view by reference, so printing and exporting use whatever print-out
 * it holds at the time, including one opened from a saved file.
 */
#include "framework/output/previewer.h"

#include "framework/fields/form_window.h"
#include "framework/output/file_export.h"
#include "framework/output/page_range.h"
#include "framework/output/page_view.h"
#include "framework/output/report.h"
#include "platform/paper/documents.h"
#include "platform/values/files.h"

namespace tarvo {
namespace {

const TextField sought{"sought", 40};

/// A button of the toolbar, which Tab and Shift+Tab go through.
Item tool(const char* name, const char* icon, const char* tip, Rule action)
{
    return barButton(name, "", icon, std::move(action)).tip(tip).with([](ItemSpec& s) {
        s.isTabStop = true;
    });
}

void printShown(Workstation& ws, const PageView& view)
{
    // The default range stands for all pages. A range left empty is not "ALL" and comes out of
    // completed(rangeOf("")) as page 1 alone.
    if (const auto scope = getppage(ws))
        printPages(ws, view.printout(), *scope == "ALL" ? paper::PageRange{} : completed(rangeOf(*scope)));
}

void openSaved(Workstation& ws, PageView& view)
{
    const auto path =
        askFile(ws, "Select a report to open", "XFF File (*.XFF *.xff);;XML File (*.XML *.xml)", "Open");
    if (!path)
        return;
    auto saved =
        (path->endsWith(".xml", Qt::CaseInsensitive) ? paper::fromXml : paper::fromXff)(readFile(*path));
    // Checked before show() is called, so an unreadable file leaves the present print-out in the
    // view.
    if (!saved)
        throw Error("報表檔" + shownPath(*path) + "已損壞或格式不符,無法開啟");
    view.show(std::move(*saved));
}

void mail(Entry& e)
{
    try {
        e.ws().desktop().compose({.workFolder = e.ws().folder().temporaryFolder()});
    } catch (const Error&) {
        throw Refusal("W電子郵件服務程式未安裝完整,請洽硬體資訊人員");
    }
}

Items viewingTools(PageView& view)
{
    const Predicate canGoBack = [&](const Entry&) { return view.page() > 0; };
    const Predicate canGoOn = [&](const Entry&) { return view.page() + 1 < view.pageCount(); };
    const Rule find = [&](Entry& e) {
        // An empty search text does nothing. findNext starts after the last mark, so pressing the
        // button again goes on to the next match.
        if (!e[sought].isEmpty() && !withinMemory("文字找詢", [&] { return view.findNext(e[sought]); }))
            throw Refusal("S找不到此文字:" + e[sought]);
    };
    // The view counts pages from 0 and the label from 1, so index 4 of 12 pages reads "5 / 12".
    // The last-page button passes pageCount() and relies on turnTo to bring it back to the last
    // index.
    return {
        tool("topbtn", "first", "第一頁", [&](Entry&) { view.turnTo(0); }).enabledWhen(canGoBack),
        tool("backbtn", "previous", "上一頁", [&](Entry&) { view.turnTo(view.page() - 1); })
            .enabledWhen(canGoBack),
        label("").named("pageno").captioned(
            [&](const Entry&) { return QString("%1 / %2").arg(view.page() + 1).arg(view.pageCount()); }),
        tool("nextbtn", "next", "下一頁", [&](Entry&) { view.turnTo(view.page() + 1); }).enabledWhen(canGoOn),
        tool("endbtn", "last", "最後一頁", [&](Entry&) { view.turnTo(view.pageCount()); })
            .enabledWhen(canGoOn),
        tool("zoominbtn", "zoom_in", "放大", [&](Entry&) { view.zoomBy(1.25); }),
        tool("zoomoutbtn", "zoom_out", "縮小", [&](Entry&) { view.zoomBy(0.8); }),
        text("", sought).width(10).tip("要找的文字"),
        tool("findbtn", "find", "找詢文字資料", find),
    };
}

Items fileTools(PageView& view)
{
    Items tools{tool("openbtn", "open", "", [&](Entry& e) { openSaved(e.ws(), view); })};
    // Each button keeps a reference to its format after the loop has ended, which holds because
    // fileFormats() returns rows of a static table.
    for (const FileFormat& format : fileFormats())
        tools.push_back(tool(format.cTarget, format.icon, format.tip,
                             [&](Entry& e) { exportToFile(e.ws(), format, view.printout()); }));
    tools.push_back(tool("qvmailbtn", "mail", "E-MAIL電子郵件", mail));
    return tools;
}

void showPages(Workstation& ws, paper::Printout printout, bool mayPrint, bool hasFileTools)
{
    // Serves as a handle on the embedded view: onOpen gives it the focus through this field, so
    // that the paging keys reach the view from the start.
    const TextField pages{"pages", 0};
    PageView& view = *new PageView(std::move(printout)); // The window takes it over.

    Items tools;
    if (mayPrint)
        tools.push_back(tool("printbtn", "print", "列印文件", [&](Entry& e) { printShown(e.ws(), view); }));
    std::ranges::copy(viewingTools(view), std::back_inserter(tools));
    if (hasFileTools)
        std::ranges::copy(fileTools(view), std::back_inserter(tools));
    tools.insert(tools.end(),
                 {spacer(), tool("exitbtn", "close", "結束", [](Entry& e) { e.close(); }).cancels()});

    const auto adopt = [&](Entry& e) {
        // Set only now because it needs the window's entry; until then onTurned does nothing. The
        // page label and the buttons' conditions depend on the page, so each turn has to refresh
        // the window.
        view.onTurned = [&e] { e.window().refresh(); };
        return &view;
    };
    // The rules above refer to local variables, which stay alive because ask() does not return
    // before the window is closed.
    ask(ws, {
                .name = hasFileTools ? "qvpreview" : "preview",
                .caption = hasFileTools ? "澄嶺報表預覽器V1.0" : "預覽列印",
                .form = Form{Strip{tools}.named("tbrpreviewer"),
                             embedded(adopt).named("pages").with([&](ItemSpec& s) { s.field = pages; })},
                .onOpen = [&](Entry& e) { e.focus(pages); },
                .size = Screen::FillsDesk,
                .isAdjustable = false,
            });
}

} // namespace

void preview(Workstation& ws, paper::Printout printout, bool mayPrint)
{
    showPages(ws, std::move(printout), mayPrint, false);
}

void qvpreview(Workstation& ws, paper::Printout printout, bool mayPrint)
{
    showPages(ws, std::move(printout), mayPrint, true);
}

} // namespace tarvo
