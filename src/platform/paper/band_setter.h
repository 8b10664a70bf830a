#pragma once

#include "platform/paper/typesetter.h"
#include "platform/paper/writer.h"

#include <span>
#include <unordered_map>

namespace tarvo::paper {

/// Fills in one band at a time; where it then goes is the writer's matter.
class BandSetter {
public:
    /// A band's texts and shapes, from its own corner.
    struct Block {
        Page marks;
        double height = 0;
    };

    /// Which rows a band speaks of: its fields are those of `row`, and its sums run over `rows`.
    struct Subject {
        int row;
        std::span<const int> rows;
    };

    BandSetter(const Layout& layout, const Job& job, Script& script);

    /// One block, none when the band's condition fails, or one for each value of its `per`.
    std::vector<Block> set(const Band& band, Subject subject);

    Value evaluate(const QString& expression, int row);

    int nPageno = 0;  ///< The page that is being filled.
    int nTotpage = 0; ///< The number of pages, once it is known.

private:
    Block setOnce(const Band& band);
    bool holds(const QString& condition)
    {
        return condition.isEmpty() || !scope_.evaluate(condition).isEmpty();
    }
    /// What a chart item draws: by default its row's template, `olegraph` of kind `graphno`.
    QString chartData(const QString& expression);
    Chart::Kind chartKind(const QString& expression);
    QString formatted(const Value& value, const QString& mask, const QString& expression) const;
    QString filledIn(const QString& words);

    /// A text with placeholders, taken apart once: the words before each placeholder, its
    /// expression and its mask; the words after the last stand alone at the end.
    struct Template {
        struct Placeholder {
            QString before, expression, mask;
        };
        std::vector<Placeholder> placeholders;
        QString after;
    };
    const Template& templateOf(const QString& words);
    std::unordered_map<QString, Template> templates_;

    /// Gives how much higher than its box the text has become.
    double setText(const Item& item, Page& marks);

    Value sum(const QString& term, const QString& once);
    Value count(const QString& distinct);
    bool isFirst(const QString& key);

    const Layout& layout_;
    const Job& job_;
    RowScope scope_;
    Typesetter typesetter_;
    std::span<const int> rows_;
};

} // namespace tarvo::paper
