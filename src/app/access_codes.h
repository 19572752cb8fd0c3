#pragma once

#include "core/outcome.h"
#include "db/session.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace app {

// The two codes that guard the administration: the administrator code of
// "Sistem Yapılandırma" and the installation code of "Yeni Kurulum". Each is
// kept per installation as a random salt and a slowly derived key
// (Q_YONETIM_KOD); the code itself is never stored. A database that has no
// row for a code still opens with the built-in one, which is stored salted on
// first use. User codes are not kept here: the terminals read those.
enum class AccessCode { Administrator, Installation };

// The built-in codes of a new installation.
inline constexpr const char* kDefaultAdministratorCode = "73";
inline constexpr const char* kDefaultInstallationCode = "1907";

namespace codemsg {
inline constexpr const char* kEmptyNewCode = "Yeni Şifre Boş Olamaz !!!";
inline constexpr const char* kBlankEdges = "Yeni Şifre Boşlukla Başlayamaz veya Bitemez !!!";
inline constexpr const char* kTooLong = "Yeni Şifre En Fazla 50 Karakter Olabilir !!!";
inline constexpr const char* kMismatch = "Yeni Şifreler Birbirini Tutmuyor !!!";
inline constexpr const char* kChanged = "Şifre Değiştirildi";
}  // namespace codemsg

// PBKDF2 with HMAC-SHA-256 (one 32-byte block).
QByteArray deriveKey(const QByteArray& code, const QByteArray& salt, int rounds);
// Compares two byte strings in time that depends only on their lengths.
bool sameBytes(const QByteArray& a, const QByteArray& b);

class AccessCodes {
public:
    // Rounds of the key derivation for codes stored from now on; rows keep
    // the rounds they were written with.
    static constexpr int kRounds = 20000;
    static constexpr int kMaxLength = 50;

    explicit AccessCodes(db::Session& session) : session_(session) {}

    // True when `typed` is the code. A wrong or cancelled code is written to
    // the audit log under `user` in a unit of work of its own.
    bool check(AccessCode which, const std::optional<QString>& typed, const QString& user);
    // Replaces the code when `oldCode` is the present one and the new code is
    // given the same twice; otherwise nothing changes and the reason says
    // why. A wrong old code is audited as check() does; the change itself
    // is audited with it.
    core::Outcome change(AccessCode which, const QString& oldCode, const QString& newCode, const QString& repeated,
                         const QString& user);
    // Stores the built-in codes of a database that has none yet.
    void storeDefaults();

    // The stored salt and key of a code (hexadecimal), for inspection.
    struct Stored {
        QString salt;
        QString key;
        int rounds = 0;
    };
    std::optional<Stored> stored(AccessCode which);

    static QString rowName(AccessCode which);
    static QString caption(AccessCode which);  // "Yönetici Şifresi", "Kurulum Şifresi"

private:
    // The stored row when `typed` is its code.
    std::optional<Stored> matching(AccessCode which, const QString& typed);
    static QString itemOf(AccessCode which);  // the command the code guards
    void auditRefusal(AccessCode which, const QString& user);
    void audit(const QString& reason, const QString& item, const QString& user);
    db::Session& session_;
};

}  // namespace app
