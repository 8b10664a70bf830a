/*
 * Keeps settings as values under lower-case names, among them ten padded strings in which options
 * sit at byte positions. They start from defaults or from a JSON file, and the file is changed by
 * reading, altering and writing it under one lock. The strings are padded after loading and after
 * each named change, because the position-based getter and setter rely on their being there as
 * text.
 */
#include "common/settings.h"

#include "platform/values/error.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

namespace tarvo {
namespace {

constexpr int defaultFormColour = 14215660;
constexpr auto defaultTemporaryFolder = "tmp\\";
constexpr std::string_view stringNumbers = "1234567890";
// QLockFile by default treats a lock as stale after 30 seconds, so a shorter wait could give up
// before an abandoned lock may be taken over.
constexpr int lockPatienceMilliseconds = 35'000; // Outlasts the lock of a workstation that died.

bool isNeverSaved(const QString& name)
{
    // Tested on reading as well as on writing, so such an entry found in a file is ignored.
    return name == "_xnowpwd" || name == "_xur";
}

QJsonValue toJson(const Value& value)
{
    if (value.is<Decimal>())
        return value.as<Decimal>().toDouble();
    // Wrapped in an object so that fromJson can tell a date from plain text.
    if (value.is<Date>())
        return QJsonObject{{"date", value.toString()}};
    return value.is<bool>() ? QJsonValue(value.as<bool>()) : QJsonValue(value.toString());
}

Value fromJson(const QJsonValue& json)
{
    if (json.isDouble())
        return Decimal::parse(QString::number(json.toDouble(), 'g', 15)).value_or(0);
    if (json.isObject())
        return Date::fromIso(json["date"].toString());
    return json.isBool() ? Value{json.toBool()} : Value{json.toString()};
}

} // namespace

Settings Settings::defaults()
{
    Settings settings;
    // Must come first: setting an option cuts up the string that holds it, which has to exist by
    // then.
    settings.padStrings();
    for (const Option& preset : option::preset)
        settings.set(preset, preset.initial);
    for (const char* name : {"_xtitle", "_xaddress", "_xtel", "_xfax", "_xmail", "_xip", "_xetitle",
                             "_xeaddress1", "_xeaddress2", "_xeaddress3", "_xsyspath", "_xversion"})
        settings.setValue(name, "");
    settings.setValue("_xtemppath", defaultTemporaryFolder);
    settings.setValue("_xformrgb", defaultFormColour);
    return settings;
}

Settings Settings::read(const QString& path)
{
    const QJsonObject json = QJsonDocument::fromJson(readFile(path)).object();
    // Text that is not JSON gives an empty object, so this one test catches it as well as a file
    // without the first string.
    if (!json[stringName('1')].isString())
        throw Error("系統參數檔" + shownPath(path) + "已損壞,無法讀取");
    Settings settings;
    for (auto entry = json.begin(); entry != json.end(); ++entry)
        if (!isNeverSaved(entry.key().toLower()))
            settings.values_.insert(entry.key().toLower(), fromJson(entry.value()));
    settings.padStrings();
    return settings;
}

void Settings::update(const QString& path, const std::function<void(Settings&)>& change)
{
    QLockFile lock(path + ".lock");
    if (!lock.tryLock(lockPatienceMilliseconds)) {
        // A folder that refuses the lock refuses the file too; the user is told why.
        if (lock.error() == QLockFile::LockFailedError)
            throw Error("無法寫入檔案" + shownPath(path));
        // The lock, a few bytes, is refused as the file would be; where the file could still be
        // made, the disk and the folder tell why its lock could not.
        const QString refusal = writingRefusal(path);
        throw FileWriteError(path, refusal.isEmpty() ? writingCause(path + ".lock") : refusal);
    }
    // Read while the lock is held, so the change applies to what other workstations wrote last. If
    // the change throws, nothing is written.
    Settings settings = QFile::exists(path) ? read(path) : defaults();
    change(settings);

    QJsonObject json;
    for (const QString& name : settings.names())
        if (!isNeverSaved(name))
            json.insert(name, toJson(settings.value(name)));
    writeFile(path, QJsonDocument(json).toJson());
}

void Settings::setValue(const QString& name, const Value& value)
{
    values_.insert(name.toLower(), value);
    padStrings();
}

void Settings::padStrings()
{
    for (const char string : stringNumbers) {
        const QString text = value(stringName(string)).toString();
        // A blank string becomes 400 zeros before padding, except the first, which stays blank.
        const bool isUnset = string != '1' && isBlank(text);
        values_.insert(stringName(string), paddedTo(isUnset ? QString(400, u'0') : text, stringLength));
    }
}

QString Settings::stringName(char string)
{
    // '1' gives "_xsysmark" without a number, while '2' gives "_xsysmark2" and '0' gives
    // "_xsysmark0".
    return string == '1' ? QString("_xsysmark") : QString("_xsysmark") + string;
}

QString Settings::getNmark(char string, int position, int length) const
{
    return bytesOf(values_.value(stringName(string)).as<QString>(), position, length);
}

void Settings::set(const Option& option, const QString& text)
{
    if (option.position < 1)
        return;
    // Joins what lies before the option, its new text and what lies after. For position 5 and
    // length 2 it keeps bytes 1 to 4, puts in two, and goes on from byte 7, so neighbouring
    // options do not shift.
    const QString changed = getNmark(option.string, 1, option.position - 1) + paddedTo(text, option.length) +
                            getNmark(option.string, option.position + option.length, stringLength);
    values_.insert(stringName(option.string), paddedTo(changed, stringLength));
}

DateFormat Settings::dateFormat() const
{
    const int choice = number(option::dateFormat);
    // A number beyond the last format falls back to the Taiwan one.
    return choice <= int(DateFormat::DayMonthYear) ? DateFormat(choice) : DateFormat::Taiwan;
}

Date Settings::closingDate() const
{
    return getdate(raw(option::closingDate));
}

int Settings::formColour() const
{
    // Zero stands for no choice and gives the default colour.
    const int colour = value("_xformrgb").as<Decimal>().toInt();
    return colour == 0 ? defaultFormColour : colour;
}

QString Settings::temporaryFolder() const
{
    const QString folder = value("_xtemppath").toString().trimmed();
    return folder.isEmpty() ? defaultTemporaryFolder : folder;
}

Date getdate(const QString& text)
{
    // Expects a four-character Taiwan year: "0113/05/20" gives year 113 plus the epoch, month 5
    // and day 20. The separators are skipped unread, and parts that are not numbers count as 0.
    return {text.left(4).toInt() + Date::taiwanEpoch, text.mid(5, 2).toInt(), text.mid(8, 2).toInt()};
}

QString getimk(int width, int decimals)
{
    if (decimals <= 0)
        return QString(std::max(width, 0), u'9');
    // The width includes the point: 8 with 2 decimals leaves 8 - 2 - 1 = 5 places and gives
    // "99999.99". The lower bound of 0 keeps a narrow width from asking for a negative count.
    return QString(std::max(width - decimals - 1, 0), u'9') + u'.' + QString(decimals, u'9');
}

} // namespace tarvo
