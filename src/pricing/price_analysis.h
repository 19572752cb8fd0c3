#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Session;
}

// Sale prices and sales of products: planning and applying price increases
// with their history, the price evaluation of a period, the product rows of
// the ledger and the daily sales matrix.
namespace pricing {

// Every price, increase and ratio the price windows store: two decimals,
// halves away from zero, whatever the size (1234.50 + 10 % = 1357.95).
double roundedPrice(double value);

// The ratio box's text is accepted when it is not empty and sorts after "0"
// character by character: "0.10", "1" and "0.0" pass; "0", ".5" and "" fail.
bool ratioTextAccepted(const QString& text);

// The sale price (the card's SFIYAT) or the recipe cost (MALIYET) as the base
// of a percentage increase.
enum class IncreaseBase { SalePrice, Cost };

// The working list Q_REELZAM_DUMMY of the price increase window: listed,
// changed by the rules and confirmed into the history Q_REELZAM and the cards.
class PriceIncreaseService {
public:
    explicit PriceIncreaseService(db::Session& session) : session_(session) {}

    // "Ekrana Getir": empties the shared working list and writes every
    // product with its sales since its last recorded change (found by its
    // current name; over all dates when there is none) up to `today`, in one
    // unit of work that holds the list. Returns the rows written.
    int list(const QDate& today);
    // The listing day (the day the history rows of a confirmation carry);
    // invalid until the list was made in this run.
    QDate listedDay() const { return listedDay_; }
    bool listed() const { return listedDay_.isValid(); }

    // The checks before a rule, in order: the ratio text (ratio rules only:
    // "Zam Oranı Hatalı"), then the list ("Önce Ekrana Getirmelisiniz").
    core::Outcome checkRule(const std::optional<QString>& ratioText) const;
    // "Yüzde Artışı Uygula" / "Maliyet Fiyatından Artış": every row's new
    // price is its base × (1 + ratio); then the share of sales.
    void applyPercentage(IncreaseBase base, const QString& ratioText);
    // "Manuel Girilenleri Ayarla": rows with a typed increase amount or
    // percentage get their new price; then the share of sales.
    void applyManual();

    // "Fiyatları Onayla": every row with a new price becomes a history row
    // (user `user`, the listing day) and the card's sale price, its old one
    // moving to MINFIYAT, in one unit of work. A row without a new price (or
    // a new price of 0) is left out: it would clear the card's price. Returns
    // the rows confirmed.
    int confirm(const QString& user);

    // A cell typed into the working grid: the row's numbers by its Z_ID.
    core::Outcome writeRow(const db::Row& row, const QStringList& changed);

    // The share of every row in all sales: rounded ortsattutar / Σ Tutar, 0
    // when nothing was sold.
    void applyShares();

private:
    db::Session& session_;
    QDate listedDay_;
};

// The statements of the listing, the evaluation and the matrix with their
// parameters (the benchmark runs them in the engine's own shell too).
db::Query listingStatement(const QDate& today);
db::Query evaluationStatement(const QDate& start, const QDate& end);
db::Query matrixStatement(const QDate& start, const QDate& end, const QString& group);

// The shared work list emptied under its lock; both windows start with it.
void clearWorkingList(db::Session& session);

// "Fiyat Değerlendirmeleri": every product with its quantity and amount sold
// between two days, the quantity per guest of the period ("Katılım Oranı")
// and its popularity class ("Beğenilme": the smallest slice of the period's
// day rows, best-selling first, it appears in: "Yüksek" the first tenth,
// "Orta" the first 30 %, "Seyrek" the first half, otherwise "Düşük"). One
// unit of work that empties and refills the working list. Returns the rows.
int evaluatePrices(db::Session& session, const QDate& start, const QDate& end);

// "Ürün Hareketleri": the product rows of the ledger between two moments
// (`Bastar`, `BitTar`), narrowed by `grup`, `urun` (the product's name),
// `depo` and `islem` when given; footer sums of Adet, Cikan, Maliyet, Giren
// and Tutar with the row count.
db::Query productMovementsQuery(const QVariantMap& params);
// "Zayi Ürün Hareketleri": the product waste rows between two days
// (`mudy`, `sel`), footer sums of Maliyet and Tutar.
db::Query productWasteQuery(const QVariantMap& params);
// The look-ups of the product filters (the departments and kinds are the
// stock movements' own).
db::RowSet productGroupRows(db::Session& session);  // the product groups (STOK = 0)
db::RowSet productNameRows(db::Session& session);

// "Günlük Satış Analiz": products by days with the quantity sold each day.
struct SalesCell {
    double quantity = 0;
    QString comment;  // "Ürün Adı:..‹ADI›   Adet:..‹cikan›   Maliyet‹Maliyet›   Fiyat:.‹Fiyat›   Toplam:‹Tutar›"
};
struct SalesMatrix {
    QStringList products;  // row captions, in list order
    QList<QDate> days;     // column captions: the start day up to the day before the end day
    // (product index, day index) → the day's first row with a quantity above 0.
    QHash<QPair<int, int>, SalesCell> cells;
    const SalesCell* cell(int product, int day) const
    {
        auto it = cells.constFind({product, day});
        return it == cells.constEnd() ? nullptr : &*it;
    }
};
// The products of `group` (all products ordered by group and name when
// empty) against the days, from one statement over Q_ITEMS_DAY; products
// are matched to the day rows by name.
SalesMatrix dailySalesMatrix(db::Session& session, const QDate& start, const QDate& end, const QString& group);
// The cell comment of a day row.
QString salesComment(const db::Row& dayRow);

}  // namespace pricing
