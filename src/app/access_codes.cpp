/*
 * Keeps the administrator and installation codes as a salted PBKDF2 key per code in Q_YONETIM_KOD,
 * and checks or replaces them. matching() reads the row, first storing the built-in codes when it
 * is missing. It then derives a key from the typed code with the row's salt and rounds and
 * compares it with the stored one. check() and change() build on it, and each refusal of an old or
 * typed code, and each change, is written to Q_bugs with the user and the workstation's host name.
 */
#include "app/access_codes.h"

#include "app/admin_tools.h"
#include "db/values.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtEndian>

namespace app {

namespace {

constexpr int kSaltBytes = 16;

QByteArray randomSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Four 32-bit words from the system generator fill the 16 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return salt;
}

}  // namespace

QByteArray deriveKey(const QByteArray& code, const QByteArray& salt, int rounds)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, code);
    // Block index 1 in big-endian, appended to the salt to form the first input, as PBKDF2 does
    // for its first block.
    uchar block[4];
    qToBigEndian<quint32>(1, block);
    mac.addData(salt);
    mac.addData(reinterpret_cast<const char*>(block), 4);
    // key starts as U1; each further round hashes the previous U with the same HMAC key and XORs
    // it in, so rounds = 3 gives U1 ^ U2 ^ U3 over 32 bytes, and rounds of 1 or less gives U1
    // alone.
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < rounds; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int b = 0; b < key.size(); ++b)
            key[b] = char(key[b] ^ u[b]);
    }
    return key;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    uchar diff = 0;
    // Every byte pair is visited with no early exit; any differing bit leaves diff non-zero.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= uchar(a[i]) ^ uchar(b[i]);
    return diff == 0;
}

QString AccessCodes::rowName(AccessCode which)
{
    return which == AccessCode::Administrator ? QStringLiteral("yonetici") : QStringLiteral("kurulum");
}

QString AccessCodes::itemOf(AccessCode which)
{
    return which == AccessCode::Administrator ? QStringLiteral("Sistem Yapılandırma") : QStringLiteral("Yeni Kurulum");
}

QString AccessCodes::caption(AccessCode which)
{
    return which == AccessCode::Administrator ? QStringLiteral("Yönetici Şifresi") : QStringLiteral("Kurulum Şifresi");
}

void AccessCodes::storeDefaults()
{
    // Two workstations may do this at once: the first row stays.
    for (AccessCode which : {AccessCode::Administrator, AccessCode::Installation}) {
        // Codes that already have a row are skipped, so stored codes are never reset to the
        // built-in ones here.
        if (stored(which))
            continue;
        const QByteArray code =
            QByteArray(which == AccessCode::Administrator ? kDefaultAdministratorCode : kDefaultInstallationCode);
        const QByteArray salt = randomSalt();
        const QByteArray key = deriveKey(code, salt, kRounds);
        db::runTransaction(session_, [&] {
            session_.exec(QStringLiteral("INSERT INTO Q_YONETIM_KOD (KOD_ADI, TUZ, OZET, TEKRAR) VALUES (:k, :t, :o, "
                                         ":r) ON CONFLICT (KOD_ADI) DO NOTHING"),
                          {{"k", rowName(which)},
                           {"t", QString::fromLatin1(salt.toHex())},
                           {"o", QString::fromLatin1(key.toHex())},
                           {"r", kRounds}});
        });
    }
}

std::optional<AccessCodes::Stored> AccessCodes::stored(AccessCode which)
{
    const auto row = session_.selectOne(
        QStringLiteral("SELECT TUZ, OZET, TEKRAR FROM Q_YONETIM_KOD WHERE KOD_ADI = :k"), {{"k", rowName(which)}});
    if (!row)
        return std::nullopt;
    // Salt and key stay as the hexadecimal text that was stored; matching() turns them back into
    // bytes.
    return Stored{row->text(QStringLiteral("TUZ")), row->text(QStringLiteral("OZET")),
                  int(row->number(QStringLiteral("TEKRAR")))};
}

std::optional<AccessCodes::Stored> AccessCodes::matching(AccessCode which, const QString& typed)
{
    // A database without the row is given the built-in codes first, and the row is then read
    // again.
    if (!stored(which))
        storeDefaults();
    const auto s = stored(which);
    // A row with rounds under 1 matches no code.
    if (!s || s->rounds < 1)
        return std::nullopt;
    const QByteArray key = deriveKey(typed.toUtf8(), QByteArray::fromHex(s->salt.toLatin1()), s->rounds);
    if (!sameBytes(key, QByteArray::fromHex(s->key.toLatin1())))
        return std::nullopt;
    // The row is returned so that change() can require the key it matched when it rewrites the
    // row.
    return s;
}

void AccessCodes::audit(const QString& reason, const QString& item, const QString& user)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The host name is cut to 100 characters before it is written.
    session_.exec(QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep, username, URUN_ADI, PCNAME) VALUES (:g, :z, "
                                 ":s, :u, :i, :p)"),
                  {{"g", now.date()},
                   {"z", db::timeText(now.time())},
                   {"s", reason},
                   {"u", user},
                   {"i", item},
                   {"p", QSysInfo::machineHostName().left(100)}});
}

void AccessCodes::auditRefusal(AccessCode which, const QString& user)
{
    // What was typed is not written: a near miss would give the code away.
    db::runTransaction(session_, [&] { audit(QStringLiteral("Hatalı ") + caption(which), itemOf(which), user); });
}

bool AccessCodes::check(AccessCode which, const std::optional<QString>& typed, const QString& user)
{
    // A missing typed code, as when the prompt was cancelled, is refused and audited like a wrong
    // one.
    if (typed && matching(which, *typed))
        return true;
    auditRefusal(which, user);
    return false;
}

core::Outcome AccessCodes::change(AccessCode which, const QString& oldCode, const QString& newCode,
                                  const QString& repeated, const QString& user)
{
    using core::Outcome;
    using core::Refusal;
    const QString caution = QString::fromUtf8(adminmsg::kCaution);
    // The old code is checked before anything about the new one, so a wrong old code is refused
    // and audited even when the new code would also be refused.
    const auto present = matching(which, oldCode);
    const Outcome wrongOld =
        Outcome::refused(Refusal::warning(caution, QString::fromUtf8(adminmsg::kWrongCode), "old"));
    if (!present) {
        auditRefusal(which, user);
        return wrongOld;
    }
    // A code of only blanks counts as empty; for example, "  " gets the empty message and " ab"
    // the edge message.
    if (newCode.isEmpty() || newCode.trimmed().isEmpty())
        return Outcome::refused(Refusal::warning(caution, QString::fromUtf8(codemsg::kEmptyNewCode), "new"));
    if (newCode.trimmed() != newCode)
        return Outcome::refused(Refusal::warning(caution, QString::fromUtf8(codemsg::kBlankEdges), "new"));
    // Length is counted in QString characters, so 50 is the most allowed.
    if (newCode.size() > kMaxLength)
        return Outcome::refused(Refusal::warning(caution, QString::fromUtf8(codemsg::kTooLong), "new"));
    if (newCode != repeated)
        return Outcome::refused(Refusal::warning(caution, QString::fromUtf8(codemsg::kMismatch), "repeated"));

    const QByteArray salt = randomSalt();
    const QByteArray key = deriveKey(newCode.toUtf8(), salt, kRounds);
    // The row is replaced only while it still holds the code just checked:
    // another workstation may have changed it in the meantime.
    const bool written = db::runTransaction(session_, [&] {
        const int n = session_.exec(
            QStringLiteral("UPDATE Q_YONETIM_KOD SET TUZ = :t, OZET = :o, TEKRAR = :r, username = :u, GUN = :g "
                           "WHERE KOD_ADI = :k AND OZET = :was"),
            {{"k", rowName(which)},
             {"t", QString::fromLatin1(salt.toHex())},
             {"o", QString::fromLatin1(key.toHex())},
             {"r", kRounds},
             {"u", user},
             {"g", QDateTime::currentDateTime()},
             {"was", present->key}});
        // Zero rows means the stored key changed since matching(); no audit row is written then,
        // and the caller gets the wrong-old-code refusal.
        if (n != 1)
            return false;
        audit(caption(which) + QStringLiteral(" Değiştirildi"), itemOf(which), user);
        return true;
    });
    return written ? Outcome::done() : wrongOld;
}

}  // namespace app
