#include "framework/fields/screen.h"

#include "framework/fields/form_window.h"

#include <QCalendarWidget>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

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

namespace {

/// The file list of a file dialog in the program's words: the kinds of files, and the dates in
/// the date format in force.
class FileListInOwnWords : public QIdentityProxyModel {
public:
    FileListInOwnWords(DateFormat dates, QObject* parent) : QIdentityProxyModel(parent), dates_(dates) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole || index.column() == name)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        if (index.column() == size)
            return file.isDir() ? QString() : QLocale().formattedDataSize(file.size());
        if (index.column() == modified) {
            const QDateTime at = file.lastModified();
            return Date{at.date()}.toString(dates_) + at.time().toString(" HH:mm");
        }
        // What is left is the kind.
        if (file.isDir())
            return QStringLiteral("資料夾");
        return file.suffix().isEmpty() ? QStringLiteral("檔案") : file.suffix().toUpper() + " 檔案";
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const headings[] = {"名稱", "大小", "類型", "修改日期"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString(headings[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    static constexpr int name = 0;
    static constexpr int size = 1;
    static constexpr int modified = 3;
    DateFormat dates_;
};

/// Runs a file or folder dialog whose list speaks as the program does.
bool runInOwnWords(QFileDialog& dialog, const Workstation& ws)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileListInOwnWords(ws.settings().dateFormat(), &dialog));
    // The name gives way, so that the other columns are read whole.
    for (QTreeView* details : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    dialog.resize(dialog.sizeHint().expandedTo({760, 440}));
    return Desk::of(ws).run(dialog);
}

} // namespace

std::optional<QString> askFile(Workstation& ws, const QString& caption, const QString& filter,
                               const QString& confirm, const QString& folder)
{
    QFileDialog dialog(&Desk::of(ws), caption, ws.folder().path(folder), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, confirm);
    return runInOwnWords(dialog, ws) ? std::optional{dialog.selectedFiles().value(0)} : std::nullopt;
}

std::optional<QString> askFolder(Workstation& ws, const QString& prompt, const QString& folder)
{
    QFileDialog dialog(&Desk::of(ws), prompt, ws.folder().path(folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runInOwnWords(dialog, ws) ? std::optional{dialog.selectedFiles().value(0)} : std::nullopt;
}

} // namespace tarvo
