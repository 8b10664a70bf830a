#pragma once

#include <QString>

#include <new>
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

/// What a failure tells the user: an Error's message; for any other exception the program's own
/// words, since a library's (such as "bad optional access") say nothing to a clerk.
inline QString messageOf(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->message();
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "記憶體不足,作業未完成";
    return "程式內部錯誤,作業未完成";
}

/// Does `work`; memory that runs out in it is told as an Error naming `doing`, such as "報表預覽",
/// and whatever the work had made is dropped as it unwinds.
template <class Work>
decltype(auto) withinMemory(const QString& doing, Work&& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw Error("記憶體不足,無法完成" + doing);
    }
}

} // namespace tarvo
