#include "admin/help/help_topics.h"

#include "framework/output/print_screen.h"

namespace tarvo::admin {
namespace {

using ip::helpqv;

// The query dialog.

const TextField soughtNumber{"helpno", 10};
const TextField soughtTopic{"topic", 40};

/// The topics whose title holds `text`, by title, for the user to choose from.
std::optional<QString> chooseByTopic(Workstation& ws, const QString& text)
{
    Rows found = ws.db().select(Query{helpqv}.orderBy({helpqv.topic}));
    found.removeIf([&](const Row& row) { return !row[helpqv.topic].contains(text); });
    const auto chosen = choose(ws,
                               {"lookhelp",
                                "操作說明資料瀏覽視窗",
                                {column("編  號", helpqv.helpno), column("說明主題", helpqv.topic)}},
                               found);
    return chosen ? std::optional{chosen->value(helpqv.helpno).toString()} : std::nullopt;
}

/// Gives the topic to go to; any other answer leads to the first topic.
std::optional<QString> helpsfmt(Workstation& ws)
{
    const auto isEmpty = [](const FieldOf<QString>& field) {
        return [field](const Entry& e) { return e[field].trimmed().isEmpty(); };
    };
    const auto answer =
        ask(ws, {.name = "helpsfmt",
                 .caption = "澄嶺操作說明查詢視窗",
                 .form = Form{
                     key("編    號", soughtNumber, seekhelp).enabledWhen(isEmpty(soughtTopic)),
                     text("說明主題", soughtTopic).enabledWhen(isEmpty(soughtNumber)),
                     okAndCancel(),
                 }});
    if (!answer)
        return QString();
    if (const QString number = (*answer)[soughtNumber]; !number.trimmed().isEmpty())
        return number;
    if (const QString topic = (*answer)[soughtTopic].trimmed(); !topic.isEmpty())
        return chooseByTopic(ws, topic).value_or(QString());
    return QString();
}

// The print: each topic is a run of its own.

const TextField fromNumber{"xBeginno", 10};
const TextField toNumber{"xEndno", 10};

void printTopics(Entry& e, const Run& run)
{
    const Rows topics = e.db().select(
        Query{helpqv}.where(between(helpqv.helpno, e[fromNumber], e[toNumber])).orderBy({helpqv.helpno}));
    if (topics.empty())
        throw Refusal("W無此資料");
    for (const Row& topic : topics)
        xReport2(e.ws(), run,
                 {"rphelpqv", e.db().select(Query{helpqv}.where(helpqv.helpno == topic[helpqv.helpno]))});
}

void printHelp(Workstation& ws, const Document&, const Rights& rights)
{
    showPrintScreen(ws,
                    {.name = "phelpqv",
                     .caption = "澄嶺系統操作說明列印",
                     .form = Form{codeRange("文件編號 從", fromNumber, toNumber, seekhelp)},
                     .runbtn = printTopics},
                    rights);
}

} // namespace

RecordScreen helpTopicScreen()
{
    static const View byNumber{"helpqv", View::Edit, helpqv.helpno};
    static const DocumentRules rules{.header = &byNumber, .acceptsBlankKey = true};
    return {
        .name = "helpqv",
        .caption = "操作說明建立管理系統",
        .rules = rules,
        .form =
            Form{
                Line{ownKey("編     號", helpqv.helpno, seekhelp), number("索引序號", helpqv.context)},
                text("說明主題", helpqv.topic),
                memo("內    容", helpqv.details, 12),
            },
        .search = helpsfmt,
        .print = printHelp,
    };
}

PickList helpTopicPickList()
{
    return {ip::helpqv_sv,
            "操作說明查詢視窗",
            {column("編  號", helpqv.helpno), column("說  明  主  題", helpqv.topic)}};
}

} // namespace tarvo::admin
