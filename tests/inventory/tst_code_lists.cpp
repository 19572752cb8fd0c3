// The inventory code lists and the VAT rate, on the engine under test.
#include "inventory/code_lists.h"
#include "inventory/stock_cards.h"
#include "test_db.h"

#include <QtTest>

using inventory::CodeList;
using inventory::CodeListService;
using testsupport::TestDatabase;

// Each test runs on its own database: init opens a fresh one and cleanup drops it, so rows written
// by one test are never seen by the next.
class TstCodeLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void groupBelongsToItsPage();
    void groupChangeKeepsKind();
    void unitPairsByKey();
    void deletingOneOfTwoEqualPairs();
    void existingNamesRefused_data();
    void existingNamesRefused();
    void codesInUseStay();
    void keyedListsRoundTrip_data();
    void keyedListsRoundTrip();
    void tooLongTextRefused();
    void vatRate();

private:
    // Owned by the test object and replaced in init, so a session reference taken from it is valid
    // only until cleanup resets the pointer.
    std::unique_ptr<TestDatabase> db_;
};

void TstCodeLists::init()
{
    db_ = TestDatabase::fresh();
}

void TstCodeLists::cleanup()
{
    db_.reset();
}

void TstCodeLists::groupBelongsToItsPage()
{
    auto& s = db_->session();
    CodeListService codes(s);
    // Whatever STOK the values carry, the page decides.
    const auto stock = codes.save(CodeList::StockGroups, std::nullopt,
                                  {{"GRUP", "Sebze"}, {"CATEGORY", "Yiyecek"}, {"xchol", false}, {"STOK", 0}});
    // The product group is sent with STOK 1 and xchol true; the checks below expect STOK to come
    // out 0 because of the page, while xchol is kept as given and reads back as 1.
    const auto product = codes.save(CodeList::ProductGroups, std::nullopt,
                                    {{"GRUP", "Salatalar"}, {"CATEGORY", "Yiyecek"}, {"xchol", true}, {"STOK", 1}});
    QVERIFY(stock.ok() && product.ok());
    // The stock page stored STOK 1 although its values said 0.
    QCOMPARE(s.scalar("SELECT STOK FROM Q_GRUPS WHERE GRUP_ID = :id", {{"id", stock.key}}).toInt(), 1);
    QCOMPARE(s.scalar("SELECT STOK FROM Q_GRUPS WHERE GRUP_ID = :id", {{"id", product.key}}).toInt(), 0);
    QCOMPARE(s.scalar("SELECT xchol FROM Q_GRUPS WHERE GRUP_ID = :id", {{"id", product.key}}).toInt(), 1);

    // The stock card offers only the stock group.
    QStringList offered;
    // The stock card service reads the same Q_GRUPS table, so only the STOK flag keeps the product
    // group "Salatalar" out of the card's list.
    for (const auto& r : inventory::StockCardService(s).stockGroups())
        offered << r.text("GRUP");
    QCOMPARE(offered, QStringList{"Sebze"});
    // Each page lists its own.
    QCOMPARE(codes.rows(CodeList::StockGroups).size(), 1);
    QCOMPARE(codes.rows(CodeList::ProductGroups).size(), 1);
    QCOMPARE(codes.rows(CodeList::ProductGroups)[0].text("GRUP"), QString("Salatalar"));
}

void TstCodeLists::groupChangeKeepsKind()
{
    auto& s = db_->session();
    CodeListService codes(s);
    const qint64 id = codes.save(CodeList::StockGroups, std::nullopt, {{"GRUP", "Sebze"}, {"CATEGORY", "Yiyecek"}}).key;
    const db::Row before = codes.rows(CodeList::StockGroups)[0];
    // Passing the row read back makes save update it instead of inserting. The new values leave
    // STOK out, yet it must stay 1, and the added TYPE must be written.
    QVERIFY(
        codes.save(CodeList::StockGroups, before, {{"GRUP", "Sebzeler"}, {"CATEGORY", "Yiyecek"}, {"TYPE", "A"}}).ok());
    const db::Row after = codes.rows(CodeList::StockGroups)[0];
    // The key is unchanged, so the row was updated in place and not deleted and re-inserted.
    QCOMPARE(after.integer("GRUP_ID"), id);
    QCOMPARE(after.text("GRUP"), QString("Sebzeler"));
    QCOMPARE(after.text("TYPE"), QString("A"));
    QCOMPARE(after.integer("STOK"), 1);
    // remove takes the whole row as read from rows(), not a bare key.
    codes.remove(CodeList::StockGroups, after);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_GRUPS").toInt(), 0);
}

void TstCodeLists::unitPairsByKey()
{
    auto& s = db_->session();
    CodeListService codes(s);
    // A unit is a pair: Olcu, the purchase unit, and Birim, the base unit it is counted in.
    QVERIFY(codes.save(CodeList::Units, std::nullopt, {{"Olcu", "KG"}, {"Birim", "GR"}}).ok());
    QVERIFY(codes.save(CodeList::Units, std::nullopt, {{"Olcu", "LT"}, {"Birim", "CL"}}).ok());
    // A pair without a Birim is still accepted and gets a positive key.
    const auto koli = codes.save(CodeList::Units, std::nullopt, {{"Olcu", "KOLI"}});  // no base unit yet
    QVERIFY(koli.ok() && koli.key > 0);
    db::RowSet rows = codes.rows(CodeList::Units);
    QCOMPARE(rows.size(), 3);
    // In the order entered; a change touches that pair only.
    const db::Row lt = rows[1];
    QCOMPARE(lt.text("Olcu"), QString("LT"));
    // Same Olcu with a new Birim: the update goes by the row's key, so only LT becomes ML and KG
    // keeps GR.
    QVERIFY(codes.save(CodeList::Units, lt, {{"Olcu", "LT"}, {"Birim", "ML"}}).ok());
    QCOMPARE(s.scalar("SELECT Birim FROM Q_BIRIMS WHERE Olcu = 'LT'").toString(), QString("ML"));
    QCOMPARE(s.scalar("SELECT Birim FROM Q_BIRIMS WHERE Olcu = 'KG'").toString(), QString("GR"));
    // Position 2 is the KOLI pair, which no card uses, so it may be removed.
    QVERIFY(codes.remove(CodeList::Units, codes.rows(CodeList::Units)[2]).ok());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_BIRIMS").toInt(), 2);
}

// Equal pairs written before (by an older version, or by hand): deleting one
// deletes that row only, and a pair in use may go while its twin stays.
void TstCodeLists::deletingOneOfTwoEqualPairs()
{
    auto& s = db_->session();
    // Two identical KG/GR rows go straight into the table, past the duplicate check that save
    // would make.
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('KG', 'GR')");
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('KG', 'GR')");
    // Card S1 is bought in KG and kept in GR, so it uses the KG/GR pair.
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, BIRIM, AMBMIKTAR) VALUES ('S1', 'Un', 'KG', 'GR')");
    CodeListService codes(s);
    const db::RowSet rows = codes.rows(CodeList::Units);
    QCOMPARE(rows.size(), 2);
    // Deleting the second row is allowed even though the card uses KG/GR, because an equal pair is
    // still there.
    QVERIFY(codes.remove(CodeList::Units, rows[1]).ok());
    const db::RowSet left = codes.rows(CodeList::Units);
    QCOMPARE(left.size(), 1);
    // The survivor keeps the first row's BIRIM_ID, so the delete went by key and not by the
    // Olcu/Birim values.
    QCOMPARE(left[0].integer("BIRIM_ID"), rows[0].integer("BIRIM_ID"));
    // The last KG pair the card uses stays.
    const auto last = codes.remove(CodeList::Units, left[0]);
    // Now the pair is the only KG/GR left; the card's use blocks it and the message counts 1 card.
    QVERIFY(!last.ok());
    QCOMPARE(last.refusal->message, QString("KG / GR Birimi 1 Stok Kartında Kullanılıyor, Silinemez !!!"));
    QCOMPARE(codes.rows(CodeList::Units).size(), 1);
}

void TstCodeLists::existingNamesRefused_data()
{
    // A row gives the list, a row saved first, the values typed next, and the refusal expected for
    // them.
    QTest::addColumn<int>("list");
    QTest::addColumn<QVariantMap>("existing");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    // The lists travel through the data table as int and are cast back to CodeList in the test.
    const auto units = int(CodeList::Units), departments = int(CodeList::Departments),
               stock = int(CodeList::StockGroups), products = int(CodeList::ProductGroups);
    const QVariantMap kg{{"Olcu", "KG"}, {"Birim", "GR"}};
    QTest::newRow("same pair") << units << kg << kg << "KG / GR Birimi Zaten Mevcut (Mükerrer Kayıt)";
    // Case and surrounding blanks are ignored in the comparison, and the message echoes the typed
    // text with its blanks trimmed.
    QTest::newRow("pair in another case, with blanks") << units << kg << QVariantMap{{"Olcu", "kg "}, {"Birim", " gr"}}
                                                       << "kg / gr Birimi Zaten Mevcut (Mükerrer Kayıt)";
    // The duplicate check covers the whole pair: KG with another Birim is a new unit.
    QTest::newRow("same purchase unit, other base unit")
        << units << kg << QVariantMap{{"Olcu", "KG"}, {"Birim", "KG"}} << "";
    QTest::newRow("department") << departments << QVariantMap{{"DEPARTMENT", "Mutfak"}}
                                << QVariantMap{{"DEPARTMENT", "MUTFAK"}}
                                << "MUTFAK İsimli Departman Zaten Mevcut (Mükerrer Kayıt)";
    // Case is folded by Turkish rules: "İçki" and "içki" count as the same name.
    QTest::newRow("dotted capital I") << departments << QVariantMap{{"DEPARTMENT", "İçki Deposu"}}
                                      << QVariantMap{{"DEPARTMENT", "içki deposu"}}
                                      << "içki deposu İsimli Departman Zaten Mevcut (Mükerrer Kayıt)";
    QTest::newRow("another department") << departments << QVariantMap{{"DEPARTMENT", "Mutfak"}}
                                        << QVariantMap{{"DEPARTMENT", "Bar"}} << "";
    QTest::newRow("group on the same page") << stock << QVariantMap{{"GRUP", "Sebze"}} << QVariantMap{{"GRUP", "sebze"}}
                                            << "sebze İsimli Grup Zaten Mevcut (Mükerrer Kayıt)";
    // The extra "list" entry sends the second save to the product page; a group name may not
    // repeat across pages, and the message adds the page that already holds it.
    QTest::newRow("group on the other page")
        << stock << QVariantMap{{"GRUP", "Tatlılar"}} << QVariantMap{{"GRUP", "Tatlılar"}, {"list", products}}
        << "Tatlılar İsimli Grup Zaten Mevcut (Mükerrer Kayıt) (Stok Grupları)";
}

void TstCodeLists::existingNamesRefused()
{
    QFETCH(int, list);
    QFETCH(QVariantMap, existing);
    QFETCH(QVariantMap, typed);
    QFETCH(QString, message);
    auto& s = db_->session();
    CodeListService codes(s);
    const CodeList first = CodeList(list);
    // take() both picks the page for the second save and removes "list" from typed, so it is not
    // passed to save as a column.
    const CodeList second = typed.contains("list") ? CodeList(typed.take("list").toInt()) : first;
    const auto kept = codes.save(first, std::nullopt, existing);
    QVERIFY(kept.ok());
    // Groups of both pages share Q_GRUPS, so one table per list is enough for counting rows
    // directly.
    const QString table = first == CodeList::Units         ? "Q_BIRIMS"
                          : first == CodeList::Departments ? "Q_DEPARTMENT"
                                                           : "Q_GRUPS";
    // Counting before the refused save lets the check below prove that nothing was inserted.
    const int before = s.scalar("SELECT COUNT(*) FROM " + table).toInt();
    const auto added = codes.save(second, std::nullopt, typed);
    // An empty message means the typed values must be accepted, and nothing further is checked.
    if (message.isEmpty()) {
        QVERIFY(added.ok());
        return;
    }
    QVERIFY(!added.ok());
    QCOMPARE(added.refusal->message, message);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM " + table).toInt(), before);
    // Renaming another row to the name is refused the same way; a row keeps
    // its own name (in another case too).
    const auto other =
        codes.save(second, std::nullopt,
                   first == CodeList::Units ? QVariantMap{{"Olcu", "ADET"}, {"Birim", "ADET"}}
                                            : QVariantMap{{CodeListService::columns(second)[0], "Başka"}});
    // A second row with a clashing-free name (ADET/ADET for units, "Başka" in the list's first
    // column), made only to be renamed below.
    QVERIFY(other.ok());
    db::Row otherRow, keptRow;
    // Rows are picked out by key, since rows() gives them in list order with no lookup by key.
    for (const auto& r : codes.rows(second))
        if (r.integer(CodeListService::keyColumn(second)) == other.key)
            otherRow = r;
    // Renaming the other row to the typed values must give the same message as inserting them.
    QCOMPARE(codes.save(second, otherRow, typed).refusal->message, message);
    for (const auto& r : codes.rows(first))
        if (r.integer(CodeListService::keyColumn(first)) == kept.key)
            keptRow = r;
    // Saving the kept row with its own values passes: the check skips the row being updated.
    QVERIFY(codes.save(first, keptRow, existing).ok());
}

// A code in use is not deleted; the message says how many use it.
void TstCodeLists::codesInUseStay()
{
    auto& s = db_->session();
    CodeListService codes(s);
    QVERIFY(codes.save(CodeList::Departments, std::nullopt, {{"DEPARTMENT", "Mutfak"}}).ok());
    QVERIFY(codes.save(CodeList::Departments, std::nullopt, {{"DEPARTMENT", "Bar"}}).ok());
    QVERIFY(codes.save(CodeList::StockGroups, std::nullopt, {{"GRUP", "Sebze"}}).ok());
    QVERIFY(codes.save(CodeList::StockGroups, std::nullopt, {{"GRUP", "Meyve"}}).ok());
    QVERIFY(codes.save(CodeList::ProductGroups, std::nullopt, {{"GRUP", "Tatlılar"}}).ok());
    // Two stock cards, S0 and S1, in group Sebze.
    for (int i = 0; i < 2; ++i)
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP) VALUES (:k, :a, 'Sebze')",
               {{"k", QString("S%1").arg(i)}, {"a", QString("Sebze %1").arg(i)}});
    // 1203 rows in one transaction; a count above 1000 shows the message writing it as "1.203".
    db::Transaction tx(s);
    // urun alternates 0 and 1, so stock and product movements are both counted for Mutfak and
    // Sebze.
    for (int i = 0; i < 1203; ++i)
        s.exec(
            "INSERT INTO Q_ITEMS_MOV (StokKodu, Grup, department, Giren, urun) VALUES ('S0', 'Sebze', 'Mutfak', 1, :u)",
            {{"u", i % 2}});
    // The only movement for Bar and Tatlılar, and it is a product row.
    s.exec("INSERT INTO Q_ITEMS_MOV (StokKodu, Grup, department, Giren, urun) VALUES ('T1', 'Tatlılar', 'Bar', 1, 1)");
    tx.commit();

    // Gives an empty Row when no row has that name.
    auto rowOf = [&](CodeList list, const QString& column, const QString& name) {
        for (const auto& r : codes.rows(list))
            if (r.text(column) == name)
                return r;
        return db::Row();
    };
    const auto refused = [&](CodeList list, const QString& column, const QString& name) {
        const auto r = codes.remove(list, rowOf(list, column, name));
        // An empty string means the code was removed.
        return r.ok() ? QString() : r.refusal->message;
    };
    QCOMPARE(refused(CodeList::Departments, "DEPARTMENT", "Mutfak"),
             QString("Mutfak Departmanı 1.203 Stok Hareketinde Kullanılıyor, Silinemez !!!"));
    QCOMPARE(refused(CodeList::Departments, "DEPARTMENT", "Bar"),  // a product row counts too
             QString("Bar Departmanı 1 Stok Hareketinde Kullanılıyor, Silinemez !!!"));
    // A group counts both the cards that carry it (Q_ITEMS.GRUP) and its movements; the
    // departments above count only movements.
    QCOMPARE(refused(CodeList::StockGroups, "GRUP", "Sebze"),
             QString("Sebze Grubu 2 Stok Kartında ve 1.203 Stok Hareketinde Kullanılıyor, Silinemez !!!"));
    QCOMPARE(refused(CodeList::ProductGroups, "GRUP", "Tatlılar"),
             QString("Tatlılar Grubu 1 Stok Hareketinde Kullanılıyor, Silinemez !!!"));
    // The refusals left every row: two departments and three groups.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_DEPARTMENT").toInt(), 2);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_GRUPS").toInt(), 3);
    // Unused ones go.
    QVERIFY(refused(CodeList::StockGroups, "GRUP", "Meyve").isEmpty());
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_GRUPS").toInt(), 2);
}

void TstCodeLists::keyedListsRoundTrip_data()
{
    QTest::addColumn<int>("list");
    // The table and text column read back directly to check what save wrote.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("categories") << int(CodeList::Categories) << "Q_CATEGORY"
                                << "CATEGORY";
    QTest::newRow("types") << int(CodeList::Types) << "Q_TYPES"
                           << "TYPE";
    QTest::newRow("departments") << int(CodeList::Departments) << "Q_DEPARTMENT"
                                 << "DEPARTMENT";
}

void TstCodeLists::keyedListsRoundTrip()
{
    QFETCH(int, list);
    QFETCH(QString, table);
    QFETCH(QString, column);
    auto& s = db_->session();
    CodeListService codes(s);
    const CodeList l = CodeList(list);
    // Each of these lists has a single text column.
    const auto a = codes.save(l, std::nullopt, {{column, "Bir"}});
    const auto b = codes.save(l, std::nullopt, {{column, "İki"}});
    // Keys rise with each insert, and rows() lists by key, so rows[0] is "Bir".
    QVERIFY(a.ok() && b.ok() && b.key > a.key);
    const db::RowSet rows = codes.rows(l);
    QCOMPARE(rows.size(), 2);
    QVERIFY(codes.save(l, rows[0], {{column, "Birinci"}}).ok());
    // Read back by key, with keyColumn naming the list's key column.
    QCOMPARE(s.scalar("SELECT " + column + " FROM " + table + " WHERE " + CodeListService::keyColumn(l) + " = :k",
                      {{"k", a.key}})
                 .toString(),
             QString("Birinci"));
    // Position 1 is "İki"; only the renamed "Birinci" may remain.
    codes.remove(l, codes.rows(l)[1]);
    QCOMPARE(codes.rows(l).size(), 1);
    QCOMPARE(codes.rows(l)[0].text(column), QString("Birinci"));
}

void TstCodeLists::tooLongTextRefused()
{
    CodeListService codes(db_->session());
    // 21 characters are refused with the limit message and nothing is written; the 20-character
    // save below passes, so the limit is inclusive.
    const auto r = codes.save(CodeList::Departments, std::nullopt, {{"DEPARTMENT", QString(21, 'D')}});
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal->message, QString("Departman En Fazla 20 Karakter Olabilir"));
    QCOMPARE(codes.rows(CodeList::Departments).size(), 0);
    QVERIFY(codes.save(CodeList::Departments, std::nullopt, {{"DEPARTMENT", QString(20, 'D')}}).ok());
}

void TstCodeLists::vatRate()
{
    auto& s = db_->session();
    CodeListService codes(s);
    // A fresh database already holds a rate of 8.
    QCOMPARE(codes.vatRate(), 8.0);  // installation data
    // Changing the rate updates the single Q_KDV row instead of adding one.
    codes.setVatRate(18);
    QCOMPARE(codes.vatRate(), 18.0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KDV").toInt(), 1);
    // Without a row, one is added.
    s.exec("DELETE FROM Q_KDV");
    codes.setVatRate(10);
    QCOMPARE(codes.vatRate(), 10.0);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_KDV").toInt(), 1);
}

// No widget is created here, so the GUI-less main with a core application is enough.
QTEST_GUILESS_MAIN(TstCodeLists)
#include "tst_code_lists.moc"
