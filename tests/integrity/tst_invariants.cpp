// The invariant checker against a real database: the demo installation, as
// the services and the point-of-sale stand-in write it, has no finding; each
// kind of damage, written by plain SQL into it, gives its own rule's findings
// about the damaged document and nothing else.
#include "demo.h"
#include "integrity/invariants.h"
#include "test_db.h"

#include <QtTest>

using testsupport::TestDatabase;

namespace {

// Joins the findings as 'rule [subject] text', one per line, for use as the failure message when a
// check fails.
QString describe(const QList<integrity::Finding>& findings)
{
    QStringList lines;
    for (const auto& f : findings)
        lines << f.rule + QStringLiteral(" [") + f.subject + QStringLiteral("] ") + f.text;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class TstInvariants : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void demoIsSound();
    void damageGivesItsFinding_data();
    void damageGivesItsFinding();

private:
    db::Session& s() { return db_->session(); }
    std::unique_ptr<TestDatabase> db_;
};

void TstInvariants::initTestCase()
{
    // One demo installation serves all cases: 16 days of 20 bills a day, built with a fixed seed.
    db_ = TestDatabase::fresh();
    pos::DemoScale scale;
    scale.days = 16;
    scale.billsPerDay = 20;
    scale.lastDay = QDate(2026, 3, 16);
    scale.seed = 11;
    pos::buildDemo(s(), scale);
}

void TstInvariants::demoIsSound()
{
    // The fixture holds every kind of document the rules look at.
    for (const char* table : {"Q_INVOICE", "Q_TUKETIM", "Q_ITEMS_INVENTORY_ALL", "Q_TRANSFER", "Q_URETIM",
                              "Q_adisyon", "Q_KASA_DETAY", "Q_CUSTOMER_DETAILS"})
        QVERIFY2(s().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt() > 0,
                 table);
    // Because every table has rows, an empty result means each rule looked at real documents and
    // found them consistent.
    const auto findings = integrity::InvariantChecker(s()).run();
    QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
}

void TstInvariants::damageGivesItsFinding_data()
{
    QTest::addColumn<QString>("target");  // gives k (and d): the damaged document
    QTest::addColumn<QString>("damage");  // plain SQL over :k (and :d)
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("subject");  // empty: k (k / d with a department)

    // Picks the first cash row that is tied to no account, currency transfer or invoice. Account
    // rows point back to it through CARIHESAP_ID, as the collection cases below use.
    const QString plainCashRow = QStringLiteral(
        "SELECT MIN(KAYIT_NO) AS k FROM Q_KASA_DETAY WHERE CARIHESAP_ID IS NULL AND DOVIZ_ID IS NULL AND FDETAY IS NULL");
    // Picks the first closed invoice settled at a desk. Its settlement cash rows point to it
    // through FDETAY.
    const QString closedInvoice =
        QStringLiteral("SELECT MIN(Fno) AS k FROM Q_INVOICE WHERE Durum = 'Kapalı' AND KASAADI IS NOT NULL");
    // Picks the lowest invoice number that has ledger lines, found from the lines' own fno.
    const QString invoiceWithLines = QStringLiteral("SELECT MIN(fno) AS k FROM Q_ITEMS_MOV WHERE fno IS NOT NULL");

    // Adding one to a kept incoming total puts it off the sum of its ledger rows, and the subject
    // is 'code / department'.
    QTest::newRow("kept balance off its ledger")
        << "SELECT StokKodu AS k, department AS d FROM Q_STOK_BAKIYE ORDER BY StokKodu, department LIMIT 1"
        << "UPDATE Q_STOK_BAKIYE SET giren = giren + 1 WHERE StokKodu = :k AND department = :d"
        << "stok-bakiye" << "";
    // YOK-1 has no ledger rows at all, so its new balance row can agree with none of them, and the
    // expected subject is 'YOK-1 / Mutfak'.
    QTest::newRow("balance row without ledger rows")
        << "SELECT 'YOK-1' AS k, 'Mutfak' AS d"
        << "INSERT INTO Q_STOK_BAKIYE (StokKodu, department, giren, satir) VALUES (:k, :d, 2, 1)"
        << "stok-bakiye" << "";
    // Both day-total cases target the first stock code: this one shifts its earliest day, and the
    // next one deletes its latest day.
    QTest::newRow("day total off its ledger")
        << "SELECT StokKodu AS k FROM Q_STOK_GUNLUK ORDER BY StokKodu, gun LIMIT 1"
        << "UPDATE Q_STOK_GUNLUK SET cikan = cikan + 1 WHERE StokKodu = :k AND gun = (SELECT MIN(gun) FROM "
           "Q_STOK_GUNLUK WHERE StokKodu = :k)"
        << "stok-gunluk" << "";
    QTest::newRow("day total missing")
        << "SELECT StokKodu AS k FROM Q_STOK_GUNLUK ORDER BY StokKodu, gun LIMIT 1"
        << "DELETE FROM Q_STOK_GUNLUK WHERE StokKodu = :k AND gun = (SELECT MAX(gun) FROM Q_STOK_GUNLUK WHERE "
           "StokKodu = :k)"
        << "stok-gunluk" << "";
    QTest::newRow("kept account balance off its rows")
        << "SELECT MIN(HESNO) AS k FROM Q_CUSTOMER_DETAILS"
        << "INSERT INTO Q_CARI_BAKIYE_FARK (HESNO, borc, alacak, indirim, satir) VALUES (:k, 1, 0, 0, 0)"
        << "cari-bakiye" << "";
    // The three invoice-line cases pick the same invoice and damage only its line with the lowest
    // S_ID.
    QTest::newRow("invoice line gone, totals kept")
        << invoiceWithLines << "DELETE FROM Q_ITEMS_MOV WHERE S_ID = (SELECT MIN(S_ID) FROM Q_ITEMS_MOV WHERE fno = :k)"
        << "belge-toplam" << "";
    QTest::newRow("invoice line of another account")
        << invoiceWithLines
        << "UPDATE Q_ITEMS_MOV SET HESNO = 'BASKA' WHERE S_ID = (SELECT MIN(S_ID) FROM Q_ITEMS_MOV WHERE fno = :k)"
        << "belge-satir" << "";
    QTest::newRow("invoice line on the wrong side")
        << invoiceWithLines
        << "UPDATE Q_ITEMS_MOV SET Cikan = Giren, Giren = 0 WHERE S_ID = (SELECT MIN(S_ID) FROM Q_ITEMS_MOV WHERE "
           "fno = :k)"
        << "belge-satir" << "";
    // Removing the header while its other rows stay must be caught by the yetim rule alone.
    QTest::newRow("invoice header gone") << closedInvoice << "DELETE FROM Q_INVOICE WHERE Fno = :k" << "yetim" << "";
    // Copying an open invoice's header row gives a second header with the same Fno.
    QTest::newRow("invoice key twice")
        << "SELECT MIN(Fno) AS k FROM Q_INVOICE WHERE Durum = 'Açık'"
        << "INSERT INTO Q_INVOICE (Fno, tur, HESNO, HESADI, Durum, emp, Toplam, KDVTutar, Tutar) SELECT Fno, tur, "
           "HESNO, HESADI, Durum, emp, Toplam, KDVTutar, Tutar FROM Q_INVOICE WHERE Fno = :k"
        << "belge-anahtar" << "";
    QTest::newRow("invoice without its account row")
        << closedInvoice << "DELETE FROM Q_CUSTOMER_DETAILS WHERE fno = :k" << "belge-cari" << "";
    QTest::newRow("open invoice posted as paid")
        << "SELECT MIN(Fno) AS k FROM Q_INVOICE WHERE Durum = 'Açık'"
        << "UPDATE Q_CUSTOMER_DETAILS SET Borc = Alacak WHERE fno = :k" << "belge-cari" << "";
    // Raising the settlement's debit by 1 makes it differ from the invoice it settles.
    QTest::newRow("settlement of another amount")
        << closedInvoice << "UPDATE Q_KASA_DETAY SET Borc = Borc + 1 WHERE FDETAY = :k" << "belge-cari" << "";
    QTest::newRow("settlement twice")
        << closedInvoice
        << "INSERT INTO Q_KASA_DETAY (HESADI, Tarih, Borc, Alacak, FDETAY) SELECT HESADI, Tarih, Borc, Alacak, FDETAY "
           "FROM Q_KASA_DETAY WHERE FDETAY = :k"
        << "belge-cari" << "";
    // The waste cases find ledger rows of a waste line through tuketim together with that line's
    // own Islem.
    QTest::newRow("waste line without its ledger row")
        << "SELECT MIN(Z_ID) AS k FROM Q_TUKETIM"
        << "DELETE FROM Q_ITEMS_MOV WHERE tuketim = :k AND Islem = (SELECT Islem FROM Q_TUKETIM WHERE Z_ID = :k)"
        << "zayi-satir" << "";
    QTest::newRow("waste ledger row of another quantity")
        << "SELECT MIN(Z_ID) AS k FROM Q_TUKETIM"
        << "UPDATE Q_ITEMS_MOV SET Zayi = Zayi + 1 WHERE tuketim = :k AND Islem = (SELECT Islem FROM Q_TUKETIM "
           "WHERE Z_ID = :k)"
        << "zayi-satir" << "";
    // Deleting the waste document head while its lines stay is reported under zayi-satir, not
    // under yetim.
    QTest::newRow("waste document gone, lines kept")
        << "SELECT MIN(fno) AS k FROM Q_TUKETIM" << "DELETE FROM Q_TUKETIM_MAS WHERE Fno = :k" << "zayi-satir" << "";
    QTest::newRow("waste line gone, ledger row kept")
        << "SELECT MIN(Z_ID) AS k FROM Q_TUKETIM" << "DELETE FROM Q_TUKETIM WHERE Z_ID = :k" << "yetim" << "";
    QTest::newRow("count difference without its ledger row")
        << "SELECT MIN(ozet) AS k FROM Q_ITEMS_MOV WHERE ozet IS NOT NULL"
        << "DELETE FROM Q_ITEMS_MOV WHERE S_ID = (SELECT MIN(S_ID) FROM Q_ITEMS_MOV WHERE ozet = :k)" << "sayim" << "";
    QTest::newRow("count gone, ledger rows kept")
        << "SELECT MIN(ozet) AS k FROM Q_ITEMS_MOV WHERE ozet IS NOT NULL"
        << "DELETE FROM Q_ITEMS_INVENTORY_ALL WHERE sayimno = :k" << "sayim" << "";
    // Only the arriving row (Giren > 0) of one transfer line is removed, so its leaving row stands
    // alone.
    QTest::newRow("transfer line leaves without arriving")
        << "SELECT MIN(T_ID) AS k FROM Q_TRANSFER"
        << "DELETE FROM Q_ITEMS_MOV WHERE S_ID = (SELECT MIN(S_ID) FROM Q_ITEMS_MOV WHERE tuketim = :k AND "
           "Islem = 'Transfer' AND Giren > 0)"
        << "transfer-satir" << "";
    // Adding 5 to the stored total makes it differ from the sum of its lines.
    QTest::newRow("transfer total off its lines")
        << "SELECT MIN(MD_ID) AS k FROM Q_TRANSFER_ID"
        << "UPDATE Q_TRANSFER_ID SET Toplam = Toplam + 5 WHERE MD_ID = :k" << "belge-toplam" << "";
    QTest::newRow("production without ledger rows")
        << "SELECT MIN(U_ID) AS k FROM Q_URETIM" << "DELETE FROM Q_ITEMS_MOV WHERE uretno = :k" << "uretim" << "";
    QTest::newRow("production gone, ledger rows kept")
        << "SELECT MIN(U_ID) AS k FROM Q_URETIM" << "DELETE FROM Q_URETIM WHERE U_ID = :k" << "yetim" << "";
    QTest::newRow("bill gone, product rows kept")
        << "SELECT MIN(adisyon) AS k FROM Q_adisyon WHERE COALESCE(cari, '') = ''"
        << "DELETE FROM Q_adisyon WHERE adisyon = :k" << "adisyon" << "";
    // A second row with the same bill number under another PC_NAME makes one number belong to two
    // terminals.
    QTest::newRow("bill number of two terminals")
        << "SELECT MIN(adisyon) AS k FROM Q_adisyon"
        << "INSERT INTO Q_adisyon (adisyon, PC_NAME, tutar) VALUES (:k, 'KASA-9', 0)" << "adisyon" << "";
    // This finding names the unknown desk, not the cash row number, which is why the subject is
    // given explicitly.
    QTest::newRow("cash row of no desk")
        << plainCashRow << "UPDATE Q_KASA_DETAY SET HESADI = 'Olmayan Kasa' WHERE KAYIT_NO = :k" << "kasa"
        << "Olmayan Kasa";
    // Removes the row with the highest KAYIT_NO among those sharing the lowest DOVIZ_ID, leaving
    // half a transfer.
    QTest::newRow("half a desk transfer")
        << "SELECT MIN(DOVIZ_ID) AS k FROM Q_KASA_DETAY WHERE DOVIZ_ID IS NOT NULL"
        << "DELETE FROM Q_KASA_DETAY WHERE KAYIT_NO = (SELECT MAX(KAYIT_NO) FROM Q_KASA_DETAY WHERE DOVIZ_ID = :k)"
        << "kasa" << "";
    QTest::newRow("collection without its account row")
        << plainCashRow << "DELETE FROM Q_CUSTOMER_DETAILS WHERE CARIHESAP_ID = :k" << "kasa" << "";
    // Alacak + Borc + 1 moves the account row by Borc + 1, which is at least 1 when Borc is not
    // negative, so the row can no longer match its cash row.
    QTest::newRow("collection of another amount on the account")
        << plainCashRow << "UPDATE Q_CUSTOMER_DETAILS SET Alacak = Alacak + Borc + 1 WHERE CARIHESAP_ID = :k"
        << "kasa" << "";
    // Removing the cash row leaves its account row pointing at nothing.
    QTest::newRow("account row of a deleted cash row")
        << plainCashRow << "DELETE FROM Q_KASA_DETAY WHERE KAYIT_NO = :k" << "yetim" << "";
}

void TstInvariants::damageGivesItsFinding()
{
    QFETCH(QString, target);
    QFETCH(QString, damage);
    QFETCH(QString, rule);
    QFETCH(QString, subject);

    // The damage and the check in one unit of work that is never committed:
    // every case starts from the sound installation.
    db::Transaction tx(s());
    // The target runs against the sound data and must give a row whose k is not null, or there is
    // nothing to damage.
    const auto t = s().selectOne(target);
    QVERIFY(t && !t->isNull("k"));
    db::Params p{{"k", t->value("k")}};
    // expected is 'k', or 'k / d' when the target also gives a department, as in 'YOK-1 / Mutfak'.
    // A non-empty subject column replaces it.
    QString expected = t->text("k");
    if (t->has("d")) {
        p.insert("d", t->value("d"));
        expected += " / " + t->text("d");
    }
    if (!subject.isEmpty())
        expected = subject;
    // At least one row must change, because an UPDATE or DELETE that matches nothing would leave
    // the data sound and the case would prove nothing.
    QVERIFY(s().exec(damage, p) > 0);

    const auto findings = integrity::InvariantChecker(s()).run();
    QVERIFY2(!findings.isEmpty(), "no finding");
    // Every finding must belong to the expected rule and subject, so damage that spills into other
    // rules or other documents fails the case.
    for (const auto& f : findings) {
        QVERIFY2(f.rule == rule && f.subject == expected, qPrintable(describe(findings)));
        QVERIFY(!f.text.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstInvariants)
#include "tst_invariants.moc"
