/*
 * Builds the items that screens are composed of: each function returns an Item whose spec names
 * the control to make, its editor and its rules. No widget exists yet at this point. FieldControl
 * calls the stored makeEditor later, so refinements added to the item after its function returned
 * still count. Most field kinds start from fieldItem(), and richer ones such as ranges and the
 * picture field are put together from plainer ones. The rules and formulas outlive the call that
 * made them, so they hold fields by value, while key lists are held by address and must live as
 * long as the items and their controls.
 */
#include "framework/fields/field_control.h"

#include "framework/fields/screen.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace tarvo {
namespace {

// In characters, like a format's width. It limits a box only when the spec sets no width of its
// own.
constexpr int widestBox = 50;

// A width set in the spec wins and is not capped. Otherwise a text of width 8 gets 9 and one of 15
// gets 16, while one of 16 stays at 16; a number of width 8 stays at 8, and a text of 80 is cut to
// 50. A memo that comes this way gets 50.
std::unique_ptr<Editor> boxFor(const ItemSpec& spec, const Format& format)
{
    // Capitals and digits of codes run wider than the average letter.
    const int natural = format.type == FieldType::Memo
                            ? widestBox
                            : format.width + (format.width <= 15 && format.type == FieldType::Text);
    // A name looked up beside a code is read, not typed: it keeps room for the whole of it.
    const bool isShownText = spec.formula && format.type == FieldType::Text;
    return lineEditor(format, spec.shownWidth > 0 ? spec.shownWidth : std::min(natural, widestBox),
                      !isShownText);
}

// The kind is more than a label: the window numbers it to name an unnamed control, as in Getkey1,
// and FieldControl::spansLine() looks for "Textget".
Item fieldItem(const char* kind, const QString& caption, const Field& field,
               decltype(ItemSpec::makeEditor) makeEditor = boxFor)
{
    return Item{{.make = maker<FieldControl>(),
                 .kind = kind,
                 .caption = caption,
                 .field = field,
                 .makeEditor = std::move(makeEditor)}};
}

Item comboItem(const QString& caption, const Field& field, std::function<Rows(const Reader&)> choices)
{
    // The choices are kept as a function and asked for again whenever the list opens or typed text
    // is matched, so a list from the database is as fresh as that moment.
    return fieldItem("Combo", caption, field).with([&](ItemSpec& s) { s.choices = choices; });
}

/// A picture file, stretched over its frame.
class PictureFrame : public QFrame {
public:
    PictureFrame()
    {
        setFrameShape(QFrame::StyledPanel);
        setMinimumSize(120, 80);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void load(const QString& path)
    {
        // Stores the new path and compares the former one with it, so repeated refreshes do not
        // read the file again. A picture replaced under the same path therefore stays as first
        // read. An unreadable file gives a null image, which leaves the frame empty.
        if (std::exchange(path_, path) == path)
            return;
        picture_ = path.isEmpty() ? QImage() : QImageReader(path).read();
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before the frame draws itself, because Qt allows
            // one active painter on a widget at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(contentsRect(), picture_);
        }
        QFrame::paintEvent(event);
    }

private:
    QString path_;
    QImage picture_;
};

} // namespace

Item column(const QString& caption, const Field& field)
{
    // A logical field becomes a check box whatever the caller had in mind; other types get a line
    // box.
    return field.type == FieldType::Logical ? check(caption, field) : fieldItem("Getkey", caption, field);
}

Item text(const QString& caption, const FieldOf<QString>& field)
{
    return column(caption, field);
}

Item date(const QString& caption, const FieldOf<Date>& field)
{
    return column(caption, field);
}

Item number(const QString& caption, const FieldOf<Decimal>& field)
{
    return column(caption, field);
}

Item quantity(const QString& caption, const FieldOf<Decimal>& field)
{
    return column(caption, field).asQuantity();
}

Item price(const QString& caption, const FieldOf<Decimal>& field)
{
    return column(caption, field).asPrice();
}

Item amount(const QString& caption, const FieldOf<Decimal>& field)
{
    return column(caption, field).asAmount();
}

Item memo(const QString& caption, const FieldOf<QString>& field, int lines)
{
    // The spec is read when the editor is made, so a width set on the finished item still applies.
    return fieldItem("Textget", caption, field, [=](const ItemSpec& spec, const Format& format) {
        return memoEditor(format, spec.shownWidth > 0 ? spec.shownWidth : widestBox, lines);
    });
}

Item spinner(const QString& caption, const FieldOf<Decimal>& field, int lowest, int highest)
{
    return fieldItem("Spin", caption, field,
                     [=](const ItemSpec&, const Format&) { return spinEditor(lowest, highest); });
}

Item options(const QString& caption, const FieldOf<Decimal>& field, const QStringList& captions)
{
    return fieldItem("Opkey", caption, field, [=](const ItemSpec& spec, const Format&) {
        // A number of options across outranks the vertical setting.
        if (spec.optionsAcross > 0)
            return optionEditor(captions, spec.optionsAcross);
        return optionEditor(captions, spec.isVertical ? Qt::Vertical : Qt::Horizontal);
    });
}

Item check(const QString& caption, const Field& field)
{
    // Any type of field may be given, so the editor is told the type that it has to deliver.
    return fieldItem("Chkbox", caption, field, [](const ItemSpec& spec, const Format& format) {
        return checkEditor(spec.caption, format.type);
    });
}

Item combo(const QString& caption, const FieldOf<QString>& field, const Query& choices)
{
    return comboItem(caption, field, [choices](const Reader& db) { return db.select(choices); });
}

Item combo(const QString& caption, const FieldOf<QString>& field, const QStringList& choices)
{
    // Each string becomes a row with one value under the field itself, since the list and the
    // matching of typed text both take a row's first value. The rows are captured by copy and do
    // not depend on the caller's list.
    Rows rows(Fields{field});
    for (const QString& choice : choices)
        rows.add().set(field, choice);
    return comboItem(caption, field, [rows](const Reader&) { return rows; });
}

Item dropDownList(const QString& caption, const FieldOf<QString>& field, const Query& choices)
{
    // A plain combo stores text that is not in its list; with this set, commit() takes only a code
    // that the text begins.
    return combo(caption, field, choices).with([](ItemSpec& s) { s.takesOnlyChoices = true; });
}

Item currencyCode(const QString& caption, const FieldOf<QString>& field)
{
    return dropDownList(caption, field, Query{st::cur_v});
}

Item currencyCode(const QString& caption, const FieldOf<QString>& field, const FieldOf<Decimal>& rate)
{
    // The rate is looked up by the code just entered, but proposed only while it is blank or 0, so
    // a rate that is already there stays when the code changes. Running on leave as well fills a
    // blank rate even when the code was not touched.
    const Rule proposeRate = [=](Entry& e) {
        e.propose(rate, e.db().getname(e[field], st::currency.curtype, st::currency.exrate));
    };
    return currencyCode(caption, field).onChange(proposeRate).onLeave(proposeRate);
}

Item key(const QString& caption, const FieldOf<QString>& field, const KeyList& list)
{
    return fieldItem("Fgetkey", caption, field).tip("按滑鼠二下可瀏覽資料").with([&](ItemSpec& s) {
        // The list's address is kept, not a copy.
        s.keyList = &list;
        s.keyCheck = ItemSpec::KeyCheck::Refuses;
        s.checkedKey = list.pshowkey;
    });
}

Item ownKey(const QString& caption, const FieldOf<QString>& field, const KeyList& list)
{
    // Reverses the check of key(): a code already on file is refused, instead of one that is
    // missing.
    return key(caption, field, list).with([](ItemSpec& s) { s.keyCheck = ItemSpec::KeyCheck::OwnKey; });
}

Item shown(const QString& caption, const Field& result, const Field& code)
{
    // Finds the key by name: the result's table must have a field called the same as the code. A
    // mismatch throws while the screen is being put together, not when the value is first shown.
    const Field* key = result.table->findField(code.name);
    if (!key)
        throw Error("沒有此欄位:" + code.name);
    return shown(caption, result, code, *key);
}

Item shown(const QString& caption, const Field& result, const Field& code, const Field& key)
{
    // The look-up runs each time the value is asked for, so it follows the code without any rule.
    return computed(caption, result,
                    [=](const Entry& e) { return e.db().lookUp(e.value(code), key, result); });
}

Item shownOrEmpty(const QString& caption, const Field& result, const Field& code, const Field& key)
{
    return computed(caption, result, [=](const Entry& e) {
        const Value found = e.db().lookUp(e.value(code), key, result);
        // A code that is not found gives the field's blank value here, where shown() passes the
        // missing value on.
        return found.isMissing() ? result.blank() : found;
    });
}

// The shape lends its type and width to the box. With a formula set, the field takes no input, and
// a request to focus the same field passes over it.
Item computed(const QString& caption, const Field& shape, Formula formula)
{
    return column(caption, shape).with([&](ItemSpec& s) { s.formula = formula; });
}

Item range(const QString& caption, const Item& from, const Item& to, const QString& between)
{
    // A right click on the end field, on the text between or on the strip copies the start to the
    // end. The test is needed because right-click rules also run in fields that take no input.
    const Rule copyStart = [start = from.spec().field, end = to.spec().field](Entry& e) {
        if (e.acceptsInput())
            e.setValue(end, e.value(start));
    };
    return Strip{from.named("xbeginno"), label(between).onRightClick(copyStart),
                 to.named("xendno").onRightClick(copyStart)}
        .onRightClick(copyStart)
        .with([&](ItemSpec& s) {
            s.kind = from.spec().keyList ? "Pchoice_w" : "Pchoice_x";
            s.caption = caption;
        });
}

Item codeRange(const QString& caption, const FieldOf<QString>& from, const FieldOf<QString>& to,
               const KeyList& list, std::optional<ListPlace> fromAt, std::optional<ListPlace> toAt)
{
    // The range starts out from the smallest to the largest code on file, so left untouched it
    // covers them all. A place given for the first list serves the second too, unless that has its
    // own.
    return range(caption,
                 key("", from, list)
                     .initially([&list](const Entry& e) { return e.db().smallest(list.pshowkey); })
                     .listAt(fromAt),
                 key("", to, list)
                     .initially([&list](const Entry& e) { return e.db().largest(list.pshowkey); })
                     .listAt(toAt ? toAt : fromAt));
}

Item dateRange(const QString& caption, const FieldOf<Date>& from, const FieldOf<Date>& to)
{
    return range(caption, date("", from).initially(&Entry::today), date("", to).initially(&Entry::today));
}

Item dateRange(const QString& caption, const FieldOf<Date>& from, const FieldOf<Date>& to,
               const FieldOf<Date>& spanned)
{
    // Left untouched, the range reaches from the earliest to the latest date held in the spanned
    // field.
    return range(caption, date("", from).initially([=](const Entry& e) { return e.db().smallest(spanned); }),
                 date("", to).initially([=](const Entry& e) { return e.db().largest(spanned); }));
}

Item getimage(const QString& caption, const FieldOf<QString>& path)
{
    const Rule choose = [path](Entry& e) {
        const auto chosen = askFile(e.ws(), "請選一張圖形檔:", "JPG (*.jpg *.jpeg *.JPG)", "選擇", "jpg");
        if (!chosen)
            return;
        // A picture under the program folder is found from every workstation by its relative path.
        const QString relative = QDir(e.ws().folder().path()).relativeFilePath(*chosen);
        // With the program in C:/app, C:/app/pic/a.jpg is kept as pic/a.jpg. C:/other/a.jpg would
        // come out as ../other/a.jpg, so its full path is kept instead.
        const QString kept = shownPath(relative.startsWith("..") ? *chosen : relative);
        // Refused rather than cut, since a shortened path would lead to no file or to another one.
        if (widthOf(kept) > path.width)
            throw Refusal(QString("W圖形檔路徑超過%1個字元,無法存入").arg(path.width));
        e.set(path, kept);
    };
    const auto showPicture = [path](QWidget& frame, const Entry& e) {
        // The cast holds because the frame embedded below is a PictureFrame. A blank path, or one
        // that is not found, loads an empty name and so clears the picture.
        static_cast<PictureFrame&>(frame).load(isBlank(e[path]) ? QString()
                                                                : e.ws().folder().find(e[path]).value_or(""));
    };
    return Form{
        Line{text(caption, path), button("...", choose).tip("選擇圖形檔").whileEditing()},
        embedded([](Entry&) { return new PictureFrame; }, false, showPicture)
            .named("Image1")
            .with([](ItemSpec& s) { s.isTabStop = false; }),
    }
        .named("Getimage1");
}

} // namespace tarvo
