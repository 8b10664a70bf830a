#pragma once

#include <QString>

#include <stdexcept>

namespace tarvo {

/// A failure that a user can be told about: message() is Traditional Chinese and names what failed.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// A failure whose cause lies around what was asked rather than in it, such as a full disk. A
/// user's program that meets one shows it as it stands, without a line of its own.
class OutsideFailure : public Error {
public:
    using Error::Error;
};

} // namespace tarvo
