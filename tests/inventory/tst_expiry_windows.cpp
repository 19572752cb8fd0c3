// The expiry, estimate, label and scale windows driven offscreen with
// scripted dialogs and real input events.
#include "db/values.h"
#include "demo.h"
#include "inventory/expiry_frms.h"
#include "inventory/label_frms.h"
#include "inventory/windows.h"
#include "reports/barcode.h"
#include "reports/report.h"
#include "inventory/expiry.h"
#include "test_db.h"
#include "window_test.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/navigator.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// ASCII characters go through keyClick. Others, such as ü, ı and İ, cannot be passed as a char, so
// they are sent as a key event carrying the text with Key_unknown.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The existing text is selected so that typing replaces it. The test then waits for the popup; if
// no entry is highlighted, Down moves to the first. Return accepts it, and row() proves that a row
// was chosen.
void pickIn(ui::LookupBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    typeText(box, text);
    QTRY_VERIFY(box->popup()->isVisible());
    if (!box->popup()->currentIndex().isValid())
        QTest::keyClick(box->popup(), Qt::Key_Down);
    QTest::keyClick(box->popup(), Qt::Key_Return);
    QVERIFY(box->row());
}

// The button must be enabled first, because a click on a disabled button is ignored without notice
// and the test would go on in the wrong state.
void click(QPushButton* b)
{
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

// Collects one field's displayed text from every grid row, in grid order.
QStringList column(ui::DataGrid* grid, const QString& field)
{
    QStringList out;
    for (int i = 0; i < grid->rowCount(); ++i)
        out << grid->textAt(i, field);
    return out;
}

}  // namespace

// Builds on WindowTest's database, window context, scripted dialogs and print log; each slot
// starts windows afresh in init.
class TstExpiryWindows : public testsupport::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lotEnteredThroughTheNavigator();
    void estimateListed();
    void labelsNarrowedAndPrinted();
    void scaleParametersEdited();
    void shots();

private:
};

// Two departments and four cards are added. D3 has no barcode, so it never reaches the label list.
// The window registry then gets the test's context before the inventory windows are registered.
void TstExpiryWindows::init()
{
    startWindows(QStringLiteral("admin"));
    auto& s = db_->session();
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Mutfak')");
    s.exec("INSERT INTO Q_DEPARTMENT (DEPARTMENT) VALUES ('Bar')");
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, URUN) "
           "VALUES ('S1', 'Süt', 'Süt Ürünleri', 'KOLİ', 'LT', 12, 240, 8, 'SUT-1', 0)");
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, URUN) "
           "VALUES ('D1', 'Domates', 'Sebze', 'KG', 'GR', 1000, 40, 8, '8690000000011', 0)");
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, BARKOD, URUN) "
           "VALUES ('D2', 'domates salçası', 'Konserve', 'KOLİ', 'ADET', 24, 300, 8, 'ds-2', 0)");
    s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, BIRIM, AMBMIKTAR, BIRIMAGR, AFIYAT, KDV, URUN) "
           "VALUES ('D3', 'Dereotu', 'Sebze', 'DEMET', 'ADET', 1, 10, 8, 0)");
    ui::windows().setContext(&context_);
    inventory::registerWindows(ui::windows());
}

void TstExpiryWindows::cleanup()
{
    stopWindows();
}

void TstExpiryWindows::lotEnteredThroughTheNavigator()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().openCode(9094));
    auto* w = ui::windows().get<inventory::SonkullanimtarFrm>(wn::sonkullanimtar_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Son Kullanım Tarihi Belirleme"));
    QCOMPARE(w->grid->rowCount(), 0);
    // The edit boxes stay disabled while browsing; Insert enables them.
    QVERIFY(!w->ADI->isEnabled());

    click(w->navigator->button(ui::Navigator::Insert));
    QVERIFY(w->ADI->isEnabled());
    // An unknown name leaves quantity, units and code untouched.
    w->MIKTAR->setValue(5);
    w->ADI->setFocus();
    typeText(w->ADI, "Sütlaç");
    QTest::keyClick(w->ADI, Qt::Key_Return);
    QCOMPARE(w->MIKTAR->text(), QString("5"));
    QCOMPARE(w->BIRIMMIK->text(), QString());
    // Picking a card: one purchase unit and the card's factor.
    pickIn(w->ADI, "Süt");
    QCOMPARE(w->ADI->text(), QString("Süt"));
    QCOMPARE(w->MIKTAR->text(), QString("1"));
    QCOMPARE(w->BIRIMMIK->text(), QString("12"));
    pickIn(w->DEPARTMENT, "Mutfak");
    w->ALISTAR->setDate(QDate(2026, 3, 1));
    w->EXP_DATE->setDate(QDate(2026, 3, 10));
    // The quantity proposed by the card, 1, is overwritten with 3 before posting.
    w->MIKTAR->setFocus();
    w->MIKTAR->selectAll();
    typeText(w->MIKTAR, "3");
    click(w->navigator->button(ui::Navigator::Post));
    QCOMPARE(w->grid->rowCount(), 1);
    // The units and factor stored come from the picked card, though the test never typed them.
    const auto row = *s.selectOne("SELECT * FROM Q_ITEMS_EXPDATE");
    QCOMPARE(row.text("KODU"), QString("S1"));
    QCOMPARE(row.text("Birim"), QString("KOLİ"));
    QCOMPARE(row.text("Olcu"), QString("LT"));
    QCOMPARE(row.number("MIKTAR"), 3.0);
    QCOMPARE(row.number("BIRIMMIK"), 12.0);
    QCOMPARE(row.text("DEPARTMENT"), QString("Mutfak"));
    QCOMPARE(w->grid->textAt(0, "EXP_DATE"), QString("10.03.2026"));

    // Edit: the boxes are the current row's.
    click(w->navigator->button(ui::Navigator::Edit));
    QCOMPARE(w->EXP_DATE->date(), QDate(2026, 3, 10));
    pickIn(w->DEPARTMENT, "Bar");
    click(w->navigator->button(ui::Navigator::Post));
    QCOMPARE(s.scalar("SELECT DEPARTMENT FROM Q_ITEMS_EXPDATE").toString(), QString("Bar"));
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_EXPDATE").toInt(), 1);

    // Two more lots: one expiring today, one yesterday.
    const QDate today = QDate::currentDate();
    s.exec("INSERT INTO Q_ITEMS_EXPDATE (KODU, ADI, EXP_DATE, DEPARTMENT) VALUES ('D1', 'Domates', :d, 'Mutfak')",
           {{"d", today}});
    s.exec("INSERT INTO Q_ITEMS_EXPDATE (KODU, ADI, EXP_DATE, DEPARTMENT) VALUES ('D1', 'Domates', :d, 'Bar')",
           {{"d", today.addDays(-1)}});
    click(w->navigator->button(ui::Navigator::Refresh));
    QCOMPARE(w->grid->rowCount(), 3);
    // The expired ones go without a question (the old lot of March too).
    dialogs_->clear();
    click(w->btnexpired);
    QVERIFY(dialogs_->shown.isEmpty());
    // Only the lot expiring today is left; the edited lot of March had expired as well.
    QCOMPARE(column(w->grid, "EXP_DATE"), QStringList{db::showDate(today)});

    // Delete asks; "Yazdır" hands the lots to the template.
    dialogs_->answerYes();
    click(w->navigator->button(ui::Navigator::Delete));
    QCOMPARE(w->grid->rowCount(), 0);
    click(w->btnprint);
    // printed_ records the dataset name and the template used, without producing output.
    QCOMPARE(printed_.size(), 1);
    QCOMPARE(printed_[0].dataset, QString("sonkullanim"));
    QCOMPARE(printed_[0].reportTemplate, QString("sonkullstok"));

    click(w->btnestimate);
    auto* estimate = ui::windows().get<inventory::Sonkullanimtar2Frm>(wn::sonkullanimtar2_frm);
    QVERIFY(estimate && estimate->isVisible());
    click(w->btnexit);
    QVERIFY(!w->isVisible());
}

// Same worked numbers as the service test: 24 in, and 10 + 4 out inside the lot's window, gives
// Kalan 10 and Cikan 14. The stale "eski" row is not shown on opening, and Listele replaces it, so
// a second Listele still leaves one row.
void TstExpiryWindows::estimateListed()
{
    auto& s = db_->session();
    s.exec("INSERT INTO Q_ITEMS_EXPDATE (KODU, ADI, EXP_DATE, DEPARTMENT, ALISTAR, MIKTAR, Birim, BIRIMMIK, Olcu) "
           "VALUES ('S1', 'Süt', '2026-03-10 00:00:00', 'Mutfak', '2026-03-01 00:00:00', 2, 'KOLİ', 12, 'LT')");
    for (const auto& [day, in, out] : QList<std::tuple<int, double, double>>{{1, 24, 0}, {5, 0, 10}, {10, 0, 4}, {11, 0, 3}})
        s.exec("INSERT INTO Q_ITEMS_MOV (tarih, StokKodu, department, Giren, Cikan, urun) VALUES (:t, 'S1', 'Mutfak', :g, :c, 0)",
               {{"t", QDate(2026, 3, day)}, {"g", in}, {"c", out}});
    s.exec("INSERT INTO Q_ITEMS_EXPDATE_USE (ADI, Kalan) VALUES ('eski', 99)");
    ui::windows().open(wn::sonkullanimtar2_frm, {});
    auto* w = ui::windows().get<inventory::Sonkullanimtar2Frm>(wn::sonkullanimtar2_frm);
    QCOMPARE(w->windowTitle(), QString("Tahmini Kullanım Durumu"));
    QCOMPARE(w->grid->rowCount(), 0);  // empty until "Listele"
    click(w->btnlist);
    QCOMPARE(w->grid->rowCount(), 1);
    QCOMPARE(w->grid->textAt(0, "ADI"), QString("Süt"));
    QCOMPARE(w->grid->valueAt(0, "Kalan").toDouble(), 10.0);
    QCOMPARE(w->grid->valueAt(0, "Cikan").toDouble(), 14.0);
    click(w->btnlist);
    QCOMPARE(w->grid->rowCount(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_EXPDATE_USE").toInt(), 1);
    click(w->btnexit);
    QVERIFY(!w->isVisible());
}

// The list narrows with each keystroke. "domates " with its trailing space leaves only the paste,
// and "%'" matches nothing because both characters are taken literally. Clearing the box brings
// back all three cards that have a barcode.
void TstExpiryWindows::labelsNarrowedAndPrinted()
{
    QVERIFY(ui::windows().openCode(9075));
    auto* w = ui::windows().get<inventory::StokbarcodeFrm>(wn::stokbarcode_frm);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Stok Barkod Basım"));
    // Dereotu has no barcode.
    QCOMPARE(column(w->grid, "ADI"), (QStringList{"Domates", "domates salçası", "Süt"}));
    w->stok->setFocus();
    QTest::keyClicks(w->stok, "do");
    QCOMPARE(column(w->grid, "ADI"), (QStringList{"Domates", "domates salçası"}));
    QTest::keyClicks(w->stok, "mates ");
    QCOMPARE(column(w->grid, "ADI"), QStringList{"domates salçası"});
    QTest::keyClicks(w->stok, "%'");
    QCOMPARE(w->grid->rowCount(), 0);
    w->stok->selectAll();
    QTest::keyClick(w->stok, Qt::Key_Backspace);
    QCOMPARE(w->grid->rowCount(), 3);

    // Printing a narrowed list renders exactly its rows; without barkod.fr3
    // the built-in label: names and Code 39 bars, a lower-case barcode as text.
    QTest::keyClicks(w->stok, "do");
    // A template folder that does not exist forces the built-in label.
    w->labels().setTemplateFolders({QDir::currentPath() + "/no-such-folder"});
    int previews = 0;
    // The preview hook replaces the preview dialog so the print returns at once; the counter
    // proves it ran exactly once.
    w->setPreview([&](QWidget*, reports::Report&) { ++previews; });
    click(w->btnprint);
    QCOMPARE(previews, 1);
    QCOMPARE(w->labels().templateText(), inventory::builtInLabelTemplate());
    const reports::Document doc = w->labels().render();
    QStringList texts;
    int barcodes = 0;
    for (const auto& page : doc.pages)
        for (const reports::PageItem& it : page.items) {
            if (it.kind == reports::PageItem::Kind::Text)
                texts << it.text;
            if (it.kind == reports::PageItem::Kind::Bars)
                ++barcodes;
        }
    QVERIFY(texts.contains("Domates"));
    QVERIFY(texts.contains("domates salçası"));
    QVERIFY(!texts.contains("Süt"));
    QCOMPARE(barcodes, 1);            // 8690000000011
    QVERIFY(texts.contains("ds-2"));  // printed as text
    // The lower-case barcode printed as text must also leave a warning naming it.
    bool named = false;
    for (const reports::Diagnostic& d : doc.diagnostics)
        named |= d.warning && d.message.contains("ds-2");
    QVERIFY(named);

    // The shipped template reads the same rows under the same name.
    w->labels().setTemplateFolders({qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports"});
    w->prepareLabels();
    QVERIFY(!w->labels().templateMissing());
    texts.clear();
    const reports::Document shipped = w->labels().render();
    for (const reports::PageItem& it : shipped.pages.at(0).items)
        texts << it.text;
    QVERIFY(texts.contains("Domates") && texts.contains("D2") && !texts.contains("Süt"));

    // Code 39 bars come in two widths, the wide ones twice the narrow ones.
    const reports::BarcodeShape shape = reports::encodeBarcode(reports::BarcodeType::Code39, "SUT-1", false);
    QVERIFY(shape.error.isEmpty());
    QSet<int> widths;
    for (const QRectF& b : shape.bars)
        widths.insert(qRound(b.width() * 100));
    QCOMPARE(widths.size(), 2);
    QCOMPARE(*std::max_element(widths.begin(), widths.end()), 2 * *std::min_element(widths.begin(), widths.end()));
}

// A row is inserted, typed into the grid's new row and posted, then deleted after the scripted
// confirmation. The table is checked after each step.
void TstExpiryWindows::scaleParametersEdited()
{
    auto& s = db_->session();
    QVERIFY(ui::windows().open(wn::terazi_frm, {}));
    auto* w = ui::windows().get<inventory::TeraziFrm>(wn::terazi_frm);
    QCOMPARE(w->windowTitle(), QString("Terazi Parametreleri"));
    QVERIFY(w->navigator);
    QTest::mouseClick(w->navigator->button(ui::Navigator::Insert), Qt::LeftButton);
    QVERIFY(w->grid->setNewRowValue("Baslama", 1));
    QVERIFY(w->grid->setNewRowValue("stokkodu", 5));
    QVERIFY(w->grid->setNewRowValue("kilo", 2));
    QVERIFY(w->grid->setNewRowValue("gram", 3));
    QTest::mouseClick(w->navigator->button(ui::Navigator::Post), Qt::LeftButton);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TERAZI_PAR").toInt(), 1);
    const auto row = *s.selectOne("SELECT * FROM Q_TERAZI_PAR");
    QCOMPARE(row.integer("stokkodu"), qint64(5));
    QCOMPARE(row.integer("gram"), qint64(3));
    QTest::mouseClick(w->navigator->button(ui::Navigator::Refresh), Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 1);
    dialogs_->answerYes();
    QTest::mouseClick(w->navigator->button(ui::Navigator::Delete), Qt::LeftButton);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_TERAZI_PAR").toInt(), 0);
}

// Runs only when MANAGER_UI_SHOTS names a folder. It swaps in a fresh demo database of 21 days at
// 60 bills per day, and points the context at that session, so that the windows show realistic
// data.
void TstExpiryWindows::shots()
{
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    pos::DemoScale scale;
    scale.days = 21;
    scale.billsPerDay = 60;
    pos::buildDemo(db_->session(), scale);

    QVERIFY(ui::windows().openCode(9094));
    auto* w = ui::windows().get<inventory::SonkullanimtarFrm>(wn::sonkullanimtar_frm);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->grid->rowCount() > 0);
    // The grid is moved to a middle row so the screenshot shows a selection.
    w->grid->setCurrentPosition(2);
    QVERIFY(w->grab().save(dir + "/sonkullanimtar_frm.png"));
    click(w->btnestimate);
    auto* e = ui::windows().get<inventory::Sonkullanimtar2Frm>(wn::sonkullanimtar2_frm);
    QVERIFY(QTest::qWaitForWindowExposed(e));
    click(e->btnlist);
    QVERIFY(e->grid->rowCount() > 0);
    QVERIFY(e->grab().save(dir + "/sonkullanimtar2_frm.png"));

    QVERIFY(ui::windows().openCode(9075));
    auto* b = ui::windows().get<inventory::StokbarcodeFrm>(wn::stokbarcode_frm);
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QVERIFY(b->grab().save(dir + "/stokbarcode_frm.png"));
    b->stok->setFocus();
    QTest::keyClicks(b->stok, "s");
    b->labels().setTemplateFolders({QDir::currentPath() + "/no-such-folder"});
    // The preview does nothing here, so printing does not block the run before the PDF is
    // exported.
    b->setPreview([](QWidget*, reports::Report&) {});
    click(b->btnprint);
    QVERIFY(b->labels().exportTo(dir + "/builtin_label.pdf"));

    // The lot list report is built directly, with the same dataset name and template that the lot
    // window's print uses.
    reports::Report list;
    list.setSession(&db_->session());
    list.setTemplateFolders({qEnvironmentVariable("MANAGER_SOURCE_DIR") + "/reports"});
    list.datasets().define(wn::sonkullanimtar_frm, "sonkullanim", inventory::ExpiryService::lotsQuery(),
                           &db_->session());
    list.setCaller(wn::sonkullanimtar_frm);
    QVERIFY(list.load("sonkullstok"));
    QVERIFY(list.exportTo(dir + "/sonkullstok.pdf"));

    ui::windows().open(wn::terazi_frm, {});
    auto* t = ui::windows().get<inventory::TeraziFrm>(wn::terazi_frm);
    QVERIFY(QTest::qWaitForWindowExposed(t));
    QVERIFY(t->grab().save(dir + "/terazi_frm.png"));
}

// QTEST_MAIN creates a full application, because these tests show widgets.
QTEST_MAIN(TstExpiryWindows)
#include "tst_expiry_windows.moc"
