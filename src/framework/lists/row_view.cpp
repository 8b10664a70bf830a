/*
 * Shows rows as a table whose columns are controls. Model turns each row into texts through the
 * Entry and caches them, Delegate draws the check boxes, and RowView measures the texts and shares
 * out the width. After the rows change, reload() has to run: it empties the cache, brings the row
 * count up to date and measures again. Column widths and the wrapping of captions also follow the
 * size of the view.
 */
#include "framework/lists/row_view.h"

#include "framework/fields/look.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <numeric>

namespace tarvo {
namespace {

constexpr int lineHeight = 24;
constexpr int cellMargin = 10;
// Only the top rows are measured, so the cost of a reload does not grow with the list.
constexpr int measuredRows = 30;
constexpr int widestColumn = 220;
constexpr int longestText = 100;
constexpr QRgb sortedHeading = 0xececff;
constexpr QRgb sortedCells = 0x80ff80;

// Decides both the text, "0" or "1" from Model::textOf(), and whether Delegate draws a box.
bool isCheck(const Control& column)
{
    return column.spec().kind == "Chkbox";
}

} // namespace

class RowView::Model : public QAbstractTableModel {
public:
    Model(RowView& view, Entry& entry, std::vector<Control*> shown, Source rows)
        : QAbstractTableModel(&view), columns(std::move(shown)), source(std::move(rows)), view_(view),
          entry_(entry)
    {
        for (const Control* column : columns)
            formats.push_back(column->spec().formatUnder(entry.settings()));
    }

    // Qt must see the count change only between the begin and end calls in reload(), so count_ is
    // given here and not source.count().
    int rowCount(const QModelIndex& = {}) const override { return count_; }
    int columnCount(const QModelIndex& = {}) const override { return int(columns.size()); }
    bool canFetchMore(const QModelIndex&) const override { return source.hasMore && source.hasMore(); }

    // The view calls this when it is scrolled to its end. On failure count_ is unchanged and
    // hasMore() can still hold.
    void fetchMore(const QModelIndex&) override
    {
        try {
            source.readRest();
        } catch (const Error&) {
            return; // The rows so far stay in sight; scrolling tries again.
        }
        reload();
    }

    // Only the difference in count is announced, at the end of the table: from 200 to 350 rows,
    // 200 to 349 are inserted. Unlike a model reset, this keeps the current index and the scroll
    // position. Changed texts are not announced, so RowView::reload() repaints the viewport
    // itself.
    void reload()
    {
        texts_.clear();
        const int count = source.count();
        if (count > count_) {
            beginInsertRows({}, count_, count - 1);
            count_ = count;
            endInsertRows();
        } else if (count < count_) {
            beginRemoveRows({}, count, count_ - 1);
            count_ = count;
            endRemoveRows();
        }
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    // Works out a whole row at once, as showing a row in the Entry serves all its columns. The
    // reference may not outlast the next call, which can clear or grow the cache. A place without
    // a row gives empty texts, and after a failure the texts got so far stay cached until the next
    // reload.
    const QStringList& textsOf(int index) const
    {
        constexpr int mostCachedRows = 500;
        if (const auto cached = texts_.constFind(index); cached != texts_.cend())
            return *cached;
        if (texts_.size() > mostCachedRows)
            texts_.clear();
        QStringList texts(columnCount());
        try {
            if (const Row* row = source.at(index)) {
                // While this object lives, the Entry shows `row`, and textOf() reads its values
                // from there.
                const Entry::Showing showing(entry_, *row);
                for (int column = 0; column < columnCount(); ++column)
                    texts[column] = textOf(column);
            }
        } catch (const Error&) {
            // Nothing can be reported while painting. The next command meets the same failure.
        }
        return *texts_.insert(index, texts);
    }

    QVariant data(const QModelIndex& cell, int role) const override
    {
        const bool isNumber = formats[cell.column()].type == FieldType::Number;
        if (role == Qt::DisplayRole)
            return textsOf(cell.row())[cell.column()];
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignVCenter | (isNumber ? Qt::AlignRight : Qt::AlignLeft));
        if (role == Qt::ToolTipRole && !columns[cell.column()]->spec().tip.isEmpty())
            return columns[cell.column()]->spec().tip;
        // A marked column takes precedence; the current row is coloured only when none is marked.
        if (role == Qt::BackgroundRole && cell.column() == marked)
            return QColor(sortedCells);
        if (role == Qt::BackgroundRole && marked < 0 && coloursCurrentRow &&
            cell.row() == view_.currentIndex().row())
            return QColor(source.hasMore ? look::currentRow : look::currentLine);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && section == marked)
            return QColor(sortedHeading);
        if (role != Qt::DisplayRole)
            return {};
        // Until measureColumns() has filled the headings, the plain caption serves.
        if (orientation == Qt::Horizontal)
            return std::size_t(section) < headings.size() && !headings[section].isEmpty()
                       ? headings[section]
                       : columns[section]->caption();
        // The star is for a place without a row. Sources with hasMore are not asked, which spares
        // a paged list from loading a page just to draw its header.
        return section == view_.currentIndex().row()    ? "▸"
               : !source.hasMore && !source.at(section) ? "＊"
                                                        : "";
    }

    std::vector<Control*> columns;
    std::vector<Format> formats;
    std::vector<QString> headings; ///< The captions, some on two lines.
    Source source;
    int marked = -1;
    bool coloursCurrentRow = true;

private:
    QString textOf(int column) const
    {
        const Value value = columns[column]->spec().valueIn(entry_);
        if (isCheck(*columns[column]))
            return value.isEmpty() ? "0" : "1";
        const QString text = formats[column].show(value);
        // Cut before simplified(), so a long memo costs no more than its first 100 characters;
        // line breaks then become blanks.
        return formats[column].type == FieldType::Memo ? text.left(longestText).simplified() : text;
    }

    RowView& view_;
    Entry& entry_;
    int count_ = 0;
    mutable QHash<int, QStringList> texts_;
};

/// Draws check boxes in the middle of their cells.
class RowView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(RowView& view) : QStyledItemDelegate(&view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index) const override
    {
        // An empty text means a place without a row or one that could not be read, and gets no
        // box.
        if (!isCheck(*view_.model_->columns[index.column()]) || index.data().toString().isEmpty())
            return QStyledItemDelegate::paint(painter, cell, index);
        // The base class is bypassed from here on, so the background of a marked column or current
        // row has to be filled by hand.
        if (const QVariant colour = index.data(Qt::BackgroundRole); colour.isValid())
            painter->fillRect(cell.rect, colour.value<QColor>());
        QStyleOptionButton box;
        box.palette = cell.palette;
        box.state = QStyle::State_Enabled | (index.data() == "1" ? QStyle::State_On : QStyle::State_Off);
        // In a cell of 40 by 24 the box begins 13 from the left and 5 from the top.
        box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, cell.rect);
        view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    }

private:
    RowView& view_;
};

// `columns` has been moved into the model by the time needed_ is set, so the size comes from
// model_, which must stay declared before needed_.
RowView::RowView(Entry& entry, std::vector<Control*> columns, Source source)
    : model_(new Model(*this, entry, std::move(columns), std::move(source))), needed_(model_->columns.size())
{
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    // The current row is coloured by the model instead of by a selection.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setContextMenuPolicy(Qt::NoContextMenu);
    horizontalHeader()->setFixedHeight(lineHeight);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setMinimumSectionSize(lineHeight);
    verticalHeader()->setDefaultSectionSize(lineHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setFixedWidth(20);
    // The lambda looks up onCellsMoved at each call, so a function assigned later is the one that
    // runs.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { onCellsMoved(); });
}

// The model goes first, because measuring reads the new texts.
void RowView::reload()
{
    model_->reload();
    measureColumns();
    viewport()->update();
}

void RowView::readAll()
{
    if (model_->canFetchMore({}))
        model_->fetchMore({});
}

QString RowView::textAt(int row, int column) const
{
    return model_->textsOf(row)[column];
}

// Only stores the choice, so call it before reload(), which repaints. A column of -1 marks none.
void RowView::markColumn(int column, bool coloursCurrentRow)
{
    model_->marked = column;
    model_->coloursCurrentRow = coloursCurrentRow;
}

namespace {

// Includes the signs found in amounts, so that a caption with "US$1,200" is not broken inside the
// number.
bool isWordCharacter(QChar c)
{
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'$' || c == u'.' || c == u',');
}

/// The caption on two lines of two characters or more, where that makes it narrower, broken
/// neither inside a word of Latin letters nor just inside brackets.
QString onTwoLines(const QString& caption, const QFontMetrics& metrics)
{
    const QString words = caption.trimmed();
    QString best = words;
    int narrowest = metrics.horizontalAdvance(words);
    for (int at = 1; at < words.size(); ++at) {
        const QChar before = words[at - 1], after = words[at];
        if ((isWordCharacter(before) && isWordCharacter(after)) || before == u'(' || after == u')')
            continue;
        const QString first = words.left(at).trimmed(), second = words.mid(at).trimmed();
        const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < narrowest && first.size() > 1 && second.size() > 1) {
            narrowest = width;
            best = first + u'\n' + second;
        }
    }
    return best;
}

} // namespace

// Finds the width each column needs and decides whether captions wrap. Say two columns have values
// 60 wide and captions that take 100 on one line and 56 on two. In a viewport of 180 the total of
// 200 does not fit, so the captions wrap and each column needs 60. In one of 220 they stay on one
// line and each needs 100.
void RowView::measureColumns()
{
    const std::vector<int> before = needed_;
    const std::vector<QString> headingsBefore = model_->headings;
    values_.resize(model_->columns.size());
    model_->headings.resize(model_->columns.size());
    const auto captionWidth = [&](const QString& caption) {
        int widest = 0;
        for (const QString& line : caption.split(u'\n'))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        return widest + cellMargin + 2;
    };
    std::vector<QString> wrapped(values_.size());
    int oneLineTotal = 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const Control& control = *model_->columns[column];
        const Format& format = model_->formats[column];
        setColumnHidden(column, !control.isVisible());
        // Room to type a usual value, a short one for a number, and more only where one needs it; a
        // column that is only read is as wide as what it shows. A column never narrows again.
        const bool isOnlyRead = control.spec().isReadOnly || control.spec().formula;
        // The first match counts: a given width, then nothing for a column only read, then a limit
        // by type. A number of width 12 gets room for 7 bytes.
        const int usualBytes = control.spec().shownWidth > 0      ? control.spec().shownWidth
                               : isOnlyRead                       ? 0
                               : format.type == FieldType::Memo   ? 10
                               : format.type == FieldType::Number ? std::min(format.width, 7)
                                                                  : std::min(format.width, 10);
        // A reference into values_, so each maximum below also remembers the widths of earlier
        // calls.
        int& width = values_[column];
        width =
            std::max(width, usualBytes * look::byteWidth + cellMargin + (control.spec().choices ? 24 : 0));
        // Going column by column is cheap, since textsOf() caches whole rows. The cap applies to
        // the texts only; a larger shownWidth still holds.
        for (int row = 0; row < std::min(model_->rowCount(), measuredRows); ++row)
            width =
                std::max(width, std::min(fontMetrics().horizontalAdvance(textAt(row, column)) + cellMargin,
                                         widestColumn));
        const QString caption = control.caption();
        wrapped[column] = captionWidth(caption) > width ? onTwoLines(caption, fontMetrics()) : caption;
        if (control.isVisible())
            oneLineTotal += std::max(width, captionWidth(caption));
    }
    // Captions wider than their values go on two lines only when the columns do not fit otherwise.
    const bool wraps = oneLineTotal > viewport()->width();
    const bool asksForOtherWidth = oneLineTotal != oneLineWidth_;
    oneLineWidth_ = oneLineTotal;
    bool isHeaderTall = false;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const Control& control = *model_->columns[column];
        QString& heading = model_->headings[column];
        heading = wraps ? wrapped[column] : control.caption();
        isHeaderTall |= control.isVisible() && heading.contains(u'\n');
        // The header never draws a section narrower than its minimum, so room is kept for that.
        needed_[column] =
            control.isVisible()
                ? std::max({values_[column], captionWidth(heading), horizontalHeader()->minimumSectionSize()})
                : 0;
    }
    horizontalHeader()->setFixedHeight(isHeaderTall ? 2 * fontMetrics().lineSpacing() + 8 : lineHeight);
    if (model_->headings != headingsBefore)
        emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
    // Without a change no new layout is asked for, so a resize does not lead to further geometry
    // requests.
    if (needed_ == before && model_->headings == headingsBefore && !asksForOtherWidth)
        return;
    fitColumns();
    updateGeometry();
}

// Gives each column its needed width and a part of the spare room by share. Hidden columns have
// share 0 and get nothing; without spare room the table scrolls sideways.
void RowView::fitColumns()
{
    // Spare room goes mostly to the columns that may hold long texts.
    std::vector<int> shares;
    for (std::size_t column = 0; column < needed_.size(); ++column) {
        const Format& format = model_->formats[column];
        const bool isLong =
            format.type == FieldType::Memo || (format.type == FieldType::Text && format.width > 20);
        shares.push_back(needed_[column] == 0             ? 0
                         : isLong                         ? 60
                         : format.type == FieldType::Date ? 4
                                                          : format.width);
    }
    int spare = std::max(0, viewport()->width() - std::reduce(needed_.begin(), needed_.end()));
    int sharesLeft = std::reduce(shares.begin(), shares.end());
    for (std::size_t column = 0; column < needed_.size(); ++column) {
        // Dividing what is left by the shares left carries the rounding on, so the last column
        // with a share takes the remainder. A spare of 100 for shares 60, 4 and 10 gives 81, 5 and
        // 14.
        const int extra = sharesLeft > 0 ? spare * shares[column] / sharesLeft : 0;
        setColumnWidth(int(column), needed_[column] + extra);
        spare -= extra;
        sharesLeft -= shares[column];
    }
}

// A one-line total of 500 asks for 590 by 314; before anything is measured the width is 380.
QSize RowView::sizeHint() const
{
    // It asks for room to show every caption on one line.
    return {std::max(oneLineWidth_ + 90, 380), 13 * lineHeight + 2};
}

void RowView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    measureColumns(); // Captions may go on one line again, or on two.
    // Needed here as well, because measureColumns() returns early when no width or heading
    // changed, while the spare room has.
    fitColumns();
    onCellsMoved();
}

void RowView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Called after the base class has scrolled, so that whatever lies over the cells reads their
    // new places.
    onCellsMoved();
}

// The colour spans a row and the arrow stands in the header, so both are repainted in full to
// clear the old row too.
void RowView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void RowView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() || !currentIndex().isValid())
        return;
    // Opened only after the base class has finished painting, as a widget takes one painter at a
    // time.
    QPainter painter(viewport());
    painter.setPen(QColor(look::accent));
    // drawRect() with a thin pen covers one pixel more each way, so the rectangle is made smaller
    // to stay inside the cell.
    painter.drawRect(visualRect(currentIndex()).adjusted(0, 0, -1, -1));
}

} // namespace tarvo
