#pragma once

// Makes the server refuse the order request of one item code, as a full
// disk or a lost connection would halfway through a confirmation.
#include "db/session.h"

#include <QString>

namespace orderstest {

inline void failOn(db::Session& s, const QString& code)
{
    if (s.engine() == db::Engine::Sqlite) {
        s.execRaw(QString("CREATE TRIGGER tr_fail BEFORE INSERT ON Q_ORDER_DETAY WHEN NEW.KODU = '%1' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                      .arg(code));
        return;
    }
    s.execRaw(QString("CREATE FUNCTION fail_order() RETURNS trigger AS $$ BEGIN IF NEW.KODU = '%1' THEN "
                      "RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                  .arg(code));
    s.execRaw("CREATE TRIGGER tr_fail BEFORE INSERT ON Q_ORDER_DETAY FOR EACH ROW EXECUTE FUNCTION fail_order()");
}

inline void stopFailing(db::Session& s)
{
    s.execRaw(s.engine() == db::Engine::Sqlite ? "DROP TRIGGER tr_fail" : "DROP TRIGGER tr_fail ON Q_ORDER_DETAY");
}

}  // namespace orderstest
