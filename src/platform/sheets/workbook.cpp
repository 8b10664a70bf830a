/*
 * Writes .xlsx workbooks through libxlsxwriter, and separately builds CSV text in memory. A
 * Workbook works on a draft in the work folder and copies it to its real path only in close().
 * write() turns a value into a Content and a style index, journals both while streaming, and hands
 * them to put(), which makes the library calls that fill cells. Since holdWhole() has open() build
 * a second library book midway, styles, widths and the grid line setting are kept in members and
 * applied again. writeWorkbook() drives the class by turning positions on paper into rows and
 * columns.
 */
#include "platform/sheets/workbook.h"

#include "platform/values/error.h"
#include "platform/values/files.h"

#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <set>

namespace tarvo {
namespace {

// Reserves a unique name by creating the file. With automatic removal off, the empty file outlives
// `file`, so whoever takes the name must also remove it.
QString freshPathIn(const QString& folder)
{
    makeFolder(folder);
    QTemporaryFile file(folder + "/XXXXXX.xlsx");
    file.setAutoRemove(false);
    errno = 0;
    if (!file.open())
        throw FileWriteError(folder, writingCause(file.fileTemplate(), lastSystemError()));
    return file.fileName();
}

/// A text as a workbook holds it: a text of the form "_xHHHH_" stands there for the character
/// HHHH, so the underscore that begins one is itself written as "_x005F_" and reads back as typed.
QString cellText(QString text)
{
    // The lookahead matches the underscore alone, so the closing underscore of one form can begin
    // the next: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
    static const QRegularExpression escapeLike("_(?=x[0-9A-Fa-f]{4}_)");
    return text.replace(escapeLike, "_x005F_");
}

// Only texts are quoted and guarded; other values go out as toString() gives them, so a negative
// number keeps its bare minus sign. The apostrophe goes in before the quotes are put round, so it
// stands inside them: the text =A1 comes out as "'=A1".
QString csvCell(const Value& value)
{
    QString text = value.toString();
    if (!value.is<QString>())
        return text;
    if (!text.isEmpty() && QString("=+-@\t\r").contains(text[0]))
        text.prepend(u'\'');
    return u'"' + text.replace(u'"', "\"\"") + u'"';
}

/// The library does not survive an allocation of its own that fails, so the book stops while this
/// much room is left: more than its cells take between two looks, and than closing the book takes.
constexpr std::size_t roomKept = std::size_t(8) << 20;
// With 8 MiB kept, this leaves 8,388,608 / 256 = 32,768 bytes for each write on average; raising
// it shrinks that share.
constexpr int writesBetweenLooks = 256;

void ensureRoom()
{
    void* room = std::malloc(roomKept);
    if (!room)
        throw std::bad_alloc();
    std::free(room);
}

} // namespace

Workbook::Workbook(const QString& path, const QString& workFolder)
    : path_(path), workFolder_(workFolder), draft_(freshPathIn(workFolder))
{
    // A book that cannot begin leaves none of its files behind.
    try {
        journal_.setFileName(draft_ + ".cells");
        errno = 0;
        // Opened for reading as well, because holdWhole() reads the cells back through this same
        // file.
        if (!journal_.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw FileWriteError(path_, writingCause(journal_.fileName(), lastSystemError()));
        journalStream_.setDevice(&journal_);
        open(true);
    } catch (...) {
        // The destructor does not run for a constructor that throws, and freshPathIn() has already
        // created the draft in the initialiser list.
        discard();
        throw;
    }
}

Workbook::~Workbook()
{
    discard();
}

// Works in any state: a null book is skipped, and the exchange keeps a second call from freeing it
// twice. After a successful close() it still has the copied draft and the journal to remove.
void Workbook::discard() noexcept
{
    if (book_)
        lxw_workbook_free(std::exchange(book_, nullptr));
    journal_.remove();
    QFile::remove(draft_);
}

void Workbook::open(bool streams)
{
    if (book_)
        lxw_workbook_free(std::exchange(book_, nullptr));
    // The formats belong to the library's book and go with it, so the cached pointers must go too.
    // styles_ stays, and formatFor() makes the formats again as they are needed.
    formats_.clear();
    const QByteArray folder = QFile::encodeName(workFolder_);
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(folder.constData());
    options.constant_memory = streams;
    errno = 0;
    book_ = workbook_new_opt(QFile::encodeName(draft_).constData(), &options);
    sheet_ = book_ ? workbook_add_worksheet(book_, nullptr) : nullptr;
    if (!sheet_)
        throw FileWriteError(path_, writingCause(draft_, lastSystemError()));
    isStreaming_ = streams;
    // A new sheet has none of the settings made on the one before. On the first call there are
    // none yet, and these steps do nothing.
    for (const auto& [column, characters] : widths_)
        worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
    if (hidesGridLines_)
        worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES);
}

// Equal styles share one index, the place in styles_ where the first of them was put. Entries are
// never removed or reordered, so indexes read from the journal still hold after the book is opened
// again.
int Workbook::styleIndex(const CellStyle& style)
{
    const auto [place, isNew] = styleIndexes_.try_emplace(style, int(styles_.size()));
    if (isNew)
        styles_.push_back(style);
    return place->second;
}

lxw_format* Workbook::formatFor(int index)
{
    if (formats_.size() <= std::size_t(index))
        formats_.resize(index + 1);
    // A reference to the slot itself, so that the assignment below fills the cache; null means not
    // yet made for this book.
    lxw_format*& format = formats_[index];
    if (format)
        return format;
    const CellStyle& style = styles_[index];
    format = workbook_add_format(book_);
    if (!format)
        throw std::bad_alloc();
    if (!style.font.isEmpty())
        format_set_font_name(format, style.font.toUtf8().constData());
    if (style.size > 0)
        format_set_font_size(format, style.size);
    if (style.isBold)
        format_set_bold(format);
    if (style.isItalic)
        format_set_italic(format);
    if (style.align != paper::Align::Left)
        format_set_align(format, style.align == paper::Align::Centre ? LXW_ALIGN_CENTER : LXW_ALIGN_RIGHT);
    if (style.wraps) {
        format_set_text_wrap(format);
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    }
    format_set_left(format, style.left);
    format_set_right(format, style.right);
    format_set_top(format, style.top);
    format_set_bottom(format, style.bottom);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(format, style.numberFormat.toUtf8().constData());
    return format;
}

void Workbook::write(int row, int column, const Value& value, const CellStyle& style, int lastColumn)
{
    // Without a merge `lastColumn` is 0 and the larger of the two is `column`. The check comes
    // before the journal and the book are touched, so a refused cell leaves no trace in either.
    if (row < 0 || row >= LXW_ROW_MAX || column < 0 || std::max(column, lastColumn) >= LXW_COL_MAX)
        throw Error("資料超出工作表範圍,無法寫入檔案" + shownPath(path_));
    Content content;
    int styled;
    if (const Date date = value.as<Date>(); !date.isEmpty()) {
        // A date is stored as a day number, which shows as a date only through its number format,
        // so this one replaces whatever the caller's style holds.
        CellStyle dated = style;
        dated.numberFormat = "yyyy/mm/dd";
        content = date;
        styled = styleIndex(dated);
    } else {
        if (value.is<Decimal>())
            content = value.as<Decimal>().toDouble();
        else if (value.is<bool>())
            content = value.as<bool>();
        else
            content = cellText(value.toString()).toUtf8();
        styled = styleIndex(style);
    }
    if (++writes_ % writesBetweenLooks == 0)
        ensureRoom();
    // This must come before the cell is journaled, or the replay would write it and put() below
    // would write it again. Afterwards isStreaming_ is false and the journal is left alone.
    // Another write into the current row is no reason to switch, as that row is still in memory.
    if (isStreaming_ && row < lastRow_)
        holdWhole();
    if (isStreaming_)
        journal(row, column, lastColumn, styled, content);
    put(row, column, lastColumn, styled, content);
}

// One record is four 32-bit integers, a byte for the kind, then the content. The kind is the
// alternative's place in Content (0 text, 1 number, 2 date, 3 logical), so reordering the variant,
// or changing a width here, must be matched in holdWhole().
void Workbook::journal(int row, int column, int lastColumn, int style, const Content& content)
{
    journalStream_ << qint32(row) << qint32(column) << qint32(lastColumn) << qint32(style)
                   << quint8(content.index());
    if (const auto* text = std::get_if<QByteArray>(&content))
        journalStream_ << *text;
    else if (const auto* number = std::get_if<double>(&content))
        journalStream_ << *number;
    else if (const auto* date = std::get_if<Date>(&content))
        journalStream_ << qint64(date->toQDate().toJulianDay());
    else
        journalStream_ << std::get<bool>(content);
    if (journalStream_.status() != QDataStream::Ok)
        throw FileWriteError(path_, writingCause(journal_.fileName(), lastSystemError()));
}

// Replays the journal in the order of writing, so a cell written twice ends with its later
// content. Style indexes need no translation, since open() clears only the formats. Once replayed,
// the journal is emptied, as nothing more is added to it.
void Workbook::holdWhole()
{
    open(false);
    journal_.flush();
    journal_.seek(0);
    QDataStream cells(&journal_);
    while (!cells.atEnd()) {
        qint32 row, column, lastColumn, style;
        quint8 kind;
        cells >> row >> column >> lastColumn >> style >> kind;
        Content content;
        if (kind == 0) {
            QByteArray text;
            cells >> text;
            content = text;
        } else if (kind == 1) {
            double number;
            cells >> number;
            content = number;
        } else if (kind == 2) {
            qint64 day;
            cells >> day;
            content = Date{QDate::fromJulianDay(day)};
        } else {
            bool logical;
            cells >> logical;
            content = logical;
        }
        // Checked before the cell is put, so that a record cut short never reaches the sheet with
        // half-read values.
        if (cells.status() != QDataStream::Ok)
            throw Error("無法讀取暫存目錄" + shownPath(workFolder_));
        if (++writes_ % writesBetweenLooks == 0)
            ensureRoom();
        put(row, column, lastColumn, style, content);
    }
    journal_.resize(0);
}

void Workbook::put(int row, int column, int lastColumn, int style, const Content& content)
{
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    lastRow_ = std::max(lastRow_, row);
    lxw_format* const format = formatFor(style);
    lxw_error result = LXW_NO_ERROR;
    // The merge comes first because it fills the range with blanks; the content then overwrites
    // its first cell. The library refuses to merge a single cell, hence the strict comparison.
    if (lastColumn > column)
        result = worksheet_merge_range(sheet_, r, c, r, lxw_col_t(lastColumn), "", format);
    if (result != LXW_NO_ERROR) {
    } else if (const auto* date = std::get_if<Date>(&content)) {
        lxw_datetime day{date->year(), date->month(), date->day(), 0, 0, 0};
        result = worksheet_write_datetime(sheet_, r, c, &day, format);
    } else if (const auto* number = std::get_if<double>(&content)) {
        result = worksheet_write_number(sheet_, r, c, *number, format);
    } else if (const auto* logical = std::get_if<bool>(&content)) {
        result = worksheet_write_boolean(sheet_, r, c, *logical, format);
    } else {
        result = worksheet_write_string(sheet_, r, c, std::get<QByteArray>(content).constData(), format);
    }
    if (result == LXW_ERROR_MEMORY_MALLOC_FAILED)
        throw std::bad_alloc();
    // The library's refusals also end here, such as a text over the 32,767 characters that a cell
    // can hold. The message counts from 1: row 0, column 2 is reported as row 1, column 3.
    if (result != LXW_NO_ERROR)
        throw Error(QString("第%1列第%2欄無法寫入檔案%3").arg(row + 1).arg(column + 1).arg(shownPath(path_)));
}

void Workbook::setColumnWidth(int column, double characters)
{
    widths_[column] = characters;
    worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
}

void Workbook::hideGridLines()
{
    hidesGridLines_ = true;
    worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES);
}

void Workbook::close()
{
    ensureRoom();
    // The draft in the work folder is written first; the system's error says why it could not be.
    errno = 0;
    // workbook_close() frees the book even when it fails, so book_ is emptied beforehand to keep
    // discard() from freeing it again.
    const lxw_error failure = workbook_close(std::exchange(book_, nullptr));
    if (failure == LXW_ERROR_MEMORY_MALLOC_FAILED)
        throw std::bad_alloc();
    if (failure != LXW_NO_ERROR)
        throw FileWriteError(path_, writingCause(draft_, lastSystemError()));
    // Copied a piece at a time: the file is as large as the book, and it goes in whole or not at all.
    QFile draft(draft_);
    if (!draft.open(QIODevice::ReadOnly))
        throw Error("無法讀取檔案" + shownPath(draft_));
    OutputFile file(path_);
    while (!draft.atEnd()) {
        const QByteArray piece = draft.read(1 << 20);
        // atEnd() was false, so an empty piece means a failed read; without this check the loop
        // would never end.
        if (piece.isEmpty())
            throw Error("無法讀取檔案" + shownPath(draft_));
        file.device().write(piece);
    }
    file.commit();
}

void writeWorkbook(const paper::Printout& printout, const paper::PageList& pages, const QString& path,
                   const QString& workFolder)
{
    constexpr double millimetresPerCharacter = 1.7;
    // Each distinct left edge, rounded, begins a column, and the paper's width closes the last
    // one. Texts at 10.2, 10.4 and 80 on paper 210 wide give the edges 10, 80, 210: two columns,
    // of 70 / 1.7 = 41.2 and 130 / 1.7 = 76.5 characters.
    std::set<int> edges{qRound(printout.paper.width())};
    for (const int page : pages)
        for (const paper::Text& text : printout.pages[page].texts)
            edges.insert(qRound(text.box.left()));
    const std::vector lefts(edges.begin(), edges.end());
    // The last column whose left edge is not beyond `x`: with edges 10, 80, 210, both 10 and 79
    // give 0, and 80 gives 1. Left of the first edge it gives -1, which the callers' std::max
    // raises.
    const auto columnAt = [&](double x) {
        return int(std::ranges::upper_bound(lefts, qRound(x)) - lefts.begin()) - 1;
    };

    Workbook book(path, workFolder);
    for (std::size_t column = 0; column + 1 < lefts.size(); ++column)
        book.setColumnWidth(int(column), (lefts[column + 1] - lefts[column]) / millimetresPerCharacter);
    int row = 0;
    for (const int page : pages) {
        const paper::Page shown = printout.pages[page];
        for (const auto& texts : paper::linesOf(shown)) {
            // The first column not yet taken in this row. Two texts with the same rounded left
            // edge would otherwise share a cell; the second moves one column on.
            int free = 0;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const paper::Text& text = *texts[i];
                const double end = std::min(text.box.right(), i + 1 < texts.size() ? texts[i + 1]->box.left()
                                                                                   : text.box.right());
                // Taking 1 from `end` keeps a text that stops exactly at an edge out of the next
                // column: one from 10 to 80 stays in column 0.
                const int column = std::max(columnAt(text.box.left()), free),
                          last = std::max(columnAt(end - 1), column);
                const auto number =
                    text.isNumber ? Decimal::parse(QString(text.words).remove(u',')) : std::nullopt;
                CellStyle style{text.font.face, qRound(text.font.size), text.font.isBold, text.font.isItalic,
                                text.align};
                // Shows as many decimals as were printed: "1,234.50" is stored as the number
                // 1234.5 with the format "#,##0.00". Words that do not parse stay a text and get
                // no format.
                if (const auto decimals = text.words.section(u'.', 1).size(); number)
                    style.numberFormat =
                        "#,##0" + (decimals > 0 ? u'.' + QString(decimals, u'0') : QString());
                book.write(row, column, number ? Value{*number} : Value{text.words}, style, last);
                free = last + 1;
            }
            ++row;
        }
        // Leaves a blank row after each page. Row numbers only rise here, so the book streams to
        // its end.
        ++row;
    }
    book.close();
}

// Every line, the last included, ends in CRLF; without rows, the mark and the field names are the
// whole result.
QByteArray toCsv(const Rows& rows)
{
    QStringList cells;
    for (const Field& field : rows.fields())
        cells += field.name;
    QByteArray csv =
        "\xef\xbb\xbf" + cells.join(u',').toUtf8() + "\r\n"; // The mark tells spreadsheets that it is UTF-8.
    for (const Row& row : rows) {
        cells.clear();
        std::ranges::transform(row.values(), std::back_inserter(cells), csvCell);
        csv += cells.join(u',').toUtf8() + "\r\n";
    }
    return csv;
}

} // namespace tarvo
