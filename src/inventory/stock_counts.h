#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/session.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace inventory {

// The caption of the count windows' messages.
inline const QString kCountCaption = QStringLiteral("D I K K A T !!!");

// What a new count sheet covers: the period whose movements it shows, the
// department and the category (or one item alone).
struct SheetRequest {
    QDate startDay;
    QTime startTime;
    QDate endDay;
    QTime endTime;  // 00:00:00 reads as 23:59:00
    QString department;
    QString category;
    QString itemCode;  // empty: every item of the category
    QString user;
    // The stock on hand at this moment instead of now (a count entered for
    // a past day, as the demo installation writes them).
    std::optional<QDateTime> stockAt;
};

// The newest approved count of a department and category.
struct LastCount {
    QString number;
    QDate day;
    QTime time;
};

// What the approval writes with: the count's number is `numberAt` (a second
// later while that number is taken), every row carries `stampAt`.
struct CountApproval {
    QDateTime numberAt;
    QDateTime stampAt;
    QString user;
    QString category;
};

struct ApprovalResult {
    core::Outcome outcome;
    QString number;
    int surplus = 0;   // "S.Alış" rows
    int shortage = 0;  // "S.Tüketim" rows
    int carried = 0;   // "Devir" rows
};

// A counted quantity in both units, as the sheet keeps it.
struct CountedPair {
    std::optional<double> base;      // Olcusay
    std::optional<double> purchase;  // birimsay
};

// Stock counts: the one count sheet of the installation (Q_ITEMS_INVENTORY,
// shared by every workstation), its approval into the ledger ("S.Alış" for a
// surplus, "S.Tüketim" for a shortage, "Devir" rows kept in the count tables
// only), cancelling the newest count, the reports on approved counts, and the
// approval of counts another program left in Q_ITEMS_INVENTORY2.
//
// Building a sheet, filling it and approving it each run in one transaction
// that locks the sheet, so that two workstations never interleave their rows;
// the sheet is made in a few set-based statements whatever its size.
class StockCountService {
public:
    explicit StockCountService(db::Session& session) : session_(session) {}

    // The sheet and the approved counts, for the window's grids.
    static db::Query sheetQuery(const QVariantMap& params = {});
    static db::Query approvedQuery(const QVariantMap& params = {});
    db::RowSet departments();
    db::RowSet categories();
    db::RowSet items();

    // The newest approved count of the department and category, by its date
    // and time; none when there is none.
    std::optional<LastCount> lastCount(const QString& department, const QString& category);

    // A new sheet in place of the one on the table: one row per item of the
    // category (or the one item) that has ledger rows in the department, with
    // its stock on hand, the period's movements and the count of the previous
    // count. Refused with the period messages, "Department Seçilmedi" or
    // "Kategori Seçilmedi". The key identifies the sheet (its first row; 0
    // when no item qualified): filling and approving name it.
    core::Outcome buildSheet(const SheetRequest& request);
    // The sheet on the table now (0: none).
    qint64 currentSheet();

    // "Auto": every row counted as its stock. "Manuel": rows not counted
    // take their stock, typed counts stay. Both compute the purchase count and
    // the text of the total. Refused with "Önce Sayım Oluşturunuz" when the
    // sheet on the table is not `sheet` (another workstation made a new one).
    enum class Fill { Auto, Manual };
    core::Outcome fill(qint64 sheet, Fill mode);

    // A count typed into the row `rowId`: the unit the user changed gives
    // the other (base = factor x purchase, purchase = base / factor; rounded
    // to two decimals when at most 999; 0 when the factor is 0). Returns the
    // row as stored; refused with "Önce Sayım Oluşturunuz" when the row is gone.
    static CountedPair counted(double factor, const CountedPair& typed, bool purchaseChanged);
    core::Outcome saveCount(qint64 rowId, const CountedPair& typed, bool purchaseChanged);

    // Approves the sheet `sheet`: one Q_ITEMS_INVENTORY_ALL row per sheet row,
    // a ledger row for each difference, a Q_ITEMS_RE row for each count equal
    // to the stock. A row with no count is taken as counted equal to its stock.
    ApprovalResult approve(qint64 sheet, const CountApproval& approval);

    // Cancels the newest approved count (by date and time): its count rows,
    // ledger rows and carried rows. The number cancelled; none when there
    // was no count.
    std::optional<QString> cancelLastCount();

    // The approved counts, newest first, for the report window's box.
    db::RowSet countNumbers();
    enum class Report { Status, Valued, PlusMinus, Carried };
    // The statement of a count report; `number` is the parameter "no".
    static db::Query reportQuery(Report report, const QVariantMap& params);
    static QString reportTemplate(Report report);
    static QString reportDataset(Report report);

    // Counts left by another program in Q_ITEMS_INVENTORY2.
    static db::Query pendingQuery(const QVariantMap& params = {});
    // Books the differences of the rows up to `lastRow` (the rows the user
    // saw) and deletes those rows, in one transaction; the number of ledger
    // rows written.
    int approvePending(qint64 lastRow, const QDateTime& now);

private:
    void lockSheet();
    bool isCurrent(qint64 sheet);

    db::Session& session_;
};

}  // namespace inventory
