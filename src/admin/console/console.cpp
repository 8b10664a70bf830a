#include "admin/console/console.h"

#include "admin/maintenance/commands.h"
#include "framework/fields/form_window.h"
#include "framework/fields/screen.h"
#include "platform/values/text.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QTime>

namespace tarvo::admin {
namespace {

const TextField choice{"choice", 1};
const NumberField position{"position", 3};
const TextField character{"character", 2}; // one character, of one byte or two
const TextField variableName{"variable", 30};
const TextField variableValue{"value", Settings::stringLength};
const TextField commandLine{"command", 250};
const TextField folder{"folder", 254};
const TextField server{"server", 40};
const TextField database{"dbc", 40};
const TextField user{"uid", 40};
const TextField password{"pwd", 40};

constexpr unsigned red = 0xff0000;
constexpr int lastPosition = 400; ///< Of a settings string, as far as the console edits it.
constexpr int rows = 20, columns = 70;
const QString dashes(88, u'-');

/// Ends the console when thrown by an option.
struct Leaving {};

/// Asks in a small window; nothing when it was cancelled.
std::optional<Entry> prompt(Workstation& ws, const QString& caption, Items fields, const Rule& onOpen = {})
{
    fields.push_back(okAndCancel());
    return ask(ws, {.name = "qvtoolprompt",
                    .caption = caption,
                    .form = Form(fields),
                    .onOpen = onOpen,
                    .isAdjustable = false});
}

void saveSetting(Workstation& ws, const std::function<void(Settings&)>& change, const QString& done)
{
    ws.saveSettings(change);
    ws.msgbox("S" + done);
}

/// One character of a settings string. The prompt shows the whole character that covers the
/// position asked for, so that neither of its bytes is changed unless another is typed; a new one
/// goes in from that character's first byte, and a half character that it leaves becomes a blank.
void editCharacter(Workstation& ws, char string)
{
    const auto wholeString = [string](const Entry& e) {
        return e.settings().getNmark(string, 1, Settings::stringLength);
    };
    const auto positionOf = [](const Entry& e) { return std::clamp(e[position].toInt(), 1, lastPosition); };
    const auto characterAt = [&](Entry& e) {
        e.set(character, tarvo::characterAt(wholeString(e), positionOf(e)));
    };
    const auto answer = prompt(ws, "設定參數",
                               {spinner("輸入參數<1-400>:", position, 1, lastPosition)
                                    .initially(Value{Decimal(1)})
                                    .onLeave(characterAt),
                                text("改為:", character)},
                               characterAt);
    if (!answer)
        return;
    const QString current = wholeString(*answer);
    const int start = characterStart(current, positionOf(*answer));
    const QString typed = (*answer)[character];
    // The first character typed; nothing typed is a blank.
    const QString chosen = cutTo(typed, 1).isEmpty() ? cutTo(typed, 2) : cutTo(typed, 1);
    const QString written = chosen.isEmpty() ? QString(u' ') : chosen;
    // The bytes past the console's last position belong to no option that it edits.
    if (start + widthOf(written) - 1 > lastPosition) {
        ws.msgbox("W最後一個位置不可輸入中文字");
        return;
    }
    const Option one{start, widthOf(written), "", "", "", string};
    saveSetting(
        ws,
        [&](Settings& settings) {
            if (withoutTrailingBlanks(written) != withoutTrailingBlanks(tarvo::characterAt(current, start)))
                settings.set(one, written);
        },
        "參數設定完成");
}

bool isSettingsString(const QString& name)
{
    for (const char string : std::string_view("1234567890"))
        if (name.compare(Settings::stringName(string), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void editVariable(Workstation& ws)
{
    const auto current = [](Entry& e) {
        e.set(variableValue, e.settings().value(e[variableName].trimmed()).toString());
    };
    const auto answer =
        prompt(ws, "設定變數",
               {text("輸入變數名稱:", variableName).onLeave(current),
                text("改為:", variableValue)
                    .captioned([](const Entry& e) { return e[variableName].trimmed() + "改為:"; })
                    .positional()
                    .width(30)});
    if (!answer || (*answer)[variableName].trimmed().isEmpty())
        throw Leaving{};
    const QString name = (*answer)[variableName].trimmed();
    const Value former = ws.settings().value(name);
    // What the field showed, as it holds a value; confirmed unchanged, the variable stays as it is.
    const QString shown = variableValue.fit(Value{former.toString()}).as<QString>();
    const QString typed = (*answer)[variableValue];
    saveSetting(
        ws,
        [&](Settings& settings) {
            if (typed == shown)
                return;
            if (isSettingsString(name))
                settings.setValue(name, paddedTo(typed, Settings::stringLength)); // Every byte in its place.
            else if (former.is<Decimal>())
                settings.setValue(name, Decimal::parse(typed.trimmed()).value_or(former.as<Decimal>()));
            else
                settings.setValue(name, typed.trimmed());
        },
        "變數設定完成");
}

void runCommands(Workstation& ws, QString& last)
{
    for (;;) {
        const auto answer =
            prompt(ws, "執行指令", {text("指令:", commandLine).initially(Value{last}).width(60)});
        if (!answer || (*answer)[commandLine].trimmed().isEmpty())
            return;
        last = (*answer)[commandLine];
        ws.attempt([&] { runCommand(ws, last); });
    }
}

void editTemporaryFolder(Workstation& ws)
{
    const auto answer = prompt(ws, "暫存路徑",
                               {text("暫存檔案路徑改為:", folder)
                                    .initially(Value{ws.settings().value("_xtemppath").toString()})
                                    .width(30)});
    if (!answer)
        return;
    QString path = (*answer)[folder].trimmed();
    if (!path.isEmpty() && !path.endsWith(u'\\') && !path.endsWith(u'/'))
        path += u'\\';
    saveSetting(
        ws, [&](Settings& settings) { settings.setValue("_xtemppath", path); }, "暫存檔路徑設定完成");
}

/// A value of an ODBC connection text, in braces, so that it cannot end the value or add one.
QString quotedForOdbc(const QString& value)
{
    return "{" + QString(value).replace("}", "}}") + "}";
}

void testConnection(Workstation& ws)
{
    const auto answer = prompt(ws, "Sql通道測試",
                               {text("Server:", server).width(15),
                                text("Dbc:", database).initially(Value{QString("tarvo")}).width(15),
                                text("Uid:", user).width(15), text("Pwd:", password).password().width(15)});
    if (!answer || (*answer)[server].trimmed().isEmpty())
        throw Leaving{};
    ws.boxes().note("連結登入SQL SERVER 中...........", false);
    const QString text = "DRIVER={SQL SERVER};SERVER=" + quotedForOdbc((*answer)[server].trimmed()) +
                         ";UID=" + quotedForOdbc((*answer)[user].trimmed()) +
                         ";PWD=" + quotedForOdbc((*answer)[password].trimmed()) +
                         ";DATABASE=" + quotedForOdbc((*answer)[database].trimmed());
    QSqlDatabase connection = QSqlDatabase::addDatabase("QODBC", "_xconnectionid");
    connection.setDatabaseName(text);
    const bool isOpen = connection.open();
    ws.overrideSettings(
        [&](Settings& settings) { settings.setValue("_xconnectionid", Decimal(isOpen ? 1 : -1)); });
    ws.msgbox(isOpen ? "S通道測試成功" : "S通道無法建立,測試失敗");
}

/// Acts on a choice; gives whether the prompt keeps it.
bool act(Workstation& ws, QChar chosen, QString& lastCommand)
{
    switch (chosen.unicode()) {
    case '0':
        throw Leaving{};
    case 'B':
        editVariable(ws);
        return false;
    case 'C':
        runCommands(ws, lastCommand);
        return true;
    case 'D':
    case 'E':
        return true;
    case 'G':
        editTemporaryFolder(ws);
        return false;
    case 'I':
        ws.msgbox("S軟體版本:" + ws.settings().value("_xversion").toString());
        return true;
    case 'J':
        testConnection(ws);
        return false;
    case 'K':
        saveSetting(
            ws, [](Settings& settings) { settings.set(option::askPageRange, "1"); }, "頁數選擇設定完成");
        return false;
    default:
        if (chosen >= u'1' && chosen <= u'9')
            editCharacter(ws, char(chosen.unicode()));
        else if (chosen == u'A')
            editCharacter(ws, '0');
        return false;
    }
}

Item options()
{
    const auto column = [](std::initializer_list<const char*> captions) {
        Items labels;
        for (const char* caption : captions)
            labels.push_back(label(caption));
        return Form(labels);
    };
    return SideBySide{
        column({"[1].設定參數", "[2].設定參數2", "[3].設定參數3", "[4].設定參數4", "[5].設定參數5",
                "[6].設定參數6", "[7].設定參數7"}),
        column({"[8].設定參數8", "[9].設定參數9", "[A].設定參數0", "[B].設定變數", "[C].執行指令",
                "[D].管理端設定", "[E].工作站端設定"}),
        column({"[G].暫存路徑", "[I ].軟體版本", "[J ].Sql通道測試", "[K].選擇頁數", "[0 ].結束作業"}),
    };
}

} // namespace

void qvtool(Workstation& ws, const Opening&)
{
    auto lastCommand = std::make_shared<QString>();
    // The clock is read again at each pass, as the window is shown afresh.
    const auto now = [](const Entry& e) {
        return "系統日期:" + e.ws().desktop().today().toIso().remove(u'-') +
               "   時間:" + QTime::currentTime().toString("hh:mm:ss");
    };
    const Rule choose = [lastCommand](Entry& e) {
        const QString chosen = e[choice].trimmed().toUpper();
        try {
            if (!act(e.ws(), chosen.isEmpty() ? u'0' : chosen[0], *lastCommand))
                e.set(choice, QString("0"));
        } catch (const Leaving&) {
            e.close(true);
        }
        e.focus(choice);
    };
    ask(ws, {.name = "qvtool",
             .caption = "參數設定管理系統",
             .form =
                 Form{
                     options(),
                     label(dashes).ink(red).named("upperline"),
                     text("功能選擇<0->K>:", choice).initially(Value{QString("0")}).onLeave(choose),
                     label(dashes).ink(red).named("lowerline"),
                     label("系統日期:").captioned(now).ink(red),
                 },
             .onOpen =
                 [](Entry& e) {
                     // The console's own look: black on cyan, in the font of the printed forms.
                     QWidget& window = e.window();
                     QPalette colours = window.palette();
                     colours.setColor(QPalette::Window, Qt::cyan);
                     colours.setColor(QPalette::WindowText, Qt::black);
                     window.setPalette(colours);
                     QFont font = window.font();
                     font.setFamilies({"新細明體", "PMingLiU", "AR PL UMing TW", "Noto Sans CJK TC"});
                     font.setPointSize(12);
                     window.setFont(font);
                     // A text window of 20 rows and 70 columns of that font, whose lines of dashes,
                     // longer than that, end at its edge as they would on a character screen.
                     for (const char* name : {"upperline", "lowerline"}) {
                         QLabel* line = window.findChild<QLabel*>(name);
                         line->setSizePolicy(QSizePolicy::Ignored, line->sizePolicy().verticalPolicy());
                     }
                     const QFontMetrics cell(font);
                     QWidget* body =
                         window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)->widget();
                     body->setMinimumSize(columns * cell.horizontalAdvance(u'0'), rows * cell.height());
                     // The rows that the options leave free stay below them, as on a character screen.
                     if (auto* grid = qobject_cast<QGridLayout*>(body->layout()))
                         grid->setRowStretch(grid->rowCount(), 1);
                     else if (auto* column = qobject_cast<QBoxLayout*>(body->layout()))
                         column->addStretch();
                 },
             .isAdjustable = false,
             .takesFormColour = false});
}

} // namespace tarvo::admin
