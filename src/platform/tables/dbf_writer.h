#pragma once

#include <QString>

#include <vector>

namespace tarvo {

/// A field of a free table in DBF form, as "goodno C(20)" or "nw N(8,3)" declares it.
struct DbfField {
    QString name;
    char type = 'C'; ///< C, N, D or L.
    int length = 0;
    int decimals = 0;

    /// Reads a declaration; throws Error naming it when it is none. D and L need no width.
    static DbfField parse(const QString& declaration);
};

/// Writes a new, empty table, replacing any file of that path. Texts are stored in code page 950.
/// Throws Error naming the file when it cannot be written.
void createDbf(const QString& path, const std::vector<DbfField>& fields);

/// Appends one record: each value's text as Value::toString() writes it, dates as ISO, logicals
/// 0 or 1; a value that is missing or blank is stored blank. Throws Error naming the file when it
/// is no table that this writer can extend.
void appendDbf(const QString& path, const std::vector<QString>& values);

} // namespace tarvo
