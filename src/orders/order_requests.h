#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "db/row.h"
#include "db/session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace orders {

// A request for an item not yet confirmed: every field is text, cut to its
// width (tarih 15, kodu 100, ADI 100, BIRIM 20, BIRIMAGR 10, adet 20, AFIYA 10).
struct PendingRequest {
    QString tarih;     // the day of the request, "dd.MM.yyyy"
    QString kodu;      // the item's code
    QString ADI;       // its name
    QString BIRIM;     // package unit
    QString BIRIMAGR;  // measuring units in one package, as on the card
    QString adet;      // the quantity as typed
    QString AFIYA;     // the card's purchase price

    // Each field cut to its width.
    PendingRequest fitted() const;
    db::Row toRow() const;
    static PendingRequest fromRow(const db::Row& row);
    // Rows with the columns of toRow(), for a grid.
    static db::RowSet rowSet(const QList<PendingRequest>& requests);
};

// What a click on an item card gives once the quantity was asked: a pending
// row, or nothing (no number typed, or Cancel: silently; 0 or below:
// "MIKTAR HATALI").
struct RequestStart {
    core::Outcome outcome;
    std::optional<PendingRequest> request;
};

inline const QString kBadQuantity = QStringLiteral("MIKTAR HATALI");

// Order requests: the item cards they are made from, and the confirmed
// requests of Q_ORDER_DETAY, which move no stock and post nothing.
class OrderRequestService {
public:
    explicit OrderRequestService(db::Session& session) : session_(session) {}

    // The group cards: the stock groups.
    db::RowSet groups();
    // The item cards: the stock and material items by name (KODU, ADI, GRUP,
    // AFIYAT, BIRIM, BIRIMAGR).
    db::RowSet items();
    // The stock of an item per department.
    db::RowSet stock(const QString& code);
    // The drop-downs of the whole list: item names with their codes, unit names.
    db::RowSet itemNames();
    db::RowSet unitNames();

    // A request for `item` (a row of items()) with the typed answer.
    static RequestStart start(const db::Row& item, const std::optional<QString>& answer, const QDate& today);

    // Writes every pending row as a confirmed request, in one unit of work:
    // each row is checked first (a quantity that is no number or is 0 or
    // below: "MIKTAR HATALI"; a day that is no date), so that a refused or
    // failed confirmation writes nothing and a retry writes each row once.
    core::Outcome confirm(const QList<PendingRequest>& pending);

    // The confirmed requests as first listed (the server's order), of all
    // days, and of one day (SIPTAR is a date).
    static db::Query firstQuery();
    static db::Query allQuery();
    static db::Query dayQuery(const QDate& day);

    // A confirmed request edited in the whole list (ADI with its KODU, BIRIM,
    // BIRIMAGR, BIRIMMIK, AFIYAT, ISTEYEN), written by its SIP_ID1; a row
    // without one is added for today. The key is the row's SIP_ID1.
    core::Outcome write(const db::Row& row, const QDate& today);
    core::Outcome remove(qint64 id);

private:
    db::Session& session_;
};

}  // namespace orders
