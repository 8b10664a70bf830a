/*
 * Holds the dialogs that fill a requisition: checking or finding a goods code, adding unknown
 * goods, taking over a customer order, importing goods or quoted items in bulk, and appending
 * footer text to the remark. The public functions at the end work on the requisition entry; the
 * helpers before them ask the user and hand back an optional result, where no value means that
 * nothing was chosen. The two picks that bring in lines differ: the customer order replaces the
 * lines, the import adds to them. Both then recompute the subtotal and return to the first line.
 */
#include "purchasing/requisition/requisition_picks.h"

#include "framework/fields/screen.h"
#include "framework/forms/bars.h"
#include "framework/lists/grid.h"
#include "framework/lists/lists.h"
#include "masterdata/goods/gross_weight.h"
#include "platform/values/text.h"
#include "purchasing/requisition/requisition_rules.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

const NumberField chktype{"chktype", 1}; ///< Whether the user has ticked the row.

bool hasGoods(const Row& line)
{
    return !isBlank(line[poitem.goodno]);
}

// On-line adding of goods.

/// The unit gross weight from the calculator, which starts from an empty expression.
void calculateGrossWeight(Entry& e)
{
    // The calculator also opens on a read-only entry, with its last argument telling it so; the
    // test below then keeps any result from being written.
    const auto confirmed = masterdata::getgw(e.ws(), {"", e[goods.unitgw]}, e.acceptsInput());
    if (!confirmed || !e.acceptsInput())
        return;
    // Value and expression are stored together, so that the weight on record matches the
    // calculation it came from.
    e.set(goods.unitgw, confirmed->value);
    e.set(goods.ugwexpress, confirmed->expression);
}

/// "newgoods": a new goods record for `code`, stored at once. The code is checked again in the
/// transaction, since another workstation may have added it meanwhile.
void addGoodsOnLine(Workstation& ws, const QString& code)
{
    // The fields copied from the dialog into the new record. A box added to the form must be added
    // here too, or what is typed in it is not stored. The goods code is left out because it comes
    // from the argument, and ugwexpress has no box but is filled by the calculator button.
    const Fields shown{goods.goodname,  goods.spec,     goods.kindno,   goods.unit,     goods.punit1,
                       goods.pquan1,    goods.punit2,   goods.pquan2,   goods.safeqty,  goods.stocks,
                       goods.cost,      goods.discrate, goods.gbarcode, goods.sgoodno,  goods.desc2,
                       goods.meas,      goods.nw,       goods.gw,       goods.measunit, goods.unitgw,
                       goods.ugwexpress};
    const Form form{
        Line{text("貨品代號", goods.goodno).readOnly(), text("貨品名稱", goods.goodname)},
        Line{text("貨品規格", goods.spec), combo("類別", goods.kindno, Query{kind}.only({kind.kindno}))},
        Line{text("計量單位", goods.unit), text("大  單  位", goods.punit1),
             number("換  算  值", goods.pquan1).mask("99999.9999")},
        Line{quantity("安全庫存", goods.safeqty), text("中  單  位", goods.punit2),
             number("換  算  值", goods.pquan2).mask("99999.9999")},
        Line{text("存放位置", goods.stocks), price("平均成本", goods.cost),
             number("折        數", goods.discrate)},
        Line{text("條碼編號", goods.gbarcode), text("原廠貨號", goods.sgoodno)},
        memo("產品描述", goods.desc2, 2),
        Line{number("材積Meas", goods.meas), number("淨重(NW)", goods.nw), number("毛重(GW)", goods.gw)},
        Line{number("單位材積", goods.measunit).suffix("CBM"), number("單位重量", goods.gw),
             number("單位毛重", goods.unitgw), button("計算", calculateGrossWeight)},
        okAndCancel(),
    };
    const auto answer =
        ask(ws, {.name = "newgoods", .caption = "貨品資料線上新增", .form = form, .onOpen = [&](Entry& e) {
                     e.set(goods.goodno, code);
                 }});
    if (!answer)
        return;
    // The record is built from the listed fields and not from the dialog's row as a whole.
    Row added{goods};
    added.set(goods.goodno, code);
    for (const Field& field : shown)
        added.setValue(field, answer->value(field));
    // Declared outside the try block so that the message can wait until the transaction has ended
    // and does not hold it open while the user reads.
    bool isTaken = false;
    try {
        Transaction tx(ws.db());
        isTaken = tx.exists(goods.goodno, code);
        // If the code has turned up meanwhile, the transaction ends without a commit and nothing
        // has been written in it.
        if (!isTaken) {
            tx.insert(added);
            tx.commit();
        }
    } catch (const StorageError& failure) {
        // Leaving the try block has already destroyed the transaction, so no message box runs
        // inside it.
        ws.msgbox("S存檔不成功,請重試!");
        tellFileFault(ws, failure);
    }
    if (isTaken)
        ws.msgbox("S此編號已存在檔內");
}

// The goods finder.

const TextField makerCode{"sgoodno", 30};
const TextField barcode{"gbarcode", 25};
const TextField customer{"ctmno", 10};
const TextField customerCode{"ctmgno", 25};
const TextField supplierCode{"supgoodno", 25};
const TextField kindCode{"kindno", 10};
const TextField namePart{"goodname", 50};

/// One search at a time; the customer's code goes with the customer.
Predicate onlySearch(std::vector<FieldOf<QString>> mine)
{
    // Enables a box while all boxes outside its own group are blank. Text in the barcode box
    // disables the maker code box, but not the barcode box itself, as that is in its own group.
    // The customer and customer code boxes name each other, so filling one leaves the other open.
    // The group is captured by value because the predicate outlives this call.
    return [mine](const Entry& e) {
        for (const FieldOf<QString>& other :
             {makerCode, barcode, customer, customerCode, supplierCode, kindCode, namePart})
            if (std::ranges::none_of(mine, [&](const Field& f) { return f.name == other.name; }) &&
                !isBlank(e[other]))
                return false;
        return true;
    };
}

// Takes the lowest goods code when several records match, without asking.
std::optional<QString> firstGoods(const Reader& db, const Condition& condition)
{
    const auto found = db.first(Query{goods}.where(condition).orderBy({goods.goodno}));
    return found ? std::optional{(*found)[goods.goodno]} : std::nullopt;
}

/// None, the one found, or the user's choice among several.
std::optional<QString> chosenGoods(Workstation& ws, const Query& found)
{
    const Rows rows = ws.db().select(found);
    // A single match is returned at once; the list opens from two matches on.
    if (rows.count() <= 1)
        return rows.empty() ? std::nullopt : std::optional{rows.front()[goods.goodno]};
    const List list{"lookgetg",
                    "貨品資料瀏覽視窗",
                    {column("貨品代號", goods.goodno), column("貨品名稱", goods.goodname),
                     column("規     格", goods.spec), column("主供應商", goods.supno),
                     column("原廠貨號", goods.sgoodno), column("條碼編號", goods.gbarcode),
                     quantity("目前庫存", goods.quantity)}};
    const auto chosen = choose(ws, list, rows);
    // A chosen row with id 0 counts as no choice, as it does in askCustomerOrder().
    return chosen && chosen->id() != 0 ? std::optional{(*chosen)[goods.goodno]} : std::nullopt;
}

// Returns the goods code for the one search that was filled in. `supno`, the requisition's
// supplier, matters only for the search by the supplier's own item number.
std::optional<QString> askGoodsCode(Workstation& ws, const QString& supno)
{
    const auto answer = ask(
        ws,
        {.name = "getgoods1",
         .caption = "貨品資料查詢選擇",
         .form = Form{
             text("原廠代號", makerCode).enabledWhen(onlySearch({makerCode})),
             text("條碼編號", barcode).enabledWhen(onlySearch({barcode})),
             key("客戶代號", customer, seekctm).enabledWhen(onlySearch({customer, customerCode})),
             text("客戶貨號", customerCode).enabledWhen(onlySearch({customer, customerCode})),
             text("廠商貨號", supplierCode).enabledWhen(onlySearch({supplierCode})),
             combo("貨品類別", kindCode, Query{kind}.only({kind.kindno})).enabledWhen(onlySearch({kindCode})),
             text("貨品名稱", namePart).enabledWhen(onlySearch({namePart})), okAndCancel()}});
    if (!answer)
        return std::nullopt;
    const Entry& e = *answer;
    if (!isBlank(e[makerCode]))
        return firstGoods(ws.db(), goods.sgoodno == e[makerCode]);
    if (!isBlank(e[barcode]))
        return firstGoods(ws.db(), goods.gbarcode == e[barcode]);
    if (!isBlank(e[customerCode]) && !isBlank(e[customer]))
        return std::nullopt; // Customers' own goods codes are not kept.
    if (!isBlank(e[supplierCode])) {
        // Item numbers are looked up per supplier here, so without a supplier on the requisition
        // there is nothing to search.
        if (isBlank(supno))
            return std::nullopt;
        // The supplier's item numbers agree on their first 20 bytes of code page; what follows does
        // not count.
        const auto firstOf = [](const QString& code) { return withoutTrailingBlanks(cutTo(code, 20)); };
        const QString wanted = firstOf(e[supplierCode]);
        // The prefix condition only narrows the rows: for "AB1" it also lets "AB12" through. The
        // comparison after it settles the match.
        const Rows lines =
            ws.db().select(Query{sqitem}
                               .where(sqitem.supno == supno && beginsWith(sqitem.sgoodno, wanted))
                               .orderBy({sqitem.goodno}));
        // Both sides are cut the same way, so "AB12" no longer matches "AB1", while two long
        // numbers that differ only beyond the cut do match.
        const auto line = std::ranges::find_if(
            lines, [&](const Row& row) { return firstOf(row[sqitem.sgoodno]) == wanted; });
        return line != lines.end() ? std::optional{(*line)[sqitem.goodno]} : std::nullopt;
    }
    // Category and name searches can match many goods, so these go through chosenGoods() and let
    // the user decide; the code searches above take the first match.
    if (!isBlank(e[kindCode]))
        return chosenGoods(ws, Query{goods}.where(goods.kindno == e[kindCode]).orderBy({goods.goodno}));
    if (!isBlank(e[namePart]))
        return chosenGoods(
            ws,
            Query{goods}.where(contains(goods.goodname, e[namePart].trimmed())).orderBy({goods.goodname}));
    // Reached when all boxes are blank or only the customer was given.
    return std::nullopt;
}

// The customer-order pick.

const TextField ctmpo{"ctmpo", 30};

// Offers the customer orders that still have lines with less purchased than ordered.
std::optional<QString> askCustomerOrder(Workstation& ws)
{
    Rows orders =
        ws.db().select(Query{sitem}
                           .where(sitem.tradeqty > sitem.poqty)
                           .lookUp(sitem.salcno, salc.salcno, {salc.tamount, salc.salesno, salc.ctmpo})
                           .lookUp(sitem.ctmno, ctm.ctmno, {ctm.ctmname})
                           .orderBy({sitem.salcno}));
    std::set<QString> seen;
    // The query yields one row per open line, while the list shows orders. insert() reports
    // whether the number is new, so an order with three open lines loses two rows and appears
    // once.
    orders.removeIf([&](const Row& row) { return !seen.insert(row[sitem.salcno]).second; });
    if (orders.empty())
        return std::nullopt;
    const List list{"looksapo",
                    "未下完採購單之客戶訂單",
                    {column("訂單單號 ", sitem.salcno), column("訂單日期", sitem.datadate),
                     column("客戶代號", sitem.ctmno), column("客戶名稱", ctm.ctmname),
                     amount("訂單金額", salc.tamount), column("業務代號 ", salc.salesno),
                     column("客戶訂單", salc.ctmpo)}};
    const auto chosen = choose(ws, list, orders);
    // Only the order number is handed back; pickCustomerOrder() reads the order and its open lines
    // afresh.
    return chosen && chosen->id() != 0 ? std::optional{(*chosen)[sitem.salcno]} : std::nullopt;
}

// The line import.

const TextField fromGoods{"fromgoods", 20};
const TextField toGoods{"togoods", 20};
const TextField fromKind{"fromkind", 10};
const TextField toKind{"tokind", 10};
const TextField nameFilter{"namefilter", 40};
const TextField specFilter{"specfilter", 40};
const TextField mainSupplier{"mainsupno", 10};
const TextField makerFilter{"makerfilter", 25};
const TextField barcodeFilter{"barcodefilter", 25};
const DateField fromQuote{"fromquote"};
const DateField toQuote{"toquote"};
// Where the rows come from: 1 is the goods file, the other choice the supplier quotes. The numbers
// follow the order of the options in askImport().
const NumberField source{"source", 1};

// The quantity that the user types in the list; importLines() moves it into the requisition line.
const NumberField importQuantity{"tradeqty", 13, 3};
const NumberField listPrice2{"saleprice2", 14, 4};
// The price that importLines() takes over: the list price of the goods, or the quoted price when
// the rows come from quotes.
const NumberField importPrice{"saleprice", 14, 4};
const TextField quotingSupplier{"supno2", 10};
const TextField quotingName{"supname2", 40};

// Gives the dialog's grid its columns before any row exists. They must include what bringIn()
// writes and what confirmImport() and importLines() read, also where the grid does not show them.
Rows emptyWorkRows()
{
    Fields fields{chktype,        goods.goodno,   goods.goodname, goods.spec,   goods.supno,    goods.sgoodno,
                  goods.gbarcode, goods.quantity, goods.unit,     goods.kindno, goods.listprice};
    fields.insert(fields.end(), {importQuantity, listPrice2, importPrice, quotingSupplier, quotingName});
    return Rows{fields};
}

// The range of goods codes is always part of the condition; each further filter joins only when
// its box is filled.
Condition goodsFilters(const Entry& e)
{
    Condition condition = between(goods.goodno, e[fromGoods], e[toGoods]);
    if (!isBlank(e[nameFilter]))
        condition = condition && contains(goods.goodname, e[nameFilter].trimmed());
    if (!isBlank(e[specFilter]))
        condition = condition && contains(goods.spec, e[specFilter].trimmed());
    if (!isBlank(e[mainSupplier]))
        condition = condition && goods.supno == e[mainSupplier];
    if (!isBlank(e[makerFilter]))
        condition = condition && goods.sgoodno == e[makerFilter];
    if (!isBlank(e[barcodeFilter]))
        condition = condition && goods.gbarcode == e[barcodeFilter];
    // The upper bound alone decides whether the category range applies: clearing it switches the
    // range off even if the lower bound is filled.
    if (!isBlank(e[toKind]))
        condition = condition && between(goods.kindno, e[fromKind].trimmed(), e[toKind].trimmed());
    return condition;
}

// Adds the rows that match the filters below those already listed, so several searches can be
// gathered in one list. Ticking the same goods twice is refused later, in confirmImport().
void bringIn(Entry& e, const QString& supno)
{
    const Reader& db = e.db();
    Rows& rows = e.lines();
    if (e[source] == Decimal{1}) {
        for (const Row& found : db.select(Query{goods}.where(goodsFilters(e)).orderBy({goods.goodno}))) {
            Row& row = rows.add();
            row.copyMatching(found);
            // Set after the copy; the import price starts as the list price.
            row.set(listPrice2, found[goods.listprice]).set(importPrice, found[goods.listprice]);
        }
        return;
    }
    Condition quotes =
        between(sqitem.goodno, e[fromGoods], e[toGoods]) && between(squot.indate, e[fromQuote], e[toQuote]);
    // A supplier on the requisition restricts the quotes to that supplier; without one, the quotes
    // of all suppliers are offered.
    if (!isBlank(supno))
        quotes = quotes && sqitem.supno == supno;
    // The date range in the condition reads squot.indate and the list shows sup.supname, so both
    // lookUps are needed.
    const Rows lines = db.select(Query{sqitem}
                                     .lookUp(sqitem.supno, squot.supno, {squot.indate})
                                     .lookUp(sqitem.supno, sup.supno, {sup.supname})
                                     .where(quotes)
                                     .orderBy({sqitem.goodno}));
    for (const Row& line : lines) {
        // One goods search per quoted line, which combines the filters with the line's code. No
        // result means either that the goods are unknown or that a filter excludes them.
        const auto found =
            db.first(Query{goods}.where(goodsFilters(e) && goods.goodno == line[sqitem.goodno]));
        const bool filtersGoods = !isBlank(e[nameFilter]) || !isBlank(e[specFilter]) ||
                                  !isBlank(e[mainSupplier]) || !isBlank(e[makerFilter]) ||
                                  !isBlank(e[barcodeFilter]) || !isBlank(e[toKind]);
        // With a filter set, a quoted line without matching goods is left out. With none set, it
        // is listed from the quote's data alone. The upper category box starts at the largest
        // category, so it counts as a filter until it is cleared.
        if (!found && filtersGoods)
            continue;
        Row& row = rows.add();
        if (found)
            row.copyMatching(*found);
        // Written after the goods data: the code because there may be no goods record to supply
        // it, the price so that the quoted one replaces the list price in the grid's price column.
        row.set(goods.goodno, line[sqitem.goodno]);
        row.set(goods.listprice, line[sqitem.saleprice]).set(importPrice, line[sqitem.saleprice]);
        row.set(quotingSupplier, line[sqitem.supno]).setValue(quotingName, line.value(sup.supname));
    }
}

// Runs on OK and closes the dialog only if no goods code is ticked twice.
void confirmImport(Entry& e)
{
    std::set<QString> codes;
    int ticked = 0;
    for (const Row& row : e.lines())
        if (!row[chktype].isZero()) {
            ++ticked;
            codes.insert(row[goods.goodno]);
        }
    // The set drops repeats, so ticks on A, B and A give 3 against 2 codes and are refused. The
    // exception leaves before close(), so the dialog is not closed. No ticks at all gives 0
    // against 0 and passes.
    if (ticked != int(codes.size())) {
        e.goToLine(0);
        throw Refusal("S 同一個貨品代號,不可重覆選取");
    }
    e.close(true);
}

/// The ticked rows; nothing when the list was quit or brought in no rows at all.
std::optional<Rows> askImport(Workstation& ws, const QString& supno)
{
    // The grid starts without rows and is filled by the button for bringing in data, which keeps
    // its own copy of the supplier code.
    const auto answer =
        ask(ws, {.name = "pegoodadd",
                 .caption = "貨品基本檔整批代入",
                 .form =
                     Form{
                         options("資料選擇方式", source, {"貨品基本檔", "廠商詢價檔"}).initially(1),
                         codeRange("貨品代號從", fromGoods, toGoods, seekgood),
                         range("貨品類別從", combo("", fromKind, Query{kind}.only({kind.kindno})),
                               combo("", toKind, Query{kind}.only({kind.kindno}))
                                   .initially([](const Entry& e) { return e.db().largest(kind.kindno); })),
                         Line{text("貨品名稱", nameFilter), text("規        格", specFilter)},
                         Line{key("主供應商", mainSupplier, seeksup), text("原廠貨號", makerFilter),
                              text("條碼編號", barcodeFilter)},
                         dateRange("報價日期從", fromQuote, toQuote),
                         grid({check("選擇", chktype), column("貨品代號", goods.goodno),
                               column("貨品名稱", goods.goodname).readOnly(),
                               quantity("目前庫存", goods.quantity).readOnly(),
                               quantity("本次出貨數", importQuantity), column("單位", goods.unit),
                               price("單價", goods.listprice).readOnly(),
                               column("廠商代號", quotingSupplier).readOnly(),
                               column("廠商名稱", quotingName).readOnly()})
                             .fixedLines(),
                         Strip{button("資料代入", [supno](Entry& e) { bringIn(e, supno); }),
                               spacer(), okAndCancel(confirmImport)},
                     },
                 .onOpen = [](Entry& e) { e.lines() = emptyWorkRows(); },
                 .size = Screen::Roomy});
    if (!answer || answer->lines().empty())
        return std::nullopt;
    Rows ticked = answer->lines();
    // Rows that were listed but not ticked go; if none was ticked, an empty set is returned, which
    // importLines() does not refuse.
    ticked.removeIf([](const Row& row) { return row[chktype].isZero(); });
    return ticked;
}

} // namespace

// Accepts a blank code, replaces a barcode by its goods code, or offers to add unknown goods,
// depending on the settings.
void checkGoodsCode(Entry& e)
{
    const QString code = e[poitem.goodno];
    if (isBlank(code))
        return;
    const Reader& db = e.db();
    if (e.settings().is(option::goodsMatch, '1')) {
        // The barcode is tried first, so a text that is both one item's barcode and another's code
        // selects the item with the barcode. In this mode unknown goods are refused and never
        // added on line.
        if (const auto byBarcode = db.find(goods.gbarcode, code))
            return e.set(poitem.goodno, (*byBarcode)[goods.goodno]);
        if (!db.exists(goods.goodno, code))
            throw Refusal("S 資料不存在,請重新輸入");
        return;
    }
    if (db.exists(goods.goodno, code))
        return;
    // Adding goods needs both the setting and the user's consent; without the setting the code is
    // refused outright.
    if (!e.settings().is(option::goodsAddedOnLine, '1'))
        throw Refusal("S 資料不存在,請重新輸入");
    if (!e.ws().confirms("Y 資料不在檔內,是否新增?"))
        throw stay();
    addGoodsOnLine(e.ws(), code);
}

void findGoods(Entry& e)
{
    // Without lines there is no cell to write the found code into.
    if (!e.acceptsInput() || e.lines().empty())
        return;
    if (const auto code = askGoodsCode(e.ws(), e[prepo.supno]))
        e.set(poitem.goodno, *code);
}

// Replaces the lines with what is still to be purchased for a customer order, and takes over the
// order's currency and exchange rate.
void pickCustomerOrder(Entry& e)
{
    if (!e.acceptsInput())
        return;
    // Any line with goods prompts the question, not just the first one.
    if (std::ranges::any_of(e.lines(), hasGoods) && !e.ws().confirms("Y已有資料,是否刪除重新抓入"))
        return;
    const auto chosen = askCustomerOrder(e.ws());
    // The old lines are cleared only once an order is chosen, so quitting the list leaves the
    // requisition as it was.
    if (chosen) {
        const Reader& db = e.db();
        // If the order's head cannot be found, an empty one stands in, and its currency and rate
        // are what the requisition gets.
        const Row order = db.find(salc.salcno, *chosen).value_or(Row{salc});
        e.set(prepo.salcno, *chosen);
        e.lines().clear();
        for (const Row& open : db.select(Query{sitem}
                                             .where(sitem.salcno == *chosen && sitem.tradeqty > sitem.poqty)
                                             .orderBy({sitem.goodno}))) {
            Row& line = e.lines().add();
            line.copyMatching(open);
            // Follows the copy so that the remainder stands: 50 ordered with 20 already purchased
            // gives a line of 30.
            line.set(poitem.tradeqty, open[sitem.tradeqty] - open[sitem.poqty]);
        }
        // Needs the finished lines, as the subtotal is computed from them.
        e.set(prepo.amount, requisitionSubtotal(e.settings(), e.lines()));
        e.set(prepo.curtype, order[salc.curtype]);
        e.set(prepo.exrate, order[salc.exrate]);
        e.goToLine(0);
        e.focus(prepo.supno);
    }
    // Without an order the user stays on the button, as after any dialog.
}

// Adds the ticked rows to the lines already present, unlike pickCustomerOrder(), which replaces
// them.
void importLines(Entry& e)
{
    if (!e.acceptsInput())
        return;
    const auto ticked = askImport(e.ws(), e[prepo.supno]);
    if (!ticked)
        throw Refusal("S 無資料代入");
    // Clears out unfinished lines, those without goods or with quantity 0. It runs before the
    // append, so imported rows whose quantity was left at 0 stay and can be completed in the grid.
    e.lines().removeIf([](const Row& line) { return !hasGoods(line) || line[poitem.tradeqty].isZero(); });
    for (const Row& row : *ticked) {
        Row& line = e.lines().add();
        // The fields are set one by one because the source row mixes goods fields with the
        // dialog's own work columns.
        line.set(poitem.goodno, row[goods.goodno]);
        line.set(poitem.tradeqty, row[importQuantity]);
        line.set(poitem.saleprice, row[importPrice]);
        line.set(poitem.unit, row[goods.unit]);
        line.set(poitem.supno, row[goods.supno]);
    }
    e.set(prepo.amount, requisitionSubtotal(e.settings(), e.lines()));
    e.goToLine(0);
}

// Appends the eight lines of a chosen footer to the remark.
void appendFooter(Entry& e)
{
    if (!e.acceptsInput())
        return;
    const TextField footer{"signo", 2};
    const auto answer = ask(
        e.ws(), {.name = "getsigno",
                 .caption = "參考資料選擇視窗",
                 .form = Form{combo("單        尾", footer, Query{sig}.only({sig.signo})), okAndCancel()}});
    if (!answer || isBlank((*answer)[footer]))
        return;
    // A code without a record yields an empty row, and so eight empty lines.
    const Row found = e.db().find(sig.signo, (*answer)[footer]).value_or(Row{sig});
    QStringList lines;
    // Empty footer lines are kept, so the text has eight lines whatever the record holds.
    for (const TextField* line : {&sig.line_1, &sig.line_2, &sig.line_3, &sig.line_4, &sig.line_5,
                                  &sig.line_6, &sig.line_7, &sig.line_8})
        lines += found[*line].trimmed();
    const QString remark = e[prepo.rem].trimmed();
    // The separator goes in only when there is a remark before it: "A" becomes "A", a carriage
    // return and the footer, while a blank remark becomes the footer alone.
    e.set(prepo.rem, (remark.isEmpty() ? QString() : remark + '\r') + lines.join('\r'));
}

} // namespace tarvo::purchasing
