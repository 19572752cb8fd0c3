// The administrator and installation codes: stored salted per installation,
// changed by an administrator, every refusal audited.
#include "app/access_codes.h"
#include "app/admin_tools.h"
#include "test_db.h"

#include <QtTest>

using app::AccessCode;
using app::AccessCodes;
using testsupport::TestDatabase;

// Every test gets an empty database. audits() counts the rows of Q_bugs that were written with a
// given reason.
class TstAccessCodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keyDerivationVectors();
    void defaultsOfANewDatabase();
    void storedSaltedAndPerInstallation();
    void refusalsAreAudited();
    void change();
    void changeRefusals_data();
    void changeRefusals();
    void changedCodeSurvivesTheWipe();

private:
    db::Session& s() { return db_->session(); }
    int audits(const QString& reason)
    {
        // The reason is passed as a bound parameter, so the Turkish texts are compared exactly as
        // they are written.
        return s().scalar("SELECT COUNT(*) FROM Q_bugs WHERE sebep = :s", {{"s", reason}}).toInt();
    }
    std::unique_ptr<TestDatabase> db_;
};

void TstAccessCodes::init()
{
    db_ = TestDatabase::fresh();
}

void TstAccessCodes::cleanup()
{
    db_.reset();
}

void TstAccessCodes::keyDerivationVectors()
{
    // Published PBKDF2-HMAC-SHA-256 results.
    QCOMPARE(app::deriveKey("password", "salt", 1).toHex(),
             QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    QCOMPARE(app::deriveKey("password", "salt", 2).toHex(),
             QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"));
    QCOMPARE(app::deriveKey("password", "salt", 4096).toHex(),
             QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    // sameBytes is true only when both content and length are equal. A shared prefix ("abc"
    // against "abcd") is not enough, and neither is an empty side.
    QVERIFY(app::sameBytes("abc", "abc"));
    QVERIFY(!app::sameBytes("abc", "abd"));
    QVERIFY(!app::sameBytes("abc", "abcd"));
    QVERIFY(!app::sameBytes("", "a"));
}

void TstAccessCodes::defaultsOfANewDatabase()
{
    AccessCodes codes(s());
    // A new database has no stored codes, yet the two default codes are still accepted.
    QVERIFY(codes.check(AccessCode::Administrator, QString(app::kDefaultAdministratorCode), "Ayşe"));
    QVERIFY(codes.check(AccessCode::Installation, QString(app::kDefaultInstallationCode), "Ayşe"));
    // Each code opens only its own command, compared exactly as typed.
    QVERIFY(!codes.check(AccessCode::Administrator, QString(app::kDefaultInstallationCode), "Ayşe"));
    QVERIFY(!codes.check(AccessCode::Installation, QString(app::kDefaultAdministratorCode), "Ayşe"));
    // The typed text is not trimmed, so a leading blank makes the code wrong.
    QVERIFY(!codes.check(AccessCode::Administrator, QString(" 73"), "Ayşe"));
    // Five checks are made: two pass and three are refused. Each refusal writes one audit row and
    // a passing check writes none, which gives 3.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_bugs").toInt(), 3);
}

void TstAccessCodes::storedSaltedAndPerInstallation()
{
    AccessCodes(s()).storeDefaults();
    auto other = TestDatabase::fresh();
    // Two separate databases store the same defaults. Their salts must differ, and so must their
    // keys.
    AccessCodes(other->session()).storeDefaults();
    for (AccessCode which : {AccessCode::Administrator, AccessCode::Installation}) {
        const auto here = AccessCodes(s()).stored(which);
        const auto there = AccessCodes(other->session()).stored(which);
        QVERIFY(here && there);
        QCOMPARE(here->salt.size(), 32);
        QCOMPARE(here->key.size(), 64);
        QCOMPARE(here->rounds, AccessCodes::kRounds);
        // Because the salts differ, the same code gives a different key in each installation.
        QVERIFY(here->salt != there->salt);
        QVERIFY(here->key != there->key);
    }
    // No column of the table holds a code as typed.
    const auto rows = s().select("SELECT * FROM Q_YONETIM_KOD");
    QCOMPARE(rows.size(), 2);
    // Every column of both rows is read as text and compared with both default codes.
    for (const auto& r : rows)
        for (int i = 0; i < r.size(); ++i)
            QVERIFY(!QStringList({"73", app::kDefaultInstallationCode}).contains(r.at(i).toString()));
    // Storing again keeps the rows as they are.
    const auto before = AccessCodes(s()).stored(AccessCode::Administrator);
    AccessCodes(s()).storeDefaults();
    // A second storeDefaults() keeps the salt that is already stored and does not seed again.
    QCOMPARE(AccessCodes(s()).stored(AccessCode::Administrator)->salt, before->salt);
}

void TstAccessCodes::refusalsAreAudited()
{
    AccessCodes codes(s());
    QVERIFY(!codes.check(AccessCode::Administrator, QString("00"), "Veli"));
    // A cancelled input is a refusal too, and it is audited like a wrong code.
    QVERIFY(!codes.check(AccessCode::Installation, std::nullopt, "Veli"));  // a cancelled input
    const auto rows = s().select("SELECT GUN, ZAMAN, username, sebep, URUN_ADI, PCNAME FROM Q_bugs ORDER BY S_ID");
    QCOMPARE(rows.size(), 2);
    // The reason and the product name depend on which kind of code was refused.
    QCOMPARE(rows[0].text("sebep"), QString("Hatalı Yönetici Şifresi"));
    QCOMPARE(rows[0].text("URUN_ADI"), QString("Sistem Yapılandırma"));
    QCOMPARE(rows[1].text("sebep"), QString("Hatalı Kurulum Şifresi"));
    QCOMPARE(rows[1].text("URUN_ADI"), QString("Yeni Kurulum"));
    for (const auto& r : rows) {
        QCOMPARE(r.text("username"), QString("Veli"));
        QCOMPARE(r.value("GUN").toDate(), QDate::currentDate());
        // The time is stored as text of 8 characters, and the workstation name is always filled
        // in.
        QCOMPARE(r.text("ZAMAN").size(), 8);
        QVERIFY(!r.text("PCNAME").isEmpty());
    }
    // What was typed is nowhere in the log.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_bugs WHERE deta = '00' OR URUN_ADI = '00'").toInt(), 0);
}

void TstAccessCodes::change()
{
    AccessCodes codes(s());
    codes.storeDefaults();
    const auto old = codes.stored(AccessCode::Administrator);
    // The old code must match, and the new code must be typed twice the same way.
    QVERIFY(codes.change(AccessCode::Administrator, "73", "Çay 42", "Çay 42", "Ayşe").ok());
    QVERIFY(codes.check(AccessCode::Administrator, QString("Çay 42"), "Ayşe"));
    QVERIFY(!codes.check(AccessCode::Administrator, QString("73"), "Ayşe"));
    // The installation code is untouched; the salt is new.
    QVERIFY(codes.check(AccessCode::Installation, QString(app::kDefaultInstallationCode), "Ayşe"));
    const auto now = codes.stored(AccessCode::Administrator);
    // Changing a code draws a new salt, so the stored key cannot be compared with the old one.
    QVERIFY(old && now && now->salt != old->salt);
    QCOMPARE(s().scalar("SELECT username FROM Q_YONETIM_KOD WHERE KOD_ADI = 'yonetici'").toString(), QString("Ayşe"));
    QCOMPARE(audits("Yönetici Şifresi Değiştirildi"), 1);

    // A second workstation's session reads the new code.
    auto other = db_->openAnother();
    QVERIFY(AccessCodes(*other).check(AccessCode::Administrator, QString("Çay 42"), "Veli"));
}

void TstAccessCodes::changeRefusals_data()
{
    // Each row is one way a change can be refused, together with the message expected. Apart from
    // the two "old" rows, every row uses the correct old code, so the check on the new code is the
    // one that fails.
    QTest::addColumn<QString>("oldCode");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message");
    const QString wrong = QString::fromUtf8(app::adminmsg::kWrongCode);
    QTest::newRow("wrong old") << "74"
                               << "11"
                               << "11" << wrong;
    QTest::newRow("empty old") << ""
                               << "11"
                               << "11" << wrong;
    QTest::newRow("empty new") << "73"
                               << ""
                               << "" << QString::fromUtf8(app::codemsg::kEmptyNewCode);
    // Three blanks count as an empty new code. A code with a blank at one edge gets its own
    // message.
    QTest::newRow("blank new") << "73"
                               << "   "
                               << "   " << QString::fromUtf8(app::codemsg::kEmptyNewCode);
    QTest::newRow("edge blank") << "73"
                                << " 11"
                                << " 11" << QString::fromUtf8(app::codemsg::kBlankEdges);
    // A code of 51 characters is refused as too long.
    QTest::newRow("too long") << "73" << QString(51, 'x') << QString(51, 'x')
                              << QString::fromUtf8(app::codemsg::kTooLong);
    QTest::newRow("mismatch") << "73"
                              << "11"
                              << "12" << QString::fromUtf8(app::codemsg::kMismatch);
}

// Checks that a refused change leaves the stored row untouched and writes no change audit, and
// that the old code still opens.
void TstAccessCodes::changeRefusals()
{
    QFETCH(QString, oldCode);
    QFETCH(QString, newCode);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    AccessCodes codes(s());
    codes.storeDefaults();
    const auto before = codes.stored(AccessCode::Administrator);
    const core::Outcome r = codes.change(AccessCode::Administrator, oldCode, newCode, repeated, "Ayşe");
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), message);
    // Every refusal carries the same warning caption, whatever its message.
    QCOMPARE(r.refusal->caption, QString("D I K K A T ..."));
    // Nothing written: the old code still opens, the row is as it was.
    const auto after = codes.stored(AccessCode::Administrator);
    QCOMPARE(after->salt, before->salt);
    QCOMPARE(after->key, before->key);
    QCOMPARE(audits("Yönetici Şifresi Değiştirildi"), 0);
    // Only a wrong old code is a refused code.
    QCOMPARE(audits("Hatalı Yönetici Şifresi"), message == QString::fromUtf8(app::adminmsg::kWrongCode) ? 1 : 0);
    QVERIFY(codes.check(AccessCode::Administrator, QString("73"), "Ayşe"));
}

void TstAccessCodes::changedCodeSurvivesTheWipe()
{
    AccessCodes codes(s());
    // The installation code is changed on a database whose defaults were never stored.
    QVERIFY(codes.change(AccessCode::Installation, "1907", "8080", "8080", "Ayşe").ok());
    app::AdminTools tools(s());
    // Once the code is changed, the default installation code no longer opens the wipe. This
    // refused attempt is audited, and the wipe that follows removes that row.
    QVERIFY(!tools.newInstallation(QString("1907"), "Ayşe"));
    QVERIFY(tools.newInstallation(QString("8080"), "Ayşe"));
    // The audit log is emptied by the wipe; the codes are not.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_bugs").toInt(), 0);
    QVERIFY(codes.check(AccessCode::Installation, QString("8080"), "Ayşe"));
    QVERIFY(codes.check(AccessCode::Administrator, QString("73"), "Ayşe"));
}

QTEST_GUILESS_MAIN(TstAccessCodes)
#include "tst_access_codes.moc"
