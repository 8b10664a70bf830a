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
constexpr int cellMargin = 12;
constexpr int measuredRows = 30;
constexpr int widestColumn = 220;
constexpr int longestText = 100;
constexpr QRgb sortedHeading = 0xececff;
constexpr QRgb sortedCells = 0x80ff80;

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

    int rowCount(const QModelIndex& = {}) const override { return count_; }
    int columnCount(const QModelIndex& = {}) const override { return int(columns.size()); }
    bool canFetchMore(const QModelIndex&) const override { return source.hasMore && source.hasMore(); }

    void fetchMore(const QModelIndex&) override
    {
        try {
            source.readRest();
        } catch (const Error&) {
            return; // The rows so far stay in sight; scrolling tries again.
        }
        reload();
    }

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
        if (orientation == Qt::Horizontal)
            return columns[section]->caption();
        return section == view_.currentIndex().row()    ? "▸"
               : !source.hasMore && !source.at(section) ? "＊"
                                                        : "";
    }

    std::vector<Control*> columns;
    std::vector<Format> formats;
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
        if (!isCheck(*view_.model_->columns[index.column()]) || index.data().toString().isEmpty())
            return QStyledItemDelegate::paint(painter, cell, index);
        if (const QVariant colour = index.data(Qt::BackgroundRole); colour.isValid())
            painter->fillRect(cell.rect, colour.value<QColor>());
        QStyleOptionButton box;
        box.palette = cell.palette;
        box.state = QStyle::State_Enabled | (index.data() == "1" ? QStyle::State_On : QStyle::State_Off);
        box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, cell.rect);
        view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    }

private:
    RowView& view_;
};

RowView::RowView(Entry& entry, std::vector<Control*> columns, Source source)
    : model_(new Model(*this, entry, std::move(columns), std::move(source))), needed_(model_->columns.size())
{
    setModel(model_);
    setItemDelegate(new Delegate(*this));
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
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { onCellsMoved(); });
}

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

void RowView::markColumn(int column, bool coloursCurrentRow)
{
    model_->marked = column;
    model_->coloursCurrentRow = coloursCurrentRow;
}

void RowView::measureColumns()
{
    const std::vector<int> before = needed_;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const Control& control = *model_->columns[column];
        setColumnHidden(column, !control.isVisible());
        // Room to type a usual value, and more only where one needs it. A column never narrows again.
        const int usualBytes = control.spec().shownWidth > 0 ? control.spec().shownWidth
                               : model_->formats[column].type == FieldType::Memo
                                   ? 10
                                   : std::min(model_->formats[column].width, 10);
        int& width = needed_[column];
        width =
            std::max({width, usualBytes * look::byteWidth + cellMargin + (control.spec().choices ? 24 : 0),
                      fontMetrics().horizontalAdvance(control.caption()) + cellMargin + 2});
        for (int row = 0; row < std::min(model_->rowCount(), measuredRows); ++row)
            width =
                std::max(width, std::min(fontMetrics().horizontalAdvance(textAt(row, column)) + cellMargin,
                                         widestColumn));
        // The header never draws a section narrower than its minimum, so room is kept for that.
        width = control.isVisible() ? std::max(width, horizontalHeader()->minimumSectionSize()) : 0;
    }
    if (needed_ == before)
        return;
    fitColumns();
    updateGeometry();
}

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
        const int extra = sharesLeft > 0 ? spare * shares[column] / sharesLeft : 0;
        setColumnWidth(int(column), needed_[column] + extra);
        spare -= extra;
        sharesLeft -= shares[column];
    }
}

QSize RowView::sizeHint() const
{
    return {std::max(std::reduce(needed_.begin(), needed_.end()) + 90, 380), 13 * lineHeight + 2};
}

void RowView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
    onCellsMoved();
}

void RowView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    onCellsMoved();
}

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
    QPainter painter(viewport());
    painter.setPen(QColor(look::accent));
    painter.drawRect(visualRect(currentIndex()).adjusted(0, 0, -1, -1));
}

} // namespace tarvo
