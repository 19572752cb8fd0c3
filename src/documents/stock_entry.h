#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/session.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace documents {

// What a scale barcode names: the item found by the code it carries and the
// weight, kilograms "." grams, in purchase units (`quantity`) and base units
// (`base` = quantity x BIRIMAGR, none for no weight).
struct ScaleItem {
    QString code;
    QString name;
    QString group;     // GRUP
    QString unit;      // BIRIM: the package unit
    QString baseUnit;  // AMBMIKTAR: the measuring unit
    QString quantityText;
    double quantity = 0;
    std::optional<double> base;
};

// A scale barcode booked into a department, or moved from one to another.
struct ScaleEntry {
    QString barcode;
    QString department;  // "Departman"; the source "Ana Depo" of a transfer
    QString target;      // "Hedef Depo" of a transfer
    QDate date;          // empty: today
};

// Goods that enter stock without an invoice or a waybill: lines typed one by
// one, or weighed goods read from the barcodes a scale prints, which can also
// move between departments. Each line is a ledger row of the kind "Alış" (or
// a pair of "Transfer" rows) with no document key, written at once; nothing
// is posted to the accounts or the cash desks. Every command is one unit of
// work and writes nothing when it is refused.
class StockEntryService {
public:
    explicit StockEntryService(db::Session& session) : session_(session) {}

    // A typed line (the boxes of "Stok Giriş"): Department, tarih, HESADI
    // (optional), StokKodu, StokAdi, Grup, Birim, Olcu, Adet, BIRIMMIK,
    // Fiyat, Tutar, Kdv, the flags `vatExcluded` ("Kdv hariç": the price is
    // without VAT) and `keepCardPrice` ("Alış Fiyatı Güncelleme"), and
    // `currentLine`, the S_ID of the line current in the lines grid, which
    // the price history keeps. Checks in order: "Fiyat Boş Olamaz!!!",
    // "Departman Boş Olamaz!!!", then no quantity (or 0) or no item ends
    // without a word; a box that held no number is refused by its caption.
    // The amount is price x quantity for an item of the stock list, else the
    // total box; its VAT is amount x rate / 100. The key is the row's S_ID.
    core::Outcome add(const core::Record& line);
    // The price the line is written with: the price box, with VAT added
    // when it was typed without ("Kdv hariç").
    static double entryPrice(const core::Record& line);

    // Deletes a direct entry (kind "Alış" without an invoice or a waybill)
    // by its S_ID; any other ledger row is refused. The card's price stays.
    core::Outcome remove(qint64 id);

    // Reads a scale barcode with the scale parameters: nothing for 8
    // characters or fewer or without parameters; an empty item when no card
    // has the code.
    std::optional<ScaleItem> readBarcode(const QString& barcode);
    // Books a weighed item into the department ("Terazili Stok Giriş").
    // Checks: no item "STOKAD Boş Olamaz!!!", no department "Departman Boş
    // Olamaz!!!", no weight "ADET Boş Olamaz!!!".
    core::Outcome receive(const ScaleEntry& entry);
    // Moves a weighed item from `department` to `target`: a "Transfer" row
    // in at the target and one out at the source. The same checks, an empty
    // target refused like an empty source.
    core::Outcome transfer(const ScaleEntry& entry);

    // The look-up lists and grids of the windows.
    db::RowSet items();        // Q_STOKLIST by name
    db::RowSet departments();  // DEPARTMENT
    db::RowSet accounts();     // HESADI, GRUP, HESNO by name
    // The item's stock per department (Q_KALANS, parameter "kod").
    static db::Query stockQuery(const QVariantMap& params);
    // The ledger rows of the lines grid (Q_ITEMS_MOV_IN): those of the day
    // `tarih`, or all of them without a day.
    static db::Query linesQuery(const QVariantMap& params);

    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    QDate dayOf(const QDate& typed) const { return typed.isValid() ? typed : clock_().date(); }
    QString timeNow() const;
    std::optional<core::Refusal> checkScale(const ScaleEntry& entry, const std::optional<ScaleItem>& item,
                                            bool transfer) const;

    db::Session& session_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace documents
