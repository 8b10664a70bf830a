#pragma once

#include "platform/tables/row.h"

namespace tarvo {

/// A free table in DBF form: its fields and the rows that are not marked deleted, memos read
/// from the .fpt or .dbt file beside it. Texts are read in code page 950.
struct DbfTable {
    struct Column {
        QString name; ///< As the file has it, in capitals.
        char type;    ///< C, N, F, D, L, M, G, P, I, Y, B or T.
        int length;
        int decimals;
    };

    std::vector<Column> columns;
    /// Each value as its text: numbers as written, dates as YYYYMMDD, logicals T or F, and a blank
    /// number, date or logical as "".
    std::vector<std::vector<QString>> rows;
    std::vector<quint32> records; ///< The record number of each row, counted from 1.
};

/// Reads the table exactly or not at all: every size in the header agrees with the others and
/// with the file, and every value parses in its column's type. Throws StorageError naming the
/// file, and the memo file for its memos, when it cannot be read, and saying what is wrong, with
/// the record and the field where that helps, when it is damaged. The hidden column of Visual
/// FoxPro's null flags is not among the columns.
DbfTable readDbf(const QString& path);

/// The file `name`.dbf in `folder`, in any letter case; empty when there is none.
QString findDbf(const QString& folder, const QString& name);

} // namespace tarvo
