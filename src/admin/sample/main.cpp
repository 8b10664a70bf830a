// Makes a program folder that holds the sample company, in its data and in its smp folder:
//     tarvo-sample FOLDER
#include "admin/backup/copying.h"
#include "admin/sample/sample.h"
#include "framework/fields/look.h"
#include "shell/catalogue.h"

#include <QApplication>
#include <QDir>

#include <iostream>

namespace {

/// Tells every message on the console and takes its first answer.
class ConsoleBoxes : public tarvo::MessageBoxes {
public:
    tarvo::Answer show(const tarvo::Message& message) override
    {
        std::cerr << message.text.toStdString() << '\n';
        return message.buttons.empty() ? tarvo::Answer::None : message.buttons.front();
    }
    void note(const QString&, bool) override {}
};

} // namespace

int main(int count, char** arguments)
{
    QApplication application(count, arguments);
    if (count != 2) {
        std::cerr << "usage: tarvo-sample FOLDER\n";
        return 2;
    }
    const QString folder = QDir(arguments[1]).absolutePath();
    QDir().mkpath(folder);
    tarvo::Desktop desktop;
    ConsoleBoxes boxes;
    const tarvo::Catalogue catalogue = tarvo::wholeCatalogue();
    try {
        tarvo::Workstation ws(folder, desktop, boxes, catalogue);
        ws.openDatabases();
        tarvo::admin::makeSample(ws);
        const auto databases = ws.folder().databases();
        ws.closeDatabases();
        QDir().mkpath(ws.folder().path("smp"));
        tarvo::admin::backUpDatabases(databases, ws.folder().path("smp"), {});
    } catch (const tarvo::Error& failure) {
        std::cerr << failure.message().toStdString() << '\n';
        return 1;
    }
    return 0;
}
