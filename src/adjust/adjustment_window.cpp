#include "adjust/adjustment_window.h"

#include "adjust/layout_designer.h"
#include "adjust/program_editor.h"
#include "framework/fields/screen.h"

#include <QFile>

namespace tarvo::adjust {
namespace {

/// A data-entry screen with a window of its own, and the window's caption.
struct ScreenMember {
    const char* screen;
    const char* caption = "調整視窗";
};

constexpr ScreenMember screenMembers[] = {
    {"ctm"},      {"sup"},    {"goods"},  {"bom"},
    {"bkcredit"}, {"supg"},   {"squot"},  {"prepo", "請購單管理調整劃面"},
    {"po"},       {"input"},  {"credit"}, {"lc"},
    {"lcpay"},    {"dapay"},  {"dppay"},  {"ttpay"},
    {"bkpay"},    {"incost"}, {"helpqv"},
};

/// A layout that the Report choice opens, under the caption of its option when there are two.
struct LayoutChoice {
    const char* caption;
    const char* layout; ///< As the designer is given it: "rpt\rpctm", or a bare name found along the path.
};

struct PrintMember {
    const char* screen;
    LayoutChoice layouts[2];
    bool offersScreen = true;
    bool offersExport = true;
    bool compilesExport = true;
};

// clang-format off
const PrintMember printMembers[] = {
    {"pctm", {{"一般", "rpt\\rpctm"}, {"地址", "rpt\\rpctm1"}}},
    {"psup", {{"", "rpt\\rpsup"}}},
    {"psupg", {{"", "rpt\\rpsupg"}}},
    {"pgoods", {{"", "rpt\\rpgoods"}}},
    {"pbom", {{"", "rpt\\rpbom"}}},
    {"pbkcredit", {{"", "rpt\\rpbkcredit"}}},
    {"psquot", {{"", "rpt\\rpsquot"}}},
    {"pprepo", {{"", "rpt\\rpprepo"}}, true, true, false},
    {"ppo", {{"", "rppo"}}, false},
    {"pinput", {{"", "rpinpfmt"}}, false},
    {"pbkpay", {{"", "rpt\\rpbkpay"}}},
    {"pincost", {{"", "rpt\\rpincost"}}},
    {"pdaypo", {{"", "rpt\\rpdaypo"}}},
    {"ppobal", {{"", "rpt\\rppobal"}}},
    {"pdayi", {{"", "rpt\\rpdayi"}}},
    {"pdayis", {{"", "rpt\\rpdayis"}}},
    {"pdayig", {{"", "rpt\\rpdayig"}}},
    {"pdayia", {{"", "rpt\\rpdayia"}}},
    {"pdlct", {{"", "rpt\\rpdlct"}}},
    {"plcvalid", {{"", "rpt\\rpdlct"}}},
    {"pdlcpay", {{"", "rpt\\rpdlcpay"}}},
    {"pddapay", {{"", "rpt\\rpddapay"}}},
    {"pddppay", {{"", "rpt\\rpddppay"}}},
    {"pdttpay", {{"", "rpt\\rpdttpay"}}},
    {"pdbkpay", {{"", "rpt\\rpdbkpay"}}},
    {"pdbkbro", {{"", "rpt\\rpdbkbro"}}},
    {"pdincost", {{"", "rpt\\rpdincost"}}},
    {"psuptot", {{"表格", "rpt\\rpsuptot"}, {"圖表", "rpt\\rpsuptoo"}}},
    {"pigtot", {{"表格", "rpt\\rpigtot"}, {"圖表", "rpt\\rpigtoto"}}},
    {"phelpqv", {{"", "rphelpqv"}}},
    {"plabelc", {{"連續標籤紙", "rpt\\lplabelt"}, {"A4 標籤紙", "rpt\\lplabelc"}}, true, false},
    {"plabels", {{"連續標籤紙", "rpt\\lplabelu"}, {"A4 標籤紙", "rpt\\lplabels"}}, true, false},
    {"plabelg", {{"連續標籤紙", "rpt\\lplabelg"}, {"A4 標籤紙", "rpt\\lplabelo"}}, true, false},
};
// clang-format on

const NumberField choice{"opkey1", 1};       ///< 調  整  項  目
const NumberField layoutChoice{"opkey2", 1}; ///< Which of two layouts.

/// A program of `prg` as messages name it, and where it is.
QString programName(const QString& name)
{
    return "prg\\" + name.trimmed() + ".js";
}

/// Edits a program and, once the user has been told, checks it. Gives false when it is missing.
bool editAndCompile(Workstation& ws, const QString& name, bool compiles = true)
{
    const QString path = ws.folder().path(programName(name));
    if (!QFile::exists(path))
        return false;
    modifyProgram(ws, path);
    if (compiles) {
        ws.msgbox("S請按確定鈕開始編譯程式!");
        compileProgram(path); // The window does not look at the outcome.
    }
    return true;
}

/// The step of "欄位名稱調整(Screen)": the program that the screen runs as it opens.
void adjustCaptions(Workstation& ws, const QString& program)
{
    if (!editAndCompile(ws, program))
        ws.msgbox("S欄位名稱調整檔(" + programName(program) + "),不存在");
}

struct Choice {
    QString caption;
    Rule step;
};

/// Both windows: a choice of steps over the OK and close buttons. OK leaves the window open.
Screen adjustmentWindow(const QString& name, const QString& caption, std::vector<Choice> choices,
                        Items more = {})
{
    QStringList captions;
    for (const Choice& each : choices)
        captions += each.caption;
    const Rule carryOut = [choices](Entry& e) {
        choices.at(std::clamp(e[choice].toInt(), 1, int(choices.size())) - 1).step(e);
    };
    Items lines{label("調  整  項  目"), options("", choice, captions).vertical().initially(1)};
    lines.insert(lines.end(), more.begin(), more.end());
    return {.name = name,
            .caption = caption,
            .form = Form{SideBySide{Form{picture("adjust", 40)}, Form(lines)}, separator(),
                         Strip{spacer(), button("", carryOut).icon("ok").named("ok").tip("確定"),
                               cancelButton()}},
            .takesFormColour = false};
}

Screen screenWindow(const ScreenMember& member)
{
    const QString window = QString("scr_") + member.screen;
    const Rule step = [window](Entry& e) { adjustCaptions(e.ws(), window); };
    return adjustmentWindow(window, member.caption,
                            {{"欄位名稱調整(Screen)", step}, {"欄位名稱調整(Screen)", step}});
}

Screen printWindow(const PrintMember& member, const QString& printScreen)
{
    const QString window = QString("scr_") + member.screen;
    const bool hasTwoLayouts = member.layouts[1].layout != nullptr;
    std::vector<Choice> choices{{"報表格式調整(Report)", [member, hasTwoLayouts](Entry& e) {
                                     const int chosen = hasTwoLayouts && e[layoutChoice].toInt() == 2 ? 1 : 0;
                                     designLayout(e.ws(), member.layouts[chosen].layout);
                                 }}};
    // A choice that is not offered keeps its place, without a caption, so that Export stays the third.
    const Rule nothing = [](Entry&) {};
    if (member.offersScreen)
        choices.push_back({"欄位名稱調整(Screen)", [window](Entry& e) { adjustCaptions(e.ws(), window); }});
    else
        choices.push_back({"", nothing});
    if (member.offersExport)
        choices.push_back({"匯出程式調整(Export)", [member, printScreen](Entry& e) {
                               const QString program = "ex_" + printScreen.trimmed();
                               if (!editAndCompile(e.ws(), program, member.compilesExport))
                                   e.ws().msgbox("S匯出檔(" + programName(program) + "),不存在");
                           }});
    else
        choices.push_back({"", nothing});
    Items more;
    if (hasTwoLayouts)
        more.push_back(
            options("", layoutChoice, {member.layouts[0].caption, member.layouts[1].caption}).initially(1));
    if (!member.offersExport) {
        // In the order of the papers in the second choice.
        more.push_back(label("1排(10.10*3.8)cm, 版面配置(10.10*3.8)cm"));
        more.push_back(label("2排(10*3.8cm,前留1.8cm), 版面配置(A4)"));
    }
    return adjustmentWindow(window, "調整處理視窗", std::move(choices), std::move(more));
}

} // namespace

void addAdjustmentWindows(Catalogue& catalogue)
{
    for (const ScreenMember& member : screenMembers)
        catalogue.addScreen(QString("scr_") + member.screen,
                            [&member](Workstation& ws, const Opening&) { ask(ws, screenWindow(member)); });
    for (const PrintMember& member : printMembers)
        catalogue.addScreen(QString("scr_") + member.screen, [&member](Workstation& ws,
                                                                       const Opening& opening) {
            ask(ws,
                printWindow(member, opening.argument.isEmpty() ? QString(member.screen) : opening.argument));
        });

    // A screen without a window of its own: its program is Scr_ and its name, which it is given.
    catalogue.addScreen("scr_stdadj", [](Workstation& ws, const Opening& opening) {
        const QString program = "Scr_" + opening.argument.trimmed();
        const Rule step = [program](Entry& e) { adjustCaptions(e.ws(), program); };
        ask(ws, adjustmentWindow("scr_stdadj", "調整視窗", {{"欄位名稱調整(Screen)", step}}));
    });
}

} // namespace tarvo::adjust
