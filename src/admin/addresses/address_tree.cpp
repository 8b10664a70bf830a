#include "admin/addresses/address_tree.h"

#include "framework/fields/screen.h"
#include "framework/forms/bars.h"
#include "framework/lists/grid.h"
#include "framework/lists/lists.h"
#include "masterdata/partner/address.h"
#include "platform/tables/buffer.h"

namespace tarvo::admin {
namespace {

using st::addr;

const NumberField tranmk{"tranmk", 1}; ///< "更新": the row is to be stored.
// What a loaded node held when it was loaded, so that a save writes only what the user changed.
const TextField loadedName{"loadedname", 16};
const TextField loadedAreano{"loadedareano", 3};
const TextField countyName{"county", 16};
const TextField districtName{"district", 16};
const TextField countyNo{"countyno", 5};
const TextField districtNo{"districtno", 5};
const LogicalField canSave{"cansave"};

constexpr int largestNumber = 99999;

bool agreesAsFarAsTheShorter(const QString& one, const QString& other)
{
    return one.startsWith(other) || other.startsWith(one);
}

Rows workingList(const Rows& nodes)
{
    Rows list(Fields{addr.serno, addr.fatherno, addr.name, addr.areano, addr.type, tranmk, loadedName,
                     loadedAreano});
    for (const Row& node : nodes)
        list.add()
            .copyMatching(node)
            .set(tranmk, Decimal(0))
            .set(loadedName, node[addr.name])
            .set(loadedAreano, node[addr.areano]);
    return list;
}

/// The parent whose children are loaded and saved: the district picked, else the county.
QString parentOf(const Entry& e)
{
    if (!e[districtNo].trimmed().isEmpty())
        return e[districtNo];
    return e[countyNo];
}

Rows childrenOf(const Reader& db, const QString& parent)
{
    return db.select(Query{addr}.where(addr.fatherno == parent).orderBy({addr.serno}));
}

/// Offers the children of `parent` and takes the chosen one's name and number.
void pickNode(Entry& e, const QString& parent, const TextField& name, const TextField& number,
              const Field& next)
{
    const auto chosen = masterdata::seekcity1(e.ws(), childrenOf(e.db(), parent));
    if (chosen && chosen->id() != 0) {
        e.set(name, (*chosen)[addr.name].trimmed());
        e.set(number, (*chosen)[addr.serno]);
    }
    e.focus(next);
}

void load(Entry& e)
{
    e.lines() = workingList(childrenOf(e.db(), parentOf(e)));
    e.goToLine(0);
    if (e.lines().empty()) {
        // A refusal would send the user back to the field that he was in.
        e.ws().msgbox("W無此期間資料");
        return e.focus(countyName);
    }
    e.set(canSave, true);
}

QString numbered(int number)
{
    return QString("%1").arg(number, 5, 10, QChar('0'));
}

/// The stored node with what the user changed in `row` since he loaded it laid over it; the
/// fields that only another workstation changed keep its values.
Row renamed(const Row& row, const Row& stored)
{
    Row input = Row(addr).copyMatching(row);
    Row loaded = input;
    loaded.set(addr.name, row[loadedName]).set(addr.areano, row[loadedAreano]);
    return mergeRow(input, loaded, stored);
}

/// Stores the ticked rows of `nodes` under `parent`: a row whose number is in the tree writes over
/// that node the name and area code that the user changed, any other becomes a new child,
/// numbered after the parent's highest with a number that is free in the whole tree. All or
/// nothing; throws StorageError or Refusal.
void storeNodes(Database& db, const QString& parent, const Rows& nodes)
{
    Transaction tx(db);
    const auto highest = tx.first(Query{addr}.where(addr.fatherno == parent).orderByDescending(addr.serno));
    int number = highest ? (*highest)[addr.serno].toInt() : 0;
    const QString type = highest ? (*highest)[addr.type] : QString();
    for (const Row& node : nodes) {
        if (node[tranmk].isZero())
            continue;
        if (auto stored =
                node[addr.serno].trimmed().isEmpty() ? std::nullopt : tx.find(addr.serno, node[addr.serno])) {
            tx.update(renamed(node, *stored), *stored);
            continue;
        }
        // Numbers are unique in the whole tree, not only among the siblings.
        do
            ++number;
        while (number <= largestNumber && tx.exists(addr.serno, numbered(number)));
        if (number > largestNumber)
            throw Refusal("S存檔不成功,請重存!");
        Row added(addr);
        added.set(addr.serno, numbered(number))
            .set(addr.fatherno, parent)
            .set(addr.type, type)
            .set(addr.name, node[addr.name])
            .set(addr.areano, node[addr.areano]);
        tx.insert(added);
    }
    tx.commit();
}

void save(Entry& e)
{
    e.ws().msgbox("C存檔中,請稍候!!!!");
    const auto done = qScopeGuard([&] { e.set(canSave, false); });
    try {
        storeNodes(e.db(), parentOf(e), e.lines());
    } catch (const StorageError& failure) {
        e.goToLine(0);
        e.ws().msgbox("S存檔不成功,請重存!");
        return tellFileFault(e.ws(), failure);
    } catch (const Refusal&) {
        e.goToLine(0);
        throw;
    }
    if (!e.ws().confirms("Y存檔完成,是否繼續"))
        return e.close();
    e.lines() = workingList({});
}

} // namespace

void addredit(Workstation& ws, const Opening& opening)
{
    const auto start = [](Entry& e) {
        Rows nodes = e.db().select(Query{addr});
        nodes.removeIf([](const Row& node) { return !agreesAsFarAsTheShorter(node[addr.type], "9"); });
        e.lines() = workingList(nodes);
    };
    const QString tip = "按滑鼠二下可瀏覽資料";
    open(ws,
         {.name = "addredit",
          .caption = "全省地址維護處理",
          .form =
              Form{
                  Line{text("縣  市", countyName).tip(tip).onAssist([](Entry& e) {
                           pickNode(e, QString(), countyName, countyNo, districtName);
                       }),
                       text("鄉鎮市區", districtName).tip(tip).onAssist([](Entry& e) {
                           pickNode(e, e[countyNo], districtName, districtNo, districtName);
                       }),
                       text("", countyNo).hidden(), text("", districtNo).hidden()},
                  label("代入資料說明：1.當[縣市][鄉鎮市區]空白,則代入[縣市]。"),
                  label("2.當[縣市]有輸入,而[鄉鎮市區]空白,則代入此[縣市]項下的[鄉鎮市區]。"),
                  label("3.當[縣市]及[鄉鎮市區]皆有輸入,則代入此[縣市]及[鄉鎮市區]項下的[路村街]。"),
                  grid({
                      text("序號", addr.serno).readOnly(),
                      text("上層代號", addr.fatherno).readOnly(),
                      text("名稱", addr.name),
                      text("區域號碼", addr.areano),
                      check("更新", tranmk),
                  }),
                  Strip{spacer(), button("代入資料", load),
                        button("存檔", save).enabledWhen([](const Entry& e) { return e[canSave]; }),
                        button("離開", [](Entry& e) { e.close(); }).cancels()},
              },
          .onOpen = start,
          .size = Screen::Roomy},
         opening);
}

} // namespace tarvo::admin
