// The recipe list (entry 9010) driven offscreen with scripted dialogs and
// real input: its tabs on a small installation, the searches re-read on
// every key, a double-click on a content search row, the content change
// panel, the price application window and the options' drop-down.
#include "demo.h"
#include "recipe_fixture.h"
#include "recipes/recipe_cost_update.h"
#include "recipes/product_flag_frms.h"
#include "recipes/recetelistesi_frm.h"
#include "recipes/recipe_content_panel.h"
#include "recipes/recipe_price_frms.h"
#include "recipes/uruntanim_frm.h"
#include "recipes/windows.h"
#include "window_input.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace recipes;
using recipefixture::stockCard;
using testsupport::keyText;
using testsupport::TestDatabase;
using testsupport::type;

namespace {

// Gives the on-screen rectangle of one field's cell at a row position, which is where mouse clicks
// land.
QRect cell(ui::DataGrid* grid, int position, const QString& field)
{
    return grid->view()->visualRect(grid->model()->indexAt(position, grid->model()->columnOf(field)));
}

// A click on the cell, F2 to open its editor, the text typed over what it
// held; Enter moves on (and writes the row when it is left).
void typeInCell(ui::DataGrid* grid, const QModelIndex& index, const QString& text)
{
    // The click makes the cell current, so F2 opens its editor, and the focus widget is then that
    // editor.
    QTreeView* view = grid->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // If F2 opened no editor, focus stays on the view and the test fails here.
    QVERIFY(editor && editor != view);
    // A combo box takes typed text through its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        editor = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    keyText(editor, text);
}

// Returns the cell of the grid's blank new row in that field's column.
QModelIndex newRowCell(ui::DataGrid* grid, const QString& field)
{
    return grid->model()->newRowIndex(grid->model()->columnOf(field));
}

// Returns the texts as the grid shows them, for example "33,00", in row order.
QStringList column(ui::DataGrid* grid, const QString& field)
{
    QStringList out;
    for (int i = 0; i < grid->rowCount(); ++i)
        out << grid->textAt(i, field);
    return out;
}

}  // namespace

class TstRecipeListWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tabsOfTheList();
    void searchOnEveryKey();
    void contentRowOpensTheRecipe();
    void unknownStockNameIsRefused();
    void priceApplication();
    void optionCodeFromTheDropDown();
    void productsWithoutDiscount();
    void courseCallGroups();
    void quickSaleNumbers();
    void alternativePrices();
    void shots();

private:
    RecetelistesiFrm* openList();
    std::unique_ptr<TestDatabase> db_;
    // The driver is owned by the dialog machinery once it is handed over, so this pointer only
    // reads and scripts it.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
};

void TstRecipeListWindows::init()
{
    db_ = TestDatabase::fresh();
    // The context gets the session and the user "ayse" that the windows use.
    context_.setSession(&db_->session());
    context_.setCurrentUserSource([] { return QStringLiteral("ayse"); });
    // The scripted driver records each message and answers from a script, so no dialog ever waits
    // for a click.
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    auto& s = db_->session();
    stockCard(s, "S1", "Un", 10, 1000, 18);
    stockCard(s, "S2", "Şeker", 30, 1000, 8);
    // Each group is a food category and not a stock group.
    for (const char* g : {"Hamur İşleri", "Tatlılar"}) {
        s.exec("INSERT INTO Q_GRUPS (GRUP, CATEGORY, STOK) VALUES (:g, 'Yiyecek', 0)", {{"g", QString::fromUtf8(g)}});
    }
    // Every product here is a sold product: URUN is 1 and YARIMAMUL is 0.
    const auto product = [&s](const char* code, const char* name, const char* group, double cost, double price) {
        s.exec("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, receno, URUN, YARIMAMUL, MALIYET, SFIYAT, KDV) "
               "VALUES (:k, :a, :g, :r, 1, 0, :m, :p, 8)",
               {{"k", code}, {"a", QString::fromUtf8(name)}, {"g", QString::fromUtf8(group)},
                {"r", QString("R") + code}, {"m", cost}, {"p", price}});
    };
    // With VAT 8, the price 54 is 50 without VAT, and 10.8 of 50 is 21.6 %. P2 gives 5.4 of 25,
    // also 21.6 %, and P3 gives 8.1 of 75, 10.8 %. The mean cost (10.8 + 5.4 + 8.1) / 3 is 8.1,
    // shown as 8.
    product("P1", "Börek", "Hamur İşleri", 10.8, 54);
    product("P2", "İrmik Helvası", "Tatlılar", 5.4, 27);
    product("P3", "Baklava", "Tatlılar", 8.1, 81);
    // Un stands only in P1, and Şeker stands in P2 and P3.
    s.exec("INSERT INTO Q_ITEMS_DETAY (receno, ReceteKodu, StokKodu, StokAdi, Miktar) VALUES "
           "('RP1', 'P1', 'S1', 'Un', 250), ('RP3', 'P3', 'S2', 'Şeker', 80), ('RP2', 'P2', 'S2', 'Şeker', 60)");
    // The context is set before the windows are registered.
    ui::windows().setContext(&context_);
    recipes::registerWindows(ui::windows());
}

void TstRecipeListWindows::cleanup()
{
    // Windows are dropped first and the session is cleared before the database goes, so nothing
    // keeps a freed session. The widget dialog driver is put back for the next test.
    ui::windows().reset();
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

RecetelistesiFrm* TstRecipeListWindows::openList()
{
    // 9010 is the list's entry. A refused opening gives null.
    if (!ui::windows().openCode(9010))
        return nullptr;
    auto* w = ui::windows().get<RecetelistesiFrm>(wn::recetelistesi_frm);
    // This only warns, so the caller's own check on visibility reports the failure.
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("the list did not show");
    return w;
}

void TstRecipeListWindows::tabsOfTheList()
{
    RecetelistesiFrm* w = openList();
    QVERIFY(w && w->isVisible());
    // The title keeps its trailing space.
    QCOMPARE(w->windowTitle(), QString("Reçeteler "));
    QCOMPARE(w->tabs->count(), 3);
    QCOMPARE(w->tabs->tabText(1), QString("Cost Oranları"));
    QCOMPARE(column(w->liste, "GRUP"), (QStringList{"Hamur İşleri", "Tatlılar", "Tatlılar"}));
    // The count footer covers all three products.
    QCOMPARE(w->cost->footerText("ADI"), QString("Adet=3"));
    // COST: the cost in percent of the price without VAT; 10.8 of 50.
    QCOMPARE(w->cost->footerText("MALIYET"), QString("Mlyt_Avg=8"));  // "Mlyt_Avg=0": whole numbers
    // The two groups are Hamur İşleri and Tatlılar.
    QCOMPARE(w->cost->groupCount(), 2);
    QVERIFY(w->cost->footerText("COST").startsWith("Cost_Avg="));
    const int borek = column(w->cost, "ADI").indexOf("Börek");
    // Two decimals with a comma and a trailing "% ".
    QCOMPARE(w->cost->textAt(borek, "COST"), QString("21,60 % "));
    // These windows are known once registerWindows has run.
    QVERIFY(ui::windows().knows(wn::indsizurun_frm));
    QVERIFY(ui::windows().knows(wn::mars_frm));
}

void TstRecipeListWindows::searchOnEveryKey()
{
    RecetelistesiFrm* w = openList();
    w->adiara->setFocus();
    // B matches Börek and Baklava.
    QTest::keyClick(w->adiara, Qt::Key_B);
    QCOMPARE(column(w->liste, "ADI"), (QStringList{"Börek", "Baklava"}));
    // The box now holds "Bö".
    keyText(w->adiara, "ö");
    QCOMPARE(column(w->liste, "ADI"), QStringList{"Börek"});
    type(w->adiara, "i");  // a dotless capital and a dotted one fold alike
    QCOMPARE(column(w->liste, "ADI"), QStringList{"İrmik Helvası"});
    // The % is matched as itself, and no name has it.
    type(w->adiara, "%");
    QCOMPARE(w->liste->rowCount(), 0);
    type(w->adiara, "");
    QCOMPARE(w->liste->rowCount(), 3);
    // Typing in a content box switches to the content tab. "şe" finds the Şeker lines of P2 and
    // P3.
    type(w->icinde, "şe");
    QCOMPARE(w->tabs->currentIndex(), 2);
    QCOMPARE(column(w->icerik, "ADI"), (QStringList{"İrmik Helvası", "Baklava"}));
    // The second box adds rows: P1's Un line joins the two Şeker lines.
    type(w->veicinde, "u");
    QCOMPARE(w->icerik->rowCount(), 3);
}

void TstRecipeListWindows::contentRowOpensTheRecipe()
{
    RecetelistesiFrm* w = openList();
    type(w->icinde, "un");
    QCOMPARE(w->icerik->rowCount(), 1);
    auto* recipe = ui::windows().get<UruntanimFrm>(wn::uruntanim_frm);
    bool seen = false;
    // The recipe window is modal, so the double-click returns only once it closes. The timer runs
    // inside its event loop to note that it was seen and to close it.
    QTimer::singleShot(200, this, [&] {
        seen = recipe->isVisible() && recipe->isModal();
        recipe->close();
    });
    const QPoint at = cell(w->icerik, 0, "ADI").center();
    // The single click first makes the row current.
    QTest::mouseClick(w->icerik->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->icerik->view()->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(seen);
    // After the window closes, the list is back on its first tab and filtered to the recipe.
    QCOMPARE(w->tabs->currentIndex(), 0);
    QCOMPARE(w->adiara->text(), QString("Börek"));
    QCOMPARE(w->currentNumber(), QString("RP1"));
}

void TstRecipeListWindows::unknownStockNameIsRefused()
{
    RecetelistesiFrm* w = openList();
    RecipeContentPanel* p = w->content;
    type(p->eski, "Un");
    type(p->yeni, "Unn");
    // The queued yes answers the confirmation that comes before the change.
    dialogs_->answerYes();
    QTest::mouseClick(p->btnhizli, Qt::LeftButton);
    // The question comes first, then the refusal for the name that has no card.
    QCOMPARE(dialogs_->texts(), (QStringList{"İçerik Değiştirmek istediğinize Emin misiniz ?",
                                             "\"Unn\" İsimli Stok Kartı Bulunamadı !!!"}));
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
    // After the refusal, P1's line still holds S1.
    QCOMPARE(db_->session().scalar("SELECT StokKodu FROM Q_ITEMS_DETAY WHERE receno = 'RP1'").toString(), QString("S1"));

    // The records are cleared, so the next check sees only the second run's dialogs.
    dialogs_->clear();
    type(p->yeni, "Şeker");
    dialogs_->answerYes();
    QTest::mouseClick(p->btnhizli, Qt::LeftButton);
    QCOMPARE(dialogs_->texts(), QStringList{"İçerik Değiştirmek istediğinize Emin misiniz ?"});
    QCOMPARE(db_->session().scalar("SELECT StokAdi FROM Q_ITEMS_DETAY WHERE receno = 'RP1'").toString(),
             QString("Şeker"));
    // A success empties the old-name box.
    QVERIFY(p->eski->text().isEmpty());
}

void TstRecipeListWindows::priceApplication()
{
    auto& s = db_->session();
    // P3's third price is 0 and P2's is 33.
    s.exec("INSERT INTO Q_ITEMS_SFIYAT (KODU, ADI, GRUP, SFIYAT, FIY2, FIY3) VALUES ('P3', 'Baklava', 'Tatlılar', 81, "
           "90, 0), ('P2', 'İrmik Helvası', 'Tatlılar', 27, 30, 33)");
    RecetelistesiFrm* w = openList();
    auto* apply = ui::windows().get<RecetefiyatuygulamaFrm>(wn::recetefiyatuygulama_frm);
    bool done = false;
    // The application window is modal, so it is worked from inside its own event loop.
    QTimer::singleShot(200, this, [&] {
        QCOMPARE(apply->grid->rowCount(), 2);
        // No price is chosen beforehand.
        for (QRadioButton* b : apply->choice)
            QVERIFY(!b->isChecked());
        // This is the third price.
        QTest::mouseClick(apply->choice[2], Qt::LeftButton);
        dialogs_->answerYes();
        QTest::mouseClick(apply->btnetkin, Qt::LeftButton);
        done = true;
        if (apply->isVisible())
            apply->close();
    });
    QTest::mouseClick(w->btnfiyatuygula, Qt::LeftButton);
    QVERIFY(done);
    QCOMPARE(dialogs_->texts(), (QStringList{"Fiyat Değişim İşlemi Başlasınmı ?", "İşlem Tamamlandı"}));
    QCOMPARE(s.scalar("SELECT SFIYAT FROM Q_ITEMS WHERE KODU = 'P2'").toDouble(), 33.0);
    // A third price of 0 leaves P3 at 81.
    QCOMPARE(s.scalar("SELECT SFIYAT FROM Q_ITEMS WHERE KODU = 'P3'").toDouble(), 81.0);
    QCOMPARE(s.scalar("SELECT sebep FROM Q_bugs").toString(), QString("3.Fiyat Değişim"));
    QCOMPARE(s.scalar("SELECT username FROM Q_bugs").toString(), QString("ayse"));
    // The list shows the new price at once.
    QCOMPARE(w->liste->textAt(column(w->liste, "ADI").indexOf("İrmik Helvası"), "SFIYAT"), QString("33,00"));
}

void TstRecipeListWindows::optionCodeFromTheDropDown()
{
    RecetelistesiFrm* w = openList();
    // The options window opens for P1, the row under the cursor.
    w->liste->locate("KODU", "P1");
    auto* options = ui::windows().get<ReceteozelFrm>(wn::receteozel_frm);
    bool done = false;
    QTimer::singleShot(200, this, [&] {
        // A failed QCOMPARE returns from the lambda early. The guard still closes the modal
        // window, so the test does not hang.
        const auto closer = qScopeGuard([&] { options->close(); });
        ui::DataGrid* g = options->grid;
        QCOMPARE(g->rowCount(), 0);
        // The code's drop-down lists the names beside the codes; the cell keeps the code.
        for (const ui::GridColumn& c : g->columns())
            if (c.field == "KODU")
                QCOMPARE(c.choiceTexts.value(c.choices.indexOf("P3")), QString("Baklava  P3"));
        // The row is set directly and committed, not typed.
        QVERIFY(g->setNewRowValue("KODU", "P3"));
        QVERIFY(g->setNewRowValue("FIYAT", 4.0));
        QVERIFY(g->commitEdit());
        done = true;
    });
    QTest::mouseClick(w->btnozellik, Qt::LeftButton);
    QVERIFY(done);
    const auto row = db_->session().selectOne("SELECT * FROM Q_ITEMS_DETAYX");
    QVERIFY(row);
    // The owner is stored under the product's code P1.
    QCOMPARE(row->text("receno"), QString("P1"));
    QCOMPARE(row->text("KODU"), QString("P3"));
}

// "İndirimsiz Ürünler" from the list's button: a product picked from the
// names' drop-down and its price typed into the new row, an empty name
// refused, a row deleted with Ctrl+Del once confirmed; each write audited.
void TstRecipeListWindows::productsWithoutDiscount()
{
    auto& s = db_->session();
    RecetelistesiFrm* w = openList();
    QTest::mouseClick(w->btnindirimsiz, Qt::LeftButton);
    auto* f = ui::windows().get<IndsizurunFrm>(wn::indsizurun_frm);
    // This window is not modal, so the test drives it after it shows.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    ui::DataGrid* g = f->grid;
    QCOMPARE(g->rowCount(), 0);

    typeInCell(g, newRowCell(g, "ADI"), "Baklava");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on to the price
    keyText(QApplication::focusWidget(), "81.5");
    // Enter in the last cell writes the row, and one audit row follows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the last cell: the row is written
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_IND").toInt(), 1);
    auto row = s.selectOne("SELECT ADI, SFIYAT FROM Q_ITEMS_IND");
    QCOMPARE(row->text("ADI"), QString("Baklava"));
    QCOMPARE(row->number("SFIYAT"), 81.5);
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_bugs").toInt(), 1);

    // A price without a name: refused, nothing written.
    typeInCell(g, newRowCell(g, "SFIYAT"), "12");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A row without a name is refused with a message and not written.
    QCOMPARE(dialogs_->texts(), QStringList{"Ürün Adı Boş Olamaz"});
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_IND").toInt(), 1);
    g->view()->setFocus();
    // Escape drops the half-typed row, so it does not come back at the next step.
    QTest::keyClick(g->view(), Qt::Key_Escape);  // the typed row dropped

    // Ctrl+Del on the row: asked, then deleted.
    QVERIFY(g->setCurrentPosition(0));
    g->view()->setFocus();
    // The first confirmation is answered no, so the row stays. The second is answered yes, and the
    // row is deleted.
    dialogs_->answerNo();
    QTest::keyClick(g->view(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_IND").toInt(), 1);
    dialogs_->answerYes();
    QTest::keyClick(g->view(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_IND").toInt(), 0);
    QCOMPARE(g->rowCount(), 0);
    f->close();
}

// "Grup Marş " opens the course-call groups; a group and its printer typed
// into the new row are stored, a name changed in place is stored again.
void TstRecipeListWindows::courseCallGroups()
{
    auto& s = db_->session();
    RecetelistesiFrm* w = openList();
    bool done = false;
    // The course-call window is modal, so the typing happens from inside its event loop.
    QTimer::singleShot(200, this, [&] {
        auto* f = ui::windows().get<MarsFrm>(wn::mars_frm);
        const auto closer = qScopeGuard([&] { f->close(); });
        ui::DataGrid* g = f->grid;
        QCOMPARE(f->windowTitle(), QString("Marş Sistemi"));
        QCOMPARE(g->rowCount(), 0);
        typeInCell(g, newRowCell(g, "MADI"), "Sıcaklar");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        keyText(QApplication::focusWidget(), "Mutfak");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_Mars").toInt(), 1);
        // The printer of the stored row is changed in place. Enter writes the change.
        typeInCell(g, g->model()->indexAt(0, g->model()->columnOf("YAZ")), "Bar");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        done = true;
    });
    QTest::mouseClick(w->btnmars, Qt::LeftButton);
    QVERIFY(done);
    const auto row = s.selectOne("SELECT MADI, YAZ FROM Q_Mars");
    QVERIFY(row);
    QCOMPARE(row->text("MADI"), QString("Sıcaklar"));
    QCOMPARE(row->text("YAZ"), QString("Bar"));
    // Neither write asked or refused anything.
    QVERIFY(dialogs_->texts().isEmpty());
}

// "Ürün Numaraları": every product with its group; a quick-sale number and a
// price typed in are stored when the row is left.
void TstRecipeListWindows::quickSaleNumbers()
{
    auto& s = db_->session();
    RecetelistesiFrm* w = openList();
    bool done = false;
    QTimer::singleShot(200, this, [&] {
        auto* f = ui::windows().get<UrunnolarFrm>(wn::urunnolar_frm);
        const auto closer = qScopeGuard([&] { f->close(); });
        ui::DataGrid* g = f->grid;
        // The rows are not in name order: Baklava is second, and row 1 is hers.
        QCOMPARE(column(g, "ADI"), (QStringList{"Börek", "Baklava", "İrmik Helvası"}));
        QCOMPARE(g->textAt(1, "GRUP"), QString("Tatlılar"));
        typeInCell(g, g->model()->indexAt(1, g->model()->columnOf("SFIYAT")), "85");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on to the number
        keyText(QApplication::focusWidget(), "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on to the next row: written
        // Leaving row 1 for row 2 writes it.
        QCOMPARE(g->currentPosition(), 2);
        done = true;
    });
    QTest::mouseClick(w->btnurunno, Qt::LeftButton);
    QVERIFY(done);
    const auto row = s.selectOne("SELECT SFIYAT, SATNO FROM Q_ITEMS WHERE KODU = 'P3'");
    QCOMPARE(row->number("SFIYAT"), 85.0);
    QCOMPARE(row->integer("SATNO"), 12);
    QVERIFY(dialogs_->texts().isEmpty());
    // The list shows the new price.
    QCOMPARE(w->liste->textAt(column(w->liste, "ADI").indexOf("Baklava"), "SFIYAT"), QString("85,00"));
}

// "Satış Fiyatları" of the product under the cursor: the card's figures
// shown, the prices typed in stored by "Tamam" and shown again next time.
void TstRecipeListWindows::alternativePrices()
{
    auto& s = db_->session();
    RecetelistesiFrm* w = openList();
    QVERIFY(w->liste->locate("KODU", "P2"));
    // Each typed text is paired with the value expected in FIY2 to FIY5. The empty box is stored
    // as 0.
    const QList<QPair<QString, QVariant>> typed{{"30", 30.0}, {"33.5", 33.5}, {"", 0.0}, {"40", 40.0}};
    bool done = false;
    QTimer::singleShot(200, this, [&] {
        auto* f = ui::windows().get<RecetesfiyatlarFrm>(wn::recetesfiyatlar_frm);
        const auto closer = qScopeGuard([&] {
            if (f->isVisible())
                f->close();
        });
        QCOMPARE(f->adi->text(), QString("İrmik Helvası"));
        QCOMPARE(f->grup->text(), QString("Tatlılar"));
        QCOMPARE(f->sfiyat->text(), QString("27,00"));
        for (int i = 0; i < typed.size(); ++i) {
            QVERIFY(f->fiyat[i]->text().isEmpty());
            f->fiyat[i]->setFocus();
            keyText(f->fiyat[i], typed[i].first);
        }
        QTest::mouseClick(f->btntamam, Qt::LeftButton);
        // Done is set only if Tamam closed the window.
        done = !f->isVisible();
    });
    QTest::mouseClick(w->btnsfiyat, Qt::LeftButton);
    QVERIFY(done);
    const auto row = s.selectOne("SELECT * FROM Q_ITEMS_SFIYAT WHERE KODU = 'P2'");
    QVERIFY(row);
    QCOMPARE(row->text("ADI"), QString("İrmik Helvası"));
    QCOMPARE(row->number("SFIYAT"), 27.0);
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(row->number(QString("FIY%1").arg(i + 2)), typed[i].second.toDouble());

    // Opened again: the stored prices are in the boxes.
    done = false;
    QTimer::singleShot(200, this, [&] {
        auto* f = ui::windows().get<RecetesfiyatlarFrm>(wn::recetesfiyatlar_frm);
        const auto closer = qScopeGuard([&] { f->close(); });
        QCOMPARE(f->fiyat[0]->number(), std::optional<double>(30.0));
        QCOMPARE(f->fiyat[1]->number(), std::optional<double>(33.5));
        QCOMPARE(f->fiyat[3]->number(), std::optional<double>(40.0));
        done = true;
    });
    QTest::mouseClick(w->btnsfiyat, Qt::LeftButton);
    QVERIFY(done);
    // The second opening adds no row.
    QCOMPARE(s.scalar("SELECT COUNT(*) FROM Q_ITEMS_SFIYAT").toInt(), 1);
}

// Pictures of the list's first two pages over a demo installation, written
// when MANAGER_UI_SHOTS names a folder (run under Xvfb for the real window
// system's look).
void TstRecipeListWindows::shots()
{
    const QString dir = qEnvironmentVariable("MANAGER_UI_SHOTS");
    if (dir.isEmpty())
        QSKIP("MANAGER_UI_SHOTS not set");
    QDir().mkpath(dir);
    // Windows are dropped before the database is replaced, so none holds the old session.
    ui::windows().reset();
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    pos::DemoScale scale;
    scale.days = 7;
    scale.billsPerDay = 40;
    pos::buildDemo(db_->session(), scale);
    // The cost update fills the costs, so the cost tab has figures to show.
    recipes::updateRecipeCosts(db_->session());
    ui::windows().setContext(&context_);
    recipes::registerWindows(ui::windows());
    RecetelistesiFrm* w = openList();
    QVERIFY(w->liste->rowCount() > 50);
    w->resize(1500, 860);
    w->liste->setCurrentPosition(3);
    // Pending layout and paint events run before each picture is taken.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/recetelistesi_liste.png"));
    w->tabs->setCurrentIndex(1);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/recetelistesi_cost.png"));
    w->close();
}

// QTEST_MAIN makes a full application, which the widgets need.
QTEST_MAIN(TstRecipeListWindows)
#include "tst_recipe_list_windows.moc"
