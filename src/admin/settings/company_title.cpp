#include "admin/settings/company_title.h"

#include "framework/fields/screen.h"
#include "platform/values/text.h"

namespace tarvo::admin {
namespace {

/// A heading line: the named value of the settings file and the box that edits it.
struct TitleLine {
    const char* caption;
    TextField field;
};

const TitleLine titleLines[] = {
    {"公司名稱", {"_xtitle", 60}},     {"公司地址", {"_xaddress", 70}}, {"英文名稱", {"_xetitle", 70}},
    {"英文地址", {"_xeaddress1", 70}}, {"", {"_xeaddress2", 70}},       {"公司電話", {"_xtel", 30}},
    {"傳真", {"_xfax", 30}},           {"電子信箱", {"_xmail", 70}},    {"公司網址 ", {"_xip", 70}},
};

void storeTitle(Entry& e)
{
    // Only the lines of this screen are written; what other workstations saved stays.
    e.ws().saveSettings([&](Settings& settings) {
        for (const TitleLine& line : titleLines)
            settings.setValue(line.field.name, paddedTo(e[line.field], line.field.width));
    });
    e.ws().msgbox("S更新完成");
    e.close();
}

} // namespace

void settitle(Workstation& ws, const Opening& opening)
{
    // Another workstation may have changed the file since this one started.
    const Settings stored = ws.storedSettings();
    Items lines;
    for (const TitleLine& line : titleLines)
        lines.push_back(
            text(line.caption, line.field)
                .initially(Value{cutTo(stored.value(line.field.name).toString(), line.field.width)}));
    lines.push_back(
        Strip{spacer(), button("確  定", storeTitle), button("放  棄", [](Entry& e) { e.close(); })});
    open(ws, {.name = "settitle", .caption = "公司抬頭設定", .form = Form(lines)}, opening);
}

/// The company name in lines that fit the box: a name without blanks has nowhere else to break.
QString wrapped(QString name)
{
    constexpr int lineWidth = 50;
    QStringList lines;
    while (widthOf(name) > lineWidth) {
        lines += cutTo(name, lineWidth);
        name.remove(0, lines.back().size());
    }
    lines += name;
    return lines.join(u'\n');
}

void versview(Workstation& ws, const Opening&)
{
    const QString company = wrapped(withoutBlanks(ws.settings().title("_xtitle")));
    ask(ws,
        {.name = "versview",
         .caption = "關於 tarvo",
         .form =
             Form{Line{picture("tarvo", 64),
                       Form{label("tarvo 進口貿易管理系統"),
                            Line{label("軟體名稱"), label("tarvo 進口貿易管理系統")},
                            Line{label("版        序"), label(QString("Ver ") + _xverno)},
                            label(company).width(60).named("company")}},
                  Strip{spacer(),
                        button("", [](Entry& e) { e.close(); }).icon("close").named("cancel").tip("離開")}},
         .isAdjustable = false,
         .takesFormColour = false});
}

} // namespace tarvo::admin
