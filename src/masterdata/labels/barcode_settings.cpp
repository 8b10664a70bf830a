/*
 * Keeps the barcode label settings: a screen edits them, and a reader turns them into typed values
 * for printing. Choices are stored as digits from 0 but shown as option numbers from 1, so opening
 * the screen adds one and saving takes one off. The width boxes sit in a table that the opening,
 * saving and preset steps all walk through. Picking a format overwrites the boxes with that
 * format's presets, and reading the settings falls back on the same presets where a stored width
 * is not positive.
 */
#include "masterdata/labels/barcode_settings.h"

namespace tarvo::masterdata {
namespace {

const NumberField content{"content", 1};
const NumberField service{"service", 1};
const NumberField format{"format", 1};

/// The boxes of the five widths, each beside its option and its limits.
struct WidthBox {
    const Option& option;
    TextField field;
    const char* limits;
};

// The order matters: `presetWidths` pairs these rows by position with barcode, name, price, spec
// and type, and the screen picks its lines by index. Moving a row alone would put a preset into
// the wrong box.
const WidthBox widthBoxes[] = {
    {option::barcodeWidth, {"barcodew", 2}, "最長可設25個字元,至少5個字元"},
    {option::barcodeNameWidth, {"namew", 2}, "最長可設40個字元,至少10個字元"},
    {option::barcodePriceWidth, {"pricew", 2}, "最長可設14個字元(包含小數位數,小數位數參考單價小數)"},
    {option::barcodeSpecWidth, {"specw", 2}, "最長可設40個字元,至少10個字元"},
    {option::barcodeTypeWidth, {"typew", 2}, "最長可設10個字元,至少2個字元"},
};

/// The option number of a one-digit setting; a blank one is the first.
Decimal optionOf(const Settings& settings, const Option& option)
{
    return Decimal(settings.number(option) + 1);
}

template <class Choice>
Choice choiceOf(const Settings& settings, const Option& option, int choices)
{
    // A digit outside the range falls back to the first enumerator, so the cast yields no value
    // the enum lacks. With three choices, 2 stays 2, while 3 or -1 becomes 0.
    const int digit = settings.number(option);
    return Choice(digit >= 0 && digit < choices ? digit : 0);
}

void presetWidths(Entry& e)
{
    // Option numbers start at 1 and the enum at 0, so option 2 becomes `Format::Large` and fills
    // the boxes with 20, 40, 12, 30 and 10.
    const auto chosen = BarcodeSettings::presets(BarcodeSettings::Format(e[format].toInt() - 1));
    const int widths[] = {chosen.barcode, chosen.name, chosen.price, chosen.spec, chosen.type};
    for (int box = 0; box < 5; ++box)
        e.set(widthBoxes[box].field, QString::number(widths[box]));
}

void showSettings(Entry& e)
{
    const Settings& settings = e.settings();
    e.set(content, optionOf(settings, option::barcodeContent));
    e.set(service, optionOf(settings, option::barcodeService));
    e.set(format, optionOf(settings, option::barcodeFormat));
    // The stored text is shown as it is, so a blank width appears blank here and not as the preset
    // that printing will use for it.
    for (const WidthBox& box : widthBoxes)
        e.set(box.field, settings.raw(box.option));
}

void saveSettings(Entry& e)
{
    const Entry& chosen = e;
    e.ws().saveSettings([&](Settings& settings) {
        // Taking one off undoes what `optionOf` added: option 1 is stored as "0", option 3 as "2".
        settings.set(option::barcodeContent, QString::number(chosen[content].toInt() - 1));
        settings.set(option::barcodeService, QString::number(chosen[service].toInt() - 1));
        settings.set(option::barcodeFormat, QString::number(chosen[format].toInt() - 1));
        for (const WidthBox& box : widthBoxes)
            settings.set(box.option, chosen[box.field].trimmed());
    });
    e.ws().msgbox("S系統參數更新完成,請關閉本系統,重新進入");
}

Item widthLine(const WidthBox& box)
{
    return Line{text(box.option.caption, box.field), label(box.limits).beside()};
}

} // namespace

BarcodeSettings BarcodeSettings::of(const Settings& settings)
{
    // The counts 2, 3 and 2 are the numbers of enumerators in each enum. An enumerator added to
    // the header reads back as the first one until its count is raised here.
    BarcodeSettings chosen{
        .content = choiceOf<Content>(settings, option::barcodeContent, 2),
        .service = choiceOf<Service>(settings, option::barcodeService, 3),
        .format = choiceOf<Format>(settings, option::barcodeFormat, 2),
        .widths = {},
        .priceDecimals = settings.priceDecimals(),
    };
    // The format has to be settled before the widths, since it decides which presets stand in for
    // them.
    const Widths preset = presets(chosen.format);
    const auto width = [&](const Option& option, int presetWidth) {
        // A stored name width of 25 is kept, while 0 or a negative one gives way to the preset, 20
        // for the small format and 40 for the large.
        const int typed = settings.number(option);
        return typed > 0 ? typed : presetWidth;
    };
    chosen.widths = {
        width(option::barcodeWidth, preset.barcode), width(option::barcodeNameWidth, preset.name),
        width(option::barcodePriceWidth, preset.price), width(option::barcodeSpecWidth, preset.spec),
        width(option::barcodeTypeWidth, preset.type)};
    return chosen;
}

BarcodeSettings::Widths BarcodeSettings::presets(Format format)
{
    // What fits on one line of each label in the printer's small font.
    return format == Format::Small ? Widths{13, 20, 10, 20, 6} : Widths{20, 40, 12, 30, 10};
}

Screen barcodeSettingsScreen()
{
    return {
        .name = "barcodeset",
        .caption = "條碼列印相關參數設定",
        .form =
            Form{
                // Each option group goes by the caption that stands before it.
                Group("", Form{options("[01]條碼列印採", content, option::barcodeContent.choiceList())}),
                Group("", Form{options("[02]服務程式採", service, option::barcodeService.choiceList()),
                               label("註:目前廠商提供只支援SATO-CX400")}),
                Group("", Form{options("[03]條碼格式", format, option::barcodeFormat.choiceList())
                                   .onChange(presetWidths),
                               label("註:當任選其中一個格式時,系統會自動預設欄位長度,可調")}),
                Group("[03]條碼內容輸出長度設定",
                      Form{widthLine(widthBoxes[0]), widthLine(widthBoxes[1]), widthLine(widthBoxes[2]),
                           widthLine(widthBoxes[3]), widthLine(widthBoxes[4])}),
                okAndCancel(saveSettings),
            },
        .onOpen = showSettings,
    };
}

} // namespace tarvo::masterdata
