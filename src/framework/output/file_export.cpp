/*
 * Asks how a print-out is to be exported and writes it in the chosen format. The table from
 * fileFormats() ties each format to its writer; exportToFile shows the dialog, turns the answers
 * into a name and a page range, rejects a range without pages and then calls that writer. The
 * writers ask through pathFor before a file is overwritten, and a refusal ends the export by an
 * exception. JPG makes one file per page and puts the whole set in place at the end.
 */
#include "framework/output/file_export.h"

#include "framework/fields/screen.h"
#include "framework/output/page_range.h"
#include "framework/output/progress_window.h"
#include "platform/sheets/workbook.h"
#include "platform/tables/replacement.h"
#include "platform/values/files.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace tarvo {
namespace {

using paper::PageRange;
using paper::Printout;

const TextField formatName{"format", 10};
const TextField cOutputFile{"cOutputFile", 250};
const NumberField choice{"choice", 1};
const TextField cPagescope{"cPagescope", 7};
const QStringList formatList{"Excel", "HTML", "PDF", "Word", "XFF File", "XML File", "TXT", "TIF", "JPG"};

constexpr auto busy = "轉檔中,請稍後";

/// Where a file that the user named goes; it asks before one is overwritten.
QString pathFor(Workstation& ws, const QString& name)
{
    const QString path = ws.folder().path(name);
    if (QFile::exists(path) && !ws.confirms("Y檔案" + shownPath(path) + "已存在,是否覆蓋?"))
        throw stay();
    return path;
}

// The converter is a template argument and not a parameter, so that each instance has the plain
// signature that FileFormat::write points to.
template <QByteArray (*convert)(const Printout&, const paper::PageList&)>
void writeAs(Workstation& ws, const Printout& printout, PageRange range, const QString& name)
{
    writeFile(pathFor(ws, name), convert(printout, printout.select(range)));
}

void writeSaved(Workstation& ws, const Printout& printout, PageRange range, const QString& name)
{
    (name.endsWith(".xml", Qt::CaseInsensitive) ? writeAs<paper::toXml> : writeAs<paper::toXff>)(ws, printout,
                                                                                                 range, name);
}

void writePdf(Workstation& ws, const Printout& printout, PageRange range, const QString& name)
{
    // The overwrite question comes before the progress window is made. That window is a temporary
    // and lasts until paper::writePdf returns.
    const QString path = pathFor(ws, name);
    paper::writePdf(printout, range, path, ProgressWindow(ws, busy).reporter());
}

void writeSheet(Workstation& ws, const Printout& printout, PageRange range, const QString& name)
{
    // The finished name ends in xlsx whatever was typed: "a.xlsx" stays, "a.xls" gains an "X" and
    // "a" becomes "a.XLSX".
    const QString ending = name.endsWith(".xlsx", Qt::CaseInsensitive)  ? ""
                           : name.endsWith(".xls", Qt::CaseInsensitive) ? "X"
                                                                        : ".XLSX";
    writeWorkbook(printout, printout.select(range), pathFor(ws, name + ending),
                  ws.folder().temporaryFolder());
}

void writePictures(Workstation& ws, const Printout& printout, PageRange range, const QString& name)
{
    // A typed picture ending is taken off first. The number added is the page's place in the
    // print-out, so pages 5 and 6 of "output.JPG" become "output5.JPG" and "output6.JPG".
    const QString stem = QString(name).remove(
        QRegularExpression("\\.(jpg|jpeg|jpe)$", QRegularExpression::CaseInsensitiveOption));
    const auto pages = printout.select(range);
    const auto nameOf = [&](int page) { return stem + QString::number(page + 1) + ".JPG"; };
    QStringList places;
    for (const int page : pages)
        places += ws.folder().path(nameOf(page));
    // What an export that was cut short left beside the set goes first.
    clearLeftCopies(places);
    // One question covers the set: it names the first picture that already exists, and a refusal
    // leaves before any page is drawn. places runs parallel to pages, so a position in one gives
    // the page in the other.
    if (const auto taken =
            std::ranges::find_if(places, [](const QString& place) { return QFile::exists(place); });
        taken != places.end())
        pathFor(ws, nameOf(pages[std::size_t(taken - places.begin())]));
    // The set is written beside the older one and takes its place whole, or not at all.
    std::vector<FileReplacement> set;
    // Should a page fail, the copies made so far are removed and the pictures of an earlier export
    // stay as they were. The guard reads set by reference, so it has to be declared after it.
    auto dropWritten = qScopeGuard([&] {
        for (const FileReplacement& picture : set)
            QFile::remove(picture.from);
    });
    {
        ProgressWindow progress(ws, busy);
        for (std::size_t index = 0; index < pages.size(); ++index) {
            progress.report(int(index), int(pages.size()));
            // Entered before the writing starts, so that the guard also removes a file that was
            // only half written.
            set.push_back({newCopyOf(places[qsizetype(index)]), places[qsizetype(index)]});
            try {
                writeFile(set.back().from, paper::toJpeg(printout, pages[index]));
            } catch (const FileWriteError& failure) {
                // The user knows the picture by its final name, so the error is thrown again with
                // that name in place of the temporary copy's.
                throw FileWriteError(set.back().to, failure.cause);
            }
        }
    }
    dropWritten.dismiss();
    replaceTogether(set);
    ws.msgbox(QString("S轉檔完成,共轉%1張,主檔名為:%2....").arg(pages.size(), 5).arg(nameOf(pages.front())));
}

QString caution(const char* program)
{
    return program + QString("轉檔會因資料或系統電腦環境不同如記憶體大小或報表排版方式,產生一些不正確性,"
                             "可以減少頁數或資料量減少發生,或以資料匯出方式進行");
}

Screen frmoptions(const FileFormat& format)
{
    const Predicate wantsRange = [](const Entry& e) { return e[choice] == 2; };
    return {
        .name = "frmoptions",
        .caption = "轉檔處理視窗",
        .form =
            Form{
                // The list shows every format, but the toolbar's button has chosen it.
                combo("檔案格式:", formatName, formatList)
                    .initially(format.listed)
                    .enabledWhen([](const Entry&) { return false; }),
                text("檔案名稱:", cOutputFile).initially(QString("output.") + format.cTarget),
                Line{options("", choice, {"全部", "頁次:"}).initially(1),
                     text("", cPagescope).mask("999-999").enabledWhen(wantsRange),
                     label("請輸入頁次範圍,且以一分開(如 5-9)")},
                separator(),
                label(format.hint).width(64),
                Strip{spacer(),
                      button("產生檔案(&G)", [](Entry& e) { e.close(true); })
                          .icon("ok")
                          .named("ok")
                          .asDefault(),
                      button("取   消(&C)", [](Entry& e) { e.close(); })
                          .icon("cancel")
                          .named("cancel")
                          .cancels()},
            },
        .isAdjustable = false,
    };
}

} // namespace

std::span<const FileFormat> fileFormats()
{
    // The table is static because the span, and the toolbar buttons that refer to its rows,
    // outlast this call.
    static const FileFormat formats[] = {
        {"XLSX", "Excel", "workbook", "轉EXCEL", caution("Excel"), writeSheet},
        {"DOC", "Word", "word", "轉WORD", caution("WORD"), writeAs<paper::toRtf>},
        {"PDF", "PDF", "pdf", "轉英文PDF", "PDF檔與列印結果相同,中文及英文皆可顯示及搜尋", writePdf},
        {"HTML", "HTML", "html", "轉HTML", caution("HTML"), writeAs<paper::toHtml>},
        {"JPG", "JPG", "jpeg", "轉JPG", "每頁轉成一張圖形檔,檔名為主檔名加上頁次", writePictures},
        {"TXT", "TXT", "text", "轉文字檔TXT",
         "轉文字檔之表頭為欄位排列順序說明,與內容資料非對位,資料內容為對齊", writeAs<paper::toPlainText>},
        {"XFF", "XFF File", "xff", "轉XFF行動報表檔",
         "XFF為行動報表檔,可使用澄嶺報表預覽工具打開或列印,大幅提高報表可攜及保密性", writeSaved},
    };
    return formats;
}

void exportToFile(Workstation& ws, const FileFormat& format, const Printout& printout)
{
    const auto options = ask(ws, frmoptions(format));
    const QString name = options ? (*options)[cOutputFile].trimmed() : QString();
    if (name.isEmpty())
        return;
    // Left as it is, the range stands for the whole print-out. A typed one goes through
    // completed(), so "5-" means page 5 alone and "9-5" means 5 to 9.
    PageRange range;
    if ((*options)[choice] == 2) {
        if (const QString target = format.cTarget; target != "HTML" && target != "JPG")
            ws.msgbox("D" + (*options)[cPagescope]);
        range = completed(rangeOf((*options)[cPagescope]));
    }
    // Checked before the writer runs: no file is touched for a range beyond the last page, and
    // writePictures relies on there being a first page.
    if (printout.select(range).empty())
        throw Error(QString("頁數範圍不正確,本報表共%1頁").arg(printout.pages.size()));
    withinMemory("報表轉檔", [&] { format.write(ws, printout, range, name); });
}

} // namespace tarvo
