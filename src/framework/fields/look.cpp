#include "framework/fields/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyle>
#include <QTranslator>

namespace tarvo::look {

QIcon icon(const QString& name)
{
    return QIcon(":/icons/" + name + ".svg");
}

QColor fromSetting(int colour)
{
    return {colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff};
}

void apply()
{
    QApplication::setStyle("Fusion");
    QPalette palette(QColor(0xf4f3ee), QColor(0xece9d8));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x3d6fb0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, displayOnly);
    QPalette ofMenus = palette;
    ofMenus.setColor(QPalette::Disabled, QPalette::Text, QColor(0xb0b0b0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x555555)); // A disabled field is still read.
    QApplication::setPalette(palette);
    QApplication::setPalette(ofMenus, "QMenu");

    QFont font(QStringList{"Noto Sans CJK TC", "Microsoft JhengHei UI"});
    font.setPixelSize(13);
    QApplication::setFont(font);
    QApplication::setWindowIcon(icon("tarvo"));

    const QLocale taiwan(QLocale::Chinese, QLocale::Taiwan);
    QLocale::setDefault(taiwan);
    auto* translator = new QTranslator(qApp);
    if (translator->load(taiwan, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace tarvo::look
