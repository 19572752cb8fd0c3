#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/query.h"
#include "db/session.h"
#include "documents/document_profile.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace documents {

// A document's totals, always summed from its lines: Toplam = Σ Tutar,
// KDVTutar = Σ KdvTutari, Tutar = Toplam − KDVTutar; the discount total
// proposed to the header is Σ ISKTUTAR1 + Σ ISKTUTAR2.
struct DocumentTotals {
    double net = 0;       // Tutar
    double vat = 0;       // KDVTutar (KdvTutari of the lines)
    double total = 0;     // Toplam
    double discount = 0;  // iskonto
};

// What a save did: refused (nothing written), or written; `posted` when the
// document is complete: its kind and state posted to the account (an offer
// or order, which posts nothing, always). The entry window then closes; a
// header of another kind or without a state stays open.
struct SaveResult {
    core::Outcome outcome;
    bool posted = false;
};

// The one service behind every document window: purchase and sales
// invoices, purchase waybills, offers and orders (profileOf() tells them
// apart). Every command is one unit of work; a refused command writes nothing.
//
// Records travel with the header table's column names as the windows' boxes
// hold them: the header (tarih as QDate, saat as QTime, tur, Department,
// HESADI with the picked HESNO and hesgrup, the printed number, Durum,
// KASAADI, odemetipi, vadetar, ACK, Opsiyon, iskonto) and, for a line, the
// item (StokKodu, StokAdi, Grup, Birim = package unit, Olcu = measuring
// unit), Adet, BIRIMMIK, Fiyat, Tutar, Kdv, ISKONTO1, ISKONTO2, the line's
// own department `lineDepartment` and the flags `vatIncluded` ("Kdv
// Dahil"), `keepCardPrice` ("Alış Fiyatı Güncelleme") and `totalTyped` (the
// line total was typed over). Numbers are doubles, null for an empty box;
// a box that held no number is refused by name.
class DocumentService {
public:
    DocumentService(db::Session& session, DocumentClass documentClass);

    const DocumentProfile& profile() const { return profile_; }

    // A new header with only its key and kind (and the offer or order group).
    // The key is the moment of creation as "dd.MM.yyyy HH:mm:ss", a second
    // later while any document, line, account row or cash row uses that text,
    // so that two workstations never share a key.
    QString create();
    std::optional<db::Row> header(const QString& key);
    db::RowSet lines(const QString& key);
    DocumentTotals totals(const QString& key);

    // The date and time a line or a save writes: today for an empty date,
    // the current time for an empty time or 00:00:00.
    QDate documentDate(const QDate& typed) const;
    QTime documentTime(const QTime& typed) const;

    // Adds a line and its ledger row (or offer line), the card's purchase
    // price and its history row, and the header's totals. Checks in order:
    // no price "Fiyat Boş Olamaz!!!", the profile's checks, then a line with
    // no item or a quantity empty or 0 ends without a word; a box that held
    // no number "<caption> Geçerli Bir Sayı Olmalı !!!". The key is the
    // line's number.
    core::Outcome addLine(const QString& key, const core::Record& line);
    // Removes one line of the document and sets the totals. Refused with
    // "Düzenlemeleri Irsaliyeden Yapınız" while the window holds a pulled-in
    // waybill, and for a line that belongs to a waybill. The card's price
    // stays.
    core::Outcome removeLine(const QString& key, qint64 lineId, bool waybillHeld = false);
    // Takes a line back for correction (a ledger line, or an offer's or
    // order's line): the line goes as when removed (a
    // header whose Toplam would fall below 0 gets 0 for its three totals)
    // and its figures come back as the line boxes hold them (StokKodu,
    // StokAdi, Grup, Birim, Olcu, Adet, BIRIMMIK, Kdv, ISKONTO1, ISKONTO2,
    // lineDepartment; Fiyat and Tutar before VAT and discounts), so that
    // adding them again gives the same line.
    struct TakenBack {
        core::Outcome outcome;
        core::Record boxes;
    };
    TakenBack takeBackLine(const QString& key, qint64 lineId);

    // The waybill's account, desk, payment type, kind and department go into
    // the header and its lines that belong to no invoice become this
    // document's lines; the totals are the lines'. A waybill that is no longer
    // offered (another workstation took it) is refused without a word.
    core::Outcome pullWaybill(const QString& key, const QString& waybillKey, const QString& user);

    // Checks the header, then writes it, the lines' header values, the totals
    // and the postings of its kind and state, replacing the earlier postings.
    // Refused (nothing written) with the duplicate-number message or the
    // profile's checks.
    SaveResult save(const QString& key, const core::Record& header, const QString& user);
    // Deletes the header, its account rows, its lines and its cash rows; the
    // lines an invoice took over from a waybill go back to their waybill. A
    // waybill an invoice has taken over is refused: its lines are the
    // invoice's.
    core::Outcome remove(const QString& key);

    // The look-up lists of the entry windows.
    db::RowSet items();         // Q_STOKLIST by name
    db::RowSet departments();   // DEPARTMENT
    db::RowSet kinds();         // Q_TUR.turu
    db::RowSet desks();         // KASAADI, KASANO
    db::RowSet paymentTypes();  // odemetipi
    // The account code and group of an account name: the card with that
    // name (the one with `code` when several share it); nullopt when no card
    // has the name.
    std::optional<std::pair<QString, QString>> account(const QString& name, const QString& code = {});

    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    QString linesTable() const;
    QString linkColumn() const;
    QString freeKey(const QDateTime& moment);
    std::optional<core::Refusal> requiredFields(const QList<RequiredField>& checks, const core::Record& r,
                                                bool lineDepartment) const;
    // The totals of the lines into the header; what they are.
    DocumentTotals writeTotals(const QString& key);
    // Running totals: the header's totals moved by a line's amount (with
    // VAT) and VAT, added (`sign` 1) or taken off (-1).
    void moveTotals(const QString& key, double amount, double vat, int sign, bool floorAtZero = false);
    // Removes a ledger line of the document with its share of the totals,
    // inside the caller's unit of work; the row removed, or the refusal (not
    // this document's line: silent; a line an invoice and a waybill share).
    core::Outcome takeLine(const QString& key, qint64 lineId, db::Row* removed);
    // Some line of the waybill belongs to an invoice.
    bool invoiced(const QString& waybillKey);
    void post(const QString& key, const core::Record& header, double total, const QDate& date, const QString& time);

    db::Session& session_;
    const DocumentProfile& profile_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace documents
