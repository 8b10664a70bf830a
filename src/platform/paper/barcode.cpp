/*
 * Encodes text as Code 128 with Zint and draws each run of dark modules as one black rectangle.
 * The fit test and the drawing share the encoder, and so its Error; the test counts the bars
 * alone, while the drawing also reserves quiet zones.
 */
#include "platform/paper/barcode.h"

#include "platform/values/error.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace tarvo::paper {
namespace {

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

Symbol encoded(const QString& code)
{
    Symbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = code.toUtf8();
    // Results below ZINT_ERROR are warnings, with a usable symbol.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        int(bytes.size())) >= ZINT_ERROR)
        throw Error("無法編成條碼:" + code);
    return symbol;
}

} // namespace

bool barcodeFits(const QString& code, double width, int printerDots)
{
    // A width of exactly n dots may divide to just under n.
    constexpr double slack = 1e-9;
    return code.isEmpty() || encoded(code)->width <= int(std::floor(width / (25.4 / printerDots) + slack));
}

void drawBarcode(Page& page, const QString& code, const QRectF& area, int printerDots)
{
    constexpr int quietModules = 10;
    constexpr double widestModule = 0.5;
    if (code.isEmpty())
        return;

    const Symbol symbol = encoded(code);

    const double dot = 25.4 / printerDots;
    const double fitting = std::min(area.width() / (symbol->width + 2 * quietModules), widestModule);
    // At 300 dots an inch, 90 modules in 30 mm leave 0.273 mm each, or 3.2 dots, which becomes 3.
    const double module = std::max(1.0, std::floor(fitting / dot)) * dot;
    const double left = std::round((area.center().x() - module * symbol->width / 2) / dot) * dot;
    const auto isDark = [&](int at) {
        return at < symbol->width && (symbol->encoded_data[0][at / 8] >> at % 8 & 1);
    };
    for (int at = 0; at < symbol->width; ++at) {
        const int start = at;
        // Stops on a light module, which the outer loop then steps over.
        while (isDark(at))
            ++at;
        if (at > start)
            page.shapes.push_back(
                {QPolygonF(QRectF(left + start * module, area.top(), (at - start) * module, area.height())),
                 0, qRgb(0, 0, 0)});
    }
}

} // namespace tarvo::paper
