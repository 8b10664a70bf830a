#include "stress/kinds.h"

#include "importcost/sheet/incost.h"
#include "masterdata/goods/goods.h"
#include "masterdata/partner/supplier.h"
#include "purchasing/order/order_rules.h"

#include <QCryptographicHash>

namespace tarvo::stress {
namespace {

using namespace st;

constexpr int commonGoods = 6;
constexpr int commonSuppliers = 4;

QString goodsCode(Random& random)
{
    return QString("G%1").arg(random() % commonGoods + 1);
}

Decimal scaled(Random& random, std::int64_t below, int places)
{
    return Decimal::fromScaled(std::int64_t(random() % below) + 1, places);
}

Date someDay(Random& random)
{
    return Date(2026, 1, 1) + int(random() % 300);
}

/// Lines with the goods and figures of `count` random purchases.
template <class Line>
void addLines(Rows& lines, const Line& table, Random& random)
{
    const int count = int(random() % 4) + 1;
    for (int n = 0; n < count; ++n)
        lines.add()
            .set(table.goodno, goodsCode(random))
            .set(table.tradeqty, scaled(random, 100'000, 3))
            .set(table.saleprice, scaled(random, 1'000'000, 4));
}

template <class Line>
void changeLines(Rows& lines, const Line& table, Random& random)
{
    switch (random() % 3) {
    case 0:
        if (lines.count() > 1)
            lines.erase(lines.begin() + std::ptrdiff_t(random() % lines.size()));
        break;
    case 1:
        addLines(lines, table, random);
        break;
    default:
        for (Row& line : lines)
            line.set(table.tradeqty, scaled(random, 100'000, 3));
    }
}

Kind purchaseOrders()
{
    return {
        .name = "po",
        .rules = purchasing::orderRules(),
        .make =
            [](Random& random, const QString&) {
                Document order = purchasing::orderRules().blank();
                order.header.set(po.datadate, someDay(random))
                    .set(po.supno, QString("S%1").arg(random() % commonSuppliers + 1));
                addLines(order.lines, pitem, random);
                return order;
            },
        .change =
            [](Document& order, Random& random) {
                changeLines(order.lines, pitem, random);
                order.header.set(po.rem, QString("改%1").arg(random() % 1000));
            },
        .differences =
            [](const Reader& db, const Settings& settings) {
                // The total is worked out from the lines at every save.
                QStringList differences;
                QMap<QString, Decimal> sums;
                for (const Row& line : db.select(Query{pitem}))
                    sums[line[pitem.pono]] +=
                        (line[pitem.tradeqty] * line[pitem.saleprice]).rounded(settings.amountDecimals());
                for (const Row& order : db.select(Query{po}))
                    if (sums.value(order[po.pono]) != order[po.tamount])
                        differences += QString("po %1: tamount %2, lines %3")
                                           .arg(order[po.pono], order[po.tamount].toString(),
                                                sums.value(order[po.pono]).toString());
                return differences;
            },
    };
}

Kind importCostSheets()
{
    return {
        .name = "incost",
        .rules = importcost::importCostScreen().rules,
        .make =
            [](Random& random, const QString& tag) {
                Document sheet = importcost::importCostScreen().rules.blank();
                sheet.header.set(ip::incost.sgateno, tag)
                    .set(ip::incost.datadate, someDay(random))
                    .set(ip::incost.wkpay, scaled(random, 100'000, 4));
                addLines(sheet.lines, ip::incosti, random);
                return sheet;
            },
        .change =
            [](Document& sheet, Random& random) {
                changeLines(sheet.lines, ip::incosti, random);
                sheet.header.set(ip::incost.postage, scaled(random, 100'000, 4));
            },
    };
}

Kind suppliersKind()
{
    return {
        .name = "sup",
        .rules = masterdata::partnerScreen(masterdata::suppliers()).rules,
        .make =
            [](Random& random, const QString& tag) {
                Document supplier = masterdata::partnerScreen(masterdata::suppliers()).rules.blank();
                supplier.header.set(sup.supno, tag)
                    .set(sup.supname, QString("供應商%1").arg(random() % 10'000))
                    .set(sup.esupname, QString("SUPPLIER %1").arg(random() % 10'000));
                return supplier;
            },
        .change =
            [](Document& supplier, Random& random) {
                supplier.header.set(sup.supname, QString("改名%1").arg(random() % 10'000));
            },
    };
}

Kind goodsKind()
{
    return {
        .name = "goods",
        .rules = masterdata::goodsScreen().rules,
        .make =
            [](Random& random, const QString& tag) {
                Document item = masterdata::goodsScreen().rules.blank();
                item.header.set(goods.goodno, tag)
                    .set(goods.goodname, QString("貨品%1").arg(random() % 10'000))
                    .set(goods.listprice, scaled(random, 1'000'000, 4));
                return item;
            },
        .change = [](Document& item,
                     Random& random) { item.header.set(goods.cost, scaled(random, 1'000'000, 4)); },
    };
}

} // namespace

void storeCommonMasters(Transaction& tx)
{
    for (int n = 1; n <= commonGoods; ++n)
        tx.insert(Row{goods}.set(goods.goodno, QString("G%1").arg(n)).set(goods.goodname, "共用貨品"));
    for (int n = 1; n <= commonSuppliers; ++n)
        tx.insert(Row{sup}.set(sup.supno, QString("S%1").arg(n)).set(sup.supname, "共用廠商"));
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all{purchaseOrders(), importCostSheets(), suppliersKind(), goodsKind()};
    return all;
}

const Kind& kindNamed(const QString& name)
{
    const auto kind = std::ranges::find(kinds(), name, &Kind::name);
    if (kind == kinds().end())
        throw std::runtime_error("no kind " + name.toStdString());
    return *kind;
}

QStringList allDifferences(const Reader& db, const Settings& settings)
{
    QStringList differences;
    for (const Kind& kind : kinds())
        differences += kind.differences(db, settings);
    return differences;
}

QString digestOf(const Document& document)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&](const Row& row) {
        for (const Value& value : row.values())
            hash.addData((value.toString() + u'\x1f').toUtf8());
        hash.addData("\x1e");
    };
    add(document.header);
    for (const Row& line : document.lines)
        add(line);
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace tarvo::stress
