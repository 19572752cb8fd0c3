// Halls with their cash accounts and tables, the table list, the menus, order
// printers and product flags, on the engine under test.
#include "pos/halls.h"
#include "pos/menus.h"
#include "pos/tables.h"
#include "test_db.h"

#include <QtTest>

using pos::HallService;
using pos::MenuService;
using pos::TableService;
using testsupport::TestDatabase;

namespace {

// Builds the record a hall form would hand to the service: the service's defaults with only the
// name and table count replaced, both as text the way the boxes hold them, and the count defaults
// to "50".
core::Record hall(const QString& name, const QString& tables = QStringLiteral("50"))
{
    core::Record r = HallService::defaults();
    r.set("hall_name", name);
    r.set("table_count", tables);
    return r;
}

// Row counts of the three tables a hall save writes to. The defaulted comparison lets a test take
// a snapshot before a call and check in one step that the call changed none of them.
struct Counts {
    qint64 halls = 0;
    qint64 accounts = 0;
    qint64 tables = 0;
    bool operator==(const Counts&) const = default;
};

// One COUNT(*) per table, read in a fixed order: halls, accounts, tables.
Counts counts(db::Session& s)
{
    return {s.scalar("SELECT COUNT(*) FROM Q_Admin").toLongLong(),
            s.scalar("SELECT COUNT(*) FROM Q_CUSTOMER").toLongLong(),
            s.scalar("SELECT COUNT(*) FROM Q_master_table").toLongLong()};
}

// The numbers of a hall's tables, in order.
QList<int> tableNumbers(db::Session& s, const QString& hall)
{
    // Masa is stored as text and converted with toInt, so a number that is not numeric would read
    // as 0.
    QList<int> out;
    for (const auto& r : s.select("SELECT Masa FROM Q_master_table WHERE hall_name = :h", {{"h", hall}}))
        out << r.text("Masa").toInt();
    // The query has no ORDER BY, so the numbers are sorted here. This makes the result comparable
    // with range().
    std::sort(out.begin(), out.end());
    return out;
}

// Both ends are inclusive, so range(0, 3) gives 0, 1, 2, 3. Any number listed in except is
// dropped.
QList<int> range(int from, int to, QList<int> except = {})
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        if (!except.contains(i))
            out << i;
    return out;
}

}  // namespace

// Each slot runs against a database created in init and dropped in cleanup, so no test sees rows
// left by another.
class TstHalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void saveNewHall_data();
    void saveNewHall();
    void changeKeepsTablesAndAccount();
    void changeAddsTablesToHallWithoutThem();
    void changeOfDeletedHallWritesNothing();
    void deleteLeavesMenusAndPrinters();
    void gridEditWritesChangedColumnsOnly();
    void tableRowsByKey();
    void menuOrderAndFlags();

private:
    // Owned here and replaced for every test.
    std::unique_ptr<TestDatabase> db_;
    // Valid only between init and cleanup, while db_ holds a database.
    db::Session& s() { return db_->session(); }
};

void TstHalls::init()
{
    // A new, empty database for each test function, and for each data row of saveNewHall.
    db_ = TestDatabase::fresh();
}

void TstHalls::cleanup()
{
    // Releases the database before the next init builds another.
    db_.reset();
}

// One row per case: what the boxes hold, what is there already, and either
// the refusal or the rows written.
void TstHalls::saveNewHall_data()
{
    QTest::addColumn<QString>("existing");  // a hall saved first
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QVariantMap>("boxes");  // other boxes
    QTest::addColumn<QString>("refusal");    // empty: saved
    QTest::addColumn<QString>("field");
    // The number of table rows expected is table_count + 1 because numbering starts at 0, so "50"
    // gives 51. It is 0 when masaac is "1" or when the save is refused.
    QTest::addColumn<int>("tableRows");

    QTest::newRow("50 tables") << ""
                               << "Restoran"
                               << "50" << QVariantMap{} << ""
                               << "" << 51;
    QTest::newRow("99 tables") << ""
                               << "Restoran"
                               << "99" << QVariantMap{} << ""
                               << "" << 100;
    // masaac "1" keeps the service from writing any table rows, even though table_count says 20.
    QTest::newRow("no tables") << ""
                               << "Paket"
                               << "20" << QVariantMap{{"masaac", "1"}} << ""
                               << "" << 0;
    // Each box is expected to be stored as 1 when its text reads as a non-zero integer, otherwise
    // 0. So "10" and "11" give 1, and "00" gives 0.
    QTest::newRow("switch 10 and 11") << ""
                                      << "Bar"
                                      << "5" << QVariantMap{{"fiyat_degisim", "10"}, {"kuversor", "11"}, {"DVZ", "00"}}
                                      << ""
                                      << "" << 6;
    // 99 is the largest count accepted (see the row above). 100 is refused on table_count.
    QTest::newRow("100 tables") << ""
                                << "Restoran"
                                << "100" << QVariantMap{} << "En Fazla 99 Adet Masa Açılabilir"
                                << "table_count" << 0;
    QTest::newRow("empty name") << ""
                                << ""
                                << "10" << QVariantMap{} << "Salon Adı Boş Olamaz"
                                << "hall_name" << 0;
    QTest::newRow("blank name") << ""
                                << "   "
                                << "10" << QVariantMap{} << "Salon Adı Boş Olamaz"
                                << "hall_name" << 0;
    // The expected message ends with a space, and QCOMPARE checks it exactly.
    QTest::newRow("hall exists") << "Teras"
                                 << "Teras"
                                 << "10" << QVariantMap{} << "Daha Önce Açılmış "
                                 << "hall_name" << 0;
    // Both names share their first 19 characters, "Teras Restoran Bahç". The second is refused as
    // if it were the same hall, although the full names differ.
    QTest::newRow("same first 19 characters") << "Teras Restoran Bahçe 1"
                                              << "Teras Restoran Bahçe 2"
                                              << "10" << QVariantMap{} << "Daha Önce Açılmış "
                                              << "hall_name" << 0;
    QTest::newRow("printer not a number")
        << ""
        << "Bar"
        << "10" << QVariantMap{{"which_prnt", "Epson"}} << "Printer Seçimi Geçerli Bir Sayı Olmalı !!!"
        << "which_prnt" << 0;
    // "1,5" uses a comma, and the service refuses it as not a number.
    QTest::newRow("service percent not a number")
        << ""
        << "Bar"
        << "10" << QVariantMap{{"add_service_percent", "1,5"}} << "Auto Servis Yüzde Geçerli Bir Sayı Olmalı !!!"
        << "add_service_percent" << 0;
}

void TstHalls::saveNewHall()
{
    QFETCH(QString, existing);
    QFETCH(QString, name);
    QFETCH(QString, tables);
    QFETCH(QVariantMap, boxes);
    QFETCH(QString, refusal);
    QFETCH(QString, field);
    QFETCH(int, tableRows);

    HallService halls(s());
    // The existing hall is saved before the snapshot is taken. That way the check that nothing is
    // written covers only the save under test.
    if (!existing.isEmpty())
        QVERIFY(halls.save(hall(existing, "4")).ok());
    const Counts before = counts(s());
    core::Record r = hall(name, tables);
    // Extra boxes overwrite whatever defaults() and hall() put in the record.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        r.set(it.key(), it.value());
    const core::Outcome result = halls.save(r);

    if (!refusal.isEmpty()) {
        QVERIFY(!result.ok());
        QCOMPARE(result.message(), refusal);
        QCOMPARE(result.field(), field);
        // The three refusals of the name and the table count come in a box
        // with its caption; whatever the refusal, nothing is written.
        if (field != QLatin1String("which_prnt") && field != QLatin1String("add_service_percent")) {
            // result.refusal is dereferenced only for these three refusals. The printer and
            // percent refusals are not checked for a caption.
            QCOMPARE(result.refusal->caption, QString("D I K K A T ..."));
            QVERIFY(result.refusal->style == core::Refusal::Style::Information);
        }
        // A refused save must leave every one of the three tables at its earlier count.
        QVERIFY(counts(s()) == before);
        return;
    }
    QVERIFY2(result.ok(), qPrintable(result.message()));
    // On success, result.key is the hall_id of the new Q_Admin row.
    const auto row = s().selectOne("SELECT * FROM Q_Admin WHERE hall_id = :id", {{"id", result.key}});
    QVERIFY(row);
    QCOMPARE(row->text("hall_name"), name);
    QCOMPARE(row->integer("table_count"), tables.toLongLong());
    // No case sets which_port, so this checks the value stored when the record is left as
    // defaults() gives it.
    QCOMPARE(row->text("which_port"), QString("Com1"));
    // Uses the same rule as the "switch 10 and 11" row: a non-zero integer is stored as 1,
    // anything else as 0.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        QCOMPARE(int(row->integer(it.key())), it.value().toString().toInt() != 0 ? 1 : 0);
    // The cash account: number = the first 19 characters of the name.
    const auto account = s().selectOne("SELECT * FROM Q_CUSTOMER WHERE HESADI = :n", {{"n", name}});
    QVERIFY(account);
    QCOMPARE(account->text("HESNO"), name.left(19));
    QCOMPARE(account->text("Grup"), QString("Kasa"));
    // Tables 0..N, each in its own place.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = :h", {{"h", name}}).toInt(), tableRows);
    // Only checked when tables were written, since range(0, -1) would be empty anyway.
    if (tableRows > 0) {
        QCOMPARE(tableNumbers(s(), name), range(0, tableRows - 1));
        // Each table's sira equals its number, so a new hall's tables sort in numeric order.
        QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = :h AND sira <> CAST(Masa AS "
                            "INTEGER)",
                            {{"h", name}})
                     .toInt(),
                 0);
    }
}

// A change keeps what the table window and the terminals wrote into the rows
// that stay: table 12's name, colour and order, and the running state of the
// open tables 12 and 45; of 41..50 only the open 45 stays. Raising the count
// again adds only the numbers that are missing.
void TstHalls::changeKeepsTablesAndAccount()
{
    HallService halls(s());
    const core::Outcome made = halls.save(hall("Salon", "50"));
    QVERIFY(made.ok());
    QVERIFY(halls.save(hall("Bahçe", "5")).ok());
    // Stands in for a terminal: table 12 gets a name, colour and order, and becomes open with a
    // subtotal, waiter and bill number.
    s().exec(
        "UPDATE Q_master_table SET Masaadi = 'Pencere', RNK = 'lightblue', sira = 3, subtotal = 85.50, "
        "total = 85.50, waiter = 'Ayşe', Adsno = 1001 WHERE hall_name = 'Salon' AND Masa = '12'");
    // Table 45 is open too. It lies above the new count of 40, so only being open can keep it.
    s().exec("UPDATE Q_master_table SET subtotal = 40, waiter = 'Mert' WHERE hall_name = 'Salon' AND Masa = '45'");
    // Snapshot taken before the change, compared column by column below.
    const auto table12 = s().selectOne("SELECT * FROM Q_master_table WHERE hall_name = 'Salon' AND Masa = '12'");
    // Account id saved to prove the change reuses the card rather than making a new one.
    const qint64 account = s().scalar("SELECT CARIHESAP_ID FROM Q_CUSTOMER WHERE HESADI = 'Salon'").toLongLong();

    // The name box holds another hall's name: the stored one counts.
    core::Record boxes = hall("Bahçe", "40");
    // A box other than the name, to show that the change does write the remaining boxes.
    boxes.set("hall_pwd", "4321");
    QVERIFY(halls.change(made.key, boxes).ok());
    QCOMPARE(s().scalar("SELECT hall_name FROM Q_Admin WHERE hall_id = :id", {{"id", made.key}}).toString(),
             QString("Salon"));
    QCOMPARE(s().scalar("SELECT hall_pwd FROM Q_Admin WHERE hall_id = :id", {{"id", made.key}}).toString(),
             QString("4321"));
    // Lowering the count from 50 to 40 drops 41..50, except the open table 45.
    QCOMPARE(tableNumbers(s(), "Salon"), range(0, 40) << 45);
    // Bahçe's five tables are untouched, although the name box held "Bahçe".
    QCOMPARE(tableNumbers(s(), "Bahçe"), range(0, 5));
    const auto kept = s().selectOne("SELECT * FROM Q_master_table WHERE hall_name = 'Salon' AND Masa = '12'");
    QVERIFY(kept);
    // Q_ID is included, so the row was updated in place, not deleted and recreated.
    for (const char* c : {"Q_ID", "Masaadi", "RNK", "sira", "subtotal", "total", "waiter", "Adsno"})
        QCOMPARE(kept->value(c), table12->value(c));
    QCOMPARE(s().scalar("SELECT waiter FROM Q_master_table WHERE hall_name = 'Salon' AND Masa = '45'").toString(),
             QString("Mert"));
    // One account, the same card.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_CUSTOMER WHERE HESADI = 'Salon'").toInt(), 1);
    QCOMPARE(s().scalar("SELECT CARIHESAP_ID FROM Q_CUSTOMER WHERE HESADI = 'Salon'").toLongLong(), account);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_CUSTOMER WHERE HESADI = 'Bahçe'").toInt(), 1);

    const qint64 q45 =
        s().scalar("SELECT Q_ID FROM Q_master_table WHERE hall_name = 'Salon' AND Masa = '45'").toLongLong();
    // Raising to 60 adds 41..60, except 45, which already exists.
    QVERIFY(halls.change(made.key, hall("Salon", "60")).ok());
    QCOMPARE(tableNumbers(s(), "Salon"), range(0, 60));
    // Table 45 keeps its Q_ID because the raise did not recreate it.
    QCOMPARE(s().scalar("SELECT Q_ID FROM Q_master_table WHERE hall_name = 'Salon' AND Masa = '45'").toLongLong(), q45);
    // A newly added table gets sira equal to its number, here 50.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = 'Salon' AND Masa = '50' AND sira = 50")
                 .toInt(),
             1);

    // More than 99 is refused before anything is written.
    const core::Outcome tooMany = halls.change(made.key, hall("Salon", "100"));
    QCOMPARE(tooMany.message(), QString("En Fazla 99 Adet Masa Açılabilir"));
    // The refused change leaves the tables at 0..60.
    QCOMPARE(tableNumbers(s(), "Salon"), range(0, 60));
}

// "Masa Aç" = "1" writes no tables on saving; a change creates 0..N whatever
// the box says, and the account lost meanwhile comes back.
void TstHalls::changeAddsTablesToHallWithoutThem()
{
    HallService halls(s());
    core::Record boxes = hall("Paket", "3");
    // masaac "1" means no tables are written on saving.
    boxes.set("masaac", "1");
    const core::Outcome made = halls.save(boxes);
    QVERIFY(made.ok());
    QCOMPARE(tableNumbers(s(), "Paket"), QList<int>{});
    // Removes the hall's account to check that a change recreates it.
    s().exec("DELETE FROM Q_CUSTOMER WHERE HESADI = 'Paket'");
    // The same boxes, masaac "1" included, yet the change writes tables 0..3.
    QVERIFY(halls.change(made.key, boxes).ok());
    QCOMPARE(tableNumbers(s(), "Paket"), range(0, 3));
    // "Paket" is shorter than 19 characters, so the account number is the whole name.
    QCOMPARE(s().scalar("SELECT HESNO FROM Q_CUSTOMER WHERE HESADI = 'Paket' AND Grup = 'Kasa'").toString(),
             QString("Paket"));
}

void TstHalls::changeOfDeletedHallWritesNothing()
{
    HallService halls(s());
    const core::Outcome made = halls.save(hall("Bar", "5"));
    QVERIFY(halls.remove(made.key).ok());
    const Counts before = counts(s());
    // A change on a removed hall_id is refused, and it recreates no hall, account or tables.
    const core::Outcome r = halls.change(made.key, hall("Bar", "8"));
    QVERIFY(!r.ok());
    QVERIFY(counts(s()) == before);
}

void TstHalls::deleteLeavesMenusAndPrinters()
{
    HallService halls(s());
    const core::Outcome made = halls.save(hall("Teras", "10"));
    QVERIFY(halls.save(hall("Bar", "4")).ok());
    core::Record menu;
    menu.set("hall_name", "Teras");
    menu.set("GRUP", "Tatlılar");
    menu.set("DEPARTMENT", "Mutfak");
    // A menu row for Teras. It is later found in Q_Admin_Second.
    QVERIFY(MenuService(s()).saveMenuRow(std::nullopt, menu).ok());
    // The printer row copies the menu's hall, group and department and adds a path. The C++
    // literal holds two escaped leading backslashes. It is later found in Q_Admin_Details.
    core::Record printer = menu;
    printer.set("PRNT_PATH", "\\\\SERVER\\MUTFAK");
    QVERIFY(pos::OrderPrinterService(s()).save(std::nullopt, printer).ok());

    // Removing the hall deletes its Q_Admin row, its account and its tables.
    QVERIFY(halls.remove(made.key).ok());
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_Admin WHERE hall_name = 'Teras'").toInt(), 0);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_CUSTOMER WHERE HESADI = 'Teras'").toInt(), 0);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_master_table WHERE hall_name = 'Teras'").toInt(), 0);
    // Menu and printer rows of the removed hall stay behind.
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_Admin_Second WHERE hall_name = 'Teras'").toInt(), 1);
    QCOMPARE(s().scalar("SELECT COUNT(*) FROM Q_Admin_Details WHERE hall_name = 'Teras'").toInt(), 1);
    // The other hall is whole.
    QCOMPARE(counts(s()), (Counts{1, 1, 5}));
}

void TstHalls::gridEditWritesChangedColumnsOnly()
{
    HallService halls(s());
    const core::Outcome made = halls.save(hall("Bar", "4"));
    auto row = halls.hall(made.key);
    QVERIFY(row);
    // which_prnt is changed in the row but left out of the column list passed below.
    db::Row edited = row->withValue("hall_name", "Lobi")
                         .withValue("hall_pwd", "9999")
                         .withValue("servisac", 1)
                         .withValue("kuverfiyat", 12.5)
                         .withValue("RNK", "gold")
                         .withValue("which_prnt", 3.0);
    // hall_name is listed as changed, yet it stays "Bar": the grid edit does not write the name.
    QVERIFY(halls.changeInGrid(made.key, edited, {"hall_name", "hall_pwd", "servisac", "kuverfiyat", "RNK"}).ok());
    row = halls.hall(made.key);
    QCOMPARE(row->text("hall_name"), QString("Bar"));
    QCOMPARE(row->text("hall_pwd"), QString("9999"));
    QCOMPARE(int(row->integer("servisac")), 1);
    QCOMPARE(row->number("kuverfiyat"), 12.5);
    QCOMPARE(row->text("RNK"), QString("gold"));
    QCOMPARE(int(row->integer("which_prnt")), 0);  // not among the changed cells
    // A text longer than its column is refused as such.
    const core::Outcome r = halls.changeInGrid(made.key, edited.withValue("pdakasa", QString(81, 'x')), {"pdakasa"});
    // 81 characters is one more than the 80 the column takes.
    QCOMPARE(r.message(), QString("Pda-Kasa En Fazla 80 Karakter Olabilir"));
}

void TstHalls::tableRowsByKey()
{
    // Bar has tables 0..3 and Teras 0..2, 7 rows in all. Without the two "0" rows that leaves 5.
    QVERIFY(HallService(s()).save(hall("Bar", "3")).ok());
    QVERIFY(HallService(s()).save(hall("Teras", "2")).ok());
    TableService tables(s());
    const auto rows = tables.tables();
    QCOMPARE(rows.size(), 5);  // not the halls' own rows "0"
    // Bar's rows come first in the list.
    QCOMPARE(rows[0].text("hall_name"), QString("Bar"));

    // Copies the five columns the table form edits.
    auto record = [](const db::Row& r) {
        core::Record t;
        for (const char* c : {"hall_name", "Masa", "Masaadi", "RNK", "sira"})
            t.set(c, r.value(c));
        return t;
    };
    core::Record t = record(rows[0]);
    // Masa takes text, not only numbers.
    t.set("Masa", "B1");
    t.set("RNK", "orange");
    QVERIFY(tables.save(rows[0].integer("Q_ID"), t).ok());
    QCOMPARE(
        s().scalar("SELECT Masa FROM Q_master_table WHERE Q_ID = :id", {{"id", rows[0].integer("Q_ID")}}).toString(),
        QString("B1"));
    // One number names one table of a hall; another hall may have it.
    t.set("Masa", "2");
    // Bar already has table 2, so renaming B1 to 2 is refused.
    QCOMPARE(tables.save(rows[0].integer("Q_ID"), t).message(), QString("2 Numaralı Masa Bar Salonunda Zaten Var"));
    t.set("hall_name", "Teras");
    t.set("Masa", "7");
    // A null key inserts a new row, here table 7 of Teras.
    const core::Outcome added = tables.save(std::nullopt, t);
    QVERIFY(added.ok());
    QCOMPARE(s().scalar("SELECT hall_name FROM Q_master_table WHERE Q_ID = :id", {{"id", added.key}}).toString(),
             QString("Teras"));
    t.set("Masa", QString());
    QCOMPARE(tables.save(std::nullopt, t).message(), QString("Masa No Boş Olamaz"));
    t.set("Masa", "123456");
    // Six characters, one over the five allowed.
    QCOMPARE(tables.save(std::nullopt, t).message(), QString("Masa No En Fazla 5 Karakter Olabilir"));
    // An open table keeps its row.
    s().exec("UPDATE Q_master_table SET subtotal = 12 WHERE Q_ID = :id", {{"id", added.key}});
    // A table with a non-zero subtotal counts as open and cannot be removed.
    QCOMPARE(tables.remove(added.key).message(), QString("Açık Masa Silinemez"));
    s().exec("UPDATE Q_master_table SET subtotal = 0 WHERE Q_ID = :id", {{"id", added.key}});
    QVERIFY(tables.remove(added.key).ok());
    // Back to 5 after the added table is removed.
    QCOMPARE(tables.tables().size(), 5);
}

void TstHalls::menuOrderAndFlags()
{
    // Group Tatlılar has positions 2, 0, 1, 0. Ayran lies in another group at 5.
    s().exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN, SIRA) VALUES ('1', 'Sütlaç', 'Tatlılar', 1, 2), "
        "('2', 'Baklava', 'Tatlılar', 1, 0), ('3', 'Kazandibi', 'Tatlılar', 1, 1), "
        "('4', 'Ayran', 'İçecekler', 1, 5), ('5', 'Aşure', 'Tatlılar', 1, 0)");
    MenuService menus(s());
    auto names = [](const db::RowSet& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.text("ADI");
        return out;
    };
    // Position first; products at 0 by name.
    QCOMPARE(names(menus.groupProducts("Tatlılar")), QStringList({"Aşure", "Baklava", "Kazandibi", "Sütlaç"}));
    // Only the named group is reset. Ayran keeps its 5.
    menus.resetGroupOrder("Tatlılar");
    QCOMPARE(s().scalar("SELECT SUM(SIRA) FROM Q_ITEMS WHERE GRUP = 'Tatlılar'").toInt(), 0);
    QCOMPARE(s().scalar("SELECT SIRA FROM Q_ITEMS WHERE ADI = 'Ayran'").toInt(), 5);

    const qint64 ayran = s().scalar("SELECT URUN_ID FROM Q_ITEMS WHERE ADI = 'Ayran'").toLongLong();
    pos::ProductFlagService flags(s());
    QVERIFY(flags.setHit(ayran, 1.0).ok());
    // A value of 2 is refused. The row below shows ENHIT still 1, so the refused call wrote
    // nothing.
    QVERIFY(!flags.setHit(ayran, 2.0).ok());
    // The day's quantity is stored in BGNSAT.
    QVERIFY(flags.setTodayQuantity(ayran, 40.0).ok());
    const auto row = s().selectOne("SELECT ENHIT, BGNSAT FROM Q_ITEMS WHERE URUN_ID = :id", {{"id", ayran}});
    QCOMPARE(int(row->integer("ENHIT")), 1);
    QCOMPARE(row->number("BGNSAT"), 40.0);
}

// Runs each private slot in declared order, saveNewHall once per data row, with init and cleanup
// around each.
QTEST_MAIN(TstHalls)
#include "tst_halls.moc"
