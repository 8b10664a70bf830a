/*
 * Asks for the pages to print and turns typed ranges into page numbers counted from 1. getppage
 * returns text, which callers pass through rangeOf and, where they want gaps filled, completed;
 * getpageno returns a finished range from two number fields. An end that was not typed is 0 after
 * rangeOf, and completed gives it a meaning.
 */
#include "framework/output/page_range.h"

#include "framework/fields/screen.h"

namespace tarvo {
namespace {

const NumberField choice{"choice", 1};
const TextField scope{"lcPagescope", 11};
const NumberField firstPage{"first", 4};
const NumberField lastPage{"last", 4};

bool wantsRange(const Entry& e)
{
    return e[choice] == 2;
}

} // namespace

paper::PageRange rangeOf(const QString& lcPagescope)
{
    // The second part is everything after the first hyphen: "5-9" gives 5 and 9, "5" gives 5 and
    // 0, and "5-9-12" also gives 5 and 0, as "9-12" is no number.
    return {std::max(lcPagescope.section(u'-', 0, 0).toInt(), 0),
            std::max(lcPagescope.section(u'-', 1).toInt(), 0)};
}

paper::PageRange completed(paper::PageRange range)
{
    // {0, 0} becomes 1 to 1, {12, 0} becomes 12 to 12 and {9, 5} becomes 5 to 9. The number of
    // pages is not known here, so the end may lie beyond the last one.
    const int first = std::max(range.first, 1), last = range.last == 0 ? first : range.last;
    return {std::min(first, last), std::max(first, last)};
}

std::optional<QString> getppage(Workstation& ws)
{
    const Rule proposeRange = [](Entry& e) { e.set(scope, wantsRange(e) ? "    1-100" : ""); };
    const Item form = Form{
        options("", choice, {"全部", "頁數"}).initially(1).onChange(proposeRange),
        text("", scope).mask("99999-99999").enabledWhen(wantsRange),
        label("請輸入頁數範圍   [例: 1-20]").width(30),
        separator(),
        Strip{spacer(),
              button("確定列印(&G)", [](Entry& e) { e.close(true); }).icon("print").named("ok").asDefault(),
              button("取消列印(&C)", [](Entry& e) { e.close(); }).icon("cancel").named("cancel").cancels()},
    };
    const auto answer = ask(ws, {.name = "getppage",
                                 .caption = "列印頁數選擇視窗",
                                 .form = form,
                                 .isAdjustable = false,
                                 .inside = {240, 180}});
    if (!answer)
        return std::nullopt;
    // A range that was chosen but left empty gives an empty text, not "ALL", and rangeOf reads it
    // as two zeros.
    return wantsRange(*answer) ? (*answer)[scope].trimmed() : "ALL";
}

paper::PageRange getpageno(Workstation& ws, int total)
{
    constexpr unsigned cyan = 0x00ffff, grey = 0xc0c0c0;
    const Item form = Strip{label(QString("總頁數:%1").arg(total)).ink(cyan),
                            number("列印頁數:從", firstPage).initially(1).ink(cyan),
                            number(" 至", lastPage).initially(total).ink(cyan), okButton()};
    const auto answer = ask(ws, {.name = "getpageno",
                                 .caption = "列印頁數選擇視窗",
                                 .form = form,
                                 .isAdjustable = false,
                                 .colour = grey});
    if (!answer)
        throw stay();
    const int first = (*answer)[firstPage].toInt(), last = (*answer)[lastPage].toInt();
    if (last < first)
        ws.msgbox(QString("S頁數起迄輸入錯誤,電腦自動調整為從%1 至 %2").arg(last, 5).arg(first, 5));
    return {std::min(first, last), std::max(first, last)};
}

} // namespace tarvo
