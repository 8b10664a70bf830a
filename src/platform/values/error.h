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
