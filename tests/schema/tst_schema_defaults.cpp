// Columns the database fills: record dates and times, workstation columns,
// flags and amounts the writers leave out, moments kept beside date and time,
// the order requests' card data, number ranges and row versions.
#include "db/session.h"
#include "db/values.h"
#include "fixture.h"
#include "test_db.h"

#include <QRegularExpression>
#include <QtTest>

using schematest::day;
using schematest::put;
using testsupport::TestDatabase;

namespace {

// True only for a valid moment within 120 seconds either side of the local clock. A value written
// 119 s ago passes, and an invalid QDateTime fails. qAbs also lets a database clock a little ahead
// of the test machine pass.
bool nearNow(const QDateTime& moment)
{
    return moment.isValid() && qAbs(moment.secsTo(QDateTime::currentDateTime())) < 120;
}

// Trims surrounding whitespace, then requires exactly two digits, colon, two digits, colon, two
// digits. So "09:05:00" and " 09:05:00 " pass, while "9:05:00" and "09:05" fail. It checks only
// the shape, not that the hour is below 24.
bool isTimeText(const QString& text)
{
    // Static, so the pattern is built once and reused by every call.
    static const QRegularExpression re(R"(^\d\d:\d\d:\d\d$)");
    return re.match(text.trimmed()).hasMatch();
}

}  // namespace

// Each slot builds its own database through TestDatabase::fresh(). That is why an unfiltered
// SELECT can read back the single row the slot just inserted, and why key numbers start from a
// known point.
class TstSchemaDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentHeadersGetRecordMomentAndWorkstation_data();
    void documentHeadersGetRecordMomentAndWorkstation();
    void billsAndAuditRowsNameTheWorkstation();
    void writersLeaveOutFlagsAndAmounts();
    void momentsFollowDateAndTime();
    void orderRequestsTakeTheCardsData();
    void deskBookNumbersNeverMeetTheGeneralBook();
    void eventsCarryARowVersion();
    void passwordsHoldFifteenCharacters();
};

// Each row's insert names only the key columns, leaving the workstation, date and amount columns
// to the database. The date and time column names differ by table (kayit_tar against kayittar).
void TstSchemaDefaults::documentHeadersGetRecordMomentAndWorkstation_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("dateColumn");  // empty: the table has none
    QTest::addColumn<QString>("timeColumn");
    QTest::newRow("Q_INVOICE") << "insert into Q_invoice (Fno,tur) values('k','Alış')"
                               << "Q_INVOICE"
                               << "kayit_tar"
                               << "kayit_saat";
    QTest::newRow("Q_WAYBIL") << "insert into Q_waybil (irs_key,tur) values('k','Alış')"
                              << "Q_WAYBIL"
                              << "kayittar"
                              << "kayitsaat";
    QTest::newRow("Q_SIPARIS_MASTER") << "insert into Q_siparis_master (Fno,tur,Fgrup) values('k','Alış','1')"
                                      << "Q_SIPARIS_MASTER"
                                      << "kayit_tar"
                                      << "kayit_saat";
    // Null date and time names skip the record-moment checks for this table; only the workstation
    // columns are checked.
    QTest::newRow("Q_SIPARIS_DETAY") << "insert into Q_siparis_detay (Fno, stokkodu) values('k','S')"
                                     << "Q_SIPARIS_DETAY" << QString() << QString();
}

// The record date must parse as a moment near now, and the record time must read as HH:MM:SS text.
// Every table must fill PC_NAME and PC_USER with non-empty text and PC_TARIHI with a moment near
// now.
void TstSchemaDefaults::documentHeadersGetRecordMomentAndWorkstation()
{
    QFETCH(QString, insert);
    QFETCH(QString, table);
    QFETCH(QString, dateColumn);
    QFETCH(QString, timeColumn);
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.exec(insert);
    // The table name is concatenated because identifiers cannot be bound as parameters; the fresh
    // database holds only this row.
    const auto r = s.selectOne("SELECT * FROM " + table);
    QVERIFY(r);
    if (!dateColumn.isEmpty()) {
        QVERIFY2(nearNow(r->dateTime(dateColumn)), qPrintable(r->text(dateColumn)));
        QVERIFY2(isTimeText(r->text(timeColumn)), qPrintable(r->text(timeColumn)));
    }
    QVERIFY(!r->text("PC_NAME").isEmpty());
    QVERIFY(!r->text("PC_USER").isEmpty());
    QVERIFY2(nearNow(db::fromDb(r->value("PC_TARIHI"))), qPrintable(r->text("PC_TARIHI")));
    // Only the two header tables carry these totals, so waybill and detail rows skip the amount
    // checks.
    if (table == "Q_INVOICE" || table == "Q_SIPARIS_MASTER") {
        QCOMPARE(r->number("Toplam"), 0.0);
        QCOMPARE(r->number("KDVTutar"), 0.0);
        QCOMPARE(r->number("iskonto"), 0.0);
        QVERIFY(r->text("Durum").isEmpty());  // never saved: empty state
    }
}

void TstSchemaDefaults::billsAndAuditRowsNameTheWorkstation()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    s.exec("INSERT INTO Q_adisyon (tarih, saat, islem, adisyon, tutar) VALUES (:d, '20:15:00', 'NAKIT', 5, 10)",
           {{"d", day(2026, 1, 2)}});
    // The row written to Q_adisyon is read back through Q_Ads, which the objects test lists with
    // the same columns plus zaman.
    const auto bill = s.selectOne("SELECT * FROM Q_Ads");
    QVERIFY(bill);
    QVERIFY(!bill->text("PC_NAME").isEmpty());
    QVERIFY(nearNow(db::fromDb(bill->value("PC_TARIHI"))));
    // ind and servis were left out of the insert and must come back as 0, not null.
    QCOMPARE(bill->number("ind"), 0.0);
    QCOMPARE(bill->number("servis"), 0.0);

    s.exec("INSERT into Q_bugs (GUN,ZAMAN,sebep,username,URUN_ADI) VALUES (:g, '10:00:00', 'Silindi', 'ali', 'x')",
           {{"g", QDate::currentDate()}});
    const auto audit = s.selectOne("SELECT * FROM Q_bugs");
    QVERIFY(audit);
    QVERIFY(!audit->text("PCNAME").isEmpty());
    QCOMPARE(audit->number("ADET"), 0.0);
    // GUN was bound from today's date and must come back as the same date.
    QCOMPARE(audit->date("GUN"), QDate::currentDate());
}

void TstSchemaDefaults::writersLeaveOutFlagsAndAmounts()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    // Production rows are told from uses by tamam, which defaults to 1.
    s.exec(
        "INSERT into Q_uretim (KODU,ADI,gdepartment,cdepartment,tarih,saat,miktar,emp) "
        "VALUES ('Y','Krema','Mutfak','Depo',:d,'10:00:00',1000,'ali')",
        {{"d", day(2026, 1, 2)}});
    // tamam is omitted in both inserts. Q_uretim must read 1 and the plan table 0, so the two
    // tables' defaults must stay different.
    QCOMPARE(s.scalar("SELECT tamam FROM Q_URETIM").toInt(), 1);
    // The plan insert passes saat as '10:00' and miktar as the text '1000', and the table must
    // accept both.
    s.exec(
        "INSERT into Q_uretim_plan (KODU,ADI,gdepartment,cdepartment,tarih,saat,miktar,emp) "
        "VALUES ('Y','Krema','Mutfak','Depo',:d,'10:00','1000','ali')",
        {{"d", day(2026, 1, 2)}});
    QCOMPARE(s.scalar("SELECT tamam FROM Q_URETIM_PLAN").toInt(), 0);

    // A hall's cash account: no limit (-1), zero totals, registered today.
    s.exec("insert into Q_Customer (HESNO,HESADI,Grup) values ('Teras','Teras','Kasa')");
    const auto c = s.selectOne("SELECT * FROM Q_CUSTOMER");
    QVERIFY(c);
    QCOMPARE(c->number("ustlimit"), -1.0);
    QCOMPARE(c->number("Bakiye"), 0.0);
    QCOMPARE(c->integer("aktif"), 0);
    QCOMPARE(c->date("bastar"), QDate::currentDate());

    // A hall with only its name and password: every switch 0.
    s.exec("INSERT INTO Q_Admin (hall_name, hall_pwd) VALUES ('Teras', '1')");
    const auto h = s.selectOne("SELECT * FROM Q_Admin");
    QVERIFY(h);
    // QCOMPARE returns from the slot on the first mismatch, so only the first failing switch in
    // this list is reported.
    for (const char* flag : {"view_table", "auto_print", "ask_del", "masaac", "takeaway", "otel"})
        QCOMPARE(h->integer(flag), 0);
    QCOMPARE(h->number("add_service_percent"), 0.0);

    // Recipe lines: bmiktar is stored as 0 when the writer leaves it out.
    s.exec("insert into Q_ITEMS_DETAY(receno,ReceteKodu,StokKodu,StokAdi,miktar) values('r','k','S','Un','3')");
    // miktar is given as the text '3'. Only the omitted bmiktar is checked.
    QCOMPARE(s.scalar("SELECT bmiktar FROM Q_ITEMS_DETAY").toDouble(), 0.0);

    // The day-end sheet: Devir, devreden and Kasa stay empty until typed.
    s.exec("INSERT into Q_Kasa_gn (Tarih,HESADI,Q_odemetipi,borc,Alacak,Bakiye) VALUES (:t,'A','NAKIT','0','5','5')",
           {{"t", QDate::currentDate()}});
    const auto gn = s.selectOne("SELECT * FROM Q_KASA_GN");
    QVERIFY(gn);
    // isNull is used on purpose: a default of 0 here would fail these checks.
    QVERIFY(gn->isNull("Devir"));
    QVERIFY(gn->isNull("devreden"));
    QVERIFY(gn->isNull("Kasa"));

    // The branch row and the handover record carry their moment.
    QVERIFY(s.selectOne("SELECT * FROM Q_Sube")->date("tarih").isValid());
    s.exec("INSERT INTO Q_KASA_DEVIR (teslim_eden, alan) VALUES ('a', 'b')");
    QVERIFY(nearNow(s.selectOne("SELECT * FROM Q_KASA_DEVIR")->dateTime("kayit_tarihi")));
}

// zaman of the bills and of the account movements follows tarih and saat,
// also when a row is changed; an empty time reads as midnight.
void TstSchemaDefaults::momentsFollowDateAndTime()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    // The ADS_NO returned by the insert targets the update below.
    const qint64 id =
        s.insert("INSERT INTO Q_adisyon (tarih, saat, adisyon) VALUES (:d, '21:30:15', 1) RETURNING ADS_NO",
                 {{"d", day(2026, 12, 9)}});
    // tarih 2026-12-09 and saat '21:30:15' combine into zaman 2026-12-09 21:30:15, with the
    // seconds kept.
    QCOMPARE(s.selectOne("SELECT zaman FROM Q_adisyon")->dateTime("zaman"),
             QDateTime(QDate(2026, 12, 9), QTime(21, 30, 15)));
    // Blanking saat on an existing row must recompute zaman, so the derivation runs on update as
    // well as on insert.
    s.exec("UPDATE Q_adisyon SET saat = '' WHERE ADS_NO = :id", {{"id", id}});
    QCOMPARE(s.selectOne("SELECT zaman FROM Q_Ads")->dateTime("zaman"), QDateTime(QDate(2026, 12, 9), QTime(0, 0)));

    const qint64 k = s.insert(
        "INSERT INTO Q_CUSTOMER_DETAILS (HESNO, Tarih, Saat, Borc) VALUES ('C', :d, '12:00:00', 1) RETURNING KAYIT_NO",
        {{"d", day(2026, 2, 28)}});
    // Written to Q_CUSTOMER_DETAILS and read through Q_CUSTOMER_MOVE: 2026-02-28 with '12:00:00'
    // gives 2026-02-28 12:00.
    QCOMPARE(s.selectOne("SELECT zaman FROM Q_CUSTOMER_MOVE")->dateTime("zaman"),
             QDateTime(QDate(2026, 2, 28), QTime(12, 0)));
    // Only Tarih changes to 2026-03-01. The expected zaman keeps Saat, giving 2026-03-01 12:00.
    s.exec("UPDATE Q_CUSTOMER_DETAILS SET Tarih = :d WHERE KAYIT_NO = :k", {{"d", day(2026, 3, 1)}, {"k", k}});
    QCOMPARE(s.selectOne("SELECT zaman FROM Q_CUSTOMER_DETAILS")->dateTime("zaman"),
             QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
}

// The order-entry window writes seven columns; the database adds the card's
// barcode, unit coefficient, base unit and group, the supplier named on the
// card, the item's last purchase and the moment of the request.
void TstSchemaDefaults::orderRequestsTakeTheCardsData()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    // The item card below has no account code. The only link to this account is that URETICI
    // equals HESADI, and the request's HESNO and CariGrup are expected from this row.
    put(s, "Q_CUSTOMER", {{"HESNO", "T1"}, {"HESADI", QString::fromUtf8("Tedarik A.Ş.")}, {"Grup", "Tedarikci"}});
    put(s, "Q_ITEMS",
        {{"KODU", "K1"},
         {"ADI", "Un"},
         {"BARKOD", "8690000000001"},
         {"BRMKATSAYI", 2},
         {"AMBMIKTAR", "gr"},
         {"GRUP", "Kuru"},
         {"URETICI", QString::fromUtf8("Tedarik A.Ş.")}});
    // The newer purchase (2026-02-03, Depo) is written before the older one (2026-01-03, Mutfak).
    // The expected SONTAR and department therefore come from the latest date, not from the last
    // row written.
    for (auto [d, dept] : {std::pair{day(2026, 2, 3), "Depo"}, std::pair{day(2026, 1, 3), "Mutfak"}})
        put(s, "Q_ITEMS_MOV",
            {{"tarih", d},
             {"Saat", "10:00:00"},
             {"Islem", QString::fromUtf8("Alış")},
             {"StokKodu", "K1"},
             {"department", dept},
             {"Giren", 1},
             {"urun", 0}});
    s.exec(
        "INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU, ADI, BIRIM, BIRIMAGR, AFIYAT, BIRIMMIK) "
        "VALUES (:d, 'K1', 'Un', 'kg', 1000, 12, 3)",
        {{"d", QDate(2026, 2, 10)}});
    // This request names an item code with no card, so the columns the database would copy from
    // the card have nothing to copy.
    s.exec(
        "INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU, ADI, BIRIM, BIRIMAGR, AFIYAT, BIRIMMIK) "
        "VALUES (:d, 'YOK', 'Kartı yok', 'kg', 1, 1, 1)",
        {{"d", QDate(2026, 2, 10)}});
    // sip_key comes first in the order, with SIP_ID1 breaking a tie between requests made in the
    // same moment, so rows[0] is the K1 request.
    const auto rows = s.select("select * from Q_ORDER_DETAY order by sip_key, SIP_ID1");
    QCOMPARE(rows.size(), 2);
    const auto& r = rows[0];
    QCOMPARE(r.text("BARKOD"), QString("8690000000001"));
    QCOMPARE(r.number("BRMKATSAYI"), 2.0);
    QCOMPARE(r.text("AMBMIKTAR"), QString("gr"));
    QCOMPARE(r.text("GRUP"), QString("Kuru"));
    QCOMPARE(r.text("HESNO"), QString("T1"));
    QCOMPARE(r.text("HESADI"), QString::fromUtf8("Tedarik A.Ş."));
    QCOMPARE(r.text("CariGrup"), QString("Tedarikci"));
    QCOMPARE(r.date("SONTAR"), QDate(2026, 2, 3));
    QCOMPARE(r.text("department"), QString("Depo"));
    QVERIFY(nearNow(r.dateTime("sip_key")));
    // Columns the window wrote, such as BIRIMMIK 3 and SIPTAR, must come back unchanged next to
    // the filled ones.
    QCOMPARE(r.number("BIRIMMIK"), 3.0);
    QCOMPARE(r.date("SIPTAR"), QDate(2026, 2, 10));
    QVERIFY(r.integer("SIP_ID1") > 0);
    QVERIFY(rows[1].isNull("BARKOD"));
    QVERIFY(rows[1].isNull("SONTAR"));
}

// Both cash books post to the account movements with their own row number:
// the desk book counts from 1 000 000 001, the general book from 1.
void TstSchemaDefaults::deskBookNumbersNeverMeetTheGeneralBook()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    const qint64 general = s.insert("INSERT INTO Q_KASA_DETAY (HESADI) VALUES ('A') RETURNING KAYIT_NO");
    const qint64 desk = s.insert("INSERT INTO Q_KASA_DETAY2 (HESADI) VALUES ('B') RETURNING KAYIT_NO");
    // The fresh database has no earlier cash rows, so the general book's first key is exactly 1.
    QCOMPARE(general, qint64(1));
    QCOMPARE(desk, qint64(1000000001));
    // The lower-case table name must reach the same table, and the desk row must be the highest
    // number in it.
    QCOMPARE(s.scalar("select KAYIT_NO from Q_kasa_detay2 order by KAYIT_NO DESC").toLongLong(), desk);
}

void TstSchemaDefaults::eventsCarryARowVersion()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    // Both moments are bound as QDateTime values on the same day. Only the returned ID is used
    // afterwards.
    const qint64 id =
        s.insert("INSERT INTO Q_Events (Caption, Start, Finish) VALUES ('Toplantı', :a, :b) RETURNING ID",
                 {{"a", QDateTime(QDate(2026, 1, 5), QTime(9, 0))}, {"b", QDateTime(QDate(2026, 1, 5), QTime(10, 0))}});
    const qint64 v1 = s.scalar("SELECT upsize_ts FROM Q_Events WHERE ID = :id", {{"id", id}}).toLongLong();
    s.exec("UPDATE Q_Events SET Caption = 'Toplantı 2' WHERE ID = :id", {{"id", id}});
    const qint64 v2 = s.scalar("SELECT upsize_ts FROM Q_Events WHERE ID = :id", {{"id", id}}).toLongLong();
    // Only the order is checked: the version after the Caption update must be strictly greater,
    // whatever the step.
    QVERIFY(v2 > v1);
}

// A password longer than 15 characters is refused by the database.
void TstSchemaDefaults::passwordsHoldFifteenCharacters()
{
    auto t = TestDatabase::fresh();
    auto& s = t->session();
    // Exactly 15 characters are accepted.
    s.exec("insert into Q_userkontrol (username,pwd,bolum) VALUES (:u, :p, 'Admin')",
           {{"u", "ali"}, {"p", "123456789012345"}});
    // Sixteen characters must raise db::Error from exec rather than being cut to fit.
    QVERIFY_THROWS_EXCEPTION(db::Error, s.exec("insert into Q_userkontrol (username,pwd,bolum) VALUES (:u, :p, '')",
                                               {{"u", "veli"}, {"p", "1234567890123456"}}));
    // A count of 1 shows the refused insert left no row behind.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_userkontrol").toInt(), 1);
    // Only the accepted row remains, so this unfiltered read returns its yonetim, which defaults
    // to 0.
    QCOMPARE(s.scalar("SELECT yonetim FROM Q_userkontrol").toInt(), 0);
}

QTEST_GUILESS_MAIN(TstSchemaDefaults)
#include "tst_schema_defaults.moc"
