// The recipe windows driven offscreen with scripted dialogs and real input:
// the semi-finished list (entry 550) with its definition window and the
// stock picker, and the product recipe window with its look-up, the
// semi-finished picker, take-back by double-click and the checks of saving.
#include "inventory/stoksec_frm.h"
#include "inventory/windows.h"
#include "recipe_fixture.h"
#include "recipes/recipe_lines_panel.h"
#include "recipes/recipe_number.h"
#include "recipes/recipes.h"
#include "recipes/uruntanim_frm.h"
#include "recipes/windows.h"
#include "recipes/yarimamul2_frm.h"
#include "recipes/yarimamul_frm.h"
#include "recipes/yarimamulsec_frm.h"
#include "window_input.h"
#include "test_db.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/grid_model.h"
#include "ui/lookup_box.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace recipes;
using namespace recipefixture;
using testsupport::keyText;
using testsupport::TestDatabase;
using testsupport::type;

namespace {

// Closes a modal window whose scripted steps failed to, so that a failing
// check cannot hang the run.
class ModalGuard {
public:
    // Starts a 15-second single-shot timer wired to the window's close slot. The guard must be
    // built before the click that opens the window modally, and it stays in scope while that click
    // blocks in the modal loop.
    explicit ModalGuard(QWidget* window)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, window, &QWidget::close);
        // Fifteen seconds leaves room for the nested 100 ms scripted steps. When the guard goes
        // out of scope after a normal close, the timer is destroyed with it and never fires.
        timer_.start(15000);
    }

private:
    // The timer is owned by value, so its life is the guard's scope. The connection also drops if
    // the window is destroyed first.
    QTimer timer_;
};

// Scans the grid's rows in order and returns the first position whose field equals the value, or
// -1 when no row matches. searchAndDelete relies on the -1 to prove a row is gone.
int positionOf(ui::DataGrid* grid, const QString& field, const QVariant& value)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->valueAt(i, field) == value)
            return i;
    return -1;
}

// Maps a field name to its model column, then asks the view for the on-screen rectangle of that
// cell, in viewport coordinates.
QRect cell(ui::DataGrid* grid, int position, const QString& field)
{
    const int column = grid->model()->columnOf(field);
    return grid->view()->visualRect(grid->model()->indexAt(position, column));
}

// Sends the clicks to the viewport at the cell's centre, since that is where the view receives
// mouse input.
void doubleClick(ui::DataGrid* grid, int position, const QString& field)
{
    const QPoint at = cell(grid, position, field).center();
    // A single click comes first, as real input would send one before the double-click.
    // QTest::mouseDClick on its own sends only the double-click event.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, at);
}

// Types a name into a look-up, picks it with Enter in the list that opens
// and leaves the box with Enter.
void choose(ui::LookupBox* box, const QString& text)
{
    // Typing opens the look-up's list when the text matches. With no match there is no list, and
    // only the final Enter is sent.
    type(box, text);
    if (box->popup()->isVisible()) {
        QTest::keyClick(box->popup(), Qt::Key_Return);
        // The window system hands the keyboard back to the window when the list closes.
        box->window()->activateWindow();
        // Only a warning here, so a slow window system does not fail the test by itself. The next
        // checks on focus will show it.
        if (!QTest::qWaitForWindowActive(box->window()))
            qWarning("the window did not come back");
        QTest::qWait(20);
    }
    // This Enter leaves the box, which moves the window's focus on, for example to the quantity
    // box after a stock card is chosen.
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
}

}  // namespace

// Each test slot gets a fresh database and window registry from init, and cleanup tears them down,
// so no window or row carries over between slots.
class TstRecipeWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entryOpensTheList();
    void newSemiFinishedGood();
    void searchAndDelete();
    void productLinesFromTheLookup();
    void takeBackByDoubleClick();
    void semiFinishedIntoAProduct();
    void quantityEditedInTheGrid();
    void deleteLinesAndSave();

private:
    // Creates an empty product recipe and returns its number. With a name it also sets ADI and
    // puts the recipe in the 'Ana Yemekler' group.
    QString product(const QString& name = {});
    // Opens the product recipe window in edit mode on that recipe number and waits for it to take
    // the keyboard.
    UruntanimFrm* openProduct(const QString& number);
    // Fills one line the way a user does: the look-up, the quantity, the optional waste, then
    // "Ekle".
    void addFromLookup(UruntanimFrm& w, const QString& name, const QString& quantity, const QString& waste = {});

    std::unique_ptr<TestDatabase> db_;
    // Borrowed from the driver that setDialogDriver owns. It lets each test script the answers and
    // read back every message shown.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
};

// Order matters. The session is set on the context before the registry gets the context, and both
// window sets are registered only after the data they show exists.
void TstRecipeWindows::init()
{
    db_ = TestDatabase::fresh();
    context_.setSession(&db_->session());
    // The raw pointer is taken before the unique_ptr is moved into the global setter. After the
    // move, dialogs_ stays valid until cleanup replaces the driver.
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    auto& s = db_->session();
    // Three stock cards. The unit costs the later checks expect follow from them, for example
    // 0.037 for Domates and 0.1 for Zeytinyağı per smallest unit.
    stockCard(s, "150.01.001", "Domates", 40, 1000, 8);
    stockCard(s, "150.01.002", "Zeytinyağı", 550, 5000, 10, "ML");
    stockCard(s, "150.01.003", "Tuz", 12, 1000, 0, "GR", 250);
    // Two recipe groups with STOK 0, plus one stock group, 'Sebze', with STOK 1.
    for (const char* g : {"Ana Yemekler", "Yarımamuller"})
        s.exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES (:g, 0)", {{"g", QString::fromUtf8(g)}});
    s.exec("INSERT INTO Q_GRUPS (GRUP, STOK) VALUES ('Sebze', 1)");
    // Unit pairs, so that choosing "GR" or "ML" in a unit look-up finds a row.
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('KG', 'GR')");
    s.exec("INSERT INTO Q_BIRIMS (Olcu, Birim) VALUES ('LT', 'ML')");
    ui::windows().setContext(&context_);
    inventory::registerWindows(ui::windows());
    recipes::registerWindows(ui::windows());
}

void TstRecipeWindows::cleanup()
{
    // The registry is reset before the dialog driver and the session go, so no open window
    // outlives the database it reads.
    ui::windows().reset();
    // Puts back the driver that shows real widgets, and destroys the scripted one that dialogs_
    // points to.
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

QString TstRecipeWindows::product(const QString& name)
{
    // The service assigns the number. An empty name leaves the recipe unnamed, which
    // deleteLinesAndSave needs to reach the name check.
    const NewRecipe made = RecipeService(db_->session(), RecipeKind::Product).create();
    if (!name.isEmpty())
        db_->session().exec("UPDATE Q_ITEMS SET ADI = :a, GRUP = 'Ana Yemekler' WHERE receno = :n",
                            {{"a", name}, {"n", made.number}});
    return made.number;
}

UruntanimFrm* TstRecipeWindows::openProduct(const QString& number)
{
    ui::OpenRequest r;
    r.mode = ui::OpenRequest::Mode::Edit;
    r.key = number;
    ui::windows().open(wn::uruntanim_frm, r);
    auto* w = ui::windows().get<UruntanimFrm>(wn::uruntanim_frm);
    // Only a warning here. Focus checks later in each test fail if the window never became active.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the recipe window did not become active");
    return w;
}

void TstRecipeWindows::addFromLookup(UruntanimFrm& w, const QString& name, const QString& quantity,
                                     const QString& waste)
{
    choose(w.lines->ad, name);
    type(w.lines->m_ed, quantity);
    // An empty waste string leaves the waste box untouched.
    if (!waste.isEmpty())
        type(w.lines->folcu, waste);
    QTest::mouseClick(w.lines->btnekle, Qt::LeftButton);
}

void TstRecipeWindows::entryOpensTheList()
{
    // Menu entry 550 must resolve to the semi-finished list and show it. Opening it must also
    // register the product, definition and picker windows.
    QVERIFY(ui::windows().openCode(550));
    auto* list = ui::windows().get<YarimamulFrm>(wn::yarimamul_frm);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QString("Yarımamül Reçeteleri "));
    QVERIFY(ui::windows().knows(wn::uruntanim_frm));
    QVERIFY(ui::windows().knows(wn::yarimamul2_frm));
    QVERIFY(ui::windows().knows(wn::yarimamulsec_frm));
}

void TstRecipeWindows::newSemiFinishedGood()
{
    QVERIFY(ui::windows().openCode(550));
    auto* list = ui::windows().get<YarimamulFrm>(wn::yarimamul_frm);
    auto* def = ui::windows().get<Yarimamul2Frm>(wn::yarimamul2_frm);
    auto* picker = ui::windows().get<inventory::StoksecFrm>(wn::stoksec_frm);
    QCOMPARE(list->grid->rowCount(), 0);

    // QVERIFY inside a timer lambda only returns from the lambda. This flag shows afterwards that
    // every scripted step ran to its end.
    bool scripted = false;
    // "&Ekle" makes the good and opens its recipe modally; inside it, "&Seç"
    // opens the stock picker modally in turn.
    QTimer::singleShot(100, this, [&] {
        QVERIFY(def->isVisible() && def->isModal());
        QVERIFY(!def->kod_ed->text().isEmpty());
        // This second timer fires inside the picker's own modal loop, one level deeper. Enter on
        // the current row picks Domates and closes the picker.
        QTimer::singleShot(100, this, [&] {
            QVERIFY(picker->isVisible());
            const int tomato = positionOf(picker->grid, "KODU", "150.01.001");
            picker->grid->setCurrentPosition(tomato);
            picker->grid->view()->setFocus();
            QTest::keyClick(picker->grid->view(), Qt::Key_Return);
        });
        {
            // This click blocks until the picker closes. The guard closes the picker if the Enter
            // never arrives.
            ModalGuard guard(picker);
            QTest::mouseClick(def->lines->btnsec, Qt::LeftButton);
        }
        def->activateWindow();  // the window system's part when the picker goes
        QVERIFY(QTest::qWaitForWindowActive(def));
        QCOMPARE(def->lines->s_ed->text(), QString("150.01.001"));
        QCOMPARE(def->lines->m_ed->text(), QString("1"));  // the card's unit quantity
        // The unit cost per smallest unit. It is checked later as 3000 × 0.037 = 111.
        QCOMPARE(def->lines->f_ed->number(), std::optional(0.037));
        QCOMPARE(def->focusWidget(), def->lines->m_ed);
        type(def->lines->m_ed, "3000");
        // Without unit and yield the line is still added; the cursor waits in "Birim".
        QTest::mouseClick(def->lines->btnekle, Qt::LeftButton);
        // The line is added although the recipe header is still incomplete, and the entry boxes
        // are cleared for the next line.
        QCOMPARE(def->grid->rowCount(), 1);
        QCOMPARE(def->focusWidget(), static_cast<QWidget*>(def->bm));
        // The recipe cost is 3000 × 0.037 = 111, the only line's value.
        QCOMPARE(def->mal_ed->number(), std::optional(111.0));
        QVERIFY(def->lines->s_ed->text().isEmpty());

        choose(def->bm, "GR");
        type(def->bag, "2500");
        choose(def->grp_ed, "Yarımamuller");
        type(def->stok_ed, "Domates Sosu");
        // Posting closes the definition window, which ends its modal loop and lets the outer click
        // return.
        QTest::mouseClick(def->btnpost, Qt::LeftButton);
        scripted = true;
    });
    {
        ModalGuard guard(def);
        QTest::mouseClick(list->btnekle, Qt::LeftButton);
    }
    QVERIFY(scripted);
    QVERIFY(!def->isVisible());
    // No message box appeared at any step, so nothing was refused along the way.
    QVERIFY(dialogs_->shown.isEmpty());

    // Back in the list: the new good, current, with its cost.
    QCOMPARE(list->grid->rowCount(), 1);
    // The list makes the new good current after the modal window closes, and its cost and yield
    // come from the definition just posted.
    const db::Row row = *list->grid->currentRow();
    QCOMPARE(row.text("ADI"), QString("Domates Sosu"));
    QCOMPARE(row.number("MALIYET"), 111.0);
    QCOMPARE(row.number("BIRIMAGR"), 2500.0);
    QCOMPARE(list->receno->text(), row.text("receno"));
    QCOMPARE(RecipeService(db_->session(), RecipeKind::SemiFinished).lines(row.text("receno")).size(), 1);
}

void TstRecipeWindows::searchAndDelete()
{
    auto& s = db_->session();
    RecipeService batches(s, RecipeKind::SemiFinished);
    QStringList numbers;
    int second = 0;
    for (const char* name : {"Işkembe Suyu", "İrmik Helvası", "Pizza Hamuru"}) {
        // A new clock for each create, with a shared counter. Each recipe gets a different
        // creation time, one second apart, so the three stay distinct.
        batches.setClock([&second] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0, second++)); });
        const NewRecipe made = batches.create();
        core::Record h = batchHeader(QString::fromUtf8(name), "1000");
        // The header takes the code the service generated, so save finds the record it created.
        h.set("KODU", made.code);
        QVERIFY(batches.save(made.number, h).ok());
        numbers << made.number;
    }
    QVERIFY(ui::windows().openCode(550));
    auto* list = ui::windows().get<YarimamulFrm>(wn::yarimamul_frm);
    QCOMPARE(list->grid->rowCount(), 3);

    // Each key typed searches again, by the start of the name (Turkish letters folded).
    list->adi->setFocus();
    keyText(list->adi, "ı");
    QCOMPARE(list->grid->rowCount(), 1);
    keyText(list->adi, "ş");
    QCOMPARE(list->grid->rowCount(), 1);
    QCOMPARE(list->grid->valueAt(0, "ADI").toString(), QString("Işkembe Suyu"));
    type(list->adi, "p");
    QCOMPARE(list->grid->valueAt(0, "ADI").toString(), QString("Pizza Hamuru"));
    // Clearing the search brings all three rows back, so an empty filter means no filter.
    type(list->adi, "");
    QCOMPARE(list->grid->rowCount(), 3);
    // The code box filters on its own, and "yok" matches no code. Clearing it again restores the
    // list before the delete checks.
    type(list->kod, "yok");
    QCOMPARE(list->grid->rowCount(), 0);
    type(list->kod, "");

    // "Sil" asks first; No keeps the good.
    list->grid->setCurrentPosition(positionOf(list->grid, "receno", numbers[1]));
    // Answers are queued before the click, because the confirmation opens synchronously inside the
    // click.
    dialogs_->answerNo();
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(list->grid->rowCount(), 3);
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
    QCOMPARE(dialogs_->shown.last().text,
             QString("Seçili Reçete ye ait tüm bilgileri\nsilmek istediğinize emin misiniz?"));
    dialogs_->answerYes();
    QTest::mouseClick(list->btnsil, Qt::LeftButton);
    QCOMPARE(list->grid->rowCount(), 2);
    QCOMPARE(positionOf(list->grid, "receno", numbers[1]), -1);
    // The row is gone from the database too, not only from the grid.
    QVERIFY(!s.selectOne("SELECT 1 FROM Q_ITEMS WHERE receno = :n", {{"n", numbers[1]}}));
}

void TstRecipeWindows::productLinesFromTheLookup()
{
    const QString number = product();
    auto* w = openProduct(number);
    QVERIFY(w->isVisible());
    QCOMPARE(w->RR_ID->text(), number);
    QCOMPARE(w->kod_ed->text(), recipeCode(number));
    // A new product has no lines, so the pre-VAT total is shown with two decimals and a comma
    // separator.
    QCOMPARE(w->kdvsiz->text(), QString("0,00"));
    QCOMPARE(w->cos->text(), QString("0"));  // no price: no cost ratio
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->grp_ed));

    // Picking a card in the look-up fills the line's boxes.
    choose(w->lines->ad, "Domates");
    QCOMPARE(w->lines->s_ed->text(), QString("150.01.001"));
    QCOMPARE(w->lines->ad_ed->text(), QString("Domates"));
    QCOMPARE(w->lines->b_ed->text(), QString("GR"));
    QCOMPARE(w->lines->fbirim->text(), QString("GR"));
    QCOMPARE(w->lines->folcu->text(), QString("0"));
    QCOMPARE(w->lines->m_ed->text(), QString("1"));
    QCOMPARE(w->lines->f_ed->number(), std::optional(0.037));
    QCOMPARE(w->lines->k_ed->number(), std::optional(8.0));
    // Enter goes on to the quantity; from the waste box, back to the look-up.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lines->m_ed));
    type(w->lines->m_ed, "250");
    QTest::keyClick(w->lines->m_ed, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lines->folcu));
    QTest::keyClicks(w->lines->folcu, "20");
    QTest::keyClick(w->lines->folcu, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lines->ad));

    QTest::mouseClick(w->lines->btnekle, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 1);
    QCOMPARE(w->kdv_ed->text(), QString("18"));  // an empty VAT rate is stored as 18
    // 250 × 0.037 = 9.25. The 20 units of waste are not added to the recipe cost.
    QCOMPARE(w->mal_ed->number(), std::optional(9.25));
    QCOMPARE(w->grid->footerText("Tutar"), QString("9,2500 TL"));
    // The waste is valued separately in the footer: 20 × 0.037 = 0.74.
    QCOMPARE(w->grid->footerText("firetut"), QString("0,7400 TL"));
    QVERIFY(w->lines->s_ed->text().isEmpty() && w->lines->folcu->text().isEmpty());
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lines->ad));

    // The same card again is refused; a quantity of 0 adds nothing and says nothing.
    addFromLookup(*w, "Domates", "100");
    QCOMPARE(dialogs_->texts(), QStringList{"Aynı Stoktan Zaten Mevcut"});
    QCOMPARE(w->grid->rowCount(), 1);
    dialogs_->clear();
    // A zero quantity is dropped without any message, but the boxes keep the chosen card. That is
    // why typing 15 and pressing "Ekle" next adds Zeytinyağı.
    addFromLookup(*w, "Zeytinyağı", "0");
    QVERIFY(dialogs_->shown.isEmpty());
    QCOMPARE(w->grid->rowCount(), 1);
    type(w->lines->m_ed, "15");
    QTest::mouseClick(w->lines->btnekle, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 2);
    // 9.25 + 15 × 0.1 = 10.75.
    QCOMPARE(w->mal_ed->number(), std::optional(10.75));
    // Sorted by name, descending; the shares add up to 100.
    QCOMPARE(w->grid->valueAt(0, "StokAdi").toString(), QString("Zeytinyağı"));
    // Each line's share is its part of the recipe cost, so the shares sum to exactly 100.
    QCOMPARE(w->grid->valueAt(0, "oran").toDouble() + w->grid->valueAt(1, "oran").toDouble(), 100.0);
}

void TstRecipeWindows::takeBackByDoubleClick()
{
    const QString number = product();
    auto* w = openProduct(number);
    addFromLookup(*w, "Domates", "250", "20");
    addFromLookup(*w, "Zeytinyağı", "15");
    QCOMPARE(w->grid->rowCount(), 2);

    // A double-click takes the line back, its waste with it.
    doubleClick(w->grid, positionOf(w->grid, "StokKodu", "150.01.001"), "StokAdi");
    QCOMPARE(w->grid->rowCount(), 1);
    QCOMPARE(w->lines->s_ed->text(), QString("150.01.001"));
    QCOMPARE(w->lines->m_ed->number(), std::optional(250.0));
    QCOMPARE(w->lines->folcu->number(), std::optional(20.0));
    QCOMPARE(w->lines->fbirim->text(), QString("GR"));
    QCOMPARE(w->lines->f_ed->number(), std::optional(0.037));
    // Only the oil line is left: 15 × 0.1 = 1.5.
    QCOMPARE(w->mal_ed->number(), std::optional(1.5));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lines->m_ed));

    // Changed and added again.
    type(w->lines->m_ed, "200");
    QTest::mouseClick(w->lines->btnekle, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 2);
    const auto lines = RecipeService(db_->session(), RecipeKind::Product).lines(number);
    QCOMPARE(lines[0].number("Miktar"), 200.0);
    QCOMPARE(lines[0].number("firemik"), 20.0);
    // 200 × 0.037 = 7.4, plus 1.5 for the oil, gives 8.9.
    QCOMPARE(w->mal_ed->number(), std::optional(8.9));
}

void TstRecipeWindows::semiFinishedIntoAProduct()
{
    auto& s = db_->session();
    // Two semi-finished goods written directly. Y1 has a yield of 1000 GR. Y2 has a yield of 0,
    // which makes it impossible to value.
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, receno, YARIMAMUL, AMBMIKTAR, BIRIMAGR, BIRIMMIK, MALIYET, KDV) "
        "VALUES ('Y1', 'Domates Sosu', 'r1', 1, 'GR', 1000, 80, 110, 10)");
    s.exec(
        "INSERT INTO Q_ITEMS (KODU, ADI, receno, YARIMAMUL, AMBMIKTAR, BIRIMAGR, BIRIMMIK, MALIYET, KDV) "
        "VALUES ('Y2', 'Beşamel Sos', 'r2', 1, 'ML', 0, 50, 80, 10)");
    auto* w = openProduct(product());
    auto* picker = ui::windows().get<YarimamulsecFrm>(wn::yarimamulsec_frm);

    // Clicks the semi-finished button and double-clicks the given code in the picker, all within
    // the picker's modal loop. The guard closes the picker if the double-click never lands.
    auto pick = [&](const QString& code) {
        QTimer::singleShot(100, this, [&, code] {
            QVERIFY(picker->isVisible());
            QCOMPARE(picker->grid->rowCount(), 2);
            doubleClick(picker->grid, positionOf(picker->grid, "KODU", code), "ADI");
        });
        ModalGuard guard(picker);
        QTest::mouseClick(w->lines->btnyarimamul, Qt::LeftButton);
    };
    // A good without a yield cannot be valued: the reason, and empty boxes.
    pick("Y2");
    QVERIFY(!picker->isVisible());
    QCOMPARE(dialogs_->shown.size(), 1);
    QVERIFY(dialogs_->shown[0].text.contains("\"Beşamel Sos\" yarımamulünün Miktarı 0"));
    QVERIFY(w->lines->s_ed->text().isEmpty() && w->lines->f_ed->text().isEmpty());

    pick("Y1");
    QCOMPARE(w->lines->s_ed->text(), QString("Y1"));
    QCOMPARE(w->lines->m_ed->number(), std::optional(80.0));
    // The cost over the yield, net of 10% VAT: 110 / 1000 / 1.10 = 0.1.
    QCOMPARE(w->lines->f_ed->number(), std::optional(0.1));  // 110 / 1000 / 1.10
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->lines->m_ed));
    QTest::mouseClick(w->lines->btnekle, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 1);
    // 80 × 0.1 = 8.0.
    QCOMPARE(w->mal_ed->number(), std::optional(8.0));
}

void TstRecipeWindows::quantityEditedInTheGrid()
{
    const QString number = product();
    auto* w = openProduct(number);
    addFromLookup(*w, "Zeytinyağı", "10");
    // Double-clicking the quantity edits it in place (no take-back).
    doubleClick(w->grid, 0, "Miktar");
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != w->grid->view());
    // Ctrl+A selects the old value, so the typed text replaces it rather than being appended to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "12.5");
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit is pushed through to the database before it is read back.
    QVERIFY(w->grid->commitEdit());
    QCOMPARE(w->grid->rowCount(), 1);
    const auto line = RecipeService(db_->session(), RecipeKind::Product).lines(number)[0];
    QCOMPARE(line.number("Miktar"), 12.5);
    QCOMPARE(line.number("Tutar"), 1.0);  // valued again by the cost update
}

void TstRecipeWindows::deleteLinesAndSave()
{
    const QString number = product();
    auto* w = openProduct(number);
    addFromLookup(*w, "Domates", "111");
    addFromLookup(*w, "Tuz", "333");

    // "Stok S&il" asks with the line's name; No keeps it.
    w->grid->setCurrentPosition(positionOf(w->grid, "StokKodu", "150.01.001"));
    dialogs_->answerNo();
    QTest::mouseClick(w->btnsil, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 2);
    QCOMPARE(dialogs_->shown.last().kind, QString("confirm"));
    QCOMPARE(dialogs_->shown.last().text, QString("Domates  :İsimli Stoğu Silmek İstediğinizden Emin misiniz?"));
    dialogs_->answerYes();
    QTest::mouseClick(w->btnsil, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 1);
    // Only the salt line is left, at 333 units, and the recipe cost now comes from it alone.
    QCOMPARE(w->mal_ed->number(), std::optional(4.0));
    dialogs_->answerYes();
    QTest::mouseClick(w->btnsil, Qt::LeftButton);
    QCOMPARE(w->grid->rowCount(), 0);
    // With no lines left the cost is zero, and that zero is what the save stores as MALIYET.
    QCOMPARE(w->mal_ed->number(), std::optional(0.0));
    dialogs_->clear();

    // Saving checks the name first, then the group, then the price.
    QTest::mouseClick(w->btnpost, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.last().text, QString("Reçete Adı Boş Olamaz !!!"));
    QCOMPARE(dialogs_->shown.last().caption, QString("D I K K A T ..."));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->stok_ed));
    keyText(w->stok_ed, "Çoban Salata");
    choose(w->grp_ed, "Ana Yemekler");
    // A price of 0 counts as empty. The save stops at the price check and focuses the price box,
    // while the window stays open.
    type(w->sfiyat_ed, "0");
    QTest::mouseClick(w->btnpost, Qt::LeftButton);
    QCOMPARE(dialogs_->shown.last().text, QString("Reçete Fiyatı Boş Olamaz !!!"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->sfiyat_ed));
    QVERIFY(w->isVisible());

    type(w->sfiyat_ed, "145");
    // Clicking the "teraz" box stores terazi as 1. "secenek", left alone, stays 0.
    QTest::mouseClick(w->teraz, Qt::LeftButton);
    type(w->sno, "12");
    QTest::mouseClick(w->btnpost, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // A successful save closes the window with the Accepted result.
    QCOMPARE(w->result(), int(QDialog::Accepted));
    const auto card = RecipeService(db_->session(), RecipeKind::Product).load(number);
    QCOMPARE(card->text("ADI"), QString("Çoban Salata"));
    QCOMPARE(card->text("GRUP"), QString("Ana Yemekler"));
    QCOMPARE(card->number("SFIYAT"), 145.0);
    // No VAT was entered, so the stored rate is 18.
    QCOMPARE(card->number("KDV"), 18.0);
    QCOMPARE(card->number("SATNO"), 12.0);
    QCOMPARE(card->integer("terazi"), 1);
    QCOMPARE(card->integer("secenek"), 0);
    QCOMPARE(card->number("MALIYET"), 0.0);
}

// QTEST_MAIN creates the QApplication that the widgets, focus and timers above rely on.
QTEST_MAIN(TstRecipeWindows)
#include "tst_recipe_windows.moc"
