#pragma once

#include "db/row.h"

#include <QString>

namespace accounts {

// The account a user picked in the account picker: what the document windows
// copy (the name into the visible account box, the code and the group into
// the rows they write), and the whole card for anything else.
struct AccountPick {
    qint64 id = 0;  // CARIHESAP_ID
    QString code;   // HESNO
    QString name;   // HESADI
    QString group;  // Grup
    db::Row row;

    static AccountPick fromRow(const db::Row& row)
    {
        AccountPick p;
        p.id = row.integer(QStringLiteral("CARIHESAP_ID"));
        p.code = row.text(QStringLiteral("HESNO"));
        p.name = row.text(QStringLiteral("HESADI"));
        p.group = row.text(QStringLiteral("Grup"));
        p.row = row;
        return p;
    }
};

}  // namespace accounts
