/*
 * Opens a window for designing a print layout: a toolbar, the canvas above the paper settings, and
 * the properties of the selected item and band. A Designer joins them: its show() copies the
 * design into the entry's fields, and its take methods copy fields back through undoable changes.
 * A rule changes the design first and then redraws, which refills the fields, re-evaluates what
 * may be edited and repaints the canvas. Input on the canvas goes the other way, through
 * onChanged. The layout is read from a JSON file on opening and written only on saving.
 */
#include "adjust/layout_designer.h"

#include "adjust/design_canvas.h"
#include "adjust/program_editor.h"
#include "framework/fields/control.h"
#include "framework/fields/form_window.h"
#include "framework/fields/screen.h"
#include "framework/output/previewer.h"
#include "platform/values/files.h"

#include <QFile>
#include <QScrollArea>

namespace tarvo::adjust {
namespace {

using paper::Band;
using LayoutItem = paper::Item;

// The properties on the right, as values of the designer's own.
const TextField kindOf{"kind", 8};        ///< 種類
const TextField content{"content", 254};  ///< 內容
const TextField maskOf{"mask", 20};       ///< 格式
const TextField face{"face", 20};         ///< 字型
const NumberField size{"size", 5, 1};     ///< 大小
const LogicalField bold{"bold"};          ///< 粗體
const LogicalField italic{"italic"};      ///< 斜體
const LogicalField wraps{"wraps"};        ///< 折行
const LogicalField hidesZero{"hidezero"}; ///< 零不印
const TextField alignOf{"align", 8};      ///< 對齊
const TextField when{"when", 100};        ///< 列印條件
const NumberField left{"left", 7, 1};     ///< 位置 X
const NumberField top{"top", 7, 1};       ///< 位置 Y
const NumberField width{"width", 7, 1};   ///< 寬
const NumberField height{"height", 7, 1}; ///< 高

const TextField newBand{"newband", 8};            ///< The kind of band that 新增區段 adds.
const NumberField bandHeight{"bandheight", 6, 1}; ///< 區段高度
const TextField bandWhen{"bandwhen", 100};        ///< 區段條件

// These have one decimal, like the other lengths, which matches what tenths() yields.
const NumberField paperWidth{"paperwidth", 6, 1};
const NumberField paperHeight{"paperheight", 6, 1};
const NumberField marginLeft{"marginleft", 5, 1};
const NumberField marginTop{"margintop", 5, 1};
const NumberField marginRight{"marginright", 5, 1};
const NumberField marginBottom{"marginbottom", 5, 1};

// In the order of the kinds of item and of the alignments, which have a default before them.
const QStringList kindCaptions{"文字", "欄位", "線條", "方框", "圖表", "條碼"};
const QStringList alignCaptions{"預設", "靠左", "置中", "靠右"};
// The position is the Band::Kind, used when a band is added, so the order has to agree with
// captionOf().
const QStringList bandCaptions{"每頁表頭", "報表抬頭", "欄位標題", "群組表頭",
                               "明細",     "群組小計", "總計",     "頁尾"};

Decimal tenths(double millimetres)
{
    // Rounds to one decimal: 12.34 becomes 123 tenths, or 12.3. Since the take methods write all
    // their fields back, a finer length in the layout becomes 12.3 as well once one of them stores
    // it.
    return Decimal::fromScaled(std::llround(millimetres * 10), 1);
}

double millimetres(const Decimal& number)
{
    return number.toDouble();
}

/// The designer's state, which the window's rules and its canvas share.
struct Designer {
    QString path;
    LayoutDesign design;
    // Null until the window builds its canvas, so redraw() may run only after that.
    DesignCanvas* canvas = nullptr;

    /// Shows the selection's properties and the page's.
    void show(Entry& e) const
    {
        const paper::Layout& layout = design.layout();
        e.set(paperWidth, tenths(layout.paper.width()));
        e.set(paperHeight, tenths(layout.paper.height()));
        e.set(marginLeft, tenths(layout.margins.left()));
        e.set(marginTop, tenths(layout.margins.top()));
        e.set(marginRight, tenths(layout.margins.right()));
        e.set(marginBottom, tenths(layout.margins.bottom()));
        const Band* band = design.selectedBand();
        // Without a band the fields are cleared rather than left with the values of the last one.
        e.set(bandHeight, band ? tenths(band->height) : Decimal{});
        e.set(bandWhen, band ? band->when : QString());
        const LayoutItem* item = design.selectedItem();
        // Stands in when no item is selected, so that the fields below need no check of their own.
        const LayoutItem none{};
        const LayoutItem& shown = item ? *item : none;
        // Asks item rather than shown, because the blank item also has a kind and would be shown
        // as one.
        e.set(kindOf, item ? kindCaptions[shown.kind] : QString());
        e.set(content, shown.content);
        e.set(maskOf, shown.mask);
        e.set(face, shown.font.face);
        e.set(size, tenths(shown.font.size));
        e.set(bold, shown.font.isBold);
        e.set(italic, shown.font.isItalic);
        e.set(wraps, shown.wraps);
        e.set(hidesZero, shown.hidesZero);
        // No alignment shows caption 0, the default; alignment 0 shows caption 1, and so on.
        // takeItem() takes the 1 off again.
        e.set(alignOf, alignCaptions[shown.align ? int(*shown.align) + 1 : 0]);
        e.set(when, shown.when);
        e.set(left, tenths(shown.at.x()));
        e.set(top, tenths(shown.at.y()));
        e.set(width, tenths(shown.at.width()));
        e.set(height, tenths(shown.at.height()));
    }

    void redraw(Entry& e)
    {
        // The fields are filled before the refresh, so that it finds them in line with the new
        // selection.
        show(e);
        e.window().refresh(); // What may be edited follows the selection.
        canvas->updateGeometry();
        // The scroll area does not resize its widget, so the canvas has to take its new size hint
        // itself when bands or paper change.
        canvas->adjustSize();
        canvas->update();
    }

    void takeItem(const Entry& e)
    {
        // Rewrites all the item's properties, whichever field was left. If the result equals the
        // item as it was, change() records nothing, so merely passing through a field normally
        // adds no undo step. The fields must show the selected item at this point, or it would
        // receive another's values.
        design.changeItem([&](LayoutItem& item) {
            // A caption that is not in the list gives −1, which becomes the first kind.
            item.kind = LayoutItem::Kind(std::max(0, int(kindCaptions.indexOf(e[kindOf]))));
            item.content = e[content];
            item.mask = e[maskOf];
            item.font = {e[face], millimetres(e[size]), e[bold], e[italic]};
            item.wraps = e[wraps];
            item.hidesZero = e[hidesZero];
            const int align = int(alignCaptions.indexOf(e[alignOf]));
            // Both the default caption (0) and an unknown one (−1) leave the alignment unset, and
            // the printout then falls back to the left.
            item.align = align >= 1 ? std::optional(paper::Align(align - 1)) : std::nullopt;
            item.when = e[when];
            item.at = {millimetres(e[left]), millimetres(e[top]), millimetres(e[width]),
                       millimetres(e[height])};
        });
    }

    void takeBand(const Entry& e)
    {
        design.changeBand([&](Band& band) {
            // A typed height may go down to 0, where dragging stops at 1 mm. A band of height 0
            // cannot be hit with the mouse.
            band.height = std::max(0.0, millimetres(e[bandHeight]));
            band.when = e[bandWhen];
        });
    }

    void takePage(const Entry& e)
    {
        // Needs no selection, since paper and margins belong to the whole layout.
        design.change([&](paper::Layout& layout) {
            // At least 10 mm each way, so that an emptied field does not leave a page without
            // area.
            layout.paper = {std::max(10.0, millimetres(e[paperWidth])),
                            std::max(10.0, millimetres(e[paperHeight]))};
            layout.margins = {millimetres(e[marginLeft]), millimetres(e[marginTop]),
                              millimetres(e[marginRight]), millimetres(e[marginBottom])};
        });
    }

    void save()
    {
        writeFile(path, design.layout().toJson());
        // Comes after the write, so that an exception from it would leave the design counting as
        // changed, and closing the window would ask again.
        design.markSaved();
    }
};

/// The design itself as a page: texts as they stand, and expressions in braces where their values
/// will be.
paper::Printout designPrintout(const paper::Layout& layout)
{
    paper::Printout printout{.paper = layout.paper};
    // Starts with one page, so even a layout without bands gives a printout.
    std::vector<paper::Page> pages(1);
    double top = layout.margins.top();
    for (const Band& band : layout.bands) {
        // A band that would cross the bottom margin starts a new page, unless it is the first on
        // its page; a band taller than the page therefore stays and runs over instead of leaving a
        // blank page before it. With a height of 297 and margins of 10, a band of 8 at 280 would
        // end at 288, past 287, and moves to the next page at 10.
        if (top + band.height > layout.paper.height() - layout.margins.bottom() &&
            top > layout.margins.top()) {
            pages.emplace_back();
            top = layout.margins.top();
        }
        // Taken after the page break, because emplace_back() may move the pages and leave an
        // earlier reference dangling.
        paper::Page& page = pages.back();
        for (const LayoutItem& item : band.items) {
            // An item's place counts from its band, so the left margin and the band's top on this
            // page are added.
            const QRectF box = item.at.translated(layout.margins.left(), top);
            // The same fallback as on the canvas: an empty face or a size of 0 takes the layout's
            // font.
            const paper::Font font{item.font.face.isEmpty() ? layout.font.face : item.font.face,
                                   item.font.size > 0 ? item.font.size : layout.font.size, item.font.isBold,
                                   item.font.isItalic};
            if (item.kind == LayoutItem::Line)
                page.shapes.push_back({QPolygonF{box.topLeft(), box.bottomRight()}});
            else if (item.kind == LayoutItem::Box)
                page.shapes.push_back({QPolygonF(box), qRgb(0, 0, 0)});
            else
                page.texts.push_back({box,
                                      item.kind == LayoutItem::Text ? item.content : "{" + item.content + "}",
                                      font, item.align.value_or(paper::Align::Left)});
        }
        top += band.height;
    }
    for (const paper::Page& page : pages)
        printout.pages.push_back(page);
    return printout;
}

// The rules keep d by reference, so the Designer has to outlive the window that holds them.
Items toolbar(Designer& d)
{
    const auto adding = [&d](LayoutItem::Kind kind) {
        // Makes a rule for one kind of item. The kind is captured by value because the parameter
        // is gone by the time the button is pressed.
        return [&d, kind](Entry& e) {
            d.design.addItem(kind);
            d.redraw(e);
        };
    };
    const auto tool = [](const QString& name, const QString& caption, const QString& icon, Rule action) {
        return barButton(name, caption, icon, std::move(action));
    };
    return {
        tool("addtext", "文字", "text", adding(LayoutItem::Text)),
        tool("addvalue", "欄位", "edit", adding(LayoutItem::Value)),
        tool("addline", "線條", "insert_line", adding(LayoutItem::Line)),
        tool("addbox", "方框", "copy_line", adding(LayoutItem::Box)),
        tool("addbarcode", "條碼", "index", adding(LayoutItem::Barcode)),
        tool("delitem", "刪除", "delete",
             [&d](Entry& e) {
                 d.design.deleteItem();
                 d.redraw(e);
             }),
        tool("undo", "復原", "undo",
             [&d](Entry& e) {
                 // The result can be ignored: with nothing to undo the design stays as it is, and
                 // redrawing shows the same state again.
                 d.design.undo();
                 d.redraw(e);
             }),
        tool("redo", "重做", "redo",
             [&d](Entry& e) {
                 d.design.redo();
                 d.redraw(e);
             }),
        tool("preview", "預覽", "preview",
             [&d](Entry& e) { preview(e.ws(), designPrintout(d.design.layout()), false); }),
        tool("save", "存檔", "save",
             [&d](Entry& e) {
                 d.save();
                 e.ws().msgbox("S存檔完成");
             }),
        spacer(),
        tool("exit", "離開", "close",
             [&d](Entry& e) {
                 // An unchanged design skips the question and counts as No, which closes without
                 // writing.
                 const Answer answer =
                     d.design.isChanged() ? e.ws().msgbox("Z報表格式已修改,是否存檔?") : Answer::No;
                 if (answer == Answer::Cancel)
                     return; // back to the design
                 // Saved before the window closes; No falls through and drops the changes.
                 if (answer == Answer::Yes)
                     d.save();
                 e.close();
             })
            .cancels(),
    };
}

Item properties(Designer& d)
{
    // Takes the fields before redrawing, since redraw() fills them from the design and would
    // otherwise overwrite what was just typed. The kind and alignment combos run this both on
    // change and on leaving; the second run finds nothing new and adds no undo step.
    const Rule item = [&d](Entry& e) {
        d.takeItem(e);
        d.redraw(e);
    };
    const Rule band = [&d](Entry& e) {
        d.takeBand(e);
        d.redraw(e);
    };
    // Reads the design each time it is evaluated, so redraw() and the canvas's onChanged have to
    // refresh the window after the selection moves.
    const Predicate hasItem = [&d](const Entry&) { return d.design.selectedItem() != nullptr; };
    const Predicate hasBand = [&d](const Entry&) { return d.design.selectedBand() != nullptr; };
    const auto length = [](const QString& caption, const NumberField& field) {
        return number(caption, field).mask("9999.9");
    };
    return Form{
        Group(
            "項目",
            Form{
                Line{combo("種類", kindOf, kindCaptions).enabledWhen(hasItem).onChange(item).onLeave(item),
                     combo("對齊", alignOf, alignCaptions).enabledWhen(hasItem).onChange(item).onLeave(item)},
                text("內容", content).width(30).enabledWhen(hasItem).onLeave(item),
                Line{text("格式", maskOf).width(10).enabledWhen(hasItem).onLeave(item),
                     text("列印條件", when).width(10).enabledWhen(hasItem).onLeave(item)},
                Line{combo("字型", face, QStringList{"", "新細明體", "標楷體"})
                         .enabledWhen(hasItem)
                         .onLeave(item),
                     number("大小", size).mask("999.9").enabledWhen(hasItem).onLeave(item)},
                Line{check("粗體", bold).enabledWhen(hasItem).onChange(item),
                     check("斜體", italic).enabledWhen(hasItem).onChange(item).beside(),
                     check("折行", wraps).enabledWhen(hasItem).onChange(item).beside(),
                     check("零不印", hidesZero).enabledWhen(hasItem).onChange(item).beside()},
                Line{length("位置 X", left).enabledWhen(hasItem).onLeave(item),
                     length("Y", top).enabledWhen(hasItem).onLeave(item)},
                Line{length("寬", width).enabledWhen(hasItem).onLeave(item),
                     length("高", height).enabledWhen(hasItem).onLeave(item)}}),
        Group("區段", Form{Line{length("區段高度", bandHeight).enabledWhen(hasBand).onLeave(band),
                                text("區段條件", bandWhen).width(10).enabledWhen(hasBand).onLeave(band)},
                           Line{combo("新增區段", newBand, bandCaptions)
                                    .initially(Value{QString("明細")})
                                    .named("bandkind"),
                                button("新增",
                                       [&d](Entry& e) {
                                           const int at = int(bandCaptions.indexOf(e[newBand]));
                                           // A caption that is not in the list adds a detail band.
                                           // The new band becomes the selection, so the redraw
                                           // shows its height and condition.
                                           d.design.addBand(at < 0 ? Band::Detail : Band::Kind(at));
                                           d.redraw(e);
                                       }),
                                button("刪除區段",
                                       [&d](Entry& e) {
                                           d.design.deleteBand();
                                           d.redraw(e);
                                       })
                                    .enabledWhen(hasBand)}}),
    };
}

/// The paper and its margins, below the page.
Item paperOf(Designer& d)
{
    // Leaving a paper field stores all six lengths together; unchanged ones leave no undo step.
    const Rule page = [&d](Entry& e) {
        d.takePage(e);
        d.redraw(e);
    };
    // Capturing the local rule by reference is enough, as length is called only while paperOf()
    // runs.
    const auto length = [&page](const QString& caption, const NumberField& field) {
        return number(caption, field).mask("9999.9").onLeave(page);
    };
    return Group("紙張", Form{Line{length("紙寬", paperWidth), length("紙長", paperHeight),
                                   length("左邊界", marginLeft)},
                              Line{length("上邊界", marginTop), length("右邊界", marginRight),
                                   length("下邊界", marginBottom)}});
}

} // namespace

QString designedPath(Workstation& ws, const QString& name)
{
    // Blanks around the name are dropped before the extension is added, so " order " gives
    // "order.json".
    const QString file = name.trimmed() + ".json";
    // A name with a slash or backslash already says where the file lies and is taken relative to
    // the workstation's folder, without a search.
    if (file.contains(u'\\') || file.contains(u'/'))
        return ws.folder().path(file);
    // A plain name is looked up first. If it is not found, the path for a new layout is under
    // rpt/, so "order" gives "rpt/order.json".
    return ws.folder().find(file).value_or(ws.folder().path("rpt/" + file));
}

void designLayout(Workstation& ws, const QString& name)
{
    // The rules, the canvas and its callback all refer to this local, which is why it is declared
    // before anything that uses it.
    Designer d;
    d.path = designedPath(ws, name);
    // Without a file the design starts from a default layout, and the file first appears when the
    // user saves.
    if (QFile::exists(d.path)) {
        try {
            // A fresh LayoutDesign has an empty history and counts the layout it was given as
            // saved, so closing it untouched asks nothing.
            d.design = LayoutDesign(paper::Layout::read(d.path));
        } catch (const Error& error) {
            ws.msgbox("W" + error.message());
            return; // A damaged layout is not replaced by a blank one.
        }
    }
    const auto adopt = [&d](Entry& e) {
        d.canvas = new DesignCanvas(d.design);
        // Does not call redraw(): the canvas updates itself after this callback, and only the
        // fields and what may be edited have to follow.
        d.canvas->onChanged = [&d, &e] {
            d.show(e);
            e.window().refresh();
        };
        auto* scroll = new QScrollArea; // The window takes both over.
        scroll->setWidget(d.canvas);
        // Keeps the canvas at its own size, with scroll bars when the page is larger than the
        // view.
        scroll->setWidgetResizable(false);
        scroll->setMinimumSize(380, 280);
        return scroll;
    };
    ask(ws, {
                .name = "rptdesign",
                .caption = "報表格式設計:" + shownInFolder(ws, d.path),
                .form = Form{Strip{toolbar(d)},
                             SideBySide{Form{embedded(adopt, true), paperOf(d)}, properties(d)}},
                .onOpen = [&d](Entry& e) { d.show(e); },
                .size = Screen::FillsDesk,
                .isAdjustable = false,
            });
}

} // namespace tarvo::adjust
