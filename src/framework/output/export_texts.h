#pragma once

#include "platform/sheets/workbook.h"

/// The fixed-position texts in which export programs describe columns and rows.
namespace tarvo {

/// One cell of a row text: "21,11,goodno".
struct ExportCell {
    QString afstyle; ///< Font and style, a digit each.
    int afsize = 0;
    QString value;        ///< "$" and a number, "@" and a text, "!" and a date, "NULL", or an expression.
    bool isBlank = false; ///< The cell "@" alone.

    /// The font, when both digits of the code are known.
    CellStyle style() const;
};

/// A column descriptor: "S,2,0012,21,11,00,金額,amount".
struct ExportColumn {
    QString aftype;
    int afdec = 0;
    Decimal afcolwidth;
    QString afcap;
    ExportCell cell;

    bool isSummed() const { return aftype == "S" || aftype == "T"; }

    /// Nothing when the seventh comma is missing.
    static std::optional<ExportColumn> parse(const QString& descriptor);
};

/// The cells of "#cell#cell#", up to the first empty one.
std::vector<ExportCell> cellsOf(const QString& rowText);
QString rowTextOf(const std::vector<ExportCell>& cells);

/// Adds what a line type asks of a cell in a row.
void applyLineType(CellStyle& style, int lineType, bool isFirst, bool isLast);

} // namespace tarvo
