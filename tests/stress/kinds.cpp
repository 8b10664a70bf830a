/*
 * Describes the kinds of document that a stress run saves: how to make a random one, how to change
 * one, and how to work its derived figures out again from the stored rows. The checks compare each
 * stored total, stock or credit figure with the sum of the documents behind it and return one line
 * of text for each mismatch. Documents of different kinds meet in the same few goods, suppliers
 * and banks, so storeCommonMasters must have run before documents that cite them are saved.
 * kinds() gathers the descriptions once, kindNamed looks one up, and allDifferences runs the
 * checks one after the other. digestOf reduces a document to a short text by which two states of
 * it can be compared.
 */
#include "stress/kinds.h"

#include "importcost/sheet/costing.h"
#include "importcost/sheet/incost.h"
#include "masterdata/goods/goods.h"
#include "masterdata/partner/supplier.h"
#include "payables/letter/posting.h"
#include "payables/repayment/posting.h"
#include "payables/writeoff/posting.h"
#include "purchasing/credit/credit.h"
#include "purchasing/inquiry/squot.h"
#include "purchasing/order/order_rules.h"
#include "purchasing/order/received.h"
#include "purchasing/receiving/posting.h"
#include "purchasing/requisition/requisition_rules.h"

#include <QCryptographicHash>

namespace tarvo::stress {
namespace {

using namespace st;

// The random codes and the loops of storeCommonMasters use the same counts for goods and
// suppliers, so a larger count widens both what is drawn and what is stored. Codes start at 1,
// hence the + 1 wherever a remainder is turned into a code.
constexpr int commonGoods = 6;
constexpr int commonSuppliers = 4;
constexpr int commonWarehouses = 2;

/// The credit lines of the common banks, each with an amount already in use before the run.
const std::vector<std::pair<QString, std::int64_t>> creditLines{{"B1", 1000}, {"B2", 0}};

} // namespace

// Gives G1 to G6: a draw of 13 leaves 1 on division by 6 and so becomes G2.
QString goodsCode(Random& random)
{
    return QString("G%1").arg(random() % commonGoods + 1);
}

// The result lies between one unit of the last place and `below` such units, both included, so it
// is never zero. With 100'000 and 3 places it runs from 0.001 to 100.000. `below` must be
// positive, since it is the divisor of the remainder.
Decimal scaled(Random& random, std::int64_t below, int places)
{
    return Decimal::fromScaled(std::int64_t(random() % below) + 1, places);
}

// The offset is 0 to 299 days, so the date stays within the one year.
Date someDay(Random& random)
{
    return Date(2026, 1, 1) + int(random() % 300);
}

namespace {

/// Lines with the goods and figures of `count` random purchases.
template <class Line>
void addLines(Rows& lines, const Line& table, Random& random)
{
    // One to four lines, so a document filled by this has at least one.
    const int count = int(random() % 4) + 1;
    for (int n = 0; n < count; ++n)
        lines.add()
            .set(table.goodno, goodsCode(random))
            .set(table.tradeqty, scaled(random, 100'000, 3))
            .set(table.saleprice, scaled(random, 1'000'000, 4));
}

// Takes one of three ways with equal chance: drop a line, add one to four, or give every line a
// new quantity. Between them they make the rules behind a save deal with removed, new and altered
// lines.
template <class Line>
void changeLines(Rows& lines, const Line& table, Random& random)
{
    switch (random() % 3) {
    case 0:
        // The last line is never dropped, so a document that has lines keeps at least one. With a
        // single line this way changes nothing.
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
            [](const Reader&, Random& random, const QString&) {
                // The tag goes unused and the order number is not set here, unlike the kinds whose
                // key is typed.
                Document order = purchasing::orderRules().blank();
                order.header.set(po.datadate, someDay(random))
                    .set(po.supno, QString("S%1").arg(random() % commonSuppliers + 1));
                addLines(order.lines, pitem, random);
                return order;
            },
        .change =
            [](Document& order, Random& random) {
                changeLines(order.lines, pitem, random);
                // The remark is drawn anew as well, so the order as a rule differs from what is
                // stored even when changeLines left a one-line order alone.
                order.header.set(po.rem, QString("改%1").arg(random() % 1000));
            },
        .differences =
            [](const Reader& db, const Settings& settings) {
                // The total is worked out from the lines at every save.
                QStringList differences;
                // Lines are added up by order number in one pass, and each is rounded before it is
                // added. The order matters: with two decimals, three lines of 0.333 × 1.01 =
                // 0.33633 give 3 × 0.34 = 1.02, while rounding their sum of 1.00899 would give
                // 1.01.
                QMap<QString, Decimal> sums;
                for (const Row& line : db.select(Query{pitem}))
                    sums[line[pitem.pono]] +=
                        (line[pitem.tradeqty] * line[pitem.saleprice]).rounded(settings.amountDecimals());
                // An order without lines has no entry in the map, so value() gives zero and its
                // total must be zero as well.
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
            [](const Reader&, Random& random, const QString& tag) {
                // The tag becomes the sheet's number, so the caller has to give each new sheet a
                // tag of its own.
                Document sheet = importcost::importCostScreen().rules.blank();
                sheet.header.set(ip::incost.sgateno, tag)
                    .set(ip::incost.datadate, someDay(random))
                    .set(ip::incost.wkpay, scaled(random, 100'000, 4));
                importcost::totalPayments(sheet.header); // As the screen does on leaving the charge.
                addLines(sheet.lines, ip::incosti, random);
                return sheet;
            },
        .change =
            [](Document& sheet, Random& random) {
                changeLines(sheet.lines, ip::incosti, random);
                // Postage is one of the paymentCharges, whose sum the check expects in totpay, so
                // the total is worked out again right after it is set.
                sheet.header.set(ip::incost.postage, scaled(random, 100'000, 4));
                importcost::totalPayments(sheet.header);
            },
        .differences =
            [](const Reader& db, const Settings&) {
                // No workstation of the run types a total, a duty (C), a line's total or its unit
                // cost, so every one follows from its parts. The run's sheets share by quantity.
                using ip::incosti;
                QStringList differences;
                // Adds up a list of charges on one sheet. The comparison and the message both use
                // it, so the sums shown are the sums compared.
                const auto sum = [](const Row& sheet, const std::vector<FieldOf<Decimal>>& charges) {
                    Decimal total;
                    for (const auto& charge : charges)
                        total += sheet[charge];
                    return total;
                };
                // The charges fall into two groups, each with a total of its own. make and change
                // type only wkpay and postage, both in the first group; the second is still
                // compared, so an amount that strays into either total shows up.
                for (const Row& sheet : db.select(Query{ip::incost}))
                    if (sheet[ip::incost.totpay] != sum(sheet, paymentCharges()) ||
                        sheet[ip::incost.totincost] != sum(sheet, importCharges()))
                        differences +=
                            QString("incost %1: totpay %2, totincost %3, charges %4 and %5")
                                .arg(sheet[ip::incost.sgateno], sheet[ip::incost.totpay].toString(),
                                     sheet[ip::incost.totincost].toString(),
                                     sum(sheet, paymentCharges()).toString(),
                                     sum(sheet, importCharges()).toString());
                for (const Row& line : db.select(Query{incosti})) {
                    // Take unitpay2 12.5, grate 0.05, gamount 100, tdispay1 3 and tradeqty 8. The
                    // duty is 12.5 × 0.05 = 0.625, the total 100 + 3 + 0.625 = 103.625, and the
                    // unit cost 103.625 / 8 = 12.9531 to four places.
                    const Decimal duty = (line[incosti.unitpay2] * line[incosti.grate]).rounded(4);
                    // Adds the stored duty, not the one just worked out, so the total is tested
                    // for agreeing with the parts on its own line.
                    const Decimal total =
                        line[incosti.gamount] + line[incosti.tdispay1] + line[incosti.tdispay2];
                    // A line without a quantity must have a unit cost of zero; dividing is not
                    // possible there.
                    const Decimal unit = line[incosti.tradeqty].isZero()
                                             ? Decimal{}
                                             : total.dividedBy(line[incosti.tradeqty], 4);
                    if (line[incosti.tdispay2] != duty || line[incosti.tcost] != total ||
                        line[incosti.unitcost] != unit)
                        differences +=
                            QString("incosti %1 #%2: C %3 of %4 × %5, tcost %6 of A %7 + B %8, unitcost %9 "
                                    "of %10 units")
                                .arg(line[incosti.sgateno])
                                .arg(line.id())
                                .arg(line[incosti.tdispay2].toString(), line[incosti.unitpay2].toString(),
                                     line[incosti.grate].toString(), line[incosti.tcost].toString(),
                                     line[incosti.gamount].toString(), line[incosti.tdispay1].toString(),
                                     line[incosti.unitcost].toString(), line[incosti.tradeqty].toString());
                }
                return differences;
            },
    };
}

Kind suppliersKind()
{
    return {
        .name = "sup",
        .rules = masterdata::partnerScreen(masterdata::suppliers()).rules,
        .make =
            [](const Reader&, Random& random, const QString& tag) {
                // The tag is the supplier's code, kept apart from the names, which are random and
                // may repeat between suppliers.
                Document supplier = masterdata::partnerScreen(masterdata::suppliers()).rules.blank();
                supplier.header.set(sup.supno, tag)
                    .set(sup.supname, QString("供應商%1").arg(random() % 10'000))
                    .set(sup.esupname, QString("SUPPLIER %1").arg(random() % 10'000));
                return supplier;
            },
        .change =
            [](Document& supplier, Random& random) {
                // Only supname changes; the code and esupname stay as they were made, so the
                // document keeps its key.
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
            [](const Reader&, Random& random, const QString& tag) {
                Document item = masterdata::goodsScreen().rules.blank();
                // The tag is the goods code. Lines of other documents draw their goods from
                // goodsCode, which gives G1 to G6 whatever is made here.
                item.header.set(goods.goodno, tag)
                    .set(goods.goodname, QString("貨品%1").arg(random() % 10'000))
                    .set(goods.listprice, scaled(random, 1'000'000, 4));
                // The stock quantity is left as blank() gives it, because the check in
                // receivings() expects it to equal what the stored receivings brought in.
                return item;
            },
        .change = [](Document& item,
                     Random& random) { item.header.set(goods.cost, scaled(random, 1'000'000, 4)); },
    };
}

// Receivings move figures in other tables: the stock of the goods, the stock by warehouse and the
// shipped quantity of order lines. The check therefore works out each of these from the stored
// receiving lines, besides the totals in the receiving's own header.
Kind receivings()
{
    return {
        .name = "input",
        .rules = purchasing::receivingRules(),
        .make =
            [](const Reader& db, Random& random, const QString&) {
                Document receiving = purchasing::receivingRules().blank();
                receiving.header.set(inp.tradedate, someDay(random))
                    .set(inp.supno, QString("S%1").arg(random() % commonSuppliers + 1))
                    .set(inp.stno, QString("W%1").arg(random() % commonWarehouses + 1));
                // Every line first gets common goods, a quantity and a price; the loop below then
                // points about three in four at an order line and leaves the others without an
                // order.
                addLines(receiving.lines, ipitem, random);
                // Most lines receive an order line of another workstation's order.
                const Rows ordered = db.select(Query{pitem});
                // The test for an empty list comes first, since a remainder by a size of zero is
                // undefined. Before the first order is stored, all lines therefore stay without
                // one.
                for (Row& line : receiving.lines)
                    if (!ordered.empty() && random() % 4 != 0) {
                        const Row& wanted = ordered[std::size_t(random() % ordered.size())];
                        // The three fields are taken together because together they are the key
                        // under which an order line's receipts are counted. Leaving out one would
                        // book the quantity under a key that the order line does not have.
                        // Quantity and price stay as drawn, so more may be received than was
                        // ordered.
                        line.set(ipitem.pono, wanted[pitem.pono])
                            .set(ipitem.goodno, wanted[pitem.goodno])
                            .set(ipitem.shipdate, wanted[pitem.shipdate]);
                    }
                return receiving;
            },
        .change =
            [](Document& receiving, Random& random) {
                changeLines(receiving.lines, ipitem, random);
                // In about one change of three the warehouse is drawn anew. The whole receiving,
                // lines that did not change included, then has to leave the stock of the old
                // warehouse and enter that of the new one.
                if (random() % 3 == 0)
                    receiving.header.set(inp.stno, QString("W%1").arg(random() % commonWarehouses + 1));
            },
        .differences =
            [](const Reader& db, const Settings& settings) {
                QStringList differences;
                // The totals are worked out from the lines as stored at every save.
                QMap<QString, Rows> linesOf;
                // One pass groups the lines by receiving, which saves a query for each header
                // below.
                for (const Row& line : db.select(Query{ipitem}))
                    linesOf[line[ipitem.tradeno]].push_back(line);
                for (const Row& receiving : db.select(Query{inp})) {
                    // The fallback is an empty set of rows of the right table, so a receiving
                    // without lines is still checked, against the subtotal of no lines.
                    const Decimal subtotal = purchasing::roundedSubtotal(
                        settings, linesOf.value(receiving[inp.tradeno], Rows{ipitem}));
                    // The amount is compared with the lines, but tamount with the stored amount
                    // plus the stored tax. The tax itself is taken as it stands.
                    if (receiving[inp.amount] != subtotal ||
                        receiving[inp.tamount] != receiving[inp.amount] + receiving[inp.tax])
                        differences += QString("inp %1: amount %2, tax %3, tamount %4, lines %5")
                                           .arg(receiving[inp.tradeno], receiving[inp.amount].toString(),
                                                receiving[inp.tax].toString(),
                                                receiving[inp.tamount].toString(), subtotal.toString());
                }
                QMap<QString, Decimal> inStock;
                QMap<std::pair<QString, QString>, Decimal> inWarehouse;
                // A line does not say which warehouse it went to; only its header does. This map
                // has to be complete before the lines are added up by warehouse.
                QMap<QString, QString> warehouseOf;
                for (const Row& receiving : db.select(Query{inp}))
                    warehouseOf[receiving[inp.tradeno]] = receiving[inp.stno];
                for (const Row& line : db.select(Query{ipitem})) {
                    // The same quantity counts once for the goods and once for the pair of
                    // warehouse and goods. Lines of 5 and 3 units of G2, received in W1 and W2,
                    // make 8 for G2, 5 for W1 with G2 and 3 for W2 with G2.
                    inStock[line[ipitem.goodno]] += line[ipitem.tradeqty];
                    inWarehouse[{warehouseOf.value(line[ipitem.tradeno]), line[ipitem.goodno]}] +=
                        line[ipitem.tradeqty];
                }
                // Goods that no line names are expected to have a quantity of zero, so stock left
                // behind by a removed line is found too.
                for (const Row& item : db.select(Query{goods}))
                    if (item[goods.quantity] != inStock.value(item[goods.goodno]))
                        differences += QString("goods %1: quantity %2, received %3")
                                           .arg(item[goods.goodno], item[goods.quantity].toString(),
                                                inStock.value(item[goods.goodno]).toString());
                for (const Row& stock : db.select(Query{dgoods})) {
                    const std::pair<QString, QString> key{stock[dgoods.stno], stock[dgoods.goodno]};
                    if (stock[dgoods.quantity] != inWarehouse.value(key))
                        differences += QString("dgoods %1 %2: quantity %3, received %4")
                                           .arg(key.first, key.second, stock[dgoods.quantity].toString(),
                                                inWarehouse.value(key).toString());
                    // Taken out only after the comparison and the message have read it. What
                    // remains after the loop are the pairs that have no stock row, and a second
                    // row for the same pair would be compared with zero.
                    inWarehouse.remove(key);
                }
                // A pair without a stock row is right as long as its receipts come to zero; only a
                // remainder is reported.
                for (auto left = inWarehouse.begin(); left != inWarehouse.end(); ++left)
                    if (!left.value().isZero())
                        differences += QString("dgoods %1 %2: no row, received %3")
                                           .arg(left.key().first, left.key().second, left.value().toString());
                // Several lines may share one key, as when an order has the same goods twice for
                // one date. Receipts can be told apart only by key, so the shipped quantities are
                // added up first: 4 and 6 on two such lines must match 10 received.
                QMap<purchasing::OrderLineKey, Decimal> shipped;
                for (const Row& line : db.select(Query{pitem}))
                    shipped[purchasing::keyOfOrderLine(line)] += line[pitem.shipqty];
                for (auto key = shipped.begin(); key != shipped.end(); ++key) {
                    const Decimal received = purchasing::receivedUnder(db, key.key());
                    if (key.value() != received)
                        differences +=
                            QString("pitem %1 %2 %3: shipqty %4, received %5")
                                .arg(key.key().pono, key.key().goodno, Value(key.key().shipdate).toString(),
                                     key.value().toString(), received.toString());
                }
                return differences;
            },
    };
}

/// A simple document of the purchasing side: its screen's rules and a header that the user fills.
Kind plainKind(const QString& name, const DocumentRules& rules, const Field& typedKey,
               std::function<void(Row&, Random&)> fill)
{
    // Fills the lines for both making and changing. It holds its own copy of the rules, because
    // the kind goes on using it after plainKind has returned.
    const auto lines = [rules](Document& document, Random& random, bool isNew) {
        // Rules without a line table describe a document that is a header alone.
        if (!rules.lines)
            return;
        const Table& table = rules.lines->table();
        // The fields are looked up by name because the table is known only at run time. The
        // results are used unchecked, so a line table given to plainKind must have both goodno and
        // tradeqty.
        const Field goodno = *table.findField("goodno");
        const Field tradeqty = *table.findField("tradeqty");
        // A new document, or one that has no lines, always gets one. Otherwise it is an even
        // chance between one more line and new quantities on all the lines there are; no line is
        // removed.
        if (isNew || document.lines.empty() || random() % 2 == 0)
            document.lines.add()
                .setValue(goodno, goodsCode(random))
                .setValue(tradeqty, scaled(random, 100'000, 3));
        else
            for (Row& line : document.lines)
                line.setValue(tradeqty, scaled(random, 100'000, 3));
    };
    return {
        .name = name,
        .rules = rules,
        .make =
            [rules, typedKey, fill, lines](const Reader&, Random& random, const QString& tag) {
                Document document = rules.blank();
                // A field without a name stands for a key that is not typed, as with prepo; the
                // tag is then left unused.
                if (!typedKey.name.isEmpty())
                    document.header.setValue(typedKey, tag);
                fill(document.header, random);
                lines(document, random, true);
                return document;
            },
        .change =
            [fill, lines](Document& document, Random& random) {
                // The same fill serves a change, so every field it sets is drawn anew. The typed
                // key is set only in make and so stays as it was.
                fill(document.header, random);
                lines(document, random, false);
            },
    };
}

/// What a write-off brings in: receivings that are on file, most of them of other workstations.
void addReceivingsSettled(const Reader& db, Rows& lines, const Field& tradeno, Random& random)
{
    // Only the number and the amount of each receiving are fetched, as the headers of all
    // receivings are read each time.
    const Rows receivings = db.select(Query{inp}.only({inp.tradeno, inp.tamount}));
    const int count = int(random() % 3) + 1;
    // Starts with the numbers already on the lines, so that no receiving is put on the same
    // write-off twice.
    QSet<QString> taken;
    for (const Row& line : lines)
        taken += line.value(tradeno).toString();
    // `count` is the number of draws, not of lines: three draws of R1, R1 and R2 add two lines.
    // With no receivings on file nothing is added.
    for (int n = 0; n < count && !receivings.empty(); ++n) {
        const QString wanted = receivings[std::size_t(random() % receivings.size())][inp.tradeno];
        if (!taken.contains(wanted)) {
            lines.add().setValue(tradeno, wanted);
            taken += wanted;
        }
    }
}

/// A repayment dates the L/C write-off of its loan.
template <class Header>
Fields movedByRepayments(const Header& h)
{
    // Whether the header has the field is settled at compile time, so one template serves headers
    // with and without it. A later repayment may write the date, and a digest that took it in
    // would then no longer match the stored document though nobody had changed it.
    if constexpr (requires { h.retdate; })
        return {h.retdate};
    return {};
}

/// A write-off of one of the four kinds; those with a loan fill its bank, amount and rate.
template <class Header, class Lines>
Kind writeOffKind(const QString& name, const DocumentRules& rules, const Header& h, const Lines& l)
{
    // The table descriptions h and l are held by reference in the lambdas, so they must live as
    // long as the kinds do. kinds() passes the tables of namespace ip, not temporaries.
    const auto fill = [&h](Row& header, Random& random) {
        header.set(h.lcno, QString("L%1").arg(random() % 1000))
            .set(h.datadate, someDay(random))
            .set(h.bankno, creditLines[random() % creditLines.size()].first);
        // The fields of the loan are filled only where the header has them. The loan's bank is
        // drawn apart from the letter's bank above, so the two may be the same or differ.
        if constexpr (requires { h.bbankno; })
            header.set(h.bbankno, creditLines[random() % creditLines.size()].first)
                .set(h.bamount, scaled(random, 10'000'000, 4))
                .set(h.texrate, scaled(random, 400'000, 4));
        // Tested by itself, since a header's having this rate is a separate matter from its having
        // a loan.
        if constexpr (requires { h.boexrate; })
            header.set(h.boexrate, scaled(random, 400'000, 4));
    };
    return {
        .name = name,
        .rules = rules,
        .movedByOthers = movedByRepayments(h),
        .make =
            [rules, fill, &l](const Reader& db, Random& random, const QString&) {
                Document writeOff = rules.blank();
                fill(writeOff.header, random);
                // The lines must exist before the loop below can give them amounts.
                addReceivingsSettled(db, writeOff.lines, l.tradeno, random);
                if constexpr (requires { l.tamount; })
                    for (Row& line : writeOff.lines)
                        line.set(l.tamount, scaled(random, 10'000'000, 4));
                return writeOff;
            },
        .change =
            [fill, &l](Document& writeOff, Random& random) {
                // Header figures and line amounts are drawn anew, but the receivings settled stay
                // the same: a change neither adds nor drops a line.
                fill(writeOff.header, random);
                if constexpr (requires { l.tamount; })
                    for (Row& line : writeOff.lines)
                        line.set(l.tamount, scaled(random, 10'000'000, 4));
            },
        .differences =
            [&h](const Reader& db, const Settings&) {
                // Each write-off that keeps a loan has it on file, repaid as far as its repayments go.
                QStringList differences;
                // For a header without a loan the whole check falls away at compile time, and the
                // list comes back empty.
                if constexpr (requires { h.bbankno; }) {
                    // Repayments are added up by the loan's number over all repayment documents,
                    // as one loan may be repaid in several parts: 120 and 80 on two of them must
                    // show as a moneypay of 200.
                    QMap<QString, Decimal> repaid;
                    for (const Row& line : db.select(Query{ip::bkpitem}))
                        repaid[line[ip::bkpitem.billno]] += line[ip::bkpitem.payprice];
                    for (const Row& writeOff : db.select(Query{h})) {
                        const QString billno = writeOff[h.billno];
                        const auto loan = db.find(ip::bkbrow.billno, billno);
                        // A missing loan and a wrong loan amount exclude each other, but the
                        // repaid amount below is compared in either case, since it stands on the
                        // write-off itself.
                        if (!loan)
                            differences += QString("%1 %2: no loan").arg(h.tableName(), billno);
                        else if ((*loan)[ip::bkbrow.amount] != writeOff[h.bamount])
                            differences +=
                                QString("%1 %2: loan of %3, written off %4")
                                    .arg(h.tableName(), billno, (*loan)[ip::bkbrow.amount].toString(),
                                         writeOff[h.bamount].toString());
                        if (writeOff[h.moneypay] != repaid.value(billno))
                            differences += QString("%1 %2: moneypay %3, repaid %4")
                                               .arg(h.tableName(), billno, writeOff[h.moneypay].toString(),
                                                    repaid.value(billno).toString());
                    }
                }
                return differences;
            },
    };
}

// Makes repayments of loans that write-offs have put on file, and checks the loans' repaid amounts
// against the repayment lines. A loan may have been stored by any workstation, so repayments from
// several of them can meet on one loan.
Kind repayments()
{
    const auto fill = [](const Reader& db, Document& repayment, Random& random) {
        // Only the numbers of the loans are needed to draw one.
        const Rows loans = db.select(Query{ip::bkbrow}.only({ip::bkbrow.billno}));
        if (loans.empty())
            return;
        const QString billno = loans[std::size_t(random() % loans.size())][ip::bkbrow.billno];
        // A loan already on the document is not added again. The draw is not repeated, so the
        // document then gains no line.
        for (const Row& line : repayment.lines)
            if (line[ip::bkpitem.billno] == billno)
                return;
        repayment.lines.add()
            .set(ip::bkpitem.billno, billno)
            .set(ip::bkpitem.payprice, scaled(random, 1'000'000, 4))
            .set(ip::bkpitem.texrate, scaled(random, 400'000, 4));
    };
    return {
        .name = "bkpay",
        .rules = payables::repaymentRules(),
        .make =
            [fill](const Reader& db, Random& random, const QString&) {
                Document repayment = payables::repaymentRules().blank();
                repayment.header.set(ip::bkpay.retdate, someDay(random))
                    .set(ip::bkpay.bankno, creditLines[random() % creditLines.size()].first);
                // While no loan is on file this adds no line, and the repayment is handed over
                // with its header alone.
                fill(db, repayment, random);
                return repayment;
            },
        .change =
            [](Document& repayment, Random& random) {
                // Only the amounts change. No database is at hand in a change, so no further loan
                // can be looked up, and the loans repaid stay the same.
                for (Row& line : repayment.lines)
                    line.set(ip::bkpitem.payprice, scaled(random, 1'000'000, 4));
            },
        .differences =
            [](const Reader& db, const Settings&) {
                // The loans' repaid amounts and last repayment dates follow the repayments.
                QStringList differences;
                QMap<QString, Decimal> repaid;
                QMap<QString, Date> last;
                for (const Row& line : db.select(Query{ip::bkpitem})) {
                    // A number that is new to the map starts from zero, so the first payment needs
                    // no case of its own.
                    repaid[line[ip::bkpitem.billno]] += line[ip::bkpitem.payprice];
                    last[line[ip::bkpitem.billno]] =
                        std::max(last.value(line[ip::bkpitem.billno]), Date(line[ip::bkpitem.retdate]));
                }
                // Goes through the loans, not the payments, so a loan whose repayments were all
                // deleted must be back at zero.
                for (const Row& loan : db.select(Query{ip::bkbrow})) {
                    const QString billno = loan[ip::bkbrow.billno];
                    if (loan[ip::bkbrow.moneypay] != repaid.value(billno))
                        differences += QString("bkbrow %1: moneypay %2, repaid %3")
                                           .arg(billno, loan[ip::bkbrow.moneypay].toString(),
                                                repaid.value(billno).toString());
                }
                // The loop above cannot see payments whose loan is gone, so the numbers that were
                // paid on are looked up from this side.
                for (auto line = repaid.begin(); line != repaid.end(); ++line)
                    if (!db.exists(ip::bkbrow.billno, line.key()))
                        differences += QString("bkpitem %1: repays no loan on file").arg(line.key());
                return differences;
            },
    };
}

// The credit in use at a bank is moved by three kinds of document: letters, L/C write-offs and
// repayments. This one check therefore works it out from all three, together with the amount in
// use before the run.
Kind lettersOfCredit()
{
    return {
        .name = "lc",
        .rules = payables::letterOfCreditRules(),
        .make =
            [](const Reader&, Random& random, const QString& tag) {
                // The tag is the letter's number. The bank is one of creditLines, so each letter
                // counts against a credit line that the check follows.
                Document credit = payables::letterOfCreditRules().blank();
                credit.header.set(ip::lc.lcno, tag)
                    .set(ip::lc.datadate, someDay(random))
                    .set(ip::lc.bankno, creditLines[random() % creditLines.size()].first)
                    .set(ip::lc.supno, QString("S%1").arg(random() % commonSuppliers + 1))
                    .set(ip::lc.curtype, "USD")
                    .set(ip::lc.ocurtype, "USD")
                    .set(ip::lc.amount, scaled(random, 100'000'000, 4));
                credit.lines.add().set(ip::lcitem.pono, QString("P%1").arg(random() % 1000));
                return credit;
            },
        .change =
            [](Document& credit, Random& random) {
                credit.header.set(ip::lc.amount, scaled(random, 100'000'000, 4));
                // In about one change of three the bank is drawn anew. If it differs, the old bank
                // must get back the amount as it was stored, and the new bank takes up the new
                // amount.
                if (random() % 3 == 0)
                    credit.header.set(ip::lc.bankno, creditLines[random() % creditLines.size()].first);
            },
        .differences =
            [](const Reader& db, const Settings&) {
                QStringList differences;
                QMap<QString, Decimal> used;
                // Starts from the amounts that storeCommonMasters stored. Take B1 at 1000 and B2
                // at 0. A letter of 2500.6 at B1 adds 2501. Writing off 10 at 30 gives B1 back
                // 300, and its loan of 100 at 31 from B2 adds 3100 there. A repayment of 20 at 31
                // through B2 takes off 620. The check then expects 3201 at B1 and 2480 at B2.
                for (const auto& [bank, opening] : creditLines)
                    used[bank] = Decimal{opening};
                const auto use = [&](const QString& bank, const Decimal& amount) {
                    // Each movement is rounded to a whole number before it is added, not the sum
                    // at the end: two letters of 0.4 count as 0, not as 1.
                    used[bank] += amount.rounded(0);
                };
                for (const Row& credit : db.select(Query{ip::lc}))
                    use(credit[ip::lc.bankno], credit[ip::lc.amount]);
                // An L/C write-off releases the letter's bank and takes up the loan's; repaying
                // such a loan gives the repayment's bank its line back.
                for (const Row& writeOff : db.select(Query{ip::lcpay})) {
                    // The release is the written-off total at the rate boexrate, while the loan
                    // below counts at texrate. Even when both fall on one bank they need not
                    // cancel out.
                    use(writeOff[ip::lcpay.bankno],
                        -writeOff[ip::lcpay.totalamo] * writeOff[ip::lcpay.boexrate]);
                    use(writeOff[ip::lcpay.bbankno],
                        writeOff[ip::lcpay.bamount] * writeOff[ip::lcpay.texrate]);
                }
                // A repayment line names its repayment but not the bank, so the banks are gathered
                // by repayment number first.
                QMap<QString, QString> bankOf;
                for (const Row& repayment : db.select(Query{ip::bkpay}))
                    bankOf[repayment[ip::bkpay.bkpayno]] = repayment[ip::bkpay.bankno];
                // Loans of other write-offs take up no credit line in this sum, so repaying them
                // must not release one; the source on the line tells them apart.
                for (const Row& line : db.select(Query{ip::bkpitem}))
                    if (line[ip::bkpitem.source] == QString(payables::lcLoan))
                        use(bankOf.value(line[ip::bkpitem.bkpayno]),
                            -line[ip::bkpitem.payprice] * line[ip::bkpitem.texrate]);
                for (const Row& line : db.select(Query{bkcredit}))
                    if (line[bkcredit.usepay] != used.value(line[bkcredit.bankno]))
                        differences += QString("bkcredit %1: usepay %2, opening and letters %3")
                                           .arg(line[bkcredit.bankno], line[bkcredit.usepay].toString(),
                                                used.value(line[bkcredit.bankno]).toString());
                return differences;
            },
    };
}

} // namespace

// Stores the goods, suppliers and credit lines that the random documents cite. It inserts without
// looking for rows already there, so it is meant for files that do not have these codes yet.
// Committing is left to the caller, who owns the transaction.
void storeCommonMasters(Transaction& tx)
{
    for (int n = 1; n <= commonGoods; ++n)
        tx.insert(Row{goods}.set(goods.goodno, QString("G%1").arg(n)).set(goods.goodname, "共用貨品"));
    for (int n = 1; n <= commonSuppliers; ++n)
        tx.insert(Row{sup}.set(sup.supno, QString("S%1").arg(n)).set(sup.supname, "共用廠商"));
    // Stores the same opening amounts from which the credit check starts. Changing them in one
    // place only would make every later check of usepay fail.
    for (const auto& [bank, opening] : creditLines)
        tx.insert(Row{bkcredit}
                      .set(bkcredit.bankno, bank)
                      .set(bkcredit.curtype, "USD")
                      .set(bkcredit.usepay, opening));
}

const std::vector<Kind>& kinds()
{
    // Built at the first call and kept to the end of the program, so references to a kind stay
    // valid. The order here is the order in which allDifferences reports.
    static const std::vector<Kind> all{
        purchaseOrders(),
        importCostSheets(),
        suppliersKind(),
        goodsKind(),
        receivings(),
        lettersOfCredit(),
        plainKind("credit", purchasing::creditScreen().rules, credit.tradeno,
                  [](Row& note, Random& random) {
                      note.set(credit.tradedate, someDay(random))
                          .set(credit.supno, QString("S%1").arg(random() % commonSuppliers + 1))
                          .set(credit.amount, scaled(random, 10'000'000, 4));
                  }),
        plainKind("prepo", purchasing::requisitionRules(), Field{},
                  [](Row& requisition, Random& random) {
                      requisition.set(prepo.datadate, someDay(random))
                          .set(prepo.supno, QString("S%1").arg(random() % commonSuppliers + 1));
                  }),
        plainKind("squot", purchasing::inquiryScreen().rules, squot.supno,
                  [](Row& inquiry, Random& random) { inquiry.set(squot.indate, someDay(random)); }),
        writeOffKind("lcpay", payables::lcWriteOffRules(), ip::lcpay, ip::lcpitem),
        writeOffKind("dapay", payables::daWriteOffRules(), ip::dapay, ip::dapitem),
        writeOffKind("dppay", payables::dpWriteOffRules(), ip::dppay, ip::dppitem),
        writeOffKind("ttpay", payables::ttWriteOffRules(), ip::ttpay, ip::ttpitem),
        repayments(),
    };
    return all;
}

const Kind& kindNamed(const QString& name)
{
    const auto kind = std::ranges::find(kinds(), name, &Kind::name);
    if (kind == kinds().end())
        throw std::runtime_error("no kind " + name.toStdString());
    return *kind;
}

// The charges whose sum must equal totpay. The numbered extras are split between the two lists:
// othpay1 to othpay3 belong here, othpay4 and othpay5 to importCharges.
const std::vector<FieldOf<Decimal>>& paymentCharges()
{
    using ip::incost;
    static const std::vector<FieldOf<Decimal>> all{incost.wkpay, incost.postage, incost.othpay1,
                                                   incost.othpay2, incost.othpay3};
    return all;
}

// The charges whose sum must equal totincost. A charge that is missing here, or stands in both
// lists, would make correct sheets show up as differences.
const std::vector<FieldOf<Decimal>>& importCharges()
{
    using ip::incost;
    static const std::vector<FieldOf<Decimal>> all{
        incost.freight, incost.house,  incost.import,  incost.driver, incost.make,
        incost.smake,   incost.stl,    incost.gspay,   incost.dppay,  incost.workpay,
        incost.loadpay, incost.advpay, incost.othpay4, incost.othpay5};
    return all;
}

// An empty list means that every check found the stored figures equal to those worked out again.
// The checks read related tables in separate queries, so the reader must show one unchanging state
// throughout; a save between two queries would look like a difference.
QStringList allDifferences(const Reader& db, const Settings& settings)
{
    QStringList differences;
    for (const Kind& kind : kinds())
        differences += kind.differences(db, settings);
    return differences;
}

// Equal documents give equal digests, and the order of the lines counts. movedByOthers names
// further fields to pass over, for figures that a save of some other document may write.
QString digestOf(const Document& document, const Fields& movedByOthers)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Running figures are moved by other documents, so they are no part of what was saved.
    const auto add = [&](const Row& row) {
        for (std::size_t n = 0; n < row.values().size(); ++n)
            if (row.fields()[n].role != Role::RunningFigure &&
                !std::ranges::any_of(movedByOthers, [&](const Field& field) {
                    // Name and table must both agree, so a field of the same name in the lines is
                    // still hashed when only the header's is passed over.
                    return field.name == row.fields()[n].name && field.table == row.fields()[n].table;
                }))
                hash.addData((row.values()[n].toString() + u'\x1f').toUtf8());
        // Each value ends with one separator and each row with another. Without them the values
        // "ab" and "c" would hash like "a" and "bc", and a value moving from one row to the next
        // could go unnoticed.
        hash.addData("\x1e");
    };
    add(document.header);
    for (const Row& line : document.lines)
        add(line);
    // Sixteen hex digits keep 64 bits of the hash, enough to tell a change while the text stays
    // short.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace tarvo::stress
