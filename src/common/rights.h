#pragma once

#include <QString>

#include <map>

namespace tarvo {

class Reader;

/// Positions in a rights string. Print panels read 2 to 6 in a meaning of their own.
enum class Right {
    None = 0, ///< What everyone may do.
    Open = 1,
    New = 2,
    Search = 3,
    Edit = 4,
    Delete = 5,
    Print = 6,
    Adjust = 7,

    ToPrinter = 2,
    Preview = 3,
    ToFile = 4,
    PrinterSetup = 5,
    Export = 6,
};

/// What a user may do in one function. Only a "0" denies.
struct Rights {
    QString pUserright = "1111111111";

    bool allows(Right right) const
    {
        return right == Right::None || pUserright.mid(int(right) - 1, 1) != "0";
    }

    /// For a window opened from this function: it may do everything but adjust, unless this may.
    Rights forSatellite() const { return {allows(Right::Adjust) ? "1111111111" : "1111110111"}; }
};

/// The logged-in user's rights by pad and item. A function without an entry is allowed.
using RightsByFunction = std::map<std::pair<int, int>, Rights>;

/// Checks a user's password and gives the user's rights. Throws Refusal, also for a blank user id
/// or password.
RightsByFunction logIn(const Reader& db, const QString& user, const QString& password);

/// The salted hash that `usermark.logid` holds. Blanks around the password do not count.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& text);
/// True for a stored password that is the empty one, or none at all: no login passes it.
bool isEmptyPassword(const QString& hash);

} // namespace tarvo
