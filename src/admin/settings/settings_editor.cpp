/*
 * Builds the screen of the program's options and writes back what was changed there. Each option
 * is paired with the kind of box that edits it, and one list of these pairs serves the pages, the
 * loading and the saving, with the box names as the link between them. The screen takes a snapshot
 * of the stored settings when it opens, fills its boxes from it and later compares them with that
 * same snapshot. The document counters take another path: they stand in database tables, and each
 * is written as its box is left.
 */
#include "admin/settings/settings_editor.h"

#include "admin/picture_buttons.h"
#include "framework/fields/control.h"
#include "framework/fields/desk.h"
#include "framework/fields/screen.h"

#include "platform/values/text.h"

#include <QColorDialog>
#include <QLabel>

namespace tarvo::admin {
namespace {

/// How an option is edited.
enum class Kind { Choice, Digit, Text };

/// An option and the box that edits it. The box's field is named after the option's place.
struct Setting {
    Option option;
    Kind kind;
    QStringList choices = {}; ///< Of a choice, when they are not the option's own.

    // Made anew at each call; loading, saving and the page still reach the same box, because the
    // name depends on nothing but the option's place. An option at position 12 of a string "A"
    // would get the box "optA_12".
    Field field() const
    {
        const QString name = QString("opt%1_%2").arg(QChar(option.string)).arg(option.position);
        return kind == Kind::Text ? Field(TextField(name, option.length)) : Field(NumberField(name, 1));
    }

    /// What the box shows of a stored text: an option's ordinal from 1, where a blank or any other
    /// letter shows the first.
    Value shown(const QString& stored) const
    {
        if (kind == Kind::Text)
            return stored;
        // A stored "2" shows as 3 in a choice, which counts from 1, and as 2 in a digit box. A
        // blank gives 1 and 0.
        const bool isDigit = stored.size() == 1 && stored[0].isDigit();
        return Decimal(isDigit ? stored.toInt() + (kind == Kind::Choice ? 1 : 0)
                               : (kind == Kind::Choice ? 1 : 0));
    }

    /// What is stored of a box; a choice that shows no option keeps what was stored.
    QString stored(const Value& value, const QString& former) const
    {
        if (kind == Kind::Text)
            return value.toString().trimmed();
        // The reverse of shown: the third choice is stored as "2". Since shown reads back a single
        // digit, a choice can have ten options at most; an eleventh would be stored as "10" and
        // shown as the first.
        const int number = value.as<Decimal>().toInt();
        if (kind == Kind::Digit)
            return QString::number(std::clamp(number, 0, 4));
        return number >= 1 && number <= offered().size() ? QString::number(number - 1) : former;
    }

    // Both the box and the range check in stored use this list, so that an ordinal means the same
    // option in each.
    QStringList offered() const { return choices.isEmpty() ? option.choiceList() : choices; }

    Item item(const QString& caption) const
    {
        const Field box = field();
        switch (kind) {
        case Kind::Choice:
            return options(caption, static_cast<const FieldOf<Decimal>&>(box), offered());
        // The same bounds as the clamp in stored.
        case Kind::Digit:
            return spinner(caption, static_cast<const FieldOf<Decimal>&>(box), 0, 4).suffix("位(0..4)");
        default:
            return text(caption, static_cast<const FieldOf<QString>&>(box));
        }
    }
};

// Leaves the list of choices empty, so that offered falls back on the option's own.
Setting choice(const Option& option)
{
    return {option, Kind::Choice};
}
Setting digit(const Option& option)
{
    return {option, Kind::Digit};
}
Setting textOf(const Option& option)
{
    return {option, Kind::Text};
}

/// A document counter: the numbering, its prefix and the last number issued.
struct Counter {
    const char* caption;
    Option numbering;
    Option prefix;
    // Refers to the schema's own field, whose table pointer tells which of the two counter tables
    // holds the number.
    const TextField& number;
};

// The options list, the counter page and the loading all run over this table, so a line added here
// appears in each of them. Its number must belong to st::seqno or ip::ipseqno.
const Counter counters[] = {
    {"[01]採購單號", option::orderNumbering, option::orderPrefix, st::seqno.poseqno},
    {"[02]進貨單號", option::receivingNumbering, option::receivingPrefix, st::seqno.inpseqno},
    {"[03]開狀結匯", option::lcNumbering, option::lcPrefix, ip::ipseqno.lcseqno},
    {"[04]LC應付沖帳", option::lcpayNumbering, option::lcpayPrefix, ip::ipseqno.lcpayqno},
    {"[05]DA應付沖帳", option::dapayNumbering, option::dapayPrefix, ip::ipseqno.daseqno},
    {"[06]DP應付沖帳", option::dppayNumbering, option::dppayPrefix, ip::ipseqno.dpseqno},
    {"[07]TT應付沖帳", option::ttpayNumbering, option::ttpayPrefix, ip::ipseqno.ttseqno},
    {"[08]銀行還款", option::repaymentNumbering, option::repaymentPrefix, ip::ipseqno.bkpseqno},
    {"[09]請購單號", option::requisitionNumbering, option::requisitionPrefix, st::seqno.ppseqno},
};

// Every option that a page shows must be listed here, since itemOf looks it up in this list and
// only listed options are loaded and saved.
std::vector<Setting> allSettings()
{
    using namespace option;
    std::vector<Setting> settings{
        choice(dateFormat),       choice(login),         digit(quantityDecimals), digit(priceDecimals),
        digit(amountDecimals),    choice(printPreview),  choice(reportGridLines), choice(dealerPrices),
        choice(documentCurrency), choice(inventoryLink), textOf(inventoryPath),   textOf(localCurrency),
        choice(defaultTaxClass),  choice(typedTax),      choice(goodsMatch),      choice(goodsAddedOnLine),
        choice(customsDuty),      choice(ntCostBasis),   choice(orderPrice),      textOf(closingDate),
        choice(ownChargeNames),
    };
    for (const Option& name : dealerPriceNames)
        settings.push_back(textOf(name));
    // The numbering and prefix of a counter are ordinary options, saved with the rest; only its
    // number goes to the database.
    for (const Counter& counter : counters) {
        settings.push_back(choice(counter.numbering));
        settings.push_back(textOf(counter.prefix));
    }
    for (int index = 0; index < chargeCount; ++index)
        settings.push_back(textOf(chargeName(index)));
    return settings;
}

// Built once, at the first call, and not changed afterwards, so the references that settingOf
// gives out stay valid.
const std::vector<Setting>& settingsEdited()
{
    static const std::vector<Setting> settings = allSettings();
    return settings;
}

// Finds the entry by the option's place, its string and position together. The option must be one
// that allSettings lists, as the result of the search is used without a test for the end.
const Setting& settingOf(const Option& option)
{
    return *std::ranges::find_if(settingsEdited(), [&](const Setting& setting) {
        return setting.option.position == option.position && setting.option.string == option.string;
    });
}

Item itemOf(const Option& option, const QString& caption = {})
{
    // A null caption, which is the default, takes the option's own; an empty but non-null one is
    // kept and leaves the box without a caption.
    return settingOf(option).item(caption.isNull() ? QString(option.caption) : caption);
}

// These two are kept as named values of the settings file and not as places in an option string,
// so load and save treat them apart from the list.
const TextField temporaryFolder{"_xtemppath", 254};
const NumberField formColour{"_xformrgb", 9};

// The counters are written as soon as they are left, whichever button closes the screen; only a
// number that the user changed is, so that passing through one keeps what another workstation
// has issued since.

const Table& tableOf(const TextField& counter)
{
    // Any field outside st::seqno is taken to be in ip::ipseqno; a counter in a third table would
    // need a case here and in the loading in setmark.
    return counter.table == &st::seqno ? static_cast<const Table&>(st::seqno) : ip::ipseqno;
}

// The counter's name and width without its table. The name alone ties the box to the counter, so
// two counters must not share one.
TextField boxOf(const TextField& counter)
{
    return {counter.name, counter.width};
}

/// The number that the counter's box held when it was loaded or last written.
TextField writtenOf(const TextField& counter)
{
    return {counter.name + "_written", counter.width};
}

// Runs when a counter's box is left. It compares the box with the number last loaded or written
// and, if they differ, writes it in a transaction of its own, so giving up the screen later does
// not take it back.
void storeCounter(Entry& e, const TextField& counter)
{
    const QString typed = e[boxOf(counter)];
    if (typed == e[writtenOf(counter)])
        return;
    Transaction tx(e.db());
    // The row is read again here because it holds the other counters of the table too, and those
    // may have moved on since the screen was opened.
    if (const auto row = tx.first(Query{tableOf(counter)})) {
        Row changed = *row;
        changed.set(counter, typed);
        tx.update(changed, *row);
    } else {
        // An empty counter table takes its row from the first number typed into it.
        Row first(tableOf(counter));
        first.set(counter, typed);
        tx.insert(first);
    }
    tx.commit();
    // Noted only after the commit: if the write throws, the number still counts as changed and is
    // tried again the next time the box is left.
    e.set(writtenOf(counter), typed);
}

Item counterLine(const Counter& counter)
{
    const Setting& numbering = settingOf(counter.numbering);
    // The handler holds its own copy of the counter, as it runs long after this function has
    // returned.
    return Line{
        numbering.item(counter.caption), itemOf(counter.prefix, ""),
        text("", boxOf(counter.number)).onLeave([counter](Entry& e) { storeCounter(e, counter.number); })};
}

// The form colour.

QColor colourOf(int rgb)
{
    // Red is in the lowest byte and blue in the third: 33023 is 255 + 256 * 128, which gives red
    // 255, green 128 and blue 0.
    return QColor(rgb & 0xff, rgb >> 8 & 0xff, rgb >> 16 & 0xff);
}

Item colourPatch()
{
    return embedded(
        [](Entry& e) {
            auto* patch = new QLabel(" 背   景 ");
            patch->setMinimumWidth(80);
            patch->setAlignment(Qt::AlignCenter);
            Q_UNUSED(e);
            return patch;
        },
        false,
        [](QWidget& widget, const Entry& e) {
            // The patch takes its colour from the formColour value of the screen, so it shows a
            // colour that is chosen but not yet saved.
            widget.setStyleSheet(QString("background-color: %1; border: 1px solid gray")
                                     .arg(colourOf(e[formColour].toInt()).name()));
        });
}

// Changes only the screen's value; the settings file gets the colour in save. Cancelling the
// dialog leaves the value as it was.
void chooseColour(Entry& e)
{
    QColorDialog dialog(colourOf(e[formColour].toInt()), &Desk::of(e.ws()));
    dialog.setWindowTitle("更改顏色");
    if (!Desk::of(e.ws()).run(dialog))
        return;
    const QColor chosen = dialog.selectedColor();
    // Packs the bytes in the order that colourOf unpacks. The largest result, 16777215, has eight
    // digits and fits the field's nine.
    e.set(formColour, Decimal(chosen.red() + 256 * chosen.green() + 65536 * chosen.blue()));
}

// Saving.

QString folderAsStored(QString folder)
{
    // An empty folder stays empty, since a separator alone would name the root of the drive.
    // "C:\TMP" becomes "C:\TMP\", and a folder that ends in either slash is kept.
    folder = folder.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder;
}

// Compares each box with the snapshot taken at opening, not with the file as it is now. An option
// left alone here thus keeps what another workstation has saved meanwhile, while one changed in
// both places takes this screen's value.
void save(Entry& e, const Settings& opened)
{
    const QString closing = e.value(settingOf(option::closingDate).field()).toString().trimmed();
    // A text with digits that names no day would silently open the closed period; blanks and
    // the mask's points alone are no closing date.
    const bool hasDigits = std::ranges::any_of(closing, [](QChar c) { return c.isDigit(); });
    // Thrown before saveSettings is called, so a refused date leaves the settings file untouched
    // and the screen open.
    if (hasDigits && getdate(closing).isEmpty())
        throw Refusal("W系統關帳日不正確,請依(0095.01.01)格式輸入");

    // Only what the user changed is written, over the file as it stands now.
    e.ws().saveSettings([&](Settings& settings) {
        for (const Setting& setting : settingsEdited()) {
            const QString former = opened.raw(setting.option);
            const QString now = setting.stored(e.value(setting.field()), former);
            // The box's text comes back trimmed and is padded to the option's length for the
            // comparison; without that, a short text would differ from its own blank-filled form.
            if (paddedTo(now, setting.option.length) != former)
                settings.set(setting.option, now);
        }
        const QString folder = folderAsStored(e[temporaryFolder]);
        // Both sides get the closing separator first, so a stored folder that merely lacks it does
        // not count as changed.
        if (folder != folderAsStored(opened.value("_xtemppath").toString()))
            settings.setValue("_xtemppath", folder);
        if (e[formColour] != Decimal(opened.formColour()))
            settings.setValue("_xformrgb", e[formColour]);
    });
    e.ws().msgbox("S系統參數更新完成,請關閉本系統,重新進入");
    e.close();
}

// The pages.

Item firstPage()
{
    using namespace option;
    Items names;
    for (int index = 0; index < 5; ++index)
        names.push_back(itemOf(dealerPriceNames[index], QString("(%1)").arg(index + 1)));
    return Form{
        itemOf(dateFormat),
        itemOf(login),
        Line{label("[03]背景顏色"), colourPatch(), button("更改顏色", chooseColour)},
        text("[04]暫存目錄", temporaryFolder).width(30),
        Line{itemOf(quantityDecimals), itemOf(priceDecimals), itemOf(amountDecimals)},
        Line{itemOf(printPreview), itemOf(reportGridLines)},
        itemOf(dealerPrices),
        Line{label("[11]盤商價名稱"), Strip(names), label("(僅能輸入一個中文字或2個英文字)")},
        itemOf(documentCurrency),
        Line{itemOf(inventoryLink), itemOf(localCurrency)},
        Line{itemOf(inventoryPath), label("(共30個英文字)")},
        itemOf(defaultTaxClass),
    };
}

Item counterPage()
{
    // The headings stand in the order in which counterLine sets its boxes: the numbering, the
    // prefix and the number.
    Items lines{Line{label("單號名稱"), label("功能選擇"), label("起始字元"), label("目前編號")}};
    for (const Counter& counter : counters)
        lines.push_back(counterLine(counter));
    return Form(lines);
}

Item secondPage()
{
    using namespace option;
    return Form{
        itemOf(typedTax),
        Line{itemOf(goodsMatch), itemOf(goodsAddedOnLine), label("(貨品比對需為貨號)")},
        itemOf(customsDuty),
        itemOf(ntCostBasis),
        itemOf(orderPrice),
        Line{itemOf(closingDate).mask("9999.99.99"), label("(請輸入民國年例:0095.01.01)")},
    };
}

Item captionsPage()
{
    Items boxes;
    // Numbers the captions with two digits, from "(01)" on.
    for (int index = 0; index < option::chargeCount; ++index)
        boxes.push_back(itemOf(option::chargeName(index), QString("(%1)").arg(index + 1, 2, 10, QChar('0'))));
    Items lines{label("自定欄位設定"), itemOf(option::ownChargeNames)};
    // Three boxes to a line; the end is capped at the size, so seven boxes would give lines of
    // three, three and one.
    for (std::size_t index = 0; index < boxes.size(); index += 3) {
        Items line(boxes.begin() + long(index), boxes.begin() + long(std::min(index + 3, boxes.size())));
        lines.push_back(Line(line));
    }
    return Form(lines);
}

} // namespace

void setmark(Workstation& ws, const Opening& opening)
{
    // Another workstation may have saved since this one started.
    const Settings opened = ws.storedSettings();
    // Both this and the save button hold copies of the same snapshot, so a box that nobody touched
    // is compared with the very value it was filled from.
    const auto load = [opened](Entry& e) {
        for (const Setting& setting : settingsEdited())
            e.setValue(setting.field(),
                       setting.shown(setting.kind == Kind::Text ? opened.text(setting.option)
                                                                : opened.raw(setting.option)));
        e.set(temporaryFolder, opened.value("_xtemppath").toString().trimmed());
        e.set(formColour, Decimal(opened.formColour()));
        const auto seqno = e.db().first(Query{st::seqno});
        const auto ipseqno = e.db().first(Query{ip::ipseqno});
        for (const Counter& counter : counters) {
            const auto& row = counter.number.table == &st::seqno ? seqno : ipseqno;
            // With no row in the table yet, the counter shows empty.
            const QString number = row ? (*row)[counter.number] : QString();
            e.set(boxOf(counter.number), number);
            // Set equal to the box, so that leaving it unchanged writes nothing.
            e.set(writtenOf(counter.number), number);
        }
    };
    open(ws,
         {.name = "setmark",
          .caption = "系統參數設定處理",
          .form =
              Form{
                  Pages{{"系統設定(一)", firstPage()},
                        {"單號設定", counterPage()},
                        {"系統設定(二)", secondPage()},
                        {"自定欄位", captionsPage()}},
                  pictureButtons([opened](Entry& e) { save(e, opened); }),
              },
          .onOpen = load,
          .size = Screen::Roomy},
         opening);
}

} // namespace tarvo::admin
