#pragma once

#include "framework/output/report.h"
#include "support/installation.h"

namespace tarvo::bench {

inline constexpr int yearsLines = 125'000;
inline constexpr int linesPerYearsReceiving = 5;

/// A year of receivings of five lines each, in two currencies, and their lines as the report's
/// selection gives them.
class YearsReceivings {
public:
    YearsReceivings();

    /// The year's lines, read again as the report's print screen reads them.
    Rows select();
    /// The report of the year's receivings by `layout`, with its print screen's values.
    Report report(const QString& layout, Rows rows) const;
    test::Installation& installation() { return installation_; }

    /// The seconds that laying the report out into every page takes, as its print screen hands it
    /// over and as printing it lays each page out.
    double seconds(const QString& layout);
    /// The seconds from the selection to every page of the report.
    double selectedAndLaidOut(const QString& layout);
    /// The seconds that bare SQLite takes to read the same rows, every column of them.
    double bareSeconds();

private:
    test::Installation installation_;
    Rows lines_;
};

} // namespace tarvo::bench
