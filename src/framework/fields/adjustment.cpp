#include "framework/fields/adjustment.h"

#include "framework/fields/form_window.h"
#include "framework/fields/library_panels.h"
#include "platform/values/files.h"

#include <QFile>

namespace tarvo {
namespace {

class ControlObject : public ScriptObject {
public:
    explicit ControlObject(Control& control) : control_(control) {}

    std::optional<ScriptValue> get(const QString& written) override
    {
        const QString name = written.toLower();
        if (name == "caption")
            return Value{control_.parent() ? control_.caption() : control_.window().caption()};
        if (name == "name")
            return Value{control_.parent() ? control_.name() : control_.window().objectName()};
        if (name == "visible")
            return Value{control_.isVisible()};
        if (name == "enabled")
            return Value{control_.isEnabled()};
        if (name == "value")
            return control_.spec().valueIn(control_.entry());
        if (name == "addobject" && !control_.parent())
            return ScriptFunction{[&window = control_.window()](const Arguments& a) {
                return addObject(window, a[0].text(), a[1].text());
            }};
        // A field's caption and box, and a grid's own parts, are the control itself.
        if (name == "label1" || name == "text1" || name == "grid1" || name == "header1")
            return std::make_shared<ControlObject>(control_);
        if (Control* member = find(name))
            return std::make_shared<ControlObject>(*member);
        return std::nullopt;
    }

    void set(const QString& written, const ScriptValue& value) override
    {
        const QString name = written.toLower();
        if (name == "caption" && !control_.parent())
            control_.window().setCaption(value.text());
        else if (name == "caption")
            control_.adjusted.caption = value.text();
        else if (name == "visible")
            control_.adjusted.isVisible = value.isTrue();
        else if (name == "enabled")
            control_.adjusted.isEnabled = value.isTrue();
        else if (name == "readonly")
            control_.adjusted.isReadOnly = value.isTrue();
        else if (name == "tooltiptext")
            control_.widget()->setToolTip(value.text());
        else if (name == "value" && !control_.spec().field.name.isEmpty())
            setValue(value);
        else
            ScriptObject::set(written, value);
    }

private:
    /// Adds a panel of the class library at the end of the form.
    static ScriptValue addObject(FormWindow& window, const QString& name, const QString& panel)
    {
        const auto item = libraryPanel(panel, name);
        if (!item)
            throw Error("沒有此物件類別:" + panel);
        return std::make_shared<ControlObject>(window.append(item->named(name)));
    }

    Control* find(const QString& name)
    {
        const auto members = control_.tree();
        for (Control* member : members)
            if (member->name().toLower() == name)
                return member;
        for (const bool isOnlyShown : {false, true})
            for (Control* member : members)
                if (member->spec().field.name.toLower() == name &&
                    bool(member->spec().formula) == isOnlyShown)
                    return member;
        return nullptr;
    }

    void setValue(const ScriptValue& given)
    {
        const Field& field = control_.spec().field;
        const auto value = field.parse(given.text());
        if (!value)
            throw Error("欄位" + field.name + "的資料型態不符");
        control_.entry().setValue(field, *value);
    }

    Control& control_;
};

class WidgetObject : public ScriptObject {
public:
    explicit WidgetObject(QWidget& widget) : widget_(widget) {}

    std::optional<ScriptValue> get(const QString& name) override
    {
        for (QWidget* child : widget_.findChildren<QWidget*>())
            if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return std::make_shared<WidgetObject>(*child);
        return std::nullopt;
    }

    void set(const QString& written, const ScriptValue& value) override
    {
        const QString name = written.toLower();
        if (name == "caption")
            widget_.setProperty("text", value.text());
        else if (name == "visible")
            widget_.setVisible(value.isTrue());
        else if (name == "enabled")
            widget_.setEnabled(value.isTrue());
        else
            ScriptObject::set(written, value);
    }

private:
    QWidget& widget_;
};

std::unique_ptr<Script> runProgram(Workstation& ws, const QString& formSet,
                                   std::shared_ptr<ScriptObject> ooKey)
{
    const QString program = "prg/Scr_" + formSet + ".js";
    const QString path = ws.folder().path(program);
    if (!QFile::exists(path))
        return nullptr;

    auto script = ws.newScript();
    script->define("ooKey", std::move(ooKey));
    try {
        script->runFile(path);
    } catch (const ScriptError& failure) {
        ws.msgbox("W調整程式" + shownPath(program) + "有誤,請修正\n" + failure.message());
    }
    return script;
}

} // namespace

std::shared_ptr<ScriptObject> scriptObjectOf(FormWindow& window)
{
    return std::make_shared<ControlObject>(*window.controls().front());
}

std::unique_ptr<Script> runAdjustmentProgram(FormWindow& window, const QString& formSet)
{
    return runProgram(window.ws(), formSet, std::make_shared<ControlObject>(*window.controls().front()));
}

void runAdjustmentProgram(Workstation& ws, QWidget& page)
{
    runProgram(ws, page.objectName(), std::make_shared<WidgetObject>(page));
}

} // namespace tarvo
