/*
 * Builds the screen that keeps titled groups of phrases, and the three lists that offer them to
 * text fields. The header row of a group holds the highest number given so far, and each phrase
 * line takes its number from there when the cursor first enters it. The lists read the saved rows;
 * the one for a single group filters them through isOffered.
 */
#include "admin/phrases/phrases.h"

namespace tarvo::admin {
namespace {

using ip::phmst;
using ip::phrase;

/// A phrase that the cursor reaches without a number takes the group's next one.
void numberPhrase(Entry& e)
{
    // A negative index means the cursor is on no line. A number already given is kept, so all
    // three columns can call this on entry and only the first call counts.
    if (e.lineIndex() < 0 || !e[phrase.pkno].isZero())
        return;
    const Decimal next = e[phmst.imaxno] + Decimal(1);
    // The header moves with the line: at 7, the new phrase gets 8 and the header becomes 8.
    // Nothing here lowers it, so removing a line does not free its number.
    e.set(phmst.imaxno, next);
    e.set(phrase.pkno, next);
}

/// A copy carries the number of what it copied, which stays that phrase's.
void numberCopy(Entry& e)
{
    // Cleared first because numberPhrase passes over a line whose number is not zero.
    e.set(phrase.pkno, Decimal(0));
    numberPhrase(e);
}

PickList phraseGroupList()
{
    return {
        ip::phmst_v, "片語標題選擇視窗", {column("標題", phmst.phmstno), column("建檔日期", phmst.datadate)}};
}

PickList allPhrasesList()
{
    return {ip::phrase_sv,
            "片語選擇視窗",
            {column("片  語  內  容", phrase.phrasename), column("代號", phrase.phraseno)}};
}

std::optional<Row> phrasesOfGroup(Workstation& ws, const QString& group, ListPlace at)
{
    Rows offered = ws.db().select(Query{phrase});
    // The group is trimmed here since isOffered compares it as given, and trailing blanks would
    // match no shorter title.
    offered.removeIf([&](const Row& row) { return !isOffered(row[phrase.phmstno], group.trimmed()); });
    return choose(
        ws,
        {"lookphrase",
         "片語參考檔查詢視窗",
         {column("片      語       內        容", phrase.phrasename), column("片語代號", phrase.phraseno)},
         stdforms,
         true,
         at},
        offered);
}

} // namespace

bool isOffered(const QString& title, const QString& group)
{
    // Each is compared over its own length, so a longer title that begins with it agrees too.
    return title.startsWith(group) || title.startsWith(u"共用片語") || title.startsWith(u"COMMDATA");
}

RecordScreen phraseScreen()
{
    static const DocumentRules rules{.header = &ip::phmst_v,
                                     .lines = &ip::phrase_v,
                                     .acceptsBlankKey = true,
                                     .required = {phrase.phrasename}};
    return {
        .name = "phrase",
        .caption = "片語資料建立系統",
        .rules = rules,
        .form =
            Form{
                Line{ownKey("標題", phmst.phmstno, seekphmst),
                     date("建檔日期", phmst.datadate).todayWhenEmpty().calendar()},
                label("(標題保留字:共用片語及備註片語)"),
                grid({
                         text("片   語  內  容", phrase.phrasename).onEnter(numberPhrase),
                         text("說明/代號", phrase.phraseno).onEnter(numberPhrase),
                         number("序  號", phrase.pkno).readOnly().onEnter(numberPhrase),
                     })
                    .onCopy(numberCopy),
            },
        .onNew = [](Entry& e) { e.set(phmst.datadate, e.today()); },
        .browse = {},
        .hasAdjustButton = false,
    };
}

void addPhraseLists(Catalogue& catalogue)
{
    addPickList(catalogue, seekphmst, phraseGroupList);
    addPickList(catalogue, seekphra, allPhrasesList);
    // Registered as a picker, not a pick list, because it needs the group at the time of asking
    // and runs the choice itself.
    catalogue.addPicker(lookphrase, phrasesOfGroup);
}

} // namespace tarvo::admin
