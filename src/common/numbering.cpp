#include "common/numbering.h"

#include "common/messages.h"

#include <QRegularExpression>

namespace tarvo {
namespace {

using st::iseqno;

constexpr int serialDigits = 5;

QString zeroFilled(int number, int digits)
{
    return QString::number(number).rightJustified(digits, u'0');
}

/// The count after the one that `run` begins with; nothing when that needs more digits.
std::optional<QString> following(const QString& run, int digits)
{
    static const QRegularExpression leadingDigits("^ *([0-9]+)");
    const QString next = zeroFilled(leadingDigits.match(run.left(digits)).captured(1).toInt() + 1, digits);
    return next.size() > digits ? std::nullopt : std::optional{next};
}

std::optional<QString> nextSerial(const Reader& db, const FieldOf<QString>& counter)
{
    const auto row = db.first(Query{*counter.table});
    return following(row ? (*row)[counter].mid(1) : QString(), serialDigits);
}

std::optional<Row> lastOfPeriod(const Reader& db, const QString& period)
{
    return db.first(Query{iseqno}.where(beginsWith(iseqno.seqno, period)).orderByDescending(iseqno.seqno));
}

std::optional<QString> nextInPeriod(const std::optional<Row>& last, const PeriodSeries& series)
{
    return following(last ? (*last)[iseqno.seqno].mid(series.period.size()) : QString(), series.digits);
}

QString unlessUsedUp(const std::optional<QString>& count)
{
    if (!count)
        throw Refusal("W單號已用完,無法存檔,請調整單號設定");
    return *count;
}

} // namespace

std::optional<PeriodSeries> PeriodSeries::ofReceiving(const Settings& settings, Date day)
{
    const int year = day.year() - (settings.is(option::dateFormat, '0') ? Date::taiwanEpoch : 0);
    const QString month = zeroFilled(day.month(), 2);
    if (settings.is(option::receivingNumbering, '2'))
        return PeriodSeries{"", zeroFilled(year, 4) + month + zeroFilled(day.day(), 2), 2};
    if (settings.is(option::receivingNumbering, '3'))
        return PeriodSeries{"B", zeroFilled(year % 100, 2) + month, 4};
    return std::nullopt;
}

QString previewSerial(Database& db, const FieldOf<QString>& counter, const QString& prefix)
{
    if (const Query counters{*counter.table}; !db.exists(counters)) {
        Transaction tx(db);
        if (!tx.exists(counters))
            tx.insert(Row{*counter.table});
        tx.commit();
    }
    const auto count = nextSerial(db, counter);
    return count ? prefix + *count : QString();
}

QString previewInPeriod(const Reader& db, const PeriodSeries& series)
{
    const auto count = nextInPeriod(lastOfPeriod(db, series.period), series);
    return count ? series.prefix + series.period + *count : QString();
}

QString getbotno(Transaction& tx, const FieldOf<QString>& counter, const QString& prefix)
{
    const QString number = prefix + unlessUsedUp(nextSerial(tx, counter));
    setCounter(tx, counter, number);
    return number;
}

QString getbotn(Transaction& tx, const PeriodSeries& series)
{
    auto last = lastOfPeriod(tx, series.period);
    const QString number = series.period + unlessUsedUp(nextInPeriod(last, series));
    if (last)
        tx.update(last->set(iseqno.seqno, number));
    else
        tx.insert(Row{iseqno}.set(iseqno.seqno, number));
    return series.prefix + number;
}

void setCounter(Transaction& tx, const FieldOf<QString>& counter, const QString& number)
{
    if (auto row = tx.first(Query{*counter.table}))
        tx.update(row->set(counter, number));
    else
        tx.insert(Row{*counter.table}.set(counter, number));
}

Numbering serialNumbers(const Series& series)
{
    return {
        .isAutomatic = [series](const Settings& settings) { return settings.is(series.mode, '0'); },
        .preview =
            [series](Database& db, const Settings& settings, const Row&) {
                return previewSerial(db, series.counter, settings.raw(series.prefix));
            },
        .take = [series](Transaction& tx, const Settings& settings,
                         const Row&) { return getbotno(tx, series.counter, settings.raw(series.prefix)); },
    };
}

} // namespace tarvo
