/*
 * Puts random orders and receivings through saveDocument() and deleteDocument(), then checks the
 * stored figures against sums of the stored lines. The pools of codes, numbers and dates are
 * small, so documents often meet on the same keys. Every choice is drawn from one generator, so an
 * added or removed pick() changes all the steps after it.
 */
#include "purchasing/order/order_rules.h"
#include "purchasing/receiving/posting.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace tarvo::test {
namespace {

using namespace st;
using purchasing::orderRules;
using purchasing::receivingRules;

// The test stores goods for the first three only. Orders keep to those, while a receiving line may
// also name NOGOODS, which has no goods record.
const QStringList goodsCodes{"G1", "G2", "G3", "NOGOODS"};
const QStringList warehouses{"", "W1", "W2"};
const QStringList orderNumbers{"P1", "P2", "P3"};
const std::vector<Date> shipDates{{}, {2024, 4, 1}, {2024, 5, 1}};

/// Random saves and deletes of orders and receivings, after each of which every running figure is
/// compared with sums taken afresh from the stored documents.
struct RunningFigures : testing::Test, Installation {
    // The fixed seed repeats the same run, so a failing step can be reached again with the same
    // standard library.
    std::mt19937 random{20240305};

    // Gives 0 to count - 1. The count must be at least 1, so callers look for an empty list first.
    int pick(int count) { return std::uniform_int_distribution(0, count - 1)(random); }
    template <class List>
    auto any(const List& list)
    {
        return list[pick(int(list.size()))];
    }

    Rows stored(const Table& table) { return ws.db().select(Query{table}); }

    void addOrderLine(Document& order)
    {
        Row& line = order.lines.add();
        line.set(pitem.goodno, any(goodsCodes.mid(0, 3)));
        line.set(pitem.shipdate, any(shipDates));
        line.set(pitem.tradeqty, 1 + pick(20));
    }

    void saveOrder()
    {
        const QString number = any(orderNumbers);
        // With only three numbers to draw from, this soon changes stored orders more often than it
        // makes new ones.
        const auto opened = orderRules().find(ws.db(), number);
        Document order = opened ? *opened : orderRules().blank();
        order.header.set(po.pono, number).set(po.supno, "S1");
        // Once an order has lines, adding a line, moving a ship date and changing the goods each
        // have a chance of one in three. The last two change the key by which receivings match a
        // line that may already have received goods.
        if (order.lines.empty() || pick(3) == 0)
            addOrderLine(order);
        else if (pick(2) == 0)
            order.lines[pick(order.lines.count())].set(pitem.shipdate, any(shipDates));
        else
            order.lines[pick(order.lines.count())].set(pitem.goodno, any(goodsCodes.mid(0, 3)));
        // The document as it was opened goes along with the changed copy; null stands for a new
        // one.
        saveDocument(ws, orderRules(), order, opened ? &*opened : nullptr);
    }

    void addReceivingLine(Document& receiving)
    {
        Row& line = receiving.lines.add();
        const Rows orderLines = stored(pitem);
        // Three in four lines follow a stored order line. The others combine any goods and order
        // number, so they may match no order at all.
        if (!orderLines.empty() && pick(4) != 0) {
            const Row& orderLine = orderLines[pick(orderLines.count())];
            line.copyMatching(orderLine);
            line.setId(0);
        } else {
            line.set(ipitem.goodno, any(goodsCodes)).set(ipitem.pono, any(orderNumbers));
        }
        // Replaces a quantity copied from the order with 0 to 29, so lines of zero occur as well.
        line.set(ipitem.tradeqty, pick(30));
    }

    void saveReceiving()
    {
        const Rows headers = stored(inp);
        const bool isNew = headers.empty() || pick(3) == 0;
        const auto opened =
            isNew ? std::nullopt : receivingRules().read(ws.db(), headers[pick(headers.count())].id());
        Document receiving = opened ? *opened : receivingRules().blank();
        receiving.header.set(inp.tradedate, Date{2024, 3, 1 + pick(28)}).set(inp.stno, any(warehouses));
        // Adds one to three lines: a pick of 2 runs through 2, 1 and 0.
        for (int n = pick(3); n >= 0; --n)
            addReceivingLine(receiving);
        // This can remove a stored line or one just added. A new receiving with a single line may
        // thus be saved with none.
        if (!receiving.lines.empty() && pick(3) == 0)
            receiving.lines.erase(receiving.lines.begin() + pick(receiving.lines.count()));
        for (Row& line : receiving.lines)
            if (pick(3) == 0)
                line.set(ipitem.tradeqty, pick(30));
        saveDocument(ws, receivingRules(), receiving, opened ? &*opened : nullptr);
    }

    void deleteOne(const DocumentRules& rules)
    {
        // With nothing stored the step changes nothing, but the figures are still compared.
        const Rows headers = stored(rules.header->table());
        if (!headers.empty())
            deleteDocument(ws, rules, headers[pick(headers.count())].id());
    }

    void expectFiguresAgreeWithDocuments()
    {
        std::map<QString, Decimal> stock;
        std::map<std::pair<QString, QString>, Decimal> warehouseStock;
        std::map<std::tuple<QString, QString, Date>, Decimal> received;
        std::map<QString, QString> warehouseOf;
        // Lines carry only the document number, so the warehouse comes from the header. at()
        // throws for a line whose header is gone, which fails the test if a delete leaves lines
        // behind.
        for (const Row& header : stored(inp))
            warehouseOf[header[inp.tradeno]] = header[inp.stno];
        for (const Row& line : stored(ipitem)) {
            const QString goodno = line[ipitem.goodno];
            stock[goodno] += line[ipitem.tradeqty];
            warehouseStock[{warehouseOf.at(line[ipitem.tradeno]), goodno}] += line[ipitem.tradeqty];
            received[{line[ipitem.pono], goodno, line[ipitem.shipdate]}] += line[ipitem.tradeqty];
        }
        // Goods without any receiving line get a sum of zero, so a figure must return to zero once
        // its last line is deleted. Sums for codes that have no goods row are not compared.
        for (const Row& row : stored(goods))
            EXPECT_EQ(row[goods.quantity], stock[row[goods.goodno]]) << row[goods.goodno].toStdString();
        for (const Row& row : stored(dgoods))
            EXPECT_EQ(row[dgoods.quantity], (warehouseStock[{row[dgoods.stno], row[dgoods.goodno]}]));
        // Lines of one order with the same goods and ship date are added up, since receivings
        // cannot tell them apart. If two such lines show 5 and 3 shipped, 8 must have been
        // received; how it is split between them is not checked.
        std::map<std::tuple<QString, QString, Date>, Decimal> shipped;
        for (const Row& line : stored(pitem))
            shipped[{line[pitem.pono], line[pitem.goodno], line[pitem.shipdate]}] += line[pitem.shipqty];
        for (const auto& [key, quantity] : shipped)
            EXPECT_EQ(quantity, received[key])
                << std::get<0>(key).toStdString() << " " << std::get<1>(key).toStdString();
    }
};

TEST_F(RunningFigures, AgreeWithTheDocumentsAfterEverySaveAndDelete)
{
    set(option::orderNumbering, "1");
    for (const QString& code : goodsCodes.mid(0, 3))
        store(Row{goods}.set(goods.goodno, code));
    for (int step = 0; step < 300; ++step) {
        // Half of the draws save a receiving and one in six deletes one, while an order is deleted
        // in only one of 24. Documents therefore build up and orders live long enough to be
        // received against.
        switch (pick(6)) {
        case 0:
            saveOrder();
            break;
        case 1:
            if (pick(4) == 0)
                deleteOne(orderRules());
            break;
        case 2:
            deleteOne(receivingRules());
            break;
        default:
            saveReceiving();
        }
        expectFiguresAgreeWithDocuments();
        // The comparisons do not stop the test themselves. This ends it at the first step that
        // disagrees, before later steps bury the cause.
        if (HasFailure())
            FAIL() << "after step " << step;
    }
    // Without stored lines and shipped quantities the comparisons would hold for nothing, so the
    // run must end with some of both.
    EXPECT_GT(ws.db().count(Query{ipitem}), 0);
    EXPECT_GT(ws.db().count(Query{pitem}.where(pitem.shipqty > Decimal{0})), 0);
}

} // namespace
} // namespace tarvo::test
