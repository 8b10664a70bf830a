#pragma once

#include "common/settings.h"
#include "platform/tables/database.h"
#include "schema/ip.h"

namespace tarvo {

/// A series of serial numbers: a prefix and five digits.
struct Series {
    Option mode; ///< "0" takes numbers from the counter; anything else lets the user type them.
    Option prefix;
    const TextField& counter;
};

namespace series {
inline constexpr Series orders{option::orderNumbering, option::orderPrefix, st::seqno.poseqno};
inline constexpr Series receivings{option::receivingNumbering, option::receivingPrefix, st::seqno.inpseqno};
inline constexpr Series lettersOfCredit{option::lcNumbering, option::lcPrefix, ip::ipseqno.lcseqno};
inline constexpr Series lcWriteOffs{option::lcpayNumbering, option::lcpayPrefix, ip::ipseqno.lcpayqno};
inline constexpr Series daWriteOffs{option::dapayNumbering, option::dapayPrefix, ip::ipseqno.daseqno};
inline constexpr Series dpWriteOffs{option::dppayNumbering, option::dppayPrefix, ip::ipseqno.dpseqno};
inline constexpr Series ttWriteOffs{option::ttpayNumbering, option::ttpayPrefix, ip::ipseqno.ttseqno};
inline constexpr Series repayments{option::repaymentNumbering, option::repaymentPrefix, ip::ipseqno.bkpseqno};
inline constexpr Series requisitions{option::requisitionNumbering, option::requisitionPrefix,
                                     st::seqno.ppseqno};
} // namespace series

/// A series that starts again in every period: prefix, period, then `digits` digits.
struct PeriodSeries {
    QString prefix;
    QString period;
    int digits;

    /// The series of a receiving dated `day`: by day or by month, or none, as the settings say.
    static std::optional<PeriodSeries> ofReceiving(const Settings& settings, Date day);
};

/// The number that would come next; blank when the series is used up. It reserves nothing, but
/// gives an empty counter table its row.
QString previewSerial(Database& db, const FieldOf<QString>& counter, const QString& prefix);
QString previewInPeriod(const Reader& db, const PeriodSeries& series);

/// Take the next number. Both throw Refusal, and leave the counter, when the series is used up.
QString getbotno(Transaction& tx, const FieldOf<QString>& counter, const QString& prefix);
QString getbotn(Transaction& tx, const PeriodSeries& series);

/// Stores the last number issued.
void setCounter(Transaction& tx, const FieldOf<QString>& counter, const QString& number);

/// How a kind of document gets its numbers.
struct Numbering {
    /// Whether the system gives the number; otherwise the user types it.
    std::function<bool(const Settings&)> isAutomatic = [](const Settings&) { return false; };

    /// What a new document shows until it is saved.
    std::function<QString(Database&, const Settings&, const Row& header)> preview;

    std::function<QString(Transaction&, const Settings&, const Row& header)> take;

    /// In place of `take`, for numbers that go by a date which may be empty: `today` is the
    /// working date, which then stands for it.
    std::function<QString(Transaction&, const Settings&, const Row& header, Date today)> takeOn = {};
};

Numbering serialNumbers(const Series& series);

} // namespace tarvo
