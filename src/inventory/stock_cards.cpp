/*
 * Keeps stock cards in Q_ITEMS, the rows whose URUN and YARIMAMUL are 0 or null. create and update
 * share one path: normalized fills in defaults, check refuses missing or unreadable fields, and
 * then, inside a transaction, duplicate looks for another card with the same code or name while
 * values turns the card into statement parameters over stockCardColumns. The other methods read a
 * card and its picture, read the side tables the window picks from, write purchase prices together
 * with a row in the price-change table, and build the queries that the stock card lists run.
 */
#include "inventory/stock_cards.h"

#include "db/statements.h"

#include <algorithm>

namespace inventory {

namespace {

// Every column of a card but the picture, in the table's order.
const QString kColumnsToAmbmiktar = QStringLiteral(
    "URUN_ID, KODU, BARKOD, ADI, TANIMI, BIRIM, BIRIMAGR, BIRIMMIK, BRMKATSAYI, GRUP, DURUM, STOKTAKIP, ADOVIZ_ID, "
    "DOVIZ_FIYAT, AFIYAT, SFIYAT, MINFIYAT, KALITE, AMBBARKOD, ACIKLAMA, SIRA, URUN, STOK, MALZ, KDV, MIN_MIK, "
    "URETICI, AMBMIKTAR");
// Reads use kCardColumns, but create and update write only stockCardColumns, so URUN, YARIMAMUL,
// MALIYET and the other columns added here are read but not written by them.
const QString kCardColumns = kColumnsToAmbmiktar + QStringLiteral(
                                                       ", YARIMAMUL, MALIYET, KULL_MIK, receno, BGNSAT, ENHIT, SATNO, "
                                                       "KDVTAKIP, MAXMIK, SONKULPLUDAY, secenek, terazi");

// Stock cards are the rows that are neither products nor semi-finished goods.
const QString kStockCardFilter = QStringLiteral("COALESCE(URUN, 0) = 0 AND COALESCE(YARIMAMUL, 0) = 0");

// The number boxes of the card, in the order of the window, with their captions.
const std::pair<const char*, const char*> kNumberFields[] = {
    {"BIRIMMIK", "Birim Miktarı"},   {"BIRIMAGR", "Birim Ağırlık"},
    {"DOVIZ_FIYAT", "Dvz A.Fiyatı"}, {"SFIYAT", "M.Satış Fiyatı(Kdv li)"},
    {"AFIYAT", "A.Fiy.(Kdvli)"},     {"KDV", "Alış Kdv"},
    {"MINFIYAT", "Önceki Fiyat"},    {"MIN_MIK", "Min.Miktar"},
    {"MAXMIK", "Max.Miktar"},        {"SONKULPLUDAY", "Son Kull.Giriş + Gün"},
};

// The text form of a flag, "1" or "0", for the text column STOKTAKIP.
QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// The columns that create and update write; values() gives one parameter for each name in this
// list.
const QStringList& stockCardColumns()
{
    static const QStringList columns{"KDVTAKIP",  "MAXMIK",   "SONKULPLUDAY", "KODU",        "BARKOD",
                                     "ADI",       "TANIMI",   "BIRIM",        "BIRIMAGR",    "BIRIMMIK",
                                     "AMBMIKTAR", "GRUP",     "STOKTAKIP",    "DOVIZ_FIYAT", "AFIYAT",
                                     "SFIYAT",    "MINFIYAT", "KALITE",       "AMBBARKOD",   "ACIKLAMA",
                                     "STOK",      "MALZ",     "KDV",          "MIN_MIK",     "URETICI"};
    return columns;
}

// Takes the card by value and returns the changed copy. A new card with no purchase price, or any
// card whose price reads as 0, gets AFIYAT 1.0, so a price of 0 is stored as 1.
core::Record StockCardService::normalized(core::Record card, bool newCard)
{
    const auto price = card.number("AFIYAT");
    if ((newCard && card.isEmpty("AFIYAT")) || (price && *price == 0))
        card.set("AFIYAT", 1.0);
    // Exactly one of the two kinds: what is not a material is a stock item.
    card.set("STOK", !card.flag("MALZ"));
    return card;
}

// Takes the VAT out of the purchase price: AFIYAT 118 with KDV 18 gives 118 / 1.18 = 100. A
// missing or zero price gives nothing, and a missing KDV counts as 0.
std::optional<double> StockCardService::netPrice(const core::Record& card)
{
    const auto price = card.number("AFIYAT");
    if (!price || *price == 0)
        return std::nullopt;
    return *price / (1.0 + card.numberOr("KDV", 0) / 100.0);
}

// Checks in a fixed order and returns only the first refusal, with the field to focus. checkCode
// is false on update, where an empty code is filled in later. BIRIMMIK must be present and not
// zero, and any number box for which unreadable() holds is refused under its caption.
std::optional<core::Refusal> StockCardService::check(const core::Record& card, bool checkCode) const
{
    const auto refuse = [](const char* message, const char* field) {
        return core::Refusal::warning(kStockCardCaption, QString::fromUtf8(message), QString::fromLatin1(field));
    };
    if (card.isEmpty("ADI"))
        return refuse("Stok Adı Boş Olamaz !!!", "ADI");
    if (checkCode && card.isEmpty("KODU"))
        return refuse("Stok Kodu Boş Olamaz !!!", "KODU");
    if (card.isEmpty("GRUP"))
        return refuse("Grup Kodu Boş Olamaz !!!", "GRUP");
    if (card.isEmpty("BIRIMMIK") || card.number("BIRIMMIK") == 0.0)
        return refuse("Stok Birim Miktarı Boş Olamaz !!!", "BIRIMMIK");
    if (card.isEmpty("BIRIM"))
        return refuse("Stok Birimi Boş Olamaz !!!", "BIRIM");
    for (const auto& [column, caption] : kNumberFields)
        if (card.unreadable(QString::fromLatin1(column)))
            return core::Refusal::warning(kStockCardCaption,
                                          QString::fromUtf8(caption) + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!"),
                                          QString::fromLatin1(column));
    return std::nullopt;
}

// Looks for another stock card with the same code or the same name, leaving out the card self
// names. The code is compared only when it is given, while the name is always compared; a code
// match is reported first.
std::optional<core::Refusal> StockCardService::duplicate(const core::Record& card, std::optional<qint64> self)
{
    const QString other = self ? QStringLiteral(" AND URUN_ID <> :self") : QString();
    db::Params params{{"kod", card.text("KODU")}, {"adi", card.text("ADI")}};
    if (self)
        params.insert("self", *self);
    if (!card.text("KODU").isEmpty() &&
        session_.selectOne("SELECT URUN_ID FROM Q_ITEMS WHERE " + kStockCardFilter + " AND KODU = :kod" + other,
                           params))
        return core::Refusal::plain(QStringLiteral("Aynı Stok Kodu Zaten Mevcut"), QStringLiteral("KODU"));
    if (session_.selectOne("SELECT URUN_ID FROM Q_ITEMS WHERE " + kStockCardFilter + " AND ADI = :adi" + other, params))
        return core::Refusal::plain(QStringLiteral("Aynı Stok Adı Zaten Mevcut"), QStringLiteral("ADI"));
    return std::nullopt;
}

// Builds the parameters for stockCardColumns: STOKTAKIP as the text "1"/"0", KDVTAKIP, STOK and
// MALZ as 1/0, the number boxes as numbers, and every other column as text.
db::Params StockCardService::values(const core::Record& card) const
{
    static const QStringList flags{"KDVTAKIP", "STOK", "MALZ"};
    db::Params p;
    for (const QString& column : stockCardColumns()) {
        // A column is a number box when kNumberFields names it; the list is searched again for
        // each column.
        const bool number = std::any_of(std::begin(kNumberFields), std::end(kNumberFields),
                                        [&](const auto& f) { return column == QLatin1String(f.first); });
        if (column == QLatin1String("STOKTAKIP"))
            p.insert(column, flagText(card.flag(column)));  // a text column shared with the terminals
        else if (flags.contains(column))
            p.insert(column, card.flag(column) ? 1 : 0);
        else if (number)
            p.insert(column, card.numberOr(column, 0));  // an empty number box is 0
        else
            p.insert(column, card.text(column));
    }
    return p;
}

// The card is normalized and checked before the transaction opens. The duplicate search runs
// inside it, just before the insert, and a refusal returns before tx.commit(). The key is the new
// URUN_ID.
core::Outcome StockCardService::create(core::Record card)
{
    card = normalized(std::move(card), true);
    if (auto refusal = check(card, true))
        return core::Outcome::refused(*refusal);

    db::Transaction tx(session_);
    if (auto refusal = duplicate(card, std::nullopt))
        return core::Outcome::refused(*refusal);
    const qint64 id = session_.insert(
        db::insertStatement(QStringLiteral("Q_ITEMS"), stockCardColumns(), QStringLiteral("URUN_ID")), values(card));
    tx.commit();
    return core::Outcome::done(id);
}

// Follows the same path as create, but the code check is skipped, because an empty code is
// replaced below by one made from the clock.
core::Outcome StockCardService::update(qint64 id, core::Record card)
{
    card = normalized(std::move(card), false);
    if (auto refusal = check(card, false))
        return core::Outcome::refused(*refusal);

    db::Transaction tx(session_);
    if (auto refusal = duplicate(card, id))
        return core::Outcome::refused(*refusal);
    if (card.isEmpty("KODU")) {
        // A card needs a code: it gets the moment of the change, reversed.
        QString code = clock_().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // Reversed, the text starts with the seconds, last digit first.
        std::reverse(code.begin(), code.end());
        card.set("KODU", code);
    }
    db::Params params = values(card);
    params.insert("id", id);
    const int changed = session_.exec(
        db::updateStatement(QStringLiteral("Q_ITEMS"), stockCardColumns(), QStringLiteral("URUN_ID = :id")), params);
    // No changed row means the id matches no card; the refusal returns before tx.commit().
    if (changed == 0)
        return core::Outcome::refused(
            core::Refusal::plain(QStringLiteral("Stok Kartı Bulunamadı; başka bir kullanıcı silmiş olabilir.")));
    tx.commit();
    return core::Outcome::done(id);
}

void StockCardService::remove(qint64 id)
{
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("DELETE FROM Q_ITEMS WHERE URUN_ID = :id"), {{"id", id}});
    tx.commit();
}

std::optional<db::Row> StockCardService::load(qint64 id)
{
    // Reads every card column except the picture, which picture() fetches on its own.
    return session_.selectOne("SELECT " + kCardColumns + " FROM Q_ITEMS WHERE URUN_ID = :id", {{"id", id}});
}

QByteArray StockCardService::picture(qint64 id)
{
    return session_.scalar(QStringLiteral("SELECT resim FROM Q_ITEMS WHERE URUN_ID = :id"), {{"id", id}}).toByteArray();
}

void StockCardService::setPicture(qint64 id, const QByteArray& image)
{
    db::Transaction tx(session_);
    // An empty image is stored as a NULL of byte-array type, not as zero bytes.
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET resim = :r WHERE URUN_ID = :id"),
                  {{"r", image.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(image)}, {"id", id}});
    tx.commit();
}

void StockCardService::updatePriceVatBarcode(qint64 id, double purchasePrice, double vat, const QString& barcode)
{
    db::Transaction tx(session_);
    session_.exec(QStringLiteral("UPDATE Q_ITEMS SET AFIYAT = :a, KDV = :k, BARKOD = :b WHERE URUN_ID = :id"),
                  {{"a", purchasePrice}, {"k", vat}, {"b", barcode}, {"id", id}});
    tx.commit();
}

void StockCardService::recordPurchasePrice(const QString& code, double price, double vat, const QDate& date,
                                           const QString& documentNumber, const QString& supplier)
{
    // The price update and its history row run inside one db::runTransaction call.
    db::runTransaction(session_, [&] {
        // MINFIYAT is assigned before AFIYAT, so it takes the old purchase price. The match is on
        // KODU alone, without the stock card filter.
        session_.exec(QStringLiteral("UPDATE Q_ITEMS SET MINFIYAT = AFIYAT, AFIYAT = :f, KDV = :kdv WHERE KODU = :k"),
                      {{"f", price}, {"kdv", vat}, {"k", code}});
        session_.exec(QStringLiteral("INSERT INTO Q_ITEMS_F_CHANGE (KODU, AFIYAT, TARIH, fno, HESADI) VALUES (:k, :f, "
                                     ":t, :fno, :h)"),
                      {{"k", code}, {"f", price}, {"t", date}, {"fno", documentNumber}, {"h", supplier}});
    });
}

// Works like recordPurchasePrice but leaves KDV and MINFIYAT alone, and logs the reference as the
// document number.
void StockCardService::recordEntryPrice(const QString& code, double price, const QDate& date, const QString& reference,
                                        const QString& supplier)
{
    db::runTransaction(session_, [&] {
        session_.exec(QStringLiteral("UPDATE Q_ITEMS SET AFIYAT = :f WHERE KODU = :k"), {{"f", price}, {"k", code}});
        session_.exec(QStringLiteral("INSERT INTO Q_ITEMS_F_CHANGE (KODU, AFIYAT, TARIH, fno, HESADI) VALUES (:k, :f, "
                                     ":t, :fno, :h)"),
                      {{"k", code}, {"f", price}, {"t", date}, {"fno", reference}, {"h", supplier}});
    });
}

db::RowSet StockCardService::pickerRows()
{
    // The picker lists every row whose URUN is 0 or null, semi-finished goods included, unlike
    // kStockCardFilter.
    return session_.select("SELECT " + kCardColumns +
                           " FROM Q_ITEMS WHERE COALESCE(URUN, 0) = 0 ORDER BY URUN_ID, GRUP");
}

// The parameter map is not used; only cards with STOK = 1 and no ledger row under their code are
// listed.
db::Query StockCardService::cardsWithoutMovementsQuery(const QVariantMap&)
{
    // The ledger's (StokKodu, department) index answers each NOT EXISTS.
    return {"SELECT " + kCardColumns +
                " FROM Q_ITEMS i WHERE i.STOK = 1 AND NOT EXISTS "
                "(SELECT 1 FROM Q_ITEMS_MOV m WHERE m.StokKodu = i.KODU) ORDER BY i.GRUP, i.ADI, i.URUN_ID",
            {},
            {}};
}

db::Query StockCardService::stockByDepartmentQuery(const QVariantMap& params)
{
    // kod is read from the list's parameters as text and bound as :kod.
    return {QStringLiteral("SELECT * FROM Q_KALANS WHERE StokKodu = :kod ORDER BY department"),
            {{"kod", params.value("kod").toString()}},
            {}};
}

db::Query StockCardService::monthlyMovementsQuery(const QVariantMap& params)
{
    return {QStringLiteral("SELECT * FROM Q_KALANS_AY WHERE StokKodu = :kod ORDER BY yil, ayno, department"),
            {{"kod", params.value("kod").toString()}},
            {}};
}

db::Query StockCardService::priceHistoryQuery(const QVariantMap& params)
{
    return {QStringLiteral("SELECT * FROM Q_ITEMS_F_CHANGE WHERE KODU = :kod ORDER BY TARIH, SS_ID"),
            {{"kod", params.value("kod").toString()}},
            {}};
}

// The direct readers run the list queries with their own parameters, so a list and its reader get
// the same SQL.
db::RowSet StockCardService::cardsWithoutMovements()
{
    const db::Query q = cardsWithoutMovementsQuery();
    return session_.select(q.sql, q.params);
}

db::RowSet StockCardService::stockByDepartment(const QString& code)
{
    const db::Query q = stockByDepartmentQuery({{"kod", code}});
    return session_.select(q.sql, q.params);
}

db::RowSet StockCardService::monthlyMovements(const QString& code)
{
    const db::Query q = monthlyMovementsQuery({{"kod", code}});
    return session_.select(q.sql, q.params);
}

db::RowSet StockCardService::priceHistory(const QString& code)
{
    const db::Query q = priceHistoryQuery({{"kod", code}});
    return session_.select(q.sql, q.params);
}

db::RowSet StockCardService::suppliers()
{
    return session_.select(QStringLiteral("SELECT HESADI FROM Q_Customer ORDER BY HESADI"));
}

db::RowSet StockCardService::currencies()
{
    return session_.select(QStringLiteral("SELECT * FROM KURTANIM ORDER BY kisa"));
}

db::RowSet StockCardService::stockGroups()
{
    return session_.select(QStringLiteral("SELECT GRUP FROM Q_Grups WHERE Stok = 1 ORDER BY GRUP"));
}

db::RowSet StockCardService::unitPairs()
{
    return session_.select(QStringLiteral("SELECT * FROM Q_Birims ORDER BY Olcu, Birim"));
}

// A report query over stock cards only, limited to the columns up to AMBMIKTAR.
QString StockCardService::reportSql()
{
    return "SELECT " + kColumnsToAmbmiktar + " FROM Q_ITEMS WHERE " + kStockCardFilter + " ORDER BY GRUP, URUN_ID";
}

}  // namespace inventory
