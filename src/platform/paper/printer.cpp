/*
 * Puts a laid-out report on a printer or into a PDF file. The pages are picked before a file or
 * device is touched, so a wrong range leaves nothing behind. A sheet is chosen and turned to suit
 * the report, and paintPages then draws on either kind of device alike. When printing, the
 * layout's stored settings come before the user's choices for paper, copies and tray; writePdf
 * goes by the report's own paper alone.
 */
#include "platform/paper/printer.h"

#include "platform/values/error.h"
#include "platform/values/files.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tarvo::paper {
namespace {

QPageLayout pageOf(const QPageSize& size, QSizeF paper)
{
    const QSizeF upright = size.size(QPageSize::Millimeter);
    // A 297 × 210 report on A4, which is upright, is turned; a 90 × 50 label on its own 90 × 50
    // paper is not, since both are wide.
    const bool isTurned = (paper.width() > paper.height()) != (upright.width() > upright.height());
    return {size, isTurned ? QPageLayout::Landscape : QPageLayout::Portrait, {}};
}

QPageSize ownPaper(const Printout& printout)
{
    // A sheet is fed upright however it is printed on; a label comes as it is.
    const bool isTurned = !printout.isLabels && printout.paper.width() > printout.paper.height();
    return QPageSize(isTurned ? printout.paper.transposed() : printout.paper, QPageSize::Millimeter);
}

int storedSetting(const Printout& printout, const QString& key)
{
    return paper::storedSetting(printout.printer, key);
}

QPageSize paperFor(const Printout& printout, const Printer& printer)
{
    // In tenths of a millimetre: 2100 and 2970 make 210 × 297 mm. A missing key reads as 0, which
    // leaves the size empty, so one length alone is passed over.
    const QSizeF tenths(storedSetting(printout, "PAPERWIDTH"), storedSetting(printout, "PAPERLENGTH"));
    if (!tenths.isEmpty())
        return QPageSize(tenths / 10, QPageSize::Millimeter);
    // An unknown paper number, or the 0 of a missing key, comes back as Custom.
    if (const auto id = QPageSize::id(storedSetting(printout, "PAPERSIZE")); id != QPageSize::Custom)
        return id;
    return printer.page && !printout.isLabels ? printer.page->pageSize() : ownPaper(printout);
}

std::vector<int> selected(const Printout& printout, PageRange range)
{
    const auto pages = printout.select(range);
    if (pages.empty())
        throw Error(QString("頁數範圍不正確,本報表共%1頁").arg(printout.pages.size()));
    return pages;
}

/// False when the device failed.
bool paintPages(
    QPagedPaintDevice& device, const Printout& printout, const std::vector<int>& pages,
    const Progress& progress, const std::function<void()>& abort = [] {})
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF sheet = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Half a millimetre of slack keeps a sheet that is short by rounding at full size. A 420 × 297
    // page on a 297 × 210 sheet gets min(1, 0.708, 0.709) = 0.708; the 1 stops a small page from
    // being enlarged.
    const double fit = std::min({1.0, (sheet.width() + 0.5) / printout.paper.width(),
                                 (sheet.height() + 0.5) / printout.paper.height()});
    // Makes one painter unit a millimetre of the page, as paint() expects: unshrunk at 600 dpi,
    // about 23.6 dots.
    const double scale = (printout.isLabels ? 1 : fit) / 25.4;
    painter.scale(device.logicalDpiX() * scale, device.logicalDpiY() * scale);
    try {
        for (std::size_t done = 0; done < pages.size(); ++done) {
            if (progress)
                progress(int(done), int(pages.size()));
            // begin() has already opened the first page.
            if (done > 0 && !device.newPage())
                return false;
            paint(painter, printout.pages[pages[done]]);
        }
    } catch (...) {
        // The painter is still active here and ends only as the exception leaves, so the abort
        // comes before that.
        abort();
        throw;
    }
    return painter.end();
}

void writePdfOn(const QPageSize& paper, const Printout& printout, PageRange range, const QString& path,
                const Progress& progress)
{
    const auto pages = selected(printout, range);
    // The engine does not look at what its writes return: the file keeps the first failure and
    // tells it at the commit, and a file that is not whole is never moved in.
    OutputFile file(path);
    bool isPainted = false;
    {
        // The inner scope ends the writer, which holds the file's device, before the commit.
        QPdfWriter pdf(&file.device());
        pdf.setCreator("tarvo");
        pdf.setPageLayout(pageOf(paper, printout.paper));
        isPainted = paintPages(pdf, printout, pages, progress);
    }
    if (!isPainted)
        file.abandon("PDF無法產生");
    file.commit();
}

} // namespace

void Printer::applyTo(QPrinter& printer) const
{
    if (!name.isEmpty())
        printer.setPrinterName(name);
    if (page)
        printer.setPageLayout(*page);
    printer.setCopyCount(copies);
    if (source > 0)
        printer.setPaperSource(QPrinter::PaperSource(source));
}

void Printer::takeFrom(const QPrinter& printer)
{
    name = printer.printerName();
    page = printer.pageLayout();
    copies = printer.copyCount();
    source = printer.paperSource();
}

void print(const Printout& printout, PageRange range, const Printer& printer, const Progress& progress)
{
    if (!printer.file.isEmpty())
        return writePdfOn(paperFor(printout, printer), printout, range, printer.file, progress);
    const auto pages = selected(printout, range);
    if (printer.name.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        throw Error("找不到印表機");

    Printer wanted = printer;
    wanted.page = pageOf(paperFor(printout, printer), printout.paper);
    if (const int copies = storedSetting(printout, "COPIES"); copies > 0)
        wanted.copies = copies;
    // A number beyond Qt's own trays is passed over, and the user's tray stays.
    if (const int source = storedSetting(printout, "DEFAULTSOURCE");
        source > 0 && source <= QPrinter::LastPaperSource)
        wanted.source = source;
    QPrinter device(QPrinter::HighResolution);
    // Page positions count from the paper's corner, so the origin must not move to the printable
    // area.
    device.setFullPage(true);
    wanted.applyTo(device);
    if (!paintPages(device, printout, pages, progress, [&] { device.abort(); }) ||
        device.printerState() == QPrinter::Error)
        throw Error("印表機" + device.printerName() + "無法列印");
}

void writePdf(const Printout& printout, PageRange range, const QString& path, const Progress& progress)
{
    writePdfOn(ownPaper(printout), printout, range, path, progress);
}

} // namespace tarvo::paper
