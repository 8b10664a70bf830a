#include "framework/forms/keying.h"
#include "framework/lists/grid.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace st;

/// An order typed as a file gives it: its own fields by name, its lines in order.
struct Typed {
    std::map<QString, Value> header;
    std::vector<std::map<QString, Value>> lines;

    std::optional<Value> operator()(const Field& field, int line) const
    {
        const auto& typed = line < 0 ? header : lines.at(line);
        const auto value = typed.find(field.name);
        return value == typed.end() ? std::nullopt : std::optional(value->second);
    }
};

TEST(Keying, RulesWorkOutWhatIsNotTypedOnThePagesWhereSomethingIs)
{
    Installation here;
    here.ws.setToday(Date(2024, 3, 9));
    QString termOnEntering;
    const Item form = Form{
        text("TERM", po.term).onEnter([&](Entry& e) { termOnEntering = e[po.term]; }),
        date("DATADATE", po.datadate).todayWhenEmpty(),
        Pages{
            {"rates", Form{number("DISC.", po.discrate).onLeave([](Entry& e) {
                               e.set(po.commission, e[po.discrate] * Decimal(2));
                           }),
                           number("COMM.", po.commission), text("PAYMENT", po.payment).readOnly()}},
            {"confirm", Form{date("CONFIRM", po.cfmdate).todayWhenEmpty()}},
            {"items",
             grid({key("ITEM", pitem.goodno, seekgood), quantity("QTY", pitem.tradeqty).onLeave([](Entry& e) {
                       e.set(po.tamount, e.lines().sum(pitem.tradeqty));
                   })})},
        },
    };
    struct Case {
        Typed typed;
        Decimal commission;
        Decimal total;
    };
    const Case cases[] = {
        // The rules fill what is not typed, on the header and over the typed lines.
        {{{{"term", QString("FOB")}, {"datadate", Date(2024, 3, 4)}, {"discrate", Decimal(5)}},
          {{{"goodno", QString("A")}, {"tradeqty", Decimal(2)}}, {{"tradeqty", Decimal(3)}}}},
         Decimal(10),
         Decimal(5)},
        // A typed figure stands over the rule's.
        {{{{"discrate", Decimal(5)}, {"commission", Decimal(7)}, {"payment", QString("T/T")}}, {{}, {}}},
         Decimal(7),
         Decimal(0)},
    };
    for (const Case& c : cases) {
        termOnEntering = "(never entered)";
        Entry e(here.ws);
        e.pCondflag = EditState::Adding;
        e.document() = Document{Row(po), Rows(pitem)};
        for (std::size_t line = 0; line < c.typed.lines.size(); ++line)
            e.lines().add();
        const auto typed = keyIn(e, form, c.typed);

        EXPECT_EQ(e[po.commission], c.commission);
        EXPECT_EQ(e.lines().sum(pitem.tradeqty), c.total);
        // Where no line is typed the page of the lines is not entered, and its rule never runs.
        EXPECT_EQ(e[po.tamount], c.total);
        // Nothing is typed on the confirmation page, so its date is never entered.
        EXPECT_TRUE(e[po.cfmdate].isEmpty());
        // A read-only field takes nothing: what the file gives for it is none of the clerk's typing.
        EXPECT_FALSE(typed.contains({-1, "payment"}));
        EXPECT_EQ(typed.contains({0, "goodno"}), !c.total.isZero());
        // A field holds what is typed only once the clerk has typed it, and then keeps it.
        EXPECT_TRUE(termOnEntering.isEmpty()) << termOnEntering.toStdString();
        EXPECT_EQ(e[po.term], c.typed.header.contains("term") ? QString("FOB") : QString());
    }
}

TEST(Keying, TakesOnlyWhatTheControlWouldTake)
{
    // The term stands where its control takes nothing, but in the last form: the clerk can neither
    // enter it nor type into it, though the file gives it.
    const Predicate never = [](const Entry&) { return false; };
    struct Case {
        const char* what;
        Item term;
        bool isLoginOn = false;
        bool isTaken = false;
    };
    int entered = 0;
    const Item term = text("TERM", po.term).onEnter([&](Entry&) { ++entered; });
    const Case cases[] = {
        {"in a hidden panel", Form{Line{term, text("PAYMENT", po.payment)}.hidden()}},
        {"in a panel shown only at times", Form{Line{term}.visibleWhen(never)}},
        {"in a disabled panel", Form{Line{term}.enabledWhen(never)}},
        {"needing a right that the clerk lacks", term.needs(Right::Edit), true},
        {"without the right, but with the login off, where anyone may", term.needs(Right::Edit), false, true},
    };
    Installation here;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        here.set(option::login, c.isLoginOn ? "1" : "0");
        entered = 0;
        Entry e(here.ws);
        e.pCondflag = EditState::Adding;
        e.document() = Document{Row(po), Rows(pitem)};
        const Typed typist{{{"term", QString("FOB")}}, {}};
        const auto typed = keyIn(e, c.term, typist, Rights{"1110111111"});

        EXPECT_EQ(typed.contains({-1, "term"}), c.isTaken);
        EXPECT_EQ(entered, c.isTaken ? 1 : 0);
    }
}

} // namespace
} // namespace tarvo::test
