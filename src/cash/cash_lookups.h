#pragma once

#include "cash/cash_posting.h"
#include "ui/lookup_box.h"

namespace cash {

// The look-ups the cash windows share, read afresh each time a window shows.
inline void offerPaymentTypes(ui::LookupBox* box, db::Session& session)
{
    box->setQuery(session, QStringLiteral("select * from Q_odemetipi order by SIRA, auto_no"), {},
                  QStringLiteral("odemetipi"));
}

// The desks of a book by name, with their code in the list when asked.
inline void offerDesks(ui::LookupBox* box, db::Session& session, CashBook book, bool withCode)
{
    QStringList shown{QStringLiteral("KASAADI")};
    if (withCode)
        shown << QStringLiteral("KASANO");
    box->setQuery(session, QStringLiteral("select KASAADI,KASANO FROM %1 order by KASAADI").arg(desksTable(book)), {},
                  QStringLiteral("KASAADI"), shown);
}

}  // namespace cash
