#pragma once

#include "common/options.h"
#include "platform/values/value.h"

#include <QMap>

#include <functional>

namespace tarvo {

/// The contents of the settings file: named values, ten of which are the settings strings.
class Settings {
public:
    static constexpr int stringLength = 500;

    /// The settings of a new installation.
    static Settings defaults();

    /// Throws Error naming the file when it cannot be read or is no settings file.
    static Settings read(const QString& path);

    /// Changes the file as it stands now, under a lock, so that what other workstations have
    /// saved stays. A file that does not exist starts from the defaults.
    static void update(const QString& path, const std::function<void(Settings&)>& change);

    /// A named value, such as "_xtitle", in any letter case; missing when there is none.
    Value value(const QString& name) const { return values_.value(name.toLower()); }
    void setValue(const QString& name, const Value& value);
    QStringList names() const { return values_.keys(); }

    /// The bytes of the first, the second or any settings string, untrimmed.
    QString getmark(int position, int length) const { return getNmark('1', position, length); }
    QString get2mark(int position, int length) const { return getNmark('2', position, length); }
    QString getNmark(char string, int position, int length) const;

    /// The name of the value that holds a settings string: "_xsysmark2" for '2'.
    static QString stringName(char string);

    QString raw(const Option& option) const
    {
        return getNmark(option.string, option.position, option.length);
    }
    QString text(const Option& option) const { return raw(option).trimmed(); }
    bool is(const Option& option, char choice) const { return raw(option) == QChar(choice); }

    /// 0 for a blank or anything but digits.
    int number(const Option& option) const { return text(option).toInt(); }

    /// Writes `text`, cut or filled to the option's length, and keeps every other byte.
    void set(const Option& option, const QString& text);

    DateFormat dateFormat() const;
    int quantityDecimals() const { return number(option::quantityDecimals); }
    int priceDecimals() const { return number(option::priceDecimals); }
    int amountDecimals() const { return number(option::amountDecimals); }
    bool isLoginOn() const { return is(option::login, '1'); }
    bool isLinked() const { return is(option::inventoryLink, '1'); }

    /// Empty when the books are not closed.
    Date closingDate() const;

    /// A line of the company's title, such as "_xtitle" or "_xaddress", trimmed.
    QString title(const QString& name) const { return value(name).toString().trimmed(); }

    /// The screens' background as red + 256 × green + 65536 × blue.
    int formColour() const;

    /// `_xtemppath`, or its default when that is blank.
    QString temporaryFolder() const;

private:
    void padStrings();

    QMap<QString, Value> values_;
};

/// The day of a closing-date text such as "0113.01.31"; empty when it names none.
Date getdate(const QString& text);

/// The input mask of a number: "99999.99" for width 8 and 2 decimals.
QString getimk(int width, int decimals);

} // namespace tarvo
