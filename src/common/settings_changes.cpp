#include "common/settings_changes.h"

#include "platform/values/text.h"

namespace tarvo {
namespace {

constexpr char stringNumbers[] = "1234567890";

/// One position of a string as it is shown: its byte, the whole character that a two-byte
/// character's byte belongs to, or "^" past the end.
struct Bytes {
    explicit Bytes(const QString& text)
    {
        for (const QChar each : text) {
            const QByteArray encoded = encode(QString(each));
            for (int byte = 0; byte < encoded.size(); ++byte) {
                codes.push_back(encoded[byte]);
                shown.push_back(each);
            }
        }
    }

    QString at(int position) const { return position < int(codes.size()) ? shown[position] : "^"; }
    int code(int position) const { return position < int(codes.size()) ? int(quint8(codes[position])) : '^'; }
    int size() const { return int(codes.size()); }

    std::vector<char> codes;
    QStringList shown;
};

QString describe(const QString& before, const QString& now)
{
    const Bytes old(before), changed(now);
    QString piece;
    if (old.size() != changed.size())
        piece += QString("原長:%1新長:%2,").arg(old.size()).arg(changed.size());
    for (int position = 0; position < std::max(old.size(), changed.size()); ++position)
        if (old.code(position) != changed.code(position) || old.at(position) != changed.at(position))
            piece += QString("%1:%2/%3,").arg(position + 1, 4).arg(old.at(position), changed.at(position));
    return piece;
}

} // namespace

std::array<QString, 10> settingsStrings(const Settings& settings)
{
    std::array<QString, 10> strings;
    for (int at = 0; at < 10; ++at)
        strings[at] = settings.value(Settings::stringName(stringNumbers[at])).toString();
    return strings;
}

QString describeChanges(const std::array<QString, 10>& before, const std::array<QString, 10>& now)
{
    QString description;
    for (int at = 0; at < 10; ++at)
        if (const QString piece = describe(before[at], now[at]); !piece.isEmpty())
            description += (at == 0 ? QString("<參 >") : QString("<參%1>").arg(stringNumbers[at])) + piece;
    return description;
}

} // namespace tarvo
