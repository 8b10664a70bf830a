// play [--keep DIR] FILE...    Plays scenarios; see README.md beside this file.

#include "player/player.h"

#include <QDir>
#include <QTemporaryDir>

#include <iostream>

int main(int argc, char** argv)
{
    QStringList files(argv + 1, argv + argc);
    QString kept;
    // The value is taken out before the option, so that its place stays right: from "a --keep d
    // b", first d goes, then --keep, and a and b remain. A --keep with nothing after it stays in
    // the list as a file name.
    if (const auto at = files.indexOf("--keep"); at >= 0 && at + 1 < files.size()) {
        kept = QDir(files.takeAt(at + 1)).absolutePath();
        files.removeAt(at);
    }
    if (files.isEmpty()) {
        std::cerr << "usage: play [--keep DIR] FILE...\n";
        return 2;
    }

    const tarvo::test::OffScreenApplication application;
    bool hasFailed = false;
    for (const QString& file : files) {
        // Without --keep each scenario starts in an empty folder; with it, they all share one and
        // see what earlier ones left.
        const QTemporaryDir fresh;
        const auto failure = tarvo::test::playFile(file, kept.isEmpty() ? fresh.path() : kept);
        if (failure)
            std::cout << failure->toStdString() << std::endl;
        hasFailed |= failure.has_value();
    }
    return hasFailed;
}
