#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/session.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace production {

// The caption of the production windows' questions.
inline const QString kProductionCaption = QStringLiteral("D I K K A T !!!");
// The report dataset of the day's productions ("Yazdır" of the production window).
inline const QString kTodaysProductionsDataset = QStringLiteral("uretbugun");

// The kinds of a use of a semi-finished good, as its window offers them.
const QStringList& useKinds();

// A number of batches or a quantity typed into an input box: a number above
// 0, or the refusal "Miktar Hatalı" (empty, 0, below 0 or no number).
core::Outcome readQuantity(const QString& typed, double* quantity);

// Production of semi-finished goods, uses of them (waste, consumption, staff
// meals) and production orders. A production or a use is a log row of
// Q_URETIM (tamam 1 for a production, 0 for a use) and its ledger rows, which
// carry the log row's U_ID in `uretno`; it is written and cancelled as one
// transaction. Orders (Q_URETIM_PLAN) have no ledger rows.
class ProductionService {
public:
    explicit ProductionService(db::Session& session) : session_(session) {}

    // The semi-finished goods by name (Q_YARIMAMUL).
    static db::Query semiFinishedQuery(const QVariantMap& params = {});
    // Their stock per department with the cost of a base unit (Q_YARIMAMULKALAN).
    static db::Query semiFinishedStockQuery(const QVariantMap& params = {});
    // The productions (tamam 1) or uses (tamam 0) of the day "tarih"; of every
    // day when it is null. `durum` is the status text.
    static db::Query productionsQuery(const QVariantMap& params);
    static db::Query usesQuery(const QVariantMap& params);
    // The orders of the day "tarih" (every order when it is null), newest first.
    static db::Query ordersQuery(const QVariantMap& params);
    db::RowSet departments();

    // The checks that come before the quantity is asked: both departments
    // ("Depo Seçiniz"); for an order also the day ("Tarih Boş Olamaz"); for
    // a use the kind ("Üretim,Personel veya Zayi Seçiniz").
    static core::Outcome checkDepartments(const QString& receiving, const QString& issuing);
    static core::Outcome checkOrder(const QString& receiving, const QString& issuing, const QDate& date);
    static core::Outcome checkUseKind(const QString& kind);

    // Produces `batches` batches of the good `code`: the good into the
    // receiving department (N x BIRIMAGR at N x MALIYET), every recipe line
    // out of the issuing one (N x Miktar at N x Tutar). "Depo Seçiniz"
    // without both departments. The key is the log row's U_ID.
    core::Outcome produce(const QString& code, const QString& receiving, const QString& issuing, double batches,
                          const QString& user);
    // Records a use of `quantity` base units of the good `code` in
    // `department` of kind `kind` ("Tüketim", "Zayi" or "Personel"), valued
    // at the stock row's cost per base unit `unitCost`. Without a kind:
    // "Üretim,Personel veya Zayi Seçiniz".
    core::Outcome recordUse(const QString& code, const QString& department, const QString& kind, double quantity,
                            double unitCost, const QString& user);
    // Cancels a production or a use: every ledger row of its number, then its
    // log row. False when there is no such row.
    bool cancel(qint64 number);

    // Gives an order of `batches` batches (N x BIRIMAGR is written) for the
    // day `date` at `time` ("HH:mm"). "Depo Seçiniz" without both
    // departments, then "Tarih Boş Olamaz" without a date.
    core::Outcome giveOrder(const QString& code, const QString& receiving, const QString& issuing, const QDate& date,
                            const QString& time, double batches, const QString& user);
    // Deletes an order; the ledger is never touched.
    void deleteOrder(qint64 number);

    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    // A quantity above 0 ("Miktar Hatalı") and the semi-finished good `code`.
    core::Outcome checkGood(const QString& code, double quantity, std::optional<db::Row>* good);
    QDateTime now() const;

    db::Session& session_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace production
