#include "framework/output/file_export.h"
#include "framework/output/report.h"

#include "platform/paper/barcode.h"
#include "platform/paper/documents.h"
#include "platform/paper/layout.h"
#include "platform/sheets/workbook.h"
#include "platform/values/files.h"
#include "platform/values/text.h"
#include "support/installation.h"
#include "support/process_memory.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <csignal>
#include <numeric>
#include <random>

#include <sys/resource.h>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const TextField tradeno{"tradeno", 10};
const TextField curtype{"curtype", 3};
const MemoField goods{"goods"};
const NumberField price{"price", 14, 4};
const NumberField tax{"tax", 10};
const DateField day{"day"};

constexpr auto receivings = R"j({
  "title": "{cCaption}", "selection": "至 {dUntil}",
  "groups": [{"by": "tradeno", "heading": "單號:{tradeno}", "total": "小計:共{nCount}筆"}],
  "columns": [
    {"heading": "品名", "value": "goods", "width": 60},
    {"heading": "日期", "value": "day", "width": 20},
    {"heading": "金額", "value": "round(mul(7, price), cAmodec)", "width": 25, "mask": "amount", "sum": true},
    {"heading": "稅額", "value": "tax", "width": 20, "mask": "9,999", "sum": true, "once": "tradeno"}],
  "total": "總計{curtype}:{count('tradeno')}張", "per": "curtype"})j";

struct Output : testing::Test, Installation {
    Output()
    {
        ws.setToday({2024, 3, 5});
        ws.saveSettings([](Settings& settings) { settings.setValue("_xtitle", "大同貿易"); });
        add("R1", "USD", "螺絲", 0.145_dec, 1000);
        add("R1", "USD", "=1+1", 1000, 1000);
        add("R2", "JPY", "墊片", 2, 5);
        writeFile(filePath("rpt/rptest.json"), receivings);
    }

    void add(const char* number, const char* currency, const QString& name, const Decimal& each, int taxed)
    {
        report.rows.add()
            .set(tradeno, number)
            .set(curtype, currency)
            .set(goods, name)
            .set(price, each)
            .set(tax, taxed)
            .set(day, Date{2024, 2, 29});
    }

    std::string printed(paper::PageRange pages = {})
    {
        xReport2(ws, {OutputMode::Printer, pages, "", "進貨表"}, report);
        return textOfPdf(filePath("printer.pdf")).remove(QRegularExpression("\\s")).toStdString();
    }

    /// The cells that are not empty, row by row, as an independent reader finds them.
    static QStringList sheetOf(const QString& path)
    {
        constexpr auto reader = "import sys, openpyxl\n"
                                "for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows():\n"
                                "    print('|'.join(c.data_type + ':' + str(c.value) for c in row if c.value "
                                "not in (None, ' ')))";
        return outputOf("/usr/bin/python3", {"-X", "utf8", "-c", reader, path})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    /// The texts of the workbook's cells as a spreadsheet program reads them, which takes
    /// "_xHHHH_" for the character HHHH.
    static QStringList textsOf(const QString& path)
    {
        constexpr auto reader =
            "import re, sys, zipfile\n"
            "book = zipfile.ZipFile(sys.argv[1])\n"
            "xml = ''.join(book.read(n).decode() for n in book.namelist() if "
            "n.endswith(('sharedStrings.xml', "
            "'sheet1.xml')))\n"
            "for text in re.findall(r'<t[^>]*>([^<]*)</t>', xml):\n"
            "    print(re.sub('_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), text).encode("
            "'unicode_escape').decode())";
        return outputOf("/usr/bin/python3", {"-X", "utf8", "-c", reader, path})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    QString exportedFile(const QByteArray& program)
    {
        writeFile(filePath("prg/ex_test.js"), program);
        xReport2(ws, {OutputMode::Export, {}, "ex_test", "進貨表"}, report);
        return desktop.requests.last();
    }

    QStringList exported(const QByteArray& program) { return sheetOf(exportedFile(program)); }

    /// The address space that the process holds now.
    static long virtualMegabytes() { return long(statusMegabytes("VmSize")); }

    Report report{
        "rptest", Rows(Fields{tradeno, curtype, goods, price, tax, day}), {{"dUntil", Date{2024, 3, 31}}}};
};

TEST_F(Output, TotalsExactlyPerGroupPerCurrencyAndOncePerDocument)
{
    EXPECT_EQ(printed(), "大同貿易進貨表至0113.03.31列印日期:0113.03.05頁次:1/1品名日期金額稅額"
                         "單號:R1螺絲0113.02.291.021,000=1+10113.02.297,000.00小計:共2筆7,001.021,000"
                         "單號:R2墊片0113.02.2914.005小計:共1筆14.005"
                         "總計JPY:1張14.005總計USD:1張7,001.021,000");
}

TEST_F(Output, LongMemoFlowsOverPagesWithHeadingsOnEach)
{
    QStringList lines;
    for (int line = 1; line <= 150; ++line)
        lines += QString("第%1行").arg(line);
    add("R3", "JPY", lines.join(u'\n'), 0, 0);

    const std::string all = printed();
    for (const QString& line : lines)
        EXPECT_THAT(all, HasSubstr(line.toStdString()));
    const std::string second = printed({2, 2});
    EXPECT_THAT(second, HasSubstr("頁次:2/3品名日期金額稅額第"));
    EXPECT_THAT(second, Not(HasSubstr("螺絲")));
    EXPECT_THROW(printed({4, 9}), Error);
}

TEST_F(Output, PrintoutThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    printed();
    const auto whole = rlim_t(QFileInfo(filePath("printer.pdf")).size());
    ASSERT_TRUE(QFile::remove(filePath("printer.pdf")));
    // The print-out is larger than the process may now write: it stops early on, or only in the
    // last bytes, which the engine writes as it ends.
    for (const rlim_t allowed : {rlim_t(2048), whole - 64}) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit small{.rlim_cur = allowed, .rlim_max = limit.rlim_max};
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THAT([&] { printed(); },
                    testing::ThrowsMessage<Error>(testing::MatchesRegex(".*無法寫入檔案.*printer\\.pdf:.+")))
            << allowed;
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, previous);
        EXPECT_FALSE(QFile::exists(filePath("printer.pdf"))) << allowed;
    }
}

TEST_F(Output, ExportOnAFullDiskIsTheDisksFailureNotTheProgramsLine)
{
    writeFile(filePath("prg/ex_test.js"),
              "\n\nnfieldn = 1; cFldtype1 = \"C,0,0010,21,11,00,品名,goods\";\neprint();");
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{.rlim_cur = 2048, .rlim_max = limit.rlim_max};
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THAT(
        [&] {
            xReport2(ws, {OutputMode::Export, {}, "ex_test", "進貨表"}, report);
        },
        testing::ThrowsMessage<Error>(
            testing::MatchesRegex("資料匯出失敗:無法寫入檔案.*\\.xlsx:檔案超過系統允許的大小")));
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previous);
}

TEST_F(Output, PictureSetIsWrittenWholeOrLeavesTheOlderAsItWas)
{
    // Fifteen pages, of which the eighth is full of words, and so the largest picture.
    paper::Printout printout{QSizeF(210, 297), "", false};
    for (int page = 0; page < 15; ++page) {
        paper::Page drawn;
        for (int line = 0; page == 7 && line < 60; ++line)
            drawn.texts.push_back({QRectF(10, 10 + 4.5 * line, 190, 4.5),
                                   QString("第%1行 ").arg(line).repeated(12),
                                   {"新細明體", 10}});
        printout.pages.push_back(drawn);
    }
    const auto small = rlim_t(paper::toJpeg(printout, 0).size()),
               large = rlim_t(paper::toJpeg(printout, 7).size());
    ASSERT_LT(small * 3 / 2, large);
    for (int page = 1; page <= 14; ++page)
        writeFile(filePath(QString("po%1.JPG").arg(page)), "older " + QByteArray::number(page));
    const auto& pictures = fileFormats()[4];
    ASSERT_STREQ(pictures.cTarget, "JPG");

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{.rlim_cur = (small + large) / 2, .rlim_max = limit.rlim_max};
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THAT([&] { pictures.write(ws, printout, {}, "po.jpg"); },
                testing::ThrowsMessage<Error>(
                    testing::MatchesRegex("無法寫入檔案.*po8\\.JPG:檔案超過系統允許的大小")));
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previous);
    for (int page = 1; page <= 15; ++page) {
        const QString path = filePath(QString("po%1.JPG").arg(page));
        if (page <= 14)
            EXPECT_EQ(readFile(path), "older " + QByteArray::number(page)) << page;
        else
            EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(QDir(path()).entryList({"*.new"}), QStringList());

    // With room, the whole set takes the older one's place.
    pictures.write(ws, printout, {}, "po.jpg");
    for (int page = 1; page <= 15; ++page)
        EXPECT_TRUE(readFile(filePath(QString("po%1.JPG").arg(page))).startsWith("\xff\xd8")) << page;
}

TEST(WritingCauses, AreThePrograms)
{
    const QString folder = QDir::tempPath();
    const struct {
        std::errc code;
        const char* cause;
    } causes[] = {{std::errc::no_space_on_device, "裝置上已無空間"},
                  {std::errc::permission_denied, "沒有存取權限"},
                  {std::errc::operation_not_permitted, "沒有存取權限"},
                  {std::errc::read_only_file_system, "裝置為唯讀,無法寫入"},
                  {std::errc::file_too_large, "檔案超過系統允許的大小"},
                  {std::errc::io_error, "裝置讀寫錯誤"}};
    for (const auto& [code, cause] : causes)
        EXPECT_EQ(writingCause(folder + "/x", std::make_error_code(code)), cause);
    // Without a code the folder tells; a code that is not worded is given by its number.
    EXPECT_EQ(writingCause(folder + "/none/x"), "找不到檔案所在的資料夾");
    EXPECT_EQ(writingCause(folder + "/x", std::make_error_code(std::errc::bad_message)),
              QString("系統錯誤%1").arg(int(std::errc::bad_message)));
}

TEST_F(Output, FaultyLayoutsAreReportedByName)
{
    for (const char* layout :
         {"{", R"({"paper": [0, 0]})", R"({"columns": [{"value": "nothing", "width": 1}]})",
          R"({"bands": [{"band": "page", "height": 400}]})"}) {
        writeFile(filePath("rpt/rptest.json"), layout);
        EXPECT_THAT([&] { printed(); }, testing::ThrowsMessage<Error>(HasSubstr("rptest.json"))) << layout;
    }
}

TEST_F(Output, DeeplyNestedArithmeticPrintsOrFailsToPrint)
{
    const auto nested = [](int depth) {
        return QString("add(").repeated(depth) + "1" + QString(", 1)").repeated(depth);
    };
    const auto layoutOf = [](const QString& value) {
        return QString(R"({"columns": [{"value": "%1", "width": 10}]})").arg(value).toUtf8();
    };
    writeFile(filePath("rpt/rptest.json"), layoutOf(nested(200)));
    EXPECT_THAT(printed(), HasSubstr("201201201"));
    writeFile(filePath("rpt/rptest.json"), layoutOf(nested(100'000)));
    EXPECT_THAT([&] { printed(); }, testing::ThrowsMessage<Error>(HasSubstr("無法列印")));
}

TEST_F(Output, LayoutsAndPrintoutsSurviveSaving)
{
    const auto layout = paper::Layout::fromJson(receivings);
    EXPECT_EQ(paper::Layout::fromJson(layout.toJson()), layout);

    const paper::Printout printout = layOut(ws, report);
    const QByteArray xml = paper::toXml(printout, {0}), xff = paper::toXff(printout, {0});
    EXPECT_EQ(paper::toXml(paper::fromXff(xff).value(), {0}), xml);
    EXPECT_FALSE(paper::fromXff(xff.chopped(9)));
    EXPECT_FALSE(paper::fromXml(xml.chopped(30)));
    EXPECT_FALSE(paper::fromXml(xff));
}

TEST(PageStore, GivesBackEveryMarkAsItWasPut)
{
    paper::Page page;
    page.shapes.push_back({QPolygonF{{1.1, 2.2}, {3.3, 4.4}, {5.5, 0.1}}, qRgb(1, 2, 3), qRgba(4, 5, 6, 7)});
    page.shapes.push_back({QPolygonF{}});
    page.texts.push_back(
        {{10.25, 20.125, 30, 4.5}, "螺絲 𠀋=1+1", {"標楷體", 11.5, true, false}, paper::Align::Right, true});
    page.texts.push_back({{0.1, 0.2, 0.3, 0.4}, "", {"新細明體", 9, false, true}, paper::Align::Centre});
    page.texts.push_back({{1, 2, 3, 4}, "同一字型", {"標楷體", 11.5, true, false}});
    paper::PageStore store;
    store.push_back({});
    store.push_back(page);
    store.replace(0, page);
    ASSERT_EQ(store.size(), 2u);
    for (const paper::Page& given : store) {
        ASSERT_EQ(given.shapes.size(), 2u);
        EXPECT_EQ(given.shapes[0].points, page.shapes[0].points);
        EXPECT_EQ(given.shapes[0].stroke, qRgb(1, 2, 3));
        EXPECT_EQ(given.shapes[0].fill, qRgba(4, 5, 6, 7));
        EXPECT_TRUE(given.shapes[1].points.isEmpty());
        ASSERT_EQ(given.texts.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(given.texts[i].box, page.texts[i].box) << i;
            EXPECT_EQ(given.texts[i].words, page.texts[i].words) << i;
            EXPECT_EQ(given.texts[i].font, page.texts[i].font) << i;
            EXPECT_EQ(given.texts[i].align, page.texts[i].align) << i;
            EXPECT_EQ(given.texts[i].isNumber, page.texts[i].isNumber) << i;
        }
    }
}

TEST_F(Output, EachPageLaidOutAgainIsThePageOfTheWholeRun)
{
    // Rows in three currencies, in numbers of six; every seventeenth has a memo higher than a page.
    report.rows.clear();
    QStringList expected; ///< Every row's mark and memo line, in the order of the rows.
    for (int n = 0; n < 240; ++n) {
        QStringList memo{QString("#%1").arg(n, 4, 10, QChar('0'))};
        for (int line = 1; n % 17 == 5 && line <= 90; ++line)
            memo += QString("第%1行").arg(line);
        expected += memo;
        add(qPrintable(QString("T%1").arg(n / 6, 3, 10, QChar('0'))), std::array{"JPY", "TWD", "USD"}[n / 80],
            memo.join(u'\n'), n, n);
    }
    const QString columns = R"("columns": [{"heading": "品名", "value": "goods", "width": 60, "wrap": true},
        {"heading": "頁", "text": "第{nPageno}頁/{nTotpage}", "width": 30}], "footnote": "頁尾{nPageno}")";
    const QString labels = R"({"labels": {"across": 2, "size": [90, 25]}, "bands": [{"band": "detail",
        "height": 25, "items": [{"text": "{goods}", "at": [2, 2, 80, 4]}, {"text": "第{nPageno}頁/{nTotpage}",
        "at": [2, 8, 80, 4]}]}]})";
    for (const QString& layout :
         {"{" + columns + R"(, "groups": [
             {"by": "curtype", "newPage": true, "repeat": true, "heading": "幣別:{curtype}", "total": "共{nCount}筆"},
             {"by": "tradeno", "repeat": true, "heading": "單號:{tradeno}", "total": "小計{sum('price')}"}]})",
          "{" + columns +
              R"(, "rowsPerPage": 7, "groups": [{"by": "tradeno", "heading": "單號:{tradeno}"}]})",
          labels}) {
        SCOPED_TRACE(layout.toStdString());
        writeFile(filePath("rpt/rplaid.json"), layout.toUtf8());
        report.layout = "rplaid";
        const paper::Printout printout = layOut(ws, report);
        const int pages = int(printout.pages.size());
        ASSERT_GT(pages, 5);

        // Each page the same, whichever page was laid out before it.
        std::vector<int> shuffled(pages);
        std::iota(shuffled.begin(), shuffled.end(), 0);
        std::ranges::shuffle(shuffled, std::mt19937(7));
        std::vector<QStringList> inTurn(pages), asked(pages);
        const auto wordsOf = [](const paper::Page& page) {
            QStringList words;
            for (const paper::Text& text : page.texts)
                words += QString("%1@%2,%3").arg(text.words).arg(text.box.x()).arg(text.box.y());
            return words;
        };
        for (int page = 0; page < pages; ++page)
            inTurn[page] = wordsOf(printout.pages[page]);
        for (const int page : shuffled)
            asked[page] = wordsOf(printout.pages[page]);
        EXPECT_EQ(asked, inTurn);

        // Every row and memo line once, in its order, and every page number where it stands: a band
        // that goes on to the next page whole, as one higher than a page does when too little room
        // is left, keeps the number of the page that it was filled in on.
        const bool isLabels = layout == labels;
        QStringList found;
        static const QRegularExpression mark("^(#\\d{4}|第\\d+行)"), number("^第\\d+頁/\\d+$");
        for (int page = 0; page < pages; ++page) {
            const paper::Page shown = printout.pages[page];
            for (const auto& line : paper::linesOf(shown))
                for (const paper::Text* text : line) {
                    if (const auto marked = mark.match(text->words); marked.hasMatch())
                        found += marked.captured();
                    if (number.match(text->words).hasMatch()) {
                        EXPECT_THAT(text->words, testing::AnyOf(QString("第%1頁/%2").arg(page + 1).arg(pages),
                                                                QString("第%1頁/%2").arg(page).arg(pages)));
                    }
                }
        }
        EXPECT_EQ(found, isLabels ? expected.filter(QRegularExpression("^#")) : expected);
    }
}

TEST_F(Output, PrintoutBecomesWorkbookAndAlignedText)
{
    const paper::Printout printout = layOut(ws, report);
    writeWorkbook(printout, {0}, filePath("out.xlsx"), filePath("tmp"));
    EXPECT_THAT(sheetOf(filePath("out.xlsx")), testing::Contains("s:=1+1|s:0113.02.29|n:7000"));

    const QStringList lines =
        QString::fromUtf8(paper::toPlainText(printout, {0})).split("\r\n").filter("0113.02.29");
    const auto dateColumn = [](const QString& line) { return widthOf(line.left(line.indexOf("0113"))); };
    EXPECT_EQ(dateColumn(lines.at(0)), dateColumn(lines.at(1)));
}

TEST_F(Output, WorkbookTextsReadBackAsTyped)
{
    // Texts that look like the workbook's own escapes, one after another, and a control character,
    // which the reader shows as "\x07".
    const QStringList typed{"ID_x0041_", "_x0041_x0042_", "_X0041_", "a_x00e9_b", "bell\x07"};
    for (const QString& text : typed)
        add("R9", "USD", text, 1, 1);
    writeWorkbook(layOut(ws, report), {0}, filePath("out.xlsx"), filePath("tmp"));
    const QStringList exports =
        textsOf(exportedFile("nfieldn = 1; cFldtype1 = \"C,0,0020,21,11,00,品名,goods\"; eprint();"));
    for (const QStringList& texts : {textsOf(filePath("out.xlsx")), exports})
        for (QString text : typed)
            EXPECT_TRUE(texts.contains(text.replace(u'\x07', "\\x07")))
                << text.toStdString() << " in " << texts.join(" | ").toStdString();
}

TEST_F(Output, WordHtmlAndPicturesAreReadBackByOthers)
{
    const paper::Printout printout = layOut(ws, report, "進貨表");

    // The text of each, as a small outside reader finds it.
    constexpr auto rtfText = R"py(import re, sys
rtf = open(sys.argv[1], encoding='ascii').read()
assert rtf.startswith('{\\rtf1')
print(re.sub(r'\\u(-?[0-9]+)\??', lambda m: chr(int(m[1]) % 65536), rtf)))py";
    constexpr auto htmlText = R"py(import sys, html.parser
class Text(html.parser.HTMLParser):
    def handle_data(self, data): print(data.strip(), end='|')
Text().feed(open(sys.argv[1], encoding='utf-8').read()))py";
    writeFile(filePath("out.doc"), paper::toRtf(printout, {0}));
    writeFile(filePath("out.html"), paper::toHtml(printout, {0}));
    const std::string
        rtf = outputOf("/usr/bin/python3", {"-X", "utf8", "-c", rtfText, filePath("out.doc")}).toStdString(),
        page =
            outputOf("/usr/bin/python3", {"-X", "utf8", "-c", htmlText, filePath("out.html")}).toStdString();
    for (const std::string& text : {rtf, page})
        for (const char* shown : {"大同貿易", "進貨表", "螺絲", "=1+1", "墊片", "7,001.02", "總計JPY"})
            EXPECT_THAT(text, HasSubstr(shown)) << shown;

    // A picture of the page, drawn at 150 dots an inch, which it says.
    writeFile(filePath("out.jpg"), paper::toJpeg(printout, 0));
    const QString kind = outputOf("/usr/bin/file", {"-b", filePath("out.jpg")});
    const auto size = QRegularExpression(", ([0-9]+)x([0-9]+),").match(kind);
    ASSERT_TRUE(kind.startsWith("JPEG image data") && size.hasMatch()) << kind.toStdString();
    EXPECT_EQ(size.captured(1).toInt(), 1240); // 210 mm
    EXPECT_EQ(size.captured(2).toInt(), 1754); // 297 mm
    EXPECT_THAT(kind.toStdString(), HasSubstr("resolution (DPI), density 150x150"));
}

TEST_F(Output, LabelGridBarcodesAndStoredPrinterSettingsReachThePaper)
{
    writeFile(filePath("rpt/rplabel.json"), R"j({
      "paper": [120, 60], "margins": [0, 0, 0, 0], "labels": {"across": 2, "size": [60, 30]},
      "printer": "PAPERWIDTH=1300\nPAPERLENGTH=700",
      "bands": [{"band": "detail", "height": 30, "items": [
        {"at": [5, 2, 50, 6], "value": "tradeno"},
        {"at": [5, 10, 50, 16], "barcode": "tradeno"}]}]})j");
    Report labels{"rplabel", Rows(Fields{tradeno})};
    for (const char* code : {"A100", "B200", "C300"})
        labels.rows.add().set(tradeno, code);
    xReport2(ws, {OutputMode::Printer, {}, "", "標籤"}, labels);

    const QString info = outputOf("pdfinfo", {filePath("printer.pdf")});
    // 130 by 70 mm, as the stored settings say, not the layout's 120 by 60.
    EXPECT_THAT(info.toStdString(), testing::ContainsRegex("Pages: +1\n"));
    EXPECT_THAT(info.toStdString(),
                testing::ContainsRegex("Page size: +(368\\.5[0-9]*|369) x 198(\\.4[0-9]*)? pts"));
    EXPECT_EQ(textOfPdf(filePath("printer.pdf")).simplified(), "A100 B200 C300");

    outputOf("pdftoppm", {"-r", "300", "-png", "-singlefile", filePath("printer.pdf"), filePath("labels")});
    QStringList read =
        outputOf("zbarimg", {"--raw", "-q", filePath("labels.png")}).split(u'\n', Qt::SkipEmptyParts);
    read.sort();
    EXPECT_EQ(read, (QStringList{"A100", "B200", "C300"}));
}

TEST(Barcodes, BarsAreWholeDotsOfTheLayoutsPrinter)
{
    const struct {
        const char* stored;
        int dots;
    } printers[] = {{"", 203}, {"PAPERWIDTH=1300\nPRINTQUALITY=300", 300}, {"PRINTQUALITY=-4", 203}};
    for (const auto& [stored, dots] : printers) {
        paper::Layout layout;
        layout.printer = stored;
        ASSERT_EQ(paper::printerDots(layout), dots) << stored;
        // The 38 mm label's area: a module that fits would be 0.27 mm, 2.1 dots at 203 dpi.
        paper::Page page;
        paper::drawBarcode(page, "PT-BRG-7014", QRectF(1, 4, 36, 8), dots);
        ASSERT_FALSE(page.shapes.empty());
        const double dot = 25.4 / dots;
        double narrowest = 1e9;
        for (const paper::Shape& bar : page.shapes) {
            const QRectF box = bar.points.boundingRect();
            EXPECT_NEAR(std::remainder(box.left(), dot), 0, 1e-9) << stored;
            EXPECT_NEAR(std::remainder(box.width(), dot), 0, 1e-9) << stored;
            narrowest = std::min(narrowest, box.width());
        }
        EXPECT_GE(narrowest, dot - 1e-9) << stored;
        EXPECT_LE(page.shapes.back().points.boundingRect().right(), 37) << stored;
    }
}

TEST_F(Output, ChartTemplatesAreFilledAndEachKindDrawsOnePageOfItsOwn)
{
    // One template kept, its category as wide as its field, its figures whole.
    const Rows one = paper::Gengraph(report.rows, "進貨額", tradeno, {price}, 7);
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one[0][paper::graphno], Decimal(7));
    EXPECT_EQ(one[0][paper::olegraph], " \t進貨額\r\nR1        \t0\r\nR1        \t1000\r\nR2        \t2\r\n");

    // Chart type 0 fills every template with the same data, a column for each series.
    report.rows = paper::Gengraph(report.rows, "進貨額", goods, {price, tax}, 0);
    ASSERT_EQ(report.rows.count(), 11);
    for (int kind = 1; kind <= 11; ++kind) {
        EXPECT_EQ(report.rows[kind - 1][paper::graphno], Decimal(kind));
        EXPECT_EQ(report.rows[kind - 1][paper::olegraph],
                  " \t進貨額\r\n螺絲\t0\t1000\r\n=1+1\t1000\t1000\r\n墊片\t2\t5\r\n");
    }

    writeFile(
        filePath("rpt/rptest.json"),
        R"({"paper": "A4 landscape", "bands": [{"band": "detail", "height": 150, "items": [{"at": [0, 0, 270, 150], "chart": "olegraph", "type": "graphno"}]}]})");
    const paper::Printout printout = layOut(ws, report);
    ASSERT_EQ(printout.pages.size(), 11u);
    QSet<QByteArray> drawings;
    for (int page = 0; page < 11; ++page)
        drawings += paper::toXml(printout, {page});
    EXPECT_EQ(drawings.size(), 11);
    EXPECT_THAT(printed(), testing::AllOf(HasSubstr("進貨額"), HasSubstr("墊片"), HasSubstr("1,000")));
}

TEST_F(Output, ExportGroupsSumsAndKeepsValuesTyped)
{
    EXPECT_THAT(exported(R"js(
        nfieldn = 4; nmidcol = 2; cfunction = cCaption; nheadline = 1; cHead1 = "!至" + dtoc(dUntil); ncontentline = 1;
        nlinetype = 3; cSubmark = "1"; cSubtotprg = "*"; cEndprg = "*";
        cFldtype1 = "C,0,0010,21,11,00,單號,tradeno";
        cFldtype2 = "C,0,    ,21,11,00,品名,goods";
        cFldtype3 = "S,2,0010,21,11,00,金額,mul(7, price)";
        cFldtype4 = "X,0,0010,21,11,00,日期,day";
        eprint();)js"),
                ElementsAre("s:大同貿易", "s:列印日期:0113.03.05/頁次:0", "s:進貨表", "s:至0113.03.31",
                            "s:單號|s:品名|s:金額|s:日期", "s:R1|s:螺絲|n:1.015|d:2024-02-29 00:00:00",
                            "s:=1+1|n:7000|d:2024-02-29 00:00:00", "s:小計:共   2 筆|n:7001.02",
                            "s:R2|s:墊片|n:14|d:2024-02-29 00:00:00", "s:小計:共   1 筆|n:14",
                            "s:總計:共   3 筆|n:7015.02"));
}

TEST_F(Output, ExportHooksSeeAndChangeTheEngine)
{
    writeFile(filePath("prg/ending.js"), R"(listdata(2, "#21,11,@end#21,11,$" + atotsum[1] + "#", 0))");
    EXPECT_THAT(exported(R"js(
        nfieldn = 1; cFldtype1 = "S,0,0010,21,11,00,稅額,tax";
        cTitleprg = function () { omyexcel.Cells(nrow++, 1).Value = "own" };
        cFuncprg = () => {};
        function before() { if (row.goods === "螺絲") csavedata = csavedata.replace("tax", "@first") }
        cPlistprg = "before";
        cListprg = () => { if (ncounter === 2) cexitmark = "1" };
        cEndprg = "ending";
        eprint();)js"),
                ElementsAre("s:own", "s:first", "n:1000", "s:end|n:2000"));
    EXPECT_THAT([&] { exported("\nnothing()"); },
                testing::ThrowsMessage<Error>(HasSubstr("ex_test.js第2行")));
}

TEST_F(Output, ProgramWritesAnyNumberOfCellsWithinTheSheet)
{
    // Each cell is two of the program's objects. A side of 1,000, a million cells, takes half a
    // minute with the reading back, and many times more under the sanitizers.
    const int side = qEnvironmentVariableIntValue("TARVO_CELLS_SIDE") > 0
                         ? qEnvironmentVariableIntValue("TARVO_CELLS_SIDE")
                         : 200;
    const QStringList sheet =
        exported(QString("excelon(); for (let i = 1; i <= %1; i++) for (let j = 1; j <= %1; j++) "
                         "omyexcel.Cells(i, j).Value = i * j; exceloff('1')")
                     .arg(side)
                     .toUtf8());
    ASSERT_EQ(sheet.size(), side);
    EXPECT_EQ(sheet.back().split(u'|').size(), side);
    EXPECT_EQ(sheet.back().split(u'|').back(), QString("n:%1").arg(side * side));
    for (const char* outside :
         {"omyexcel.Cells(-2147483649, 1)", "omyexcel.Cells(1, 16385)", "omyexcel.Cells(1048577, 1)"})
        EXPECT_THAT([&] { exported(QByteArray("excelon(); ") + outside + ".Value = 1"); },
                    testing::ThrowsMessage<Error>(HasSubstr("Cells的第")))
            << outside;
}

TEST_F(Output, WorkbookStreamsRowsInOrderAndStillTakesAnEarlierCell)
{
    auto book = std::make_optional<Workbook>(filePath("out.xlsx"), filePath("tmp"));
    book->setColumnWidth(1, 30);
    for (int row = 0; row < 3000; ++row) {
        book->write(row, 0, QString("r%1").arg(row), {}, row == 1 ? 1 : 0);
        book->write(row, 2, Decimal(row));
        book->write(row, 3, row % 2 == 0 ? Value{Date{2024, 2, 29}} : Value{true});
        book->write(row, 2, Decimal(row) + 1); // The row just written, as a hook writes into it.
    }
    EXPECT_TRUE(book->isStreaming());
    book->write(0, 4, "總計");
    EXPECT_FALSE(book->isStreaming());
    book->write(3000, 0, "after");
    book->close();
    book.reset(); // Its work files go with it.

    const QStringList sheet = sheetOf(filePath("out.xlsx"));
    ASSERT_EQ(sheet.size(), 3001);
    EXPECT_EQ(sheet[0], "s:r0|n:1|d:2024-02-29 00:00:00|s:總計");
    EXPECT_EQ(sheet[1], "s:r1|n:2|b:True");
    EXPECT_EQ(sheet[2999], "s:r2999|n:3000|b:True");
    EXPECT_EQ(sheet[3000], "s:after");
    EXPECT_TRUE(QDir(filePath("tmp")).isEmpty());
}

TEST_F(Output, ExportKeepsCellsThatHooksWriteIntoEarlierRows)
{
    // The hook writes into the row just written; the ending into the first row of the sheet.
    EXPECT_THAT(exported(R"js(
        nfieldn = 1; cFldtype1 = "C,0,0010,21,11,00,單號,tradeno";
        cTitleprg = () => {}; cFuncprg = () => {};
        cListprg = () => { omyexcel.Cells(nrow - 1, 2).Value = "#" + ncounter };
        cEndprg = () => { omyexcel.Cells(1, 3).Value = "共" + ncounter + "筆" };
        eprint();)js"),
                ElementsAre("s:R1|s:#1|s:共3筆", "s:R1|s:#2", "s:R2|s:#3"));
}

#if !defined(__SANITIZE_ADDRESS__) // Its shadow memory takes more room than the limit below.
TEST_F(Output, MemoryThatRunsOutIsToldAndLeavesNoFile)
{
    // A row written out of order makes the book hold every cell, until memory runs out.
    for (int n = 0; n < 200'000; ++n)
        add("R9", "USD", QString("貨品%1").arg(n), Decimal(n), n);
    writeFile(filePath("prg/ex_test.js"), R"js(
        nfieldn = 3; cFldtype1 = "C,0,0010,21,11,00,單號,tradeno";
        cFldtype2 = "C,0,0010,21,11,00,品名,goods"; cFldtype3 = "S,0,0010,21,11,00,稅額,tax";
        cTitleprg = () => { omyexcel.Cells(2, 1).Value = "b"; omyexcel.Cells(1, 1).Value = "a" };
        eprint();)js");
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const auto withinRoom = [&](const std::function<void()>& work) {
        const rlimit small{.rlim_cur = rlim_t(virtualMegabytes() + 32) << 20, .rlim_max = limit.rlim_max};
        setrlimit(RLIMIT_AS, &small);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_AS, &limit); });
        work();
    };
    const auto runsOut = [&](OutputMode mode, const char* told) {
        withinRoom([&] {
            const auto run = [&] { xReport2(ws, {mode, {}, "ex_test", "進貨表"}, report); };
            EXPECT_THAT(run, testing::ThrowsMessage<Error>(testing::StrEq(told)));
        });
        EXPECT_EQ(QDir(filePath("tmp")).entryList(QDir::Files), QStringList{}) << told;
        EXPECT_FALSE(QFile::exists(filePath("printer.pdf"))) << told;
    };
    runsOut(OutputMode::Export, "記憶體不足,無法完成報表匯出:進貨表");

    // A print-out holds the rows and where its pages begin, and lays a page out only as it is shown;
    // what runs out here is a row that cannot be laid out, of two million lines.
    add("R9", "USD", QString("行\n").repeated(2'000'000), 0, 0);
    runsOut(OutputMode::Preview, "記憶體不足,無法完成報表預覽:進貨表");
    runsOut(OutputMode::Printer, "記憶體不足,無法完成報表列印:進貨表");
    // And the program goes on.
    EXPECT_THAT(exported("excelon(); omyexcel.Cells(1, 1).Value = 'ok'; exceloff(1)"), ElementsAre("s:ok"));
}
#endif

TEST_F(Output, AProgramsOwnFunctionsComeFirstInItsExpressions)
{
    // The exact round() would never give 99, so every row would be exported.
    const QStringList sheet = exported(R"js(
        nfieldn = 1; cFldtype1 = "C,0,0010,21,11,00,單號,tradeno";
        function round(value, places) { return 99; }
        cEndstatus = "round(price, 0) == 99";
        eprint();)js");
    EXPECT_THAT(sheet, testing::Contains("s:大同貿易"));
    EXPECT_TRUE(sheet.filter(QRegularExpression("^s:R")).isEmpty()) << sheet.join('\n').toStdString();
}

TEST_F(Output, EngineErrorsAreToldInWordsWithTheProgramsOwnLine)
{
    const std::pair<const char*, const char*> programs[] = {
        {"\nnothing()", "ex_test.js第2行:使用了未定義的名稱(nothing is not defined)"},
        {"\n\nnull.x", "ex_test.js第3行:資料的型態不能這樣使用("},
        {"\nnew Array(-1)", "ex_test.js第2行:數值超出範圍("},
        {"\nfunction f() {\n  return f()\n}\nf()", "ex_test.js第3行:程式呼叫的層數過多,可能無限遞迴("},
        {"\n(", "ex_test.js第2行:程式語法有誤("},
        {"\nthrow '自己的話'", "ex_test.js第2行:自己的話"},
    };
    for (const auto& [program, told] : programs)
        EXPECT_THAT([&] { exported(program); }, testing::ThrowsMessage<Error>(HasSubstr(told))) << program;
    // A layout's slip names its expression, not a line of what wraps it, and a failure met deep
    // inside is told once.
    report.layout = "rpslip";
    for (const auto& [value, told] : {std::pair{"sum('price +')", "price +:程式語法有誤("},
                                      {R"x(sum("sum('nothing')"))x", "nothing:使用了未定義的名稱("}}) {
        writeFile(filePath("rpt/rpslip.json"), QString(R"({"columns": [{"value": "%1", "width": 10}]})")
                                                   .arg(QString(value).replace('"', "\\\""))
                                                   .toUtf8());
        EXPECT_THAT([&] { printed(); },
                    testing::ThrowsMessage<Error>(
                        testing::AllOf(HasSubstr(told), Not(HasSubstr("行")), Not(HasSubstr("Error: ")))))
            << value;
    }
}

TEST_F(Output, ALayoutNestedTooDeeplyIsRefused)
{
    const QString deep = QString("add(").repeated(100'000) + "1" + QString(100'000, u')');
    writeFile(filePath("rpt/rptest.json"),
              QString(R"({"columns": [{"value": "%1", "width": 10}]})").arg(deep).toUtf8());
    EXPECT_THAT([&] { printed(); }, testing::ThrowsMessage<Error>(HasSubstr("無法列印")));
}

TEST_F(Output, TemplateAndCsvServeAnyRows)
{
    EXPECT_THAT(exported(readFile(filePath("prg/stdrptexport.js"))),
                testing::Contains("s:R2|s:JPY|s:墊片|n:2|n:5|d:2024-02-29 00:00:00"));
    EXPECT_THAT(toCsv(report.rows).toStdString(),
                HasSubstr("\"R1\",\"USD\",\"'=1+1\",1000,1000,2024-02-29\r\n"));
}

TEST_F(Output, OlderEntryWritesTheWholeReportAsTextBeforeItSaysSo)
{
    // Output type 3, and type 0 with settings position 58 blank: a text file.
    set(option::reportFileKind, " ");
    for (const char* call : {"xReport(3, 'rptest', 3)", "xReport(3, 'rptest', 0)"}) {
        boxes.shown.clear();
        boxes.notes.clear();
        writeFile(filePath("prg/ex_test.js"), call);
        xReport2(ws, {OutputMode::Export, {}, "ex_test", "進貨表"}, report);
        ASSERT_EQ(boxes.shown.size(), 1) << call;
        const QString path = boxes.shown[0].section("檔案名稱:", 1).section("  轉檔完成", 0, 0);
        EXPECT_TRUE(boxes.shown[0].endsWith("  轉檔完成")) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.notes.contains("檔案名稱:" + path)) << boxes.notes.join(" | ").toStdString();
        const QString text = QString::fromUtf8(readFile(path));
        qsizetype at = 0;
        for (const char* shown : {"大同貿易", "進貨表", "品名", "單號:R1", "螺絲", "=1+1", "7,001.02",
                                  "單號:R2", "墊片", "總計JPY:1張"}) {
            at = text.indexOf(QString(shown), at);
            EXPECT_GE(at, 0) << call << ": " << shown << " in " << text.toStdString();
        }
    }
}

TEST_F(Output, OperationLogIsWrittenOnlyWhenTurnedOn)
{
    const QByteArray logging = "insertlog('進口', 'P00001', ' savebtn ', 'OK', '備註');"
                               "insertlog('進口', 'P00002', 'MYBTN', '', '');"
                               "insertlog('進口', 'P00003', 'SAVEBTN', '', '', '', 'SQL'); eprint()";
    ws.saveSettings([](Settings& settings) { settings.set(option::operationLog, "0"); });
    exported(logging);
    EXPECT_FALSE(QFile::exists(filePath("sysqvlog.dbf")));
    EXPECT_TRUE(boxes.shown.isEmpty());

    ws.saveSettings([](Settings& settings) { settings.set(option::operationLog, "1"); });
    exported(logging);
    constexpr auto reader = R"py(import struct, sys
table = open(sys.argv[1], 'rb').read()
count, start, length = struct.unpack('<IHH', table[4:12])
fields, at = [], 32
while table[at] != 0x0D:
    fields.append((table[at:at + 11].split(b'\0')[0].decode(), chr(table[at + 11]), table[at + 16]))
    at += 32
print(' '.join(f'{name}{kind}{width}' for name, kind, width in fields), table[-1] == 0x1A)
for row in range(count):
    record, place, values = table[start + row * length:start + (row + 1) * length], 1, []
    for name, kind, width in fields:
        values.append(record[place:place + width].decode('cp950').strip())
        place += width
    print('|'.join(values[i] for i in (0, 1, 2, 4, 8, 9)), len(values[3])))py";
    EXPECT_THAT(outputOf("/usr/bin/python3", {"-X", "utf8", "-c", reader, filePath("sysqvlog.dbf")})
                    .split(u'\n', Qt::SkipEmptyParts),
                ElementsAre("DATADATED8 SYSNAMEC20 TRADENOC20 STARTTIMEC15 CMDNAMEC15 HOSTIDC20 OSUSERC20 "
                            "DBUSERC20 OKMARKC15 TRANSNOTEC20 True",
                            "20240305|進口|P00001|存檔|OK|備註 8", "20240305|進口|P00002|MYBTN|| 8"));
    EXPECT_THAT(boxes.shown, ElementsAre("LOG通道無法建立!"));
}

} // namespace
} // namespace tarvo::test
