#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/session.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace production {

// The report dataset of a transfer's lines ("Yazdır" of the document window).
inline const QString kTransferLinesDataset = QStringLiteral("tradetay");
inline const QString kTransferKind = QStringLiteral("Transfer");

// What the quantity boxes of a transfer line hold, kept consistent as the
// user leaves one of them: the quantity in purchase units (m_ed), in base
// units (edtbmiktar) and the line's value (totaldegis).
struct TransferLineFigures {
    double purchase = 0;
    double base = 0;
    double amount = 0;

    // The purchase quantity typed: base = quantity x factor, value = price x quantity.
    static TransferLineFigures fromPurchase(double purchase, double factor, double price);
    // The base quantity typed: quantity = base / factor, value = price x quantity;
    // the quantity is then shown with two decimals while at most 999.
    static TransferLineFigures fromBase(double base, double factor, double price);
};

// Stock transfers between departments: a header (Q_TRANSFER_ID) whose
// `Toplam` is the running value of its lines, lines (Q_TRANSFER) and two
// "Transfer" ledger rows per line, the issue at the source and the receipt at
// the target, both carrying the line's T_ID in `tuketim`. Every command is
// one transaction.
class TransferService {
public:
    explicit TransferService(db::Session& session) : session_(session) {}

    // The headers, oldest first.
    static db::Query headersQuery(const QVariantMap& params = {});
    // The lines of the header "transnum" (also the report dataset).
    static db::Query linesQuery(const QVariantMap& params);
    // One item's stock per department (Q_KALANS), by "kod".
    static db::Query stockQuery(const QVariantMap& params);

    db::RowSet lines(qint64 header);
    db::RowSet items();
    db::RowSet departments();
    std::optional<db::Row> header(qint64 header);

    // A new header of `user`, dated now; its number from the insert.
    qint64 createHeader(const QString& user);

    // Adds a line to `header`. The line is a record of: tarih (QDate; today
    // when empty), saat (QTime; now when 00:00:00), department (source),
    // hedef (target), StokKodu, StokAdi (the name box), Adet (purchase
    // units), BIRIMMIK (base units; quantity x factor when empty). An empty
    // or 0 quantity, a missing department or an item that is not the named
    // card end silently; equal departments: "Aynı Depo Olamaz". The line's
    // value (quantity x the card's AFIYAT) is written into its Tutar and
    // added to the header's Toplam. The key is the line's T_ID.
    core::Outcome addLine(qint64 header, const QString& user, const core::Record& line);
    // Deletes a line, its two "Transfer" rows, and takes its Tutar off the
    // header's Toplam. False when there is no such line.
    bool deleteLine(qint64 lineId);

    // The time a line is written with: the typed one, or the current time
    // when the box shows 00:00:00.
    QTime lineTime(const QTime& typed) const;

    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    QDateTime now() const;

    db::Session& session_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace production
