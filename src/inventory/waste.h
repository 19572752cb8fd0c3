#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/session.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace inventory {

// The caption of the waste windows' messages.
inline const QString kWasteCaption = QStringLiteral("D I K K A T ...");

// The three kinds of a waste line, as the document window offers them.
const QStringList& wasteKinds();

// What the line boxes of the waste document hold, kept consistent as the user
// leaves one of them: the quantity in purchase units (`Adet`), in base units
// (`BIRIMMIK`), the unit price (`Fiyat`) and the line amount (`Tutar`).
struct WasteLineFigures {
    double purchase = 0;  // m_ed
    double base = 0;      // edtbmiktar
    double price = 0;     // f_ed
    double amount = 0;    // totaldegis

    // The quantity in purchase units was typed: base = quantity x factor, amount = price x quantity.
    static WasteLineFigures fromPurchase(double purchase, double factor, double price);
    // The base quantity was typed: quantity = base / factor, amount = price x quantity.
    static WasteLineFigures fromBase(double base, double factor, double price);
};
// The net purchase price of a card, the price proposed for a waste line:
// price / (1 + VAT / 100), rounded to two decimals (when at most 999).
double wasteNetPrice(double purchasePrice, double vatRate);
// A price or amount worked out from the other one, rounded to four decimals
// (when at most 999).
double wasteFourDecimals(double value);

// Waste, consumption and staff-meal documents: a header (Q_TUKETIM_MAS), its
// lines (Q_TUKETIM) and one ledger row per line whose quantity is in Zayi and
// whose `tuketim` is the line's Z_ID. Every command is one transaction.
class WasteService {
public:
    explicit WasteService(db::Session& session) : session_(session) {}

    // The documents, in the order they were made.
    static db::Query documentsQuery(const QVariantMap& params = {});
    // The lines of the document "fno".
    static db::Query linesQuery(const QVariantMap& params);
    db::RowSet lines(const QString& number);
    // The stock items offered by the item box (Q_STOKLIST by name) and the departments.
    db::RowSet items();
    db::RowSet departments();
    std::optional<db::Row> header(const QString& number);

    // A new document of `user`, dated today; its number is the moment of
    // creation (a second later when a document of that second exists).
    QString createDocument(const QString& user);
    // Deletes the document: every line's ledger row, the lines and the header.
    void deleteDocument(const QString& number);

    // The time a line is written with: the typed one, or the current time
    // when the box shows 00:00:00.
    QTime lineTime(const QTime& typed) const;

    // Adds a line to the document `number` and its ledger row. The line is a
    // record of: tarih (QDate), saat (QTime), Islem, department, StokKodu,
    // StokAdi, Grup, Birim (purchase unit), Olcu (base unit), Adet (quantity
    // in purchase units), BIRIMMIK (in base units), Fiyat, Tutar, Kdv (rate),
    // ack. Checks in order: no date ends silently; no price "Fiyat Boş Olamaz!!!";
    // no department "Departman Boş Olamaz!!!"; no kind "Işlem Boş Olamaz!!!";
    // no item or a quantity empty or 0 ends silently. The key is the line's Z_ID.
    core::Outcome addLine(const QString& number, const QString& user, const core::Record& line);
    // Deletes a line and its ledger row (the waste row that carries its Z_ID).
    void deleteLine(qint64 lineId);

    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    db::Session& session_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace inventory
