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

} // namespace tarvo
