#include "demo.h"

#include "demo_catalogue.h"
#include "stock_line.h"

#include "accounts/account_cards.h"
#include "accounts/account_posting.h"
#include "app/permissions.h"
#include "cash/cash_code_lists.h"
#include "cash/cash_posting.h"
#include "db/values.h"
#include "documents/documents.h"
#include "inventory/code_lists.h"
#include "inventory/expiry.h"
#include "inventory/stock_cards.h"
#include "inventory/stock_counts.h"
#include "inventory/waste.h"
#include "pos/halls.h"
#include "pos/menus.h"
#include "pos/tables.h"
#include "recipes/recipes.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace pos {

namespace {

namespace cat = catalogue;

const QString kMainStore = QStringLiteral("Ana Depo");
const QString kKitchen = QStringLiteral("Mutfak");
const QString kBar = QStringLiteral("Bar");
const QString kDiningRoom = QStringLiteral("Restoran");
const QString kDesk = QStringLiteral("Merkez Kasa");
const QString kUser = QStringLiteral("admin");

// An issue or a production covers what the next days need and this much more.
constexpr double kMargin = 1.25;

double round4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// Whole purchase units that hold at least `base` base units.
double wholeUnits(double base, double factor)
{
    return std::ceil(base / factor - 1e-9);
}

// An EAN-13 number with its check digit.
QString ean13(qint64 twelveDigits)
{
    const QString d = QString::number(twelveDigits).rightJustified(12, QChar('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += d[i].digitValue() * (i % 2 ? 3 : 1);
    return d + QString::number((10 - sum % 10) % 10);
}

int shelfLifeDays(const QString& group)
{
    static const QHash<QString, int> days{
        {"Kırmızı Et", 5},      {"Beyaz Et", 4},     {"Deniz Ürünleri", 3}, {"Süt Ürünleri ve Yumurta", 10},
        {"Sebze", 7},           {"Meyve", 7},        {"Ekmek ve Hamur", 2}, {"Şarküteri", 45},
        {"Donuk Ürünler", 180}, {"Kahvaltılık", 180}};
    return days.value(group, 0);
}

struct Card {
    QString code;
    QString name;
    QString group;
    QString unit;
    QString baseUnit;
    QString supplier;
    QString category;
    double factor = 1;     // base units per purchase unit; for a semi-finished good also the batch yield
    double price = 0;      // the current purchase price per purchase unit, VAT included
    double lastPrice = 0;  // the catalogue's price at the end of the period
    double vat = 1;
    double cost = 0;  // semi-finished goods: cost of one batch
    bool semi = false;
    bool inUse = true;
    bool tracked = false;  // STOKTAKIP: watched against its minimum and maximum
    int coverDays = 0;
    std::vector<std::pair<size_t, double>> batch;  // semi-finished goods: ingredient card, base units per batch
};

struct Move {
    int to;  // department
    size_t item;
    double quantity;  // base units
};

struct Builder {
    db::Session& s;
    DemoScale scale;
    std::function<void(const QString&)> progress;
    QRandomGenerator rnd;
    QDate firstDay;
    QDate lastDay;
    int days = 0;
    QStringList departments;  // the main store first, the kitchen second
    QHash<QString, int> departmentIndex;
    std::vector<const cat::Outlet*> outlets;
    std::vector<Card> cards;  // stock items, then semi-finished goods
    QHash<QString, size_t> cardByCode;
    QHash<QString, size_t> cardByName;
    QHash<QString, QString> supplierCode;
    QHash<QString, int> supplierIndex;
    QHash<QString, QString> categoryOfGroup;
    DemoSummary summary;
    QDateTime clock;  // creation moments of records keyed by time, one second apart
    int invoiceNumber = 0;

    Builder(db::Session& session, const DemoScale& sc, const std::function<void(const QString&)>& p)
        : s(session), scale(sc), progress(p), rnd(sc.seed)
    {
        days = std::max(1, scale.days);
        lastDay = scale.lastDay.isValid() ? scale.lastDay : QDate::currentDate().addDays(-1);
        firstDay = lastDay.addDays(-(days - 1));
        clock = QDateTime(firstDay.addDays(-30), QTime(9, 0, 0));
        const auto& all = cat::outlets();
        for (size_t i = 0; i < all.size() && int(i) < std::max(1, scale.halls); ++i)
            outlets.push_back(&all[i]);
    }

    void say(const QString& text)
    {
        if (progress)
            progress(text);
    }
    QDateTime tick()
    {
        clock = clock.addSecs(1);
        return clock;
    }
    double between(double low, double high) { return low + rnd.generateDouble() * (high - low); }
    // The purchase price of a card on day `day` of the period (negative:
    // before it): food prices rise by about 2% a month.
    double priceOn(const Card& c, int day, bool noise)
    {
        const double monthsBack = (days - 1 - day) / 30.0;
        const double trend = std::max(0.3, 1.0 - 0.02 * monthsBack);
        return round2(c.lastPrice * trend * (noise ? between(0.98, 1.02) : 1.0));
    }
    int department(const QString& name) const { return departmentIndex.value(name, -1); }
    QString outletDepartment(const cat::Outlet& o, bool drink) const
    {
        return o.department ? QString::fromUtf8(o.department) : drink ? kBar : kKitchen;
    }

    void codeLists();
    void accounts();
    void stockCards();
    void recipes();
    void halls();
    void users();
    void rates();
    void events();
    void sales();
    void useAndWaste();
    void supplyChain();
    void dayEndTakings();
    void collections();
    void deskDays();
    void minimumStock();
    void expiryLots();
    void refreshBalances();
};

void refuseOnError(const core::Outcome& r)
{
    if (!r.ok())
        throw db::Error(r.message());
}

// The code lists through the code list service, as their windows write them.
void Builder::codeLists()
{
    inventory::CodeListService lists(s);
    departments << kMainStore << kKitchen << kBar << kDiningRoom;
    for (const cat::Outlet* o : outlets)
        if (o->department && !departments.contains(QString::fromUtf8(o->department)))
            departments << QString::fromUtf8(o->department);
    for (int i = 0; i < departments.size(); ++i) {
        departmentIndex.insert(departments[i], i);
        refuseOnError(lists.save(inventory::CodeList::Departments, std::nullopt, {{"DEPARTMENT", departments[i]}}));
    }
    const QList<QPair<const char*, const char*>> units{
        {"KG", "GR"},     {"LT", "ML"},       {"ADET", "ADET"},        {"KOLI", "ADET"}, {"PAKET", "ADET"},
        {"KUTU", "ADET"}, {"SISE", "ML"},     {"TENEKE", "ML"},        {"BIDON", "ML"},  {"FICI", "ML"},
        {"CUVAL", "GR"},  {"DEMET", "DEMET"}, {"PORSIYON", "PORSIYON"}};
    for (const auto& [olcu, birim] : units)
        refuseOnError(lists.save(inventory::CodeList::Units, std::nullopt,
                                 {{"Olcu", QString::fromLatin1(olcu)}, {"Birim", QString::fromLatin1(birim)}}));
    for (const char* c : {"Yiyecek", "İçecek", "Diğer"})
        refuseOnError(lists.save(inventory::CodeList::Categories, std::nullopt, {{"CATEGORY", QString::fromUtf8(c)}}));
    for (const char* t : {"Gıda", "Alkollü", "Alkolsüz", "Sarf"})
        refuseOnError(lists.save(inventory::CodeList::Types, std::nullopt, {{"TYPE", QString::fromUtf8(t)}}));
    auto group = [&](const cat::StockGroup& g, inventory::CodeList list) {
        const bool stock = list == inventory::CodeList::StockGroups;
        refuseOnError(lists.save(list, std::nullopt,
                                 {{"GRUP", QString::fromUtf8(g.name)},
                                  {"CATEGORY", QString::fromUtf8(g.category)},
                                  {"TYPE", QString::fromUtf8(g.type)},
                                  {"xchol", g.alcohol},
                                  {"fatura", stock ? QStringLiteral("Fatura") : QStringLiteral("Kasa")}}));
        categoryOfGroup.insert(QString::fromUtf8(g.name), QString::fromUtf8(g.category));
    };
    for (const auto& g : cat::stockGroups())
        group(g, inventory::CodeList::StockGroups);
    for (const auto& g : cat::productGroups())
        group(g, inventory::CodeList::ProductGroups);
    // Restaurant food and soft drinks carry 10% VAT.
    lists.setVatRate(10);
    // The cash code lists as their windows write them.
    ::cash::CashCodeListService cashLists(s);
    for (const char* p : {"NAKIT", "KREDI KARTI", "YEMEK KARTI", "KREDI"}) {
        const QString name = QString::fromLatin1(p);
        core::Record type;
        type.set(QStringLiteral("odemetipi"), name);
        type.set(QStringLiteral("SIRA"), name == QLatin1String("NAKIT") ? 1.0 : 2.0);
        type.set(QStringLiteral("FIS"), true);
        type.set(QStringLiteral("POS"), name == QLatin1String("KREDI KARTI"));
        refuseOnError(cashLists.savePaymentType(std::nullopt, type));
    }
    for (const char* m : {"Mutfak", "Bar", "Temizlik", "Personel Yemeği", "Bakım Onarım"})
        refuseOnError(cashLists.saveExpensePlace(std::nullopt, QString::fromUtf8(m)));
    core::Record desk;
    desk.set(QStringLiteral("KOD"), 1.0);
    desk.set(QStringLiteral("KASAADI"), kDesk);
    const qint64 deskId = cashLists.saveDesk(std::nullopt, desk).key;
    // The desk's number and note are not kept by the desk window.
    s.exec("UPDATE Q_KASA SET KASANO = '1', ACIKLAMA = 'Genel kasa' WHERE KASA_ID = :id", {{"id", deskId}});
}

// The account groups and cards through the account service, as the groups
// and cards windows write them.
void Builder::accounts()
{
    ::accounts::AccountCardService cards(s);
    for (const char* g : {"Kasa", "Tedarikçi", "Müşteri", "Personel"})
        refuseOnError(cards.saveGroup(std::nullopt, QString::fromUtf8(g)));
    auto card = [&](const QString& code, const QString& name, const QString& group, const QString& phone) {
        core::Record r;
        r.set(QStringLiteral("HESNO"), code);
        r.set(QStringLiteral("muhasebekodu"), code);
        r.set(QStringLiteral("HESADI"), name);
        r.set(QStringLiteral("Grup"), group);
        r.set(QStringLiteral("Telefon"), phone);
        r.set(QStringLiteral("aktif"), true);
        r.set(QStringLiteral("bastar"), firstDay.addDays(-60));
        return r;
    };
    const auto& sup = cat::suppliers();
    for (size_t i = 0; i < sup.size(); ++i) {
        const QString code = QString("320.01.%1").arg(i + 1, 3, 10, QChar('0'));
        const QString name = QString::fromUtf8(sup[i]);
        supplierCode.insert(name, code);
        supplierIndex.insert(name, int(i));
        core::Record r = card(code, name, QStringLiteral("Tedarikçi"),
                              QString("0232 %1 %2").arg(rnd.bounded(200, 999)).arg(rnd.bounded(1000, 9999)));
        r.set(QStringLiteral("Adres"), QStringLiteral("İzmir"));
        refuseOnError(cards.save(std::nullopt, r));
    }
    const auto& cus = cat::customers();
    for (size_t i = 0; i < cus.size(); ++i) {
        core::Record r = card(QString("120.01.%1").arg(i + 1, 3, 10, QChar('0')), QString::fromUtf8(cus[i]),
                              QStringLiteral("Müşteri"),
                              QString("0532 %1 %2").arg(rnd.bounded(100, 999)).arg(rnd.bounded(1000, 9999)));
        // A third of the customers may charge bills to their account up to a limit.
        if (i % 3 == 0)
            r.set(QStringLiteral("ustlimit"), 25000.0);
        refuseOnError(cards.save(std::nullopt, r));
    }
}

// The stock cards through the stock card service, as the stock card window
// saves them; each card starts at the price of the first purchase.
void Builder::stockCards()
{
    say(QStringLiteral("Stok kartları yazılıyor..."));
    inventory::StockCardService service(s);
    QHash<QString, const cat::StockGroup*> groups;
    for (const auto& g : cat::stockGroups())
        groups.insert(QString::fromUtf8(g.name), &g);
    QHash<QString, int> perGroup;
    int groupNumber = 0;
    QHash<QString, int> groupNumbers;
    for (const auto& g : cat::stockGroups())
        groupNumbers.insert(QString::fromUtf8(g.name), ++groupNumber);
    int n = 0;
    for (const auto& b : cat::stockItems()) {
        const cat::StockGroup* g = groups.value(QString::fromUtf8(b.group));
        if (!g)
            throw db::Error(QStringLiteral("Örnek kurulumda grup eksik: ") + QString::fromUtf8(b.group));
        Card c;
        c.name = QString::fromUtf8(b.name);
        c.group = QString::fromUtf8(b.group);
        c.category = QString::fromUtf8(g->category);
        c.code = QString("150.%1.%2")
                     .arg(groupNumbers.value(c.group), 2, 10, QChar('0'))
                     .arg(++perGroup[c.group], 3, 10, QChar('0'));
        c.unit = QString::fromUtf8(b.unit);
        c.baseUnit = QString::fromUtf8(b.baseUnit);
        c.factor = b.factor;
        c.lastPrice = b.price;
        c.vat = b.vat;
        c.inUse = b.inUse;
        c.coverDays = g->coverDays;
        c.supplier = g->supplier >= 0 ? QString::fromUtf8(cat::suppliers()[size_t(g->supplier)]) : QString();
        c.price = priceOn(c, -1, false);
        const bool packaged = c.category != QLatin1String("Yiyecek") || g->coverDays > 0;
        const bool material = QString::fromUtf8(g->category) == QStringLiteral("Diğer");
        // The card as the stock card window collects it.
        core::Record in;
        in.set("KODU", c.code);
        in.set("GRUP", c.group);
        in.set("ADI", c.name);
        in.set("TANIMI", c.name);
        in.set("BIRIM", c.unit);
        in.set("AMBMIKTAR", c.baseUnit);
        in.set("BIRIMMIK", 1.0);
        in.set("BIRIMAGR", c.factor);
        in.set("BARKOD", packaged ? ean13(869000000000LL + 7919LL * ++n) : QString());
        in.set("AFIYAT", std::round(c.price * 100.0) / 100.0);
        in.set("MINFIYAT", std::round(c.price * 100.0) / 100.0);
        in.set("SFIYAT", 0.0);
        in.set("DOVIZ_FIYAT", 0.0);
        in.set("KDV", c.vat);
        in.set("MIN_MIK", 0.0);
        in.set("MAXMIK", 0.0);
        in.set("SONKULPLUDAY", double(shelfLifeDays(c.group)));
        in.set("URETICI", c.supplier);
        // Perishables and drinks are watched against their minimum stock.
        c.tracked = c.inUse && (g->coverDays == 0 || c.category == QStringLiteral("İçecek"));
        in.set("STOKTAKIP", c.tracked);
        in.set("STOK", !material);
        in.set("MALZ", material);
        refuseOnError(service.create(in));
        cardByCode.insert(c.code, cards.size());
        cardByName.insert(c.name, cards.size());
        cards.push_back(c);
    }
    summary.stockItems = int(cards.size());
}

// Semi-finished goods first (products use them), then the products, through
// the recipe service as the recipe windows write them: a new card, its lines
// picked from the cards (semi-finished goods into products by their batch
// cost), the header saved. What other windows keep on these cards (units and
// batch price for production) follows; the menu order and daily figures come
// with the halls.
void Builder::recipes()
{
    say(QStringLiteral("Reçeteler yazılıyor..."));
    db::Statement others(
        s, "UPDATE Q_ITEMS SET BIRIM = :birim, BIRIMMIK = :bmik, AFIYAT = :afiyat WHERE receno = :receno");
    auto write = [&](const cat::Recipe& r, bool semi, int n) {
        const recipes::RecipeKind kind = semi ? recipes::RecipeKind::SemiFinished : recipes::RecipeKind::Product;
        recipes::RecipeService service(s, kind);
        service.setClock([this] { return tick(); });
        const recipes::NewRecipe made = service.create();
        const QString name = QString::fromUtf8(r.name);
        const QString group = semi ? QStringLiteral("Yarımamuller") : QString::fromUtf8(r.group);
        core::Record header;
        header.set("KODU", made.code);
        header.set("GRUP", group);
        header.set("ADI", name);
        header.set("KDV", r.vat);
        if (semi) {
            header.set("AMBMIKTAR", QString::fromUtf8(r.baseUnit));
            header.set("BIRIMAGR", r.yield);
        } else {
            header.set("SFIYAT", 0.0);
            header.set("MINFIYAT", 0.0);
            header.set("SATNO", double(n + 1));
        }
        std::vector<std::pair<size_t, double>> batch;
        for (const auto& ing : r.lines) {
            const auto it = cardByName.constFind(QString::fromUtf8(ing.name));
            if (it == cardByName.constEnd())
                throw db::Error(QStringLiteral("Örnek reçetede stok kartı eksik: ") + QString::fromUtf8(ing.name));
            const Card& c = cards[*it];
            const auto row = s.selectOne(QStringLiteral("SELECT * FROM Q_ITEMS WHERE KODU = :k"), {{"k", c.code}});
            if (!row)
                throw db::Error(QStringLiteral("Örnek reçetede stok kartı eksik: ") + c.name);
            recipes::LineResult line = c.semi && !semi ? recipes::RecipeService::semiFinishedLine(*row)
                                                       : recipes::RecipeService::stockLine(kind, *row);
            refuseOnError(line.outcome);
            line.line.set("Miktar", ing.quantity);
            // Fresh vegetables and fruit lose a tenth to trimming.
            if (!semi && !c.semi && (c.group == QStringLiteral("Sebze") || c.group == QStringLiteral("Meyve")))
                line.line.set("firemik", std::round(ing.quantity) / 10.0);
            refuseOnError(service.addLine(made.number, header, line.line));
            batch.push_back({*it, ing.quantity});
        }
        const double total = service.linesCost(made.number);
        double price = 0;
        if (!semi) {
            // Food about a third cost, drinks a little more; every item has a
            // price the menu would print.
            const bool hot = group == QStringLiteral("Sıcak İçecekler");
            const bool drink = categoryOfGroup.value(group) == QStringLiteral("İçecek");
            const double markup = hot ? 6.0 : drink ? 2.8 : 3.2;
            const double least = hot ? 25 : group == QStringLiteral("Alkollü İçecekler") ? 90 : drink ? 30 : 60;
            price = std::max(least, std::ceil(total * (1 + r.vat / 100.0) * markup / 5.0) * 5.0);
            header.set("SFIYAT", price);
            header.set("MINFIYAT", double(std::round(price * 0.9)));
        }
        refuseOnError(service.save(made.number, header));
        const double batchPrice = round2(total * (1 + r.vat / 100.0));
        others.exec({{"birim", semi ? QString::fromUtf8(r.unit) : QStringLiteral("PORSIYON")},
                     {"bmik", semi ? 100.0 : 1.0},
                     {"afiyat", semi ? batchPrice : 0.0},
                     {"receno", made.number}});
        if (semi) {
            Card c;
            c.code = made.code;
            c.name = name;
            c.group = group;
            c.category = categoryOfGroup.value(group);
            c.unit = QString::fromUtf8(r.unit);
            c.baseUnit = QString::fromUtf8(r.baseUnit);
            c.factor = r.yield;
            c.vat = r.vat;
            c.cost = service.load(made.number)->number("MALIYET");
            c.price = batchPrice;
            c.lastPrice = batchPrice;
            c.semi = true;
            c.batch = std::move(batch);
            cardByCode.insert(c.code, cards.size());
            cardByName.insert(c.name, cards.size());
            cards.push_back(c);
        }
    };
    for (const auto& r : cat::semiFinished())
        write(r, true, 0);
    int n = 0;
    for (const auto& r : cat::products())
        write(r, false, n++);
    summary.products = n;
}

// Halls, their tables, menus and order printers through the point-of-sale
// services, as the hall, table, menu and printer windows write them; then the
// menu order of the products, the hits and the portions a day sells.
void Builder::halls()
{
    say(QStringLiteral("Salonlar ve masalar yazılıyor..."));
    HallService hallService(s);
    TableService tableService(s);
    MenuService menus(s);
    OrderPrinterService printers(s);
    for (const cat::Outlet* o : outlets) {
        const QString hall = QString::fromUtf8(o->name);
        core::Record r = HallService::defaults();
        r.set("hall_name", hall);
        r.set("hall_pwd", QStringLiteral("1111"));
        r.set("caption1", QStringLiteral("PELLANTRA RESTAURANT"));
        r.set("caption2", hall.toUpper());
        r.set("caption3", QStringLiteral("AFIYET OLSUN"));
        r.set("which_port", QStringLiteral("Lpt1"));
        r.set("which_prnt", QStringLiteral("1"));
        r.set("table_count", QString::number(o->tables));
        r.set("waiter_prim_percent", QStringLiteral("1"));
        r.set("add_service_percent", QString::number(o->servicePercent));
        for (const char* on : {"view_table", "auto_print", "ask_del", "ask_back", "ask_disc", "kuversor", "adisyonyaz"})
            r.set(QString::fromLatin1(on), QStringLiteral("1"));
        refuseOnError(hallService.save(r));
        // The tables as the staff call them; the terrace's garden tables in green.
        for (const auto& t : tableService.hallTables(hall)) {
            const QString number = t.text("Masa");
            if (number == QLatin1String("0"))
                continue;
            core::Record table;
            table.set("hall_name", hall);
            table.set("Masa", number);
            table.set("Masaadi",
                      *o->tablePrefix ? QString::fromUtf8(o->tablePrefix) + number : QStringLiteral("Masa ") + number);
            if (hall == QStringLiteral("Teras") && number.toInt() > o->tables / 2)
                table.set("RNK", QStringLiteral("lightgreen"));
            table.set("sira", t.number("sira"));
            refuseOnError(tableService.save(t.integer("Q_ID"), table));
        }
        QStringList departments;
        int position = 0;
        for (const auto& g : cat::productGroups()) {
            const QString group = QString::fromUtf8(g.name);
            if (group == QStringLiteral("Yarımamuller"))
                continue;
            if (!o->groups.empty() && std::none_of(o->groups.begin(), o->groups.end(),
                                                   [&](const char* name) { return QString::fromUtf8(name) == group; }))
                continue;
            const QString dept = outletDepartment(*o, QString::fromUtf8(g.category) == QStringLiteral("İçecek"));
            core::Record row;
            row.set("hall_name", hall);
            row.set("GRUP", group);
            row.set("DEPARTMENT", dept);
            const core::Outcome menuRow = menus.saveMenuRow(std::nullopt, row);
            refuseOnError(menuRow);
            refuseOnError(menus.setGroupPosition(menuRow.key, ++position));
            if (!departments.contains(dept))
                departments << dept;
        }
        for (const QString& d : departments) {
            core::Record printer;
            printer.set("hall_name", hall);
            printer.set("DEPARTMENT", d);
            printer.set("PRNT_PATH", QString("\\\\SERVER\\%1").arg(d.toUpper().remove(' ')));
            printer.set("BASLIK", d.toUpper() + " SIPARIS");
            refuseOnError(printers.save(std::nullopt, printer));
        }
    }
    summary.halls = int(outlets.size());

    // Each group's products in the catalogue's order; the hits are those a
    // usual day sells twenty portions of or more.
    QHash<QString, qint64> productId;
    for (const auto& p : s.select("SELECT URUN_ID, ADI FROM Q_ITEMS WHERE URUN = 1"))
        productId.insert(p.text("ADI"), p.integer("URUN_ID"));
    ProductFlagService flags(s);
    QHash<QString, int> position;
    for (const auto& r : cat::products()) {
        const auto it = productId.constFind(QString::fromUtf8(r.name));
        if (it == productId.constEnd())
            continue;
        refuseOnError(menus.setProductPosition(*it, ++position[QString::fromUtf8(r.group)]));
        refuseOnError(flags.setHit(*it, r.daily >= 20 ? 1 : 0));
        refuseOnError(flags.setTodayQuantity(*it, r.daily));
    }
}

void Builder::users()
{
    auto user = [&](const QString& name, const QString& code, const QString& role, int manager) {
        s.exec("INSERT INTO Q_userkontrol (username, pwd, bolum, yonetim) VALUES (:u, :p, :b, :y)",
               {{"u", name}, {"p", code}, {"b", role}, {"y", manager}});
    };
    user(QString::fromLatin1(kDemoAdminName), QString::fromLatin1(kDemoAdminCode), "Admin", 1);
    user("Maliyet", "5555", "Cost Control", 0);
    int n = 0;
    for (const char* w : cat::waiters())
        user(QString::fromUtf8(w), QString::number(2001 + n++), "Garson", 0);
    n = 0;
    for (const char* c : cat::cashiers()) {
        const QString code = QString::number(3001 + n++);
        user(QString::fromUtf8(c), code, "Kasiyer", 0);
        // A cashier's desk in the general book carries the cashier's name.
        s.exec("INSERT INTO Q_KASA (KASANO, KASAADI, KOD, ACIKLAMA) VALUES (:no, :a, :k, 'Kasiyer')",
               {{"no", QString::number(n + 1)}, {"a", QString::fromUtf8(c)}, {"k", n + 1}});
    }
    // A private desk, opened from the main window by its own code.
    s.exec("INSERT INTO Q_KASA2 (KASANO, KASAADI, KOD, ACIKLAMA) VALUES ('1', 'Özel Kasa', '4321', 'Özel')");
    // The administrator gets every category and every entry of the catalogue.
    app::grantFullModule(s, QString::fromLatin1(kDemoAdminName));
}

void Builder::rates()
{
    const QList<std::tuple<const char*, const char*, double>> cur{
        {"USD", "ABD Doları", 34.2}, {"EUR", "Euro", 37.1}, {"GBP", "İngiliz Sterlini", 43.6}};
    for (const auto& [k, a, v] : cur)
        s.exec("INSERT INTO KURTANIM (kisa, ad) VALUES (:k, :a)",
               {{"k", QString::fromLatin1(k)}, {"a", QString::fromUtf8(a)}});
    db::Statement ins(s, "INSERT INTO KUR (kurdate, ad, kisa, tlal, tlsat) VALUES (:d, :a, :k, :al, :sat)");
    for (QDate d = firstDay; d <= lastDay.addDays(1); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        for (const auto& [k, a, v] : cur) {
            const double drift = v * (1.0 + 0.0004 * firstDay.daysTo(d)) * (1.0 + (rnd.generateDouble() - 0.5) * 0.004);
            ins.exec({{"d", d},
                      {"a", QString::fromUtf8(a)},
                      {"k", QString::fromLatin1(k)},
                      {"al", round4(drift)},
                      {"sat", round4(drift * 1.004)}});
        }
    }
}

void Builder::events()
{
    const QDate today = QDate::currentDate();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QList<std::tuple<int, int, int, const char*, const char*>> list{
        {0, 10, 11, "Haftalık mutfak toplantısı", "Toplantı Odası"},
        {1, 9, 10, "Et tedarikçisi ile fiyat görüşmesi", "Ofis"},
        {2, 15, 16, "Bar sayımı", "Bar"},
        {3, 11, 12, "Yeni menü tadımı", "Restoran"},
        {4, 18, 23, "Özel grup rezervasyonu (40 kişi)", "Teras"},
        {5, 8, 9, "Ana depo sayımı", "Ana Depo"}};
    for (const auto& [day, from, to, caption, where] : list)
        s.exec(
            "INSERT INTO Q_Events (Type, Start, Finish, Options, Caption, Location, Message, State, LabelColor) "
            "VALUES (0, :s, :f, 0, :c, :l, '', 0, :col)",
            {{"s", QDateTime(monday.addDays(day), QTime(from, 0))},
             {"f", QDateTime(monday.addDays(day), QTime(to, 0))},
             {"c", QString::fromUtf8(caption)},
             {"l", QString::fromUtf8(where)},
             {"col", 0x3399ff + day * 0x101010}});
}

void Builder::sales()
{
    say(QStringLiteral("Satışlar (adisyonlar) yazılıyor..."));
    Simulator sim(s, PosConfig::load(s), scale.seed + 1);
    SimOptions o;
    o.firstDay = firstDay;
    o.days = days;
    o.billsPerDay = scale.billsPerDay;
    o.openTables = 4;
    summary.sales = sim.writeDays(o);
}

// Once a week each department writes a waste document: the supplies it used
// up, what spoiled, and the staff meals of the kitchen.
void Builder::useAndWaste()
{
    say(QStringLiteral("Zayi ve tüketim fişleri yazılıyor..."));
    // Written through the waste documents' own service, as the document window does.
    QDateTime created;
    inventory::WasteService waste(s);
    waste.setClock([&created] { return created; });
    // What each department may spoil: the perishables of its own recipes.
    std::map<QString, std::vector<size_t>> perishable;
    for (const auto& r : cat::products()) {
        const bool drink = categoryOfGroup.value(QString::fromUtf8(r.group)) == QStringLiteral("İçecek");
        for (const auto& ing : r.lines) {
            const size_t i = cardByName.value(QString::fromUtf8(ing.name));
            const Card& c = cards[i];
            const bool fresh = !c.semi && (c.coverDays == 0 || (drink && c.category == QStringLiteral("İçecek")));
            auto& list = perishable[drink ? kBar : kKitchen];
            if (fresh && std::find(list.begin(), list.end(), i) == list.end())
                list.push_back(i);
        }
    }
    static const char* staffMeal[][2] = {
        {"Pirinç", "1500"},      {"Tavuk But", "2500"},      {"Kuru Fasulye", "1500"}, {"Ekmek", "10"},
        {"Yoğurt", "2000"},      {"Domates", "2000"},        {"Patates", "3000"},      {"Kuru Soğan", "1000"},
        {"Ayçiçek Yağı", "500"}, {"Kırmızı Mercimek", "800"}};
    static const char* spoiled[] = {"Bozuldu", "Tarihi geçti", "Döküldü", "Hatalı hazırlandı"};
    int docs = 0;
    for (int t = 0; t < days; t += 7) {
        for (const QString& dept : {kKitchen, kBar, kDiningRoom}) {
            const int offset = std::min(days - 1 - t, int(rnd.bounded(7)));
            const QDate day = firstDay.addDays(t + offset);
            const QDateTime at(day, QTime(22, 0).addSecs(60 * (docs % 60)));
            struct L {
                size_t card;
                double base;
                QString kind;
                QString note;
            };
            std::vector<L> lines;
            for (const auto& b : cat::stockItems())
                if (b.useDepartment && QString::fromUtf8(b.useDepartment) == dept && b.weeklyUse > 0) {
                    const double q = std::max(1.0, std::round(b.weeklyUse * between(0.85, 1.15)));
                    lines.push_back({cardByName.value(QString::fromUtf8(b.name)), q, "Tüketim", "Haftalık kullanım"});
                }
            const auto& fresh = perishable[dept];
            const int spoil = fresh.empty() ? 0 : dept == kBar ? 1 : 2 + int(rnd.bounded(2));
            for (int k = 0; k < spoil; ++k) {
                const size_t i = fresh[rnd.bounded(quint32(fresh.size()))];
                const Card& c = cards[i];
                double q;
                if (c.factor >= 1000)
                    q = std::round(between(200, 1200) / 50) * 50;
                else if (c.baseUnit == QLatin1String("ML"))
                    q = c.factor;  // a bottle
                else
                    q = 1 + rnd.bounded(quint32(std::clamp(c.factor / 20, 2.0, 12.0)));
                lines.push_back({i, q, "Zayi", QString::fromUtf8(spoiled[k % 4])});
            }
            if (dept == kKitchen)
                for (int k = 0, n = 3 + int(rnd.bounded(2)); k < n; ++k) {
                    const auto& meal = staffMeal[rnd.bounded(quint32(std::size(staffMeal)))];
                    const size_t i = cardByName.value(QString::fromUtf8(meal[0]));
                    if (std::any_of(lines.begin(), lines.end(), [&](const L& l) { return l.card == i; }))
                        continue;
                    const double q = std::round(QString::fromLatin1(meal[1]).toDouble() * between(0.8, 1.2));
                    lines.push_back({i, q, "Personel", "Personel yemeği"});
                }
            if (lines.empty() || department(dept) < 0)
                continue;
            created = at;
            const QString fno = waste.createDocument(kUser);
            for (const L& l : lines) {
                const Card& c = cards[l.card];
                // The window proposes the card's net price per purchase unit.
                const double price = inventory::wasteNetPrice(c.price, c.vat);
                const double adet = l.base / c.factor;
                core::Record r;
                r.set("tarih", day);
                r.set("saat", at.time());
                r.set("Islem", l.kind);
                r.set("department", dept);
                setStockLineItem(r, c, adet, l.base, price);
                r.set("ack", l.note);
                refuseOnError(waste.addLine(fno, kUser, r));
            }
            ++docs;
        }
    }
}

// The stock side of the period, day by day: what every department uses is
// known (the sales and the waste documents are written); the kitchen produces
// its semi-finished goods, the main store issues what the kitchen, the bar
// and the outlets need until the next issue, and buys from the suppliers the
// day before what it is about to issue. Issues on Tuesdays and Fridays (and
// the first day); a count of the kitchen in the middle of the period.
void Builder::supplyChain()
{
    say(QStringLiteral("Üretim, transfer ve alışlar yazılıyor..."));
    const int nd = int(departments.size());
    const size_t ni = cards.size();
    const int store = department(kMainStore);
    const int kitchen = department(kKitchen);
    auto cell = [&](int d, size_t i) { return size_t(d) * ni + i; };

    // Use per department, item and business day (07:00 to 06:59 the next morning).
    std::vector<std::vector<double>> use(size_t(nd) * ni);
    std::vector<double> demand(ni, 0.0);  // base units over the period, all departments
    {
        const QString early = QStringLiteral("CASE WHEN Saat < '07:00:00' THEN 1 ELSE 0 END");
        auto c = s.cursor("SELECT department, StokKodu, tarih, " + early +
                          " AS early, SUM(COALESCE(Cikan, 0) + COALESCE(Zayi, 0)) AS q FROM Q_ITEMS_MOV "
                          "WHERE urun = 0 GROUP BY department, StokKodu, tarih, " +
                          early);
        while (c.next()) {
            const db::Row r = c.row();
            const int d = department(r.text("department"));
            const auto it = cardByCode.constFind(r.text("StokKodu"));
            const int day = int(firstDay.daysTo(r.date("tarih"))) - int(r.number("early"));
            if (d < 0 || it == cardByCode.constEnd() || day < 0 || day >= days)
                continue;
            auto& v = use[cell(d, *it)];
            if (v.empty())
                v.assign(size_t(days), 0.0);
            v[size_t(day)] += r.number("q");
            demand[*it] += r.number("q");
        }
    }
    for (const Card& c : cards)
        if (c.semi) {
            const double batches = demand[cardByCode.value(c.code)] / c.factor;
            for (const auto& [i, q] : c.batch)
                demand[i] += batches * q;
        }
    // Use over business days [from, to); past the period the business goes on
    // as in its last week.
    auto span = [&](int d, size_t i, int from, int to) {
        const auto& v = use[cell(d, i)];
        if (v.empty())
            return 0.0;
        double sum = 0;
        for (int t = from; t < std::min(to, days); ++t)
            sum += v[size_t(t)];
        if (to > days) {
            const int week = std::min(7, days);
            double last = 0;
            for (int t = days - week; t < days; ++t)
                last += v[size_t(t)];
            sum += last / week * (to - std::max(from, days));
        }
        return sum;
    };
    std::vector<double> stock(size_t(nd) * ni, 0.0);

    // Documents.
    db::Statement transferHead(
        s, "INSERT INTO Q_TRANSFER_ID (MDY, tarih, saat, Toplam) VALUES (:u, :t, :s, :top) RETURNING MD_ID");
    db::Statement transferLine(
        s,
        "INSERT INTO Q_TRANSFER (transnum, emp, tarih, saat, StokKodu, StokAdi, Grup, department, Olcu, "
        "Birim, BIRIMMIK, Adet, Zayi, hedef) VALUES (:n, :u, :t, :s, :k, :a, :g, :src, :olcu, :bmik, "
        ":q, :adet, :q, :dst) RETURNING T_ID");
    db::Statement transferMov(
        s,
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Olcu, Birim, "
        "BIRIMMIK, Adet, urun, tuketim, Giren, Cikan, hall_name) VALUES (:t, :s, 'Transfer', :k, :a, :g, "
        ":d, :o, :b, :q, :adet, 0, :tid, :in, :out, :other)");
    db::Statement productionLog(
        s,
        "INSERT INTO Q_URETIM (KODU, ADI, gdepartment, cdepartment, tarih, saat, miktar, emp, tamam) "
        "VALUES (:k, :a, :d, :d, :t, :s, :m, :e, 1) RETURNING U_ID");
    db::Statement productionMov(
        s,
        "INSERT INTO Q_ITEMS_MOV (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Olcu, Birim, "
        "BIRIMMIK, Adet, Giren, Cikan, urun, Maliyet, uretno) VALUES (:t, :s, :i, :k, :a, :g, "
        ":d, :o, :b, :q, :adet, :in, :out, 0, :mal, :u)");
    // Purchases go through the document service, as the invoice window writes them.
    documents::DocumentService invoices(s, documents::DocumentClass::PurchaseInvoice);

    // The market and the bakery are paid in cash on delivery; the others
    // invoice with thirty days to pay, and an invoice that fell due in the
    // period was paid: closed, as the invoice window saves it then, with its
    // cash row.
    const QSet<QString> cashOnDelivery{QString::fromUtf8(cat::suppliers()[2]), QString::fromUtf8(cat::suppliers()[5])};

    auto transfer = [&](const QDateTime& at, int from, int to, const std::vector<Move>& moves) {
        if (moves.empty())
            return;
        const QString time = db::timeText(at.time());
        double total = 0;
        for (const Move& m : moves)
            total += m.quantity / cards[m.item].factor * cards[m.item].price;
        const qint64 id = transferHead.insert({{"u", kUser}, {"t", at.date()}, {"s", time}, {"top", round2(total)}});
        for (const Move& m : moves) {
            const Card& c = cards[m.item];
            const double adet = m.quantity / c.factor;
            const qint64 tid = transferLine.insert({{"n", double(id)},
                                                    {"u", kUser},
                                                    {"t", at.date()},
                                                    {"s", time},
                                                    {"k", c.code},
                                                    {"a", c.name},
                                                    {"g", c.group},
                                                    {"src", departments[from]},
                                                    {"olcu", c.unit},
                                                    {"bmik", 1.0},
                                                    {"q", m.quantity},
                                                    {"adet", adet},
                                                    {"dst", departments[to]}});
            db::Params p{{"t", at.date()},  {"s", time},   {"k", c.code},     {"a", c.name},  {"g", c.group},
                         {"o", c.baseUnit}, {"b", c.unit}, {"q", m.quantity}, {"adet", adet}, {"tid", double(tid)}};
            p["d"] = departments[from];
            p["in"] = 0.0;
            p["out"] = m.quantity;
            p["other"] = departments[to];
            transferMov.exec(p);
            p["d"] = departments[to];
            p["in"] = m.quantity;
            p["out"] = 0.0;
            p["other"] = departments[from];
            transferMov.exec(p);
            stock[cell(from, m.item)] -= m.quantity;
            stock[cell(to, m.item)] += m.quantity;
        }
        ++summary.transfers;
    };

    auto purchase = [&](int day, const QString& supplier, const std::vector<std::pair<size_t, double>>& items) {
        const QDate date = firstDay.addDays(day);
        // Each supplier delivers at its own hour of the morning; the header
        // is made then (its key is that moment).
        const QDateTime created(date, QTime(9, 0).addSecs(25 * 60 * supplierIndex.value(supplier)));
        invoices.setClock([created] { return created; });
        const QString key = invoices.create();
        const bool onDelivery = cashOnDelivery.contains(supplier);
        const bool paidNow = onDelivery || date.addDays(30) <= lastDay;
        core::Record header;
        header.set("tarih", date);
        header.set("saat", created.time());
        header.set("tur", documents::kPurchase);
        header.set("Department", kMainStore);
        header.set("HESADI", supplier);
        header.set("HESNO", supplierCode.value(supplier));
        header.set("fatno", QString("A%1").arg(240000 + ++invoiceNumber));
        // Each line as typed: the card's price with VAT, in whole purchase units.
        for (const auto& [i, base] : items) {
            Card& c = cards[i];
            c.price = priceOn(c, day, true);
            const double adet = base / c.factor;
            core::Record line = header;
            setStockLineItem(line, c, adet, base, c.price);
            line.set("vatIncluded", true);
            refuseOnError(invoices.addLine(key, line));
            stock[cell(store, i)] += base;
        }
        // A closed invoice is paid from the desk; an open one stays on the
        // supplier's account until it falls due.
        header.set("Durum", paidNow ? documents::kClosed : documents::kOpen);
        header.set("Opsiyon", onDelivery ? 0.0 : 30.0);
        header.set("KASAADI", paidNow ? kDesk : QString());
        header.set("odemetipi", paidNow ? QStringLiteral("NAKIT") : QString());
        header.set("vadetar", onDelivery ? date : date.addDays(30));
        header.set("iskonto", 0.0);
        refuseOnError(invoices.save(key, header, kUser).outcome);
        ++summary.invoices;
    };

    // The count of the kitchen's food, taken through the count sheet as the
    // count window takes it: most items as the ledger says, some a little
    // over or under.
    auto countKitchen = [&](const QDateTime& at) {
        inventory::StockCountService counts(s);
        const QString food = QStringLiteral("Yiyecek");
        const auto last = counts.lastCount(kKitchen, food);
        inventory::SheetRequest request{last ? last->day : firstDay,
                                        last ? last->time : QTime(0, 0),
                                        at.date(),
                                        at.time(),
                                        kKitchen,
                                        food,
                                        {},
                                        kUser,
                                        at};
        const core::Outcome built = counts.buildSheet(request);
        refuseOnError(built);
        const qint64 sheet = built.key;
        if (sheet == 0)
            return;
        // Sheet rows come by name; the same order on every engine.
        auto rows = s.select("SELECT C_ID, StokKodu, kalan FROM Q_ITEMS_INVENTORY");
        std::sort(rows.rows.begin(), rows.rows.end(),
                  [](const db::Row& a, const db::Row& b) { return a.text("StokKodu") < b.text("StokKodu"); });
        for (const auto& r : rows) {
            const auto it = cardByCode.constFind(r.text("StokKodu"));
            if (it == cardByCode.constEnd() || cards[*it].semi)
                continue;
            const double kalan = r.number("kalan");
            double counted = std::max(0.0, kalan);
            if (rnd.generateDouble() < 0.35)
                counted = std::max(0.0, std::round(counted * (1.0 + (rnd.generateDouble() - 0.6) * 0.08)));
            if (counted != kalan)
                refuseOnError(counts.saveCount(r.integer("C_ID"), {counted, std::nullopt}, false));
            stock[cell(kitchen, *it)] += counted - kalan;
        }
        refuseOnError(counts.fill(sheet, inventory::StockCountService::Fill::Manual));
        refuseOnError(counts.approve(sheet, {at, at.addSecs(2), kUser, food}).outcome);
    };

    auto isIssueDay = [](const QDate& day) { return day.dayOfWeek() == Qt::Tuesday || day.dayOfWeek() == Qt::Friday; };
    std::vector<int> issueDays;
    for (int t = 0; t < days; ++t)
        if (t == 0 || isIssueDay(firstDay.addDays(t)))
            issueDays.push_back(t);
    // A count in the middle and, over two weeks or more, another on the last
    // morning: the period between them is a whole one for the food-cost
    // variance.
    const int countDay = days >= 7 ? days / 2 : -1;
    const int secondCountDay = days >= 14 ? days - 1 : -1;
    size_t next = 0;
    for (int t = 0; t < days; ++t) {
        const QDate day = firstDay.addDays(t);
        if (t == countDay || t == secondCountDay)
            countKitchen(QDateTime(day, QTime(6, 0, 0)));
        if (next < issueDays.size() && issueDays[next] == t) {
            int until = t + 1;
            if (next + 1 < issueDays.size())
                until = issueDays[next + 1];
            else
                while (!isIssueDay(firstDay.addDays(until)))
                    ++until;
            ++next;
            // Semi-finished goods that outlets of their own sell come from the kitchen.
            std::vector<double> sentOut(ni, 0.0);
            std::map<int, std::vector<Move>> semiMoves;
            for (int d = 0; d < nd; ++d) {
                if (d == kitchen || d == store)
                    continue;
                for (size_t i = 0; i < ni; ++i) {
                    if (!cards[i].semi)
                        continue;
                    const double need = span(d, i, t, until);
                    const double want = need * kMargin - stock[cell(d, i)];
                    if (need <= 0 || want <= 0)
                        continue;
                    const double q = wholeUnits(want, cards[i].factor) * cards[i].factor;
                    semiMoves[d].push_back({d, i, q});
                    sentOut[i] += q;
                }
            }
            // The kitchen's batches.
            std::vector<double> ingredients(ni, 0.0);
            std::vector<std::pair<size_t, double>> batches;
            for (size_t i = 0; i < ni; ++i) {
                if (!cards[i].semi)
                    continue;
                const double need = span(kitchen, i, t, until) + sentOut[i];
                const double want = need * kMargin - stock[cell(kitchen, i)];
                if (need <= 0 || want <= 0)
                    continue;
                const double n = wholeUnits(want, cards[i].factor);
                batches.push_back({i, n});
                for (const auto& [ing, q] : cards[i].batch)
                    ingredients[ing] += q * n;
            }
            // The issues of the main store.
            std::vector<double> issued(ni, 0.0);
            std::map<int, std::vector<Move>> storeMoves;
            for (int d = 0; d < nd; ++d) {
                if (d == store)
                    continue;
                for (size_t i = 0; i < ni; ++i) {
                    if (cards[i].semi)
                        continue;
                    const double need = span(d, i, t, until) + (d == kitchen ? ingredients[i] : 0.0);
                    const double want = need * kMargin - stock[cell(d, i)];
                    if (need <= 0 || want <= 0)
                        continue;
                    const double q = wholeUnits(want, cards[i].factor) * cards[i].factor;
                    storeMoves[d].push_back({d, i, q});
                    issued[i] += q;
                }
            }
            // The main store keeps two days' use after its issues; what it
            // lacks for that it buys the day before: perishables as needed,
            // the rest for some days ahead.
            std::map<QString, std::vector<std::pair<size_t, double>>> orders;
            for (size_t i = 0; i < ni; ++i) {
                const Card& c = cards[i];
                const double daily = demand[i] / days;
                const double lack = issued[i] + 2 * daily - stock[cell(store, i)];
                if (c.semi || lack <= 1e-9)
                    continue;
                const double want = c.coverDays == 0 ? lack : std::max(lack, daily * c.coverDays);
                orders[c.supplier].push_back({i, wholeUnits(want, c.factor) * c.factor});
            }
            // In the order of the suppliers' list.
            for (const char* name : cat::suppliers()) {
                const auto it = orders.find(QString::fromUtf8(name));
                if (it != orders.end())
                    purchase(t - 1, it->first, it->second);
            }
            for (const auto& [d, moves] : storeMoves)
                transfer(QDateTime(day, QTime(6, 10).addSecs(20 * d)), store, d, moves);
            if (!batches.empty()) {
                const QTime at(6, 40);
                for (const auto& [i, n] : batches) {
                    const Card& sf = cards[i];
                    const qint64 id = productionLog.insert({{"k", sf.code},
                                                            {"a", sf.name},
                                                            {"d", kKitchen},
                                                            {"t", day},
                                                            {"s", db::timeText(at)},
                                                            {"m", n * sf.factor},
                                                            {"e", kUser}});
                    db::Params p{{"t", day},      {"s", db::timeText(at)},
                                 {"i", "Üretim"}, {"k", sf.code},
                                 {"a", sf.name},  {"g", sf.group},
                                 {"d", kKitchen}, {"o", sf.baseUnit},
                                 {"b", sf.unit},  {"q", n * sf.factor},
                                 {"adet", n},     {"in", n * sf.factor},
                                 {"out", 0.0},    {"mal", round2(n * sf.cost)},
                                 {"u", id}};
                    productionMov.exec(p);
                    stock[cell(kitchen, i)] += n * sf.factor;
                    for (const auto& [ing, q] : sf.batch) {
                        const Card& c = cards[ing];
                        p["i"] = QStringLiteral("Tüketim");
                        p["k"] = c.code;
                        p["a"] = c.name;
                        p["g"] = c.group;
                        p["o"] = c.baseUnit;
                        p["b"] = c.unit;
                        p["q"] = q * n;
                        p["adet"] = q * n / c.factor;
                        p["in"] = 0.0;
                        p["out"] = q * n;
                        p["mal"] = round2(q * n / c.factor * c.price);
                        productionMov.exec(p);
                        stock[cell(kitchen, ing)] -= q * n;
                    }
                }
            }
            for (const auto& [d, moves] : semiMoves)
                transfer(QDateTime(day, QTime(6, 50).addSecs(20 * d)), kitchen, d, moves);
        }
        for (size_t c = 0; c < use.size(); ++c)
            if (!use[c].empty())
                stock[c] -= use[c][size_t(t)];
    }
}

// Every morning the takings of the day before, which the terminals booked to
// each hall's own account, are handed over to the main desk: a collection per
// hall and payment type, so that the halls owe nothing once the day is closed.
void Builder::dayEndTakings()
{
    std::map<std::tuple<int, QString, QString>, std::pair<QString, double>> takings;  // (day, hall code, type)
    {
        const QString early = QStringLiteral("CASE WHEN Saat < '07:00:00' THEN 1 ELSE 0 END");
        auto c = s.cursor("SELECT HESNO, HESADI, Tarih, " + early +
                          " AS early, Q_odemetipi, SUM(Borc) - SUM(Alacak) AS tutar FROM Q_CUSTOMER_DETAILS "
                          "WHERE ads IS NOT NULL AND Grup = 'Kasa' GROUP BY HESNO, HESADI, Tarih, " +
                          early + ", Q_odemetipi");
        while (c.next()) {
            const db::Row r = c.row();
            const int day = int(firstDay.daysTo(r.date("Tarih"))) - int(r.number("early"));
            auto& t = takings[{day, r.text("HESNO"), r.text("Q_odemetipi")}];
            t.first = r.text("HESADI");
            t.second += r.number("tutar");
        }
    }
    ::cash::CashPostingService cash(s);
    int n = 0;
    int lastDayWritten = -1;
    for (const auto& [key, value] : takings) {
        const auto& [day, hesno, type] = key;
        if (value.second <= 0)
            continue;
        if (day != lastDayWritten)
            n = 0;
        lastDayWritten = day;
        ::cash::CashEntry e;
        e.desk = kDesk;
        e.account = hesno;
        e.accountName = value.first;
        e.accountGroup = QStringLiteral("Kasa");
        e.paymentType = type;
        e.date = firstDay.addDays(day + 1);
        // Handed over when the new business day opens at 07:00.
        e.time = db::timeText(QTime(7, 5).addSecs(60 * n++));
        e.detail = value.first + QStringLiteral(" gün sonu hasılatı");
        e.amount = round2(value.second);
        refuseOnError(cash.enter(::cash::CashBook::General, ::cash::CashKind::Collection, e));
    }
}

// Customers who eat on account pay part of what they owe, at the desk, on the
// 5th and the 20th of the month.
void Builder::collections()
{
    say(QStringLiteral("Tahsilatlar yazılıyor..."));
    ::cash::CashPostingService cash(s);
    auto customers = s.select("SELECT HESNO, HESADI, Grup FROM Q_CUSTOMER WHERE Grup = 'Müşteri'");
    std::sort(customers.rows.begin(), customers.rows.end(),
              [](const db::Row& a, const db::Row& b) { return a.text("HESNO") < b.text("HESNO"); });
    for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
        if (day.day() != 5 && day.day() != 20)
            continue;
        int n = 0;
        for (const auto& c : customers) {
            const double balance =
                s.scalar(
                     "SELECT COALESCE(SUM(Borc), 0) - COALESCE(SUM(Alacak), 0) FROM Q_CUSTOMER_DETAILS "
                     "WHERE HESNO = :h AND Tarih <= :d",
                     {{"h", c.text("HESNO")}, {"d", day}})
                    .toDouble();
            if (balance < 200)
                continue;
            const double amount = std::floor(balance * between(0.4, 0.9) / 50) * 50;
            if (amount <= 0)
                continue;
            ::cash::CashEntry e;
            e.desk = kDesk;
            e.account = c.text("HESNO");
            e.accountName = c.text("HESADI");
            e.accountGroup = c.text("Grup");
            e.time = db::timeText(QTime(11, 0).addSecs(1260 * n++ + int(rnd.bounded(600))));
            e.date = day;
            e.detail = QStringLiteral("Hesap ödemesi");
            e.paymentType = rnd.generateDouble() < 0.5 ? QStringLiteral("NAKIT") : QStringLiteral("KREDI KARTI");
            e.amount = amount;
            refuseOnError(cash.enter(::cash::CashBook::General, ::cash::CashKind::Collection, e));
        }
    }
}

// The cashiers' desks of the general book work from a float the main desk
// gives them each morning; they pay the day's small expenses from it and hand
// back what is left at night. The private desk of the desk book pays for
// repairs now and then. A generator of its own keeps the rest of the demo as
// it was.
void Builder::deskDays()
{
    say(QStringLiteral("Kasa hareketleri yazılıyor..."));
    ::cash::CashPostingService cash(s);
    QRandomGenerator own(scale.seed + 6);
    const double kFloat = 300;
    const char* places[] = {"Temizlik", "Personel Yemeği"};
    for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
        int n = 0;
        for (const char* c : cat::cashiers()) {
            const QString desk = QString::fromUtf8(c);
            refuseOnError(cash.transfer(::cash::CashBook::General, kDesk, desk, QStringLiteral("NAKIT"), day,
                                        db::timeText(QTime(7, 30).addSecs(60 * n)), QStringLiteral("Kasa Devir"),
                                        kFloat, ::cash::CashPostingService::FirstRow::Receiving));
            ::cash::ExpenseEntry e;
            e.desk = desk;
            e.place = QString::fromUtf8(places[n % 2]);
            e.paymentType = QStringLiteral("NAKIT");
            e.date = day;
            e.time = db::timeText(QTime(15, 0).addSecs(600 * n + int(own.bounded(1800))));
            e.detail = e.place + QStringLiteral(" gideri");
            e.amount = round2(20 + own.bounded(6000) / 100.0);
            refuseOnError(cash.expense(::cash::CashBook::General, e));
            refuseOnError(cash.transfer(::cash::CashBook::General, desk, kDesk, QStringLiteral("NAKIT"), day,
                                        db::timeText(QTime(23, 45).addSecs(60 * n)), QStringLiteral("Kasa Devir"),
                                        round2(kFloat - *e.amount), ::cash::CashPostingService::FirstRow::Giving));
            ++n;
        }
        if (firstDay.daysTo(day) % 3 == 0) {
            ::cash::ExpenseEntry e;
            e.desk = QStringLiteral("Özel Kasa");
            e.place = QStringLiteral("Bakım Onarım");
            e.paymentType = QStringLiteral("NAKIT");
            e.date = day;
            e.time = db::timeText(QTime(12, 0).addSecs(int(own.bounded(3600))));
            e.detail = QStringLiteral("Onarım");
            e.amount = round2(50 + own.bounded(20000) / 100.0);
            refuseOnError(cash.expense(::cash::CashBook::Desk, e));
        }
    }
}

// Watched items get a minimum of part of a day's use and a maximum of three
// weeks'. The five that are lowest against their use, in the kitchen or the
// bar, the chef wants kept at a day's use at least: the dashboard warns of
// those.
void Builder::minimumStock()
{
    const auto used = s.select(
        "SELECT StokKodu, department, SUM(COALESCE(Cikan, 0) + COALESCE(Zayi, 0)) AS q FROM Q_ITEMS_MOV "
        "WHERE urun = 0 AND department <> :m GROUP BY StokKodu, department",
        {{"m", kMainStore}});
    std::map<std::pair<QString, QString>, double> left;
    for (const auto& r : s.select("SELECT StokKodu, department, kalan FROM Q_KALANS"))
        left[{r.text("StokKodu"), r.text("department")}] = r.number("kalan");
    std::map<QString, double> daily;  // all departments but the main store
    struct Low {
        double days;
        QString code;
        double daily;
        double left;
    };
    std::vector<Low> low;
    for (const auto& r : used) {
        const auto it = cardByCode.constFind(r.text("StokKodu"));
        if (it == cardByCode.constEnd() || !cards[*it].tracked)
            continue;
        const double d = r.number("q") / days;
        daily[r.text("StokKodu")] += d;
        const QString dept = r.text("department");
        if (d > 0 && (dept == kKitchen || dept == kBar)) {
            const double l = left[{r.text("StokKodu"), dept}];
            low.push_back({l / d, r.text("StokKodu"), d, l});
        }
    }
    std::map<QString, double> minimum;
    for (const auto& [code, d] : daily)
        minimum[code] = std::round(d * between(0.3, 0.9));
    std::sort(low.begin(), low.end(),
              [](const Low& a, const Low& b) { return a.days != b.days ? a.days < b.days : a.code < b.code; });
    for (size_t k = 0, n = 0; k < low.size() && n < 5; ++k) {
        double& m = minimum[low[k].code];
        if (m > low[k].left)
            continue;  // already under it
        m = std::ceil(std::max(low[k].daily, low[k].left * 1.2 + 1));
        ++n;
    }
    db::Statement upd(s, "UPDATE Q_ITEMS SET MIN_MIK = :m, MAXMIK = :x WHERE KODU = :k");
    for (const auto& [code, m] : minimum)
        upd.exec({{"m", m}, {"x", std::round(daily[code] * 21)}, {"k", code}});
}

// A dozen lots entered by hand in the expiry window: the latest purchases of
// a dozen items, each with a shelf life of a few days to a month, so that
// some have expired by today and some have not.
void Builder::expiryLots()
{
    inventory::ExpiryService expiry(s);
    const auto bought = s.select(
        "SELECT m.StokKodu, m.StokAdi, m.department, MAX(m.tarih) AS tarih FROM Q_ITEMS_MOV m "
        "WHERE m.Islem = 'Alış' AND COALESCE(m.urun, 0) = 0 AND m.Giren > 0 "
        "GROUP BY m.StokKodu, m.StokAdi, m.department ORDER BY MAX(m.tarih) DESC, m.StokKodu, m.department "
        "LIMIT 12");
    const int shelfLife[] = {2, 3, 5, 7, 10, 14, 21, 30};
    int k = 0;
    for (const db::Row& r : bought) {
        auto lot = expiry.cardValues(r.text("StokAdi"));
        if (!lot)
            continue;
        const QDate day = db::fromDb(r.value("tarih")).date();
        lot->set("ADI", r.text("StokAdi"));
        lot->set("DEPARTMENT", r.text("department"));
        if (k % 3 == 0) {
            // Every third lot is an earlier one, already past its date.
            const QDate expired = QDate::currentDate().addDays(-1 - k / 3);
            lot->set("ALISTAR", expired.addDays(-3 - shelfLife[k % 8]));
            lot->set("EXP_DATE", expired);
        } else {
            lot->set("ALISTAR", day);
            lot->set("EXP_DATE", day.addDays(shelfLife[k % 8]));
        }
        lot->set("MIKTAR", double(1 + k % 4));
        refuseOnError(expiry.add(*lot));
        ++k;
    }
}

// The stored totals of the account cards, as "b.a.Güncelle" refreshes them.
void Builder::refreshBalances()
{
    ::accounts::AccountCardService(s).refreshBalances();
}

}  // namespace

DemoScale DemoScale::bench(qint64 ledgerRows)
{
    DemoScale s;
    s.halls = 12;
    s.billsPerDay = 800;
    // A bill has three products on average, each one ledger row and one per
    // recipe line (a semi-finished good is one line); the bars, which sell
    // mostly drinks of one line, take off more than the stock documents add.
    double portions = 0, rows = 0;
    for (const auto& r : catalogue::products()) {
        portions += r.daily;
        rows += r.daily * (1.0 + double(r.lines.size()));
    }
    const double perBill = 3.0 * rows / std::max(1.0, portions) * 0.95;
    s.days = int(std::max<qint64>(7, qint64(double(ledgerRows) / (s.billsPerDay * perBill))));
    s.seed = 424242;
    return s;
}

DemoSummary buildDemo(db::Session& session, const DemoScale& scale, const std::function<void(const QString&)>& progress)
{
    if (session.scalar("SELECT COUNT(*) FROM Q_ITEMS").toInt() > 0)
        throw db::Error(QStringLiteral("Veritabanı boş değil: örnek kurulum yalnızca boş bir veritabanına yazılır."));
    Builder b(session, scale, progress);
    {
        db::Transaction tx(session);
        b.codeLists();
        b.accounts();
        b.stockCards();
        b.recipes();
        b.halls();
        b.users();
        b.rates();
        b.events();
        tx.commit();
    }
    b.sales();
    {
        db::Transaction tx(session);
        b.useAndWaste();
        b.supplyChain();
        b.dayEndTakings();
        b.collections();
        b.deskDays();
        b.minimumStock();
        b.expiryLots();
        b.refreshBalances();
        tx.commit();
    }
    b.summary.ledgerRows = session.scalar("SELECT COUNT(*) FROM Q_ITEMS_MOV").toLongLong();
    return b.summary;
}

}  // namespace pos
