#pragma once

#include "platform/tables/row.h"

namespace tarvo {

/// A free table in DBF form: its fields and the rows that are not marked deleted, memos read
/// from the .fpt or .dbt file beside it. Texts are read in code page 950.
struct DbfTable {
    struct Column {
        QString name; ///< As the file has it, in capitals.
        char type;    ///< C, N, F, D, L, M, I, Y, B or T.
        int length;
        int decimals;
    };

    std::vector<Column> columns;
    std::vector<std::vector<QString>> rows; ///< Each value as its text: dates as YYYYMMDD, logicals T or F.
};

/// Throws StorageError naming the file, and the memo file for its memos, when it is truncated,
/// malformed or cannot be read.
DbfTable readDbf(const QString& path);

/// The file `name`.dbf in `folder`, in any letter case; empty when there is none.
QString findDbf(const QString& folder, const QString& name);

} // namespace tarvo
