#pragma once

#include "platform/values/value.h"

#include <vector>

namespace tarvo {

/// A field of a free table that the system writes for other programs: a text (C) or a date (D).
struct DbfField {
    QString name; ///< At most ten letters.
    char type;
    int length; ///< A date's is 8.
};

/// Creates the DBF table at `path` with those fields and no rows, replacing any file there.
/// Throws StorageError naming the file when it cannot be written.
void createDbf(const QString& path, const std::vector<DbfField>& fields);

/// Appends a row to the DBF table at `path`: one value for each field, in order. Texts are
/// written in code page 950, cut or padded to the field's width. Throws StorageError naming the
/// file when it is not such a table or cannot be written.
void appendDbf(const QString& path, const std::vector<Value>& values);

} // namespace tarvo
