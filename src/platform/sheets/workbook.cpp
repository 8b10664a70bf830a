#include "platform/sheets/workbook.h"

#include "platform/values/error.h"
#include "platform/values/files.h"

#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <set>

namespace tarvo {
namespace {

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
    static const QRegularExpression escapeLike("_(?=x[0-9A-Fa-f]{4}_)");
    return text.replace(escapeLike, "_x005F_");
}

QString csvCell(const Value& value)
{
    QString text = value.toString();
    if (!value.is<QString>())
        return text;
    if (!text.isEmpty() && QString("=+-@\t\r").contains(text[0]))
        text.prepend(u'\'');
    return u'"' + text.replace(u'"', "\"\"") + u'"';
}

} // namespace

Workbook::Workbook(const QString& path, const QString& workFolder)
    : path_(path), draft_(freshPathIn(workFolder))
{
    QByteArray folder = QFile::encodeName(workFolder);
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    errno = 0;
    book_ = workbook_new_opt(draft_.toUtf8().constData(), &options);
    sheet_ = book_ ? workbook_add_worksheet(book_, nullptr) : nullptr;
    if (!sheet_)
        throw FileWriteError(path, writingCause(draft_, lastSystemError()));
}

Workbook::~Workbook()
{
    if (book_)
        lxw_workbook_free(book_);
    QFile::remove(draft_);
}

lxw_format* Workbook::formatFor(const CellStyle& style)
{
    lxw_format*& format = formats_[style];
    if (format)
        return format;
    format = workbook_add_format(book_);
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
    if (row < 0 || row >= LXW_ROW_MAX || column < 0 || std::max(column, lastColumn) >= LXW_COL_MAX)
        throw Error("資料超出工作表範圍,無法寫入檔案" + shownPath(path_));
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    if (lastColumn > column)
        worksheet_merge_range(sheet_, r, c, r, lxw_col_t(lastColumn), "", formatFor(style));

    lxw_error result;
    if (const Date date = value.as<Date>(); !date.isEmpty()) {
        CellStyle dated = style;
        dated.numberFormat = "yyyy/mm/dd";
        lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0};
        result = worksheet_write_datetime(sheet_, r, c, &day, formatFor(dated));
    } else if (value.is<Decimal>()) {
        result = worksheet_write_number(sheet_, r, c, value.as<Decimal>().toDouble(), formatFor(style));
    } else if (value.is<bool>()) {
        result = worksheet_write_boolean(sheet_, r, c, value.as<bool>(), formatFor(style));
    } else {
        result = worksheet_write_string(sheet_, r, c, cellText(value.toString()).toUtf8().constData(),
                                        formatFor(style));
    }
    if (result != LXW_NO_ERROR)
        throw Error(QString("第%1列第%2欄無法寫入檔案%3").arg(row + 1).arg(column + 1).arg(shownPath(path_)));
}

void Workbook::setColumnWidth(int column, double characters)
{
    worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
}

void Workbook::hideGridLines()
{
    worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES);
}

void Workbook::close()
{
    // The draft in the work folder is written first; the system's error says why it could not be.
    errno = 0;
    if (const lxw_error failure = workbook_close(std::exchange(book_, nullptr)); failure != LXW_NO_ERROR)
        throw FileWriteError(path_, writingCause(draft_, lastSystemError()));
    writeFile(path_, readFile(draft_));
}

void writeWorkbook(const paper::Printout& printout, const paper::PageList& pages, const QString& path,
                   const QString& workFolder)
{
    constexpr double millimetresPerCharacter = 1.7;
    std::set<int> edges{qRound(printout.paper.width())};
    for (const int page : pages)
        for (const paper::Text& text : printout.pages[page].texts)
            edges.insert(qRound(text.box.left()));
    const std::vector lefts(edges.begin(), edges.end());
    const auto columnAt = [&](double x) {
        return int(std::ranges::upper_bound(lefts, qRound(x)) - lefts.begin()) - 1;
    };

    Workbook book(path, workFolder);
    for (std::size_t column = 0; column + 1 < lefts.size(); ++column)
        book.setColumnWidth(int(column), (lefts[column + 1] - lefts[column]) / millimetresPerCharacter);
    int row = 0;
    for (const int page : pages) {
        for (const auto& texts : paper::linesOf(printout.pages[page])) {
            int free = 0;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const paper::Text& text = *texts[i];
                const double end = std::min(text.box.right(), i + 1 < texts.size() ? texts[i + 1]->box.left()
                                                                                   : text.box.right());
                const int column = std::max(columnAt(text.box.left()), free),
                          last = std::max(columnAt(end - 1), column);
                const auto number =
                    text.isNumber ? Decimal::parse(QString(text.words).remove(u',')) : std::nullopt;
                CellStyle style{text.font.face, qRound(text.font.size), text.font.isBold, text.font.isItalic,
                                text.align};
                if (const auto decimals = text.words.section(u'.', 1).size(); number)
                    style.numberFormat =
                        "#,##0" + (decimals > 0 ? u'.' + QString(decimals, u'0') : QString());
                book.write(row, column, number ? Value{*number} : Value{text.words}, style, last);
                free = last + 1;
            }
            ++row;
        }
        ++row;
    }
    book.close();
}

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
