#include "masterdata/partner/address.h"

#include "framework/lists/lists.h"

namespace tarvo::masterdata {
namespace {

using st::addr;

const TextField address{"address", 254};
const TextField postalCode{"areano", 5};
const TextField countyNode{"cityno", 5}; ///< The last county or city picked.
const TextField districtNode{"areaserno", 5};

/// The address with `words` behind it. A blank typed at its end is lost, as clerks expect.
void append(Entry& e, const QString& words)
{
    e.set(address, e[address].trimmed() + words);
    e.focusAtEnd(address);
}

/// The children of `parent` in the tree, or the counties and cities for a blank parent.
Rows childrenOf(const Reader& db, const QString& parent)
{
    return db.select(Query{addr}.where(addr.fatherno == parent.trimmed()).orderBy({addr.serno}));
}

/// A pick of one level. `parent` names the node whose children are offered; `remember` keeps the
/// node that was picked, for the next level.
Rule pickLevel(std::optional<TextField> parent, std::optional<TextField> remember)
{
    return [parent, remember](Entry& e) {
        const auto chosen = seekcity1(e.ws(), childrenOf(e.db(), parent ? e[*parent] : QString()));
        if (chosen) {
            if (const QString code = (*chosen)[addr.areano].trimmed(); !code.isEmpty())
                e.set(postalCode, code);
            if (remember)
                e.set(*remember, (*chosen)[addr.serno]);
            e.set(address, e[address].trimmed() + (*chosen)[addr.name].trimmed());
        }
        e.focusAtEnd(address);
    };
}

Item keypad(const QStringList& captions)
{
    Items buttons;
    for (const QString& caption : captions)
        buttons.push_back(button(caption, [caption](Entry& e) { append(e, caption); }).width(2));
    return Strip{buttons};
}

Screen getaddr()
{
    return {
        .name = "getaddr",
        .caption = "地址輸入法",
        .form =
            Form{
                text("地址", address).width(60),
                Strip{button("縣   市", pickLevel(std::nullopt, countyNode)),
                      button("鄉鎮市區", pickLevel(countyNode, districtNode)),
                      button("路 村 街", pickLevel(districtNode, std::nullopt))},
                keypad({"縣", "市", "鄉", "鎮", "區", "村", "里", "街", "路", "段", "巷", "弄", "號", "樓",
                        "室"}),
                keypad({"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "佰", "仟"}),
                keypad({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "之", "零", "拾", "萬"}),
                okAndCancel(),
            },
        .formSet = stdforms,
    };
}

} // namespace

QString askAddress(Workstation& ws)
{
    const auto entered = ask(ws, getaddr());
    return entered ? (*entered)[postalCode].trimmed() + (*entered)[address] : QString();
}

std::optional<Row> seekcity1(Workstation& ws, Rows nodes)
{
    return choose(ws,
                  {.name = "seekcity1",
                   .caption = "縣市資料瀏覽",
                   .columns = {column("縣市名稱", addr.name), column("編號", addr.serno)},
                   .isMaximisable = false},
                  PagedRows{std::move(nodes)});
}

Item addressButton(const FieldOf<QString>& field)
{
    return button("...",
                  [&field](Entry& e) {
                      const QString composed = askAddress(e.ws());
                      e.set(field, e[field].trimmed() + composed);
                      e.focusAtEnd(field);
                  })
        .tip("按此鈕將出現地址輸入法")
        .whileEditing()
        .beside();
}

} // namespace tarvo::masterdata
