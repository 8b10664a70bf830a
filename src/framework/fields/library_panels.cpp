#include "framework/fields/library_panels.h"

#include "framework/fields/control.h"
#include "framework/fields/form_window.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QFile>
#include <QListWidget>
#include <QSlider>

namespace tarvo {
namespace {

Item explanations(const QString& name, int count, int width)
{
    Items texts;
    for (int at = 1; at <= count; ++at)
        texts.push_back(text("說明", TextField(name + QString::number(at), width)));
    return Line(texts);
}

Item listBox()
{
    return embedded([](Entry& e) {
        auto* list = new QListWidget; // The window takes it over.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        FormWindow* window = &e.window();
        QObject::connect(list, &QListWidget::customContextMenuRequested, list,
                         [window](const QPoint&) { window->showEditMenu(); });
        list->setMinimumHeight(80);
        return list;
    });
}

Item slider(const QString& name)
{
    const NumberField scale(name, 3);
    const auto makeSlider = [scale](Entry& e) {
        auto* slider = new QSlider(Qt::Horizontal); // The window takes it over.
        slider->setRange(0, 100);
        slider->setMinimumWidth(160);
        Entry* entry = &e;
        QObject::connect(slider, &QSlider::valueChanged, slider, [entry, scale](int value) {
            if (entry->acceptsInput()) {
                entry->set(scale, Decimal(value));
                entry->window().refresh();
            }
        });
        return slider;
    };
    return Line{number("目前刻度", scale), embedded(makeSlider)};
}

/// A picture file with its picture, and a button that opens the picture for editing.
Item photo(const QString& name)
{
    const TextField path(name, 254);
    return Group("照片處理",
                 Form{getimage("照片", path), button("修改", [path](Entry& e) {
                                                  if (!isBlank(e[path]))
                                                      e.ws().desktop().open(e.ws().folder().path(e[path]));
                                              }).named(name + "edit")});
}

Item outputChoice(const QString& name)
{
    const auto callRoutine = [](Entry& e, const char* routine) {
        const auto& routines = e.ws().catalogue().routines();
        if (routines.contains(routine))
            routines[routine].call(e.ws(), {});
    };
    return Line{options("輸出方式", NumberField(name, 1), {"印表機", "螢光幕", "檔  案"}).initially(1),
                button("確定", [](Entry&) {}), // The installation gives it its action.
                button("設定",
                       [callRoutine](Entry& e) {
                           callRoutine(e, e.settings().is(option::recordPageSetup, '1') ? "setprinter"
                                                                                        : "setuppage");
                       }),
                button("離開", [](Entry& e) { e.close(); })};
}

/// Runs prg\<name>_click.js, which the installation writes, under the caption "Command1" until the
/// program sets its own. A program that is missing or fails is reported.
Item programButton(const QString& name)
{
    return button("Command1", [name](Entry& e) {
        const QString program = "prg\\" + name + "_click.js";
        const QString path = e.ws().folder().path(program);
        try {
            if (!QFile::exists(path))
                throw Error(program);
            e.ws().newScript()->runFile(path);
        } catch (const Error&) {
            e.ws().msgbox("W程式檔" + program + "未建立,請先建立!");
        }
    });
}

/// Hands a message to the mail program, as the previewer's mail button does.
Item mailButton(const QString& name)
{
    const TextField address(name + "1", 60), subject(name + "2", 60);
    return Line{text("收件人", address), text("主旨", subject),
                button("傳郵件", [address, subject](Entry& e) {
                    const auto& routines = e.ws().catalogue().routines();
                    if (!routines.contains("qvmail"))
                        return;
                    routines["qvmail"].call(
                        e.ws(), ScriptList{Value{e[address]}, Value{e[subject]}, Value{}, Value{}});
                    e.ws().msgbox("S傳送完成!");
                })};
}

} // namespace

std::optional<Item> libraryPanel(const QString& panel, const QString& name)
{
    const QString kind = panel.trimmed().toLower();
    if (kind == "dbgetkey")
        return explanations(name, 2, 40);
    if (kind == "db3getkey")
        return explanations(name, 3, 30);
    if (kind == "dbfgetkey")
        return explanations(name, 2, 20);
    if (kind == "lbox")
        return listBox();
    if (kind == "getslider")
        return slider(name);
    if (kind == "getphoto")
        return photo(name);
    if (kind == "pchoice_p")
        return outputChoice(name);
    if (kind == "msmail")
        return mailButton(name);
    if (kind == "udfbtn")
        return programButton(name);
    return std::nullopt;
}

} // namespace tarvo
