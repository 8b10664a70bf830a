/*
 * Hashes passwords, checks typed ones against the stored hash and turns a user's stored rights
 * into a map by pad and item. Hashing and checking cut the password in the same way, so a change
 * to that step could shut out users whose hashes were made before it. A login finds the account,
 * then checks the password, and only then reads the rights.
 */
#include "common/rights.h"

#include "common/messages.h"
#include "platform/tables/database.h"
#include "platform/values/text.h"
#include "schema/ip.h"

#include <sodium.h>

namespace tarvo {
namespace {

using ip::useritem;
using ip::usermark;

constexpr int passwordWidth = 20;

QByteArray significantPart(const QString& password)
{
    // Calling this again is harmless: it gives 1 when the library is already running, and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw Error("無法啟動密碼檢查");
    return cutTo(password.trimmed(), passwordWidth).trimmed().toUtf8();
}

bool matches(const QString& hash, const QString& password)
{
    const QByteArray typed = significantPart(password);
    // Verification also fails for text that is not a hash, so a password stored as plain text
    // never matches.
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), typed.constData(), typed.size()) == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    const QByteArray typed = significantPart(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, typed.constData(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("記憶體不足,無法設定密碼");
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString& text)
{
    return text.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

bool isEmptyPassword(const QString& hash)
{
    return hash.isEmpty() || matches(hash, {});
}

RightsByFunction logIn(const Reader& db, const QString& user, const QString& password)
{
    const QString logno = cutTo(user.trimmed(), usermark.logno.width);
    // A blank id is refused as an unknown one, and a blank password as a wrong one, without
    // looking for either, so that no user stored without them is ever let in.
    const auto account = logno.isEmpty() ? std::optional<Row>() : db.find(usermark.logno, logno);
    if (!account)
        throw Refusal("W密碼不符,請重新輸入");
    if (significantPart(password).isEmpty() || !matches((*account)[usermark.logid], password))
        throw Refusal("W密碼不符;請重新輸入");

    RightsByFunction rights;
    for (const Row& row : db.select(Query{useritem}.where(useritem.logno == logno))) {
        const QString funno = row[useritem.funno];
        // "03-07" gives the key {3, 7}; the character between the numbers is not read. A later row
        // for the same function replaces an earlier one.
        rights[{funno.left(2).toInt(), funno.mid(3, 2).toInt()}] = {row[useritem.usright]};
    }
    if (rights.empty())
        throw Refusal("W使用等級未建立,請洽系統管理員");
    return rights;
}

} // namespace tarvo
