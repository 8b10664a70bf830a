#pragma once

#include "platform/paper/documents.h"
#include "platform/tables/row.h"

#include <map>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace tarvo {

struct CellStyle {
    enum Edge : char { None, Thin, Medium };

    QString font = {}; ///< Blank for the workbook's own.
    int size = 0;
    bool isBold = false;
    bool isItalic = false;
    paper::Align align = paper::Align::Left; ///< Left leaves it to the cell's value.
    bool wraps = false;
    Edge left = None, right = None, top = None, bottom = None;
    QString numberFormat = {};

    auto tied() const
    {
        return std::tie(font, size, isBold, isItalic, align, wraps, left, right, top, bottom, numberFormat);
    }
    bool operator<(const CellStyle& other) const { return tied() < other.tied(); }
};

/// An .xlsx file of one sheet, being written. Rows and columns count from 0. A text is always
/// stored as a text, never as a formula. What fails throws Error naming the file.
class Workbook {
public:
    static constexpr int rows = 1'048'576; ///< Of a sheet.
    static constexpr int columns = 16'384;
    /// The library's work files go into `workFolder`.
    Workbook(const QString& path, const QString& workFolder);
    Workbook(const Workbook&) = delete;
    ~Workbook();

    /// With `lastColumn`, the cells up to it are merged.
    void write(int row, int column, const Value& value, const CellStyle& style = {}, int lastColumn = 0);
    void setColumnWidth(int column, double characters);
    void hideGridLines();

    /// Writes the file; without this, none is left.
    void close();

    const QString& path() const { return path_; }

private:
    lxw_format* formatFor(const CellStyle& style);

    QString path_;
    QString draft_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_;
    std::map<CellStyle, lxw_format*> formats_;
};

/// A print-out's texts in the rows and columns in which they stand.
void writeWorkbook(const paper::Printout& printout, const paper::PageList& pages, const QString& path,
                   const QString& workFolder);

/// The field names, then every row. A text that a spreadsheet would take for a formula is guarded.
QByteArray toCsv(const Rows& rows);

} // namespace tarvo
