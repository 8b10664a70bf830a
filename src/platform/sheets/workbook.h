#pragma once

#include "platform/paper/documents.h"
#include "platform/tables/row.h"

#include <QDataStream>
#include <QFile>

#include <map>
#include <variant>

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
/// stored as a text, never as a formula. What fails throws Error naming the file; memory that
/// runs out throws std::bad_alloc.
///
/// While rows are written in order, each row goes to the file once a later one is begun, so that
/// the book's memory does not grow with its rows; every cell is also kept in a journal on disk.
/// The first write into a row already gone to the file starts the book again from the journal,
/// holding every cell until the end, and the rest of the book is written that way.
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

    /// False once a write into an earlier row has made it hold every cell.
    bool isStreaming() const { return isStreaming_; }

private:
    /// What goes into one cell: a text, a number, a date or a logical.
    using Content = std::variant<QByteArray, double, Date, bool>;

    void open(bool streams);
    /// Frees the book and removes its draft and its journal.
    void discard() noexcept;
    void put(int row, int column, int lastColumn, int style, const Content& content);
    void journal(int row, int column, int lastColumn, int style, const Content& content);
    /// Leaves the streaming book for one that holds every cell, with every cell written so far.
    void holdWhole();
    int styleIndex(const CellStyle& style);
    lxw_format* formatFor(int style);

    QString path_;
    QString workFolder_;
    QString draft_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    bool isStreaming_ = true;
    int writes_ = 0;
    int lastRow_ = -1; ///< The row being written; those above it have gone to the file.
    QFile journal_;
    QDataStream journalStream_;
    std::map<CellStyle, int> styleIndexes_;
    std::vector<CellStyle> styles_;
    std::vector<lxw_format*> formats_; ///< Of the book open now, by style.
    std::map<int, double> widths_;     ///< Characters, by column.
    bool hidesGridLines_ = false;
};

/// A print-out's texts in the rows and columns in which they stand.
void writeWorkbook(const paper::Printout& printout, const paper::PageList& pages, const QString& path,
                   const QString& workFolder);

/// The field names, then every row. A text that a spreadsheet would take for a formula is guarded.
QByteArray toCsv(const Rows& rows);

} // namespace tarvo
