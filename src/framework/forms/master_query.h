#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo {

/// The Search of a master screen: a column of boxes, of which the first that is not blank
/// decides. Typing into one box disables the others until it is blank again; a code taken from
/// the pick list disables nothing.
struct MasterQuery {
    /// The key to go to at once, or the rows to offer in the result list.
    using Finding = std::variant<QString, Query>;

    struct Box {
        Item input; ///< Bound to a field of its own, as wide as the field it searches.
        /// Given the text of the box.
        std::function<Finding(const Reader&, const QString& text)> find;
    };

    QString name;
    QString caption;
    const Field& key; ///< Of the master table, which the result list hands back.
    std::vector<Box> boxes;
    List results;

    /// A cancelled result list leads to the first row, or to a blank key, which is that of the
    /// first row only when no row has a blank key.
    bool cancelLeadsToFirst = false;
};

/// A cancelled dialog, or one whose boxes are all blank, gives a blank key. So does a code that
/// is sought but not found.
Finder querying(std::function<MasterQuery()> declare);

/// A box of a code, which is itself the key.
MasterQuery::Box byCode(const QString& caption, const FieldOf<QString>& box, const KeyList& list);

/// A box whose text is sought exactly in `field`, as its index orders it; the `key` of the first
/// row found decides.
MasterQuery::Box byExactValue(const QString& caption, const FieldOf<QString>& box,
                              const FieldOf<QString>& field, const Field& key);

/// A box of a text that `fields` begin with, or contain; the rows are offered in the order of `order`.
MasterQuery::Box byBeginning(const QString& caption, const FieldOf<QString>& box,
                             const FieldOf<QString>& field);
MasterQuery::Box byContents(const QString& caption, const FieldOf<QString>& box,
                            std::vector<FieldOf<QString>> fields, const Field& order);

/// Whether any of `fields` contains the trimmed text, in which "%" and "_" are wildcards.
Condition anyContains(const std::vector<FieldOf<QString>>& fields, const QString& text);

/// The browse of a master screen, which gives a blank key when it is cancelled.
Finder browsingMasters(std::function<BrowseList()> declare);

} // namespace tarvo
