// A long list, printed to PDF and exported, against the bare libraries drawing the same cells.

#include "framework/output/page_view.h"
#include "framework/output/report.h"
#include "platform/paper/printer.h"
#include "platform/paper/typesetter.h"
#include "platform/values/files.h"
#include "ratios.h"
#include "support/installation.h"
#include "support/process_memory.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace tarvo::bench {
namespace {

constexpr int listRows = 50'000;

const TextField tradeno{"tradeno", 10};
const TextField goodno{"goodno", 20};
const TextField desc{"desc1", 40};
const NumberField qty{"tradeqty", 13, 3};
const NumberField price{"saleprice", 14, 4};

constexpr auto listLayout = R"j({
  "title": "期間進貨明細表", "selection": "進貨日期:0113.01.01 至 0113.12.31",
  "columns": [
    {"heading": "進貨單號", "value": "tradeno", "width": 22},
    {"heading": "貨品代號", "value": "goodno", "width": 30},
    {"heading": "品名規格", "value": "desc1", "width": 60},
    {"heading": "數量", "value": "tradeqty", "width": 22, "mask": "quantity", "sum": true},
    {"heading": "單價", "value": "saleprice", "width": 22, "mask": "price"}],
  "total": "總計:共{nCount}筆"})j";

/// The list's rows, as a print screen would gather them.
Rows listOfReceivings()
{
    Rows rows(Fields{tradeno, goodno, desc, qty, price});
    for (int n = 0; n < listRows; ++n)
        rows.add()
            .set(tradeno, QString("R%1").arg(n / 5, 5, 10, QChar(u'0')))
            .set(goodno, QString("A-%1").arg(n % 997))
            .set(desc, QString("不鏽鋼螺絲 M%1 × %2").arg(n % 12 + 3).arg(n % 50 + 10))
            .set(qty, Decimal::fromScaled(n % 9000 + 125, 3))
            .set(price, Decimal::fromScaled(n % 70000 + 1450, 4));
    return rows;
}

/// A program folder with the list's layout and an export program made from the template.
struct ListInstallation : test::Installation {
    ListInstallation()
    {
        writeFile(filePath("rpt/rpbench.json"), listLayout);
        writeFile(filePath("prg/ex_bench.js"), readFile(filePath("prg/stdrptexport.js")));
    }

    Report report{"rpbench", listOfReceivings()};
};

ListInstallation& installation()
{
    static ListInstallation once;
    return once;
}

/// The cells' texts, as the bare libraries get them.
QStringList cellsOf(const Row& row)
{
    return {row[tradeno], row[goodno], row[desc], row[qty].toString(), row[price].toString()};
}

/// A text as the bare library draws it: from its start on the baseline, in the fonts' unit, in one
/// of the fonts.
struct BareText {
    QPointF start;
    QString words;
    int font;
};

/// What the program's pages draw, taken from them once: every text at the place where the program
/// starts it, in the same face and size, and every rule. Drawing this asks no layout, sums, masks
/// or measuring of the program.
struct BarePages {
    QPageSize paper;
    std::vector<QFont> fonts;
    std::vector<std::vector<BareText>> texts;
    std::vector<std::vector<QPolygonF>> rules;
};

/// The unit in which the fonts are made, so that none is rounded to pixels.
constexpr double unitsPerMillimetre = paper::Typesetter::unitsPerMillimetre;

BarePages barePagesOf(const paper::Printout& printout)
{
    BarePages bare{QPageSize(printout.paper, QPageSize::Millimeter), {}, {}, {}};
    paper::Typesetter typesetter;
    std::vector<paper::Font> known;
    const auto fontOf = [&](const paper::Font& font) {
        if (const auto found = std::ranges::find(known, font); found != known.end())
            return int(found - known.begin());
        known.push_back(font);
        bare.fonts.push_back(typesetter.fontFor(font));
        return int(known.size() - 1);
    };
    for (const paper::Page& page : printout.pages) {
        auto& texts = bare.texts.emplace_back();
        for (const paper::Text& text : page.texts) {
            const double spare = text.align == paper::Align::Left
                                     ? 0
                                     : text.box.width() - typesetter.widthOf(text.words, text.font);
            const QPointF start(text.box.left() + (text.align == paper::Align::Centre ? spare / 2 : spare),
                                text.box.center().y() + 0.36 * text.font.size * paper::millimetresPerPoint);
            texts.push_back({start * unitsPerMillimetre, text.words, fontOf(text.font)});
        }
        auto& rules = bare.rules.emplace_back();
        for (const paper::Shape& shape : page.shapes)
            rules.push_back(shape.points);
    }
    return bare;
}

/// The program's texts and rules, page by page, with nothing but QPdfWriter and QPainter.
void printBare(ListInstallation& folder, const BarePages& pages)
{
    QPdfWriter pdf(folder.filePath("bare.pdf"));
    pdf.setPageLayout(QPageLayout(pages.paper, QPageLayout::Portrait, {}));
    QPainter painter(&pdf);
    painter.scale(pdf.logicalDpiX() / 25.4, pdf.logicalDpiY() / 25.4); // A unit of a millimetre.
    const QPen rule(Qt::black, 0.15);
    for (std::size_t page = 0; page < pages.texts.size(); ++page) {
        if (page > 0)
            pdf.newPage();
        painter.save();
        painter.setPen(rule);
        for (const QPolygonF& line : pages.rules[page])
            painter.drawPolyline(line);
        painter.setPen(Qt::black);
        painter.scale(1 / unitsPerMillimetre, 1 / unitsPerMillimetre);
        int font = -1;
        for (const BareText& text : pages.texts[page]) {
            if (text.font != font)
                painter.setFont(pages.fonts[font = text.font]);
            painter.drawText(text.start, text.words);
        }
        painter.restore();
    }
}

void listToPdf(benchmark::State& state)
{
    ListInstallation& folder = installation();
    const BarePages bare = barePagesOf(layOut(folder.ws, folder.report, "期間進貨明細表"));
    timeInTurn(
        state,
        [&] {
            return elapsed([&] {
                xReport2(folder.ws, {OutputMode::Printer, {}, "", "期間進貨明細表"}, folder.report);
            });
        },
        [&] { return elapsed([&] { printBare(folder, bare); }); });
}
BENCHMARK(listToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(runs);

/// The same cells as texts and numbers, with no formats, captions or totals.
void exportBare(benchmark::State& state, ListInstallation& folder)
{
    const QByteArray path = QFile::encodeName(folder.filePath("bare.xlsx"));
    lxw_workbook* book = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_row_t line = 0;
    for (const Row& row : folder.report.rows) {
        const QStringList cells = cellsOf(row);
        for (lxw_col_t column = 0; column < 3; ++column)
            worksheet_write_string(sheet, line, column, cells[column].toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, line, 3, cells[3].toDouble(), nullptr);
        worksheet_write_number(sheet, line, 4, cells[4].toDouble(), nullptr);
        ++line;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        state.SkipWithError("libxlsxwriter failed");
}

void listExport(benchmark::State& state)
{
    ListInstallation& folder = installation();
    timeInTurn(
        state,
        [&] {
            return elapsed([&] {
                xReport2(folder.ws, {OutputMode::Export, {}, "ex_bench", "期間進貨明細表"}, folder.report);
            });
        },
        [&] { return elapsed([&] { exportBare(state, folder); }); });
}
BENCHMARK(listExport)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(runs);

/// Lays the list out and turns through every page of its preview.
void listPreview(benchmark::State& state)
{
    ListInstallation& folder = installation();
    Report report = folder.report; // which the print-out takes over, as the print screen hands it
    test::resetPeakMemory();
    for (auto _ : state) {
        PageView view(layOut(folder.ws, std::move(report)));
        view.resize(800, 600);
        QImage screen(view.size(), QImage::Format_RGB32);
        for (int page = 0; page < view.pageCount(); ++page) {
            view.turnTo(page);
            view.viewport()->render(&screen);
        }
        state.counters["pages"] = view.pageCount();
    }
    state.counters["peak_MB"] = test::statusMegabytes("VmHWM");
}
BENCHMARK(listPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

[[maybe_unused]] const bool bounded =
    addBound(
        medianRatio("50,000-row list to PDF / bare QPdfWriter", "listToPdf/iterations:3/repeats:5", 3)) &&
    addBound(medianRatio("its export / bare libxlsxwriter", "listExport/iterations:3/repeats:5", 3)) &&
    addBound(counterBound("peak memory after previewing its pages", "listPreview/iterations:1", "peak_MB",
                          400, " MB"));

} // namespace
} // namespace tarvo::bench
