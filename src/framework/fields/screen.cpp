#include "framework/fields/screen.h"

#include "framework/fields/form_window.h"

#include <QCalendarWidget>
#include <QFileDialog>

namespace tarvo {

std::optional<Entry> ask(Workstation& ws, const Screen& dialog, const Rights& rights)
{
    FormWindow window(ws, rights);
    window.build(dialog);
    window.desk().run(window);
    return window.isConfirmed() ? std::optional{window.entry().detached()} : std::nullopt;
}

void open(Workstation& ws, const Screen& screen, const Opening& opening, bool isModal)
{
    auto window = std::make_unique<FormWindow>(ws, opening.rights);
    window->build(screen);
    Desk::of(ws).open(std::move(window), isModal);
}

std::optional<Date> askDay(Workstation& ws, Date day)
{
    const auto calendar = [&](Entry& e) {
        auto* month = new QCalendarWidget;
        month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        month->setMinimumSize(300, 192);
        month->setSelectedDate(day.toQDate());
        QObject::connect(month, &QCalendarWidget::selectionChanged,
                         [&day, month] { day = Date{month->selectedDate()}; });
        QObject::connect(month, &QCalendarWidget::activated, [&e] { e.close(true); });
        return month;
    };
    if (day.isEmpty())
        day = ws.today();
    const Screen dialog{.name = "calendar",
                        .caption = "萬年曆",
                        .form = Form{embedded(calendar), okAndCancel()},
                        .isAdjustable = false};
    return ask(ws, dialog) ? std::optional{day} : std::nullopt;
}

std::optional<QString> askFile(Workstation& ws, const QString& caption, const QString& filter,
                               const QString& confirm, const QString& folder)
{
    QFileDialog dialog(&Desk::of(ws), caption, ws.folder().path(folder), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, confirm);
    return dialog.exec() ? std::optional{dialog.selectedFiles().value(0)} : std::nullopt;
}

std::optional<QString> askFolder(Workstation& ws, const QString& prompt, const QString& folder)
{
    QFileDialog dialog(&Desk::of(ws), prompt, ws.folder().path(folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.exec() ? std::optional{dialog.selectedFiles().value(0)} : std::nullopt;
}

} // namespace tarvo
