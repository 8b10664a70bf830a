#pragma once

#include "framework/fields/control.h"

#include <QTableView>

namespace tarvo {

/// Rows shown under columns that are items. It asks only for the rows that are in sight.
class RowView : public QTableView {
public:
    struct Source {
        std::function<int()> count;

        /// Null for a row that is only a place, such as the one that adds a line.
        std::function<const Row*(int)> at;

        /// Reads the rest of a source that began with its first rows; unset when it has no rest.
        std::function<bool()> hasMore = {};
        std::function<void()> readRest = {};
    };

    /// The controls give the columns their items and captions.
    RowView(Entry& entry, std::vector<Control*> columns, Source source);

    /// Shows the rows as they are now.
    void reload();
    void readAll();

    /// The cell as the user reads it; a check box is "0" or "1".
    QString textAt(int row, int column) const;

    /// Marks the column that the rows are sorted by; the current row is then not coloured, nor
    /// otherwise unless `coloursCurrentRow`.
    void markColumn(int column, bool coloursCurrentRow = true);

    /// Called when cells have moved, for whatever lies over them.
    std::function<void()> onCellsMoved = [] {};

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {160, 100}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Model;
    class Delegate;

    void measureColumns();
    void fitColumns();

    Model* model_;
    std::vector<int> needed_; ///< The width of each column's caption and texts so far.
    std::vector<int> values_; ///< The width of each column's texts so far, without its caption.
    int oneLineWidth_ = 0;    ///< Of all columns with their captions on one line.
};

} // namespace tarvo
