#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

// What the point-of-sale terminals read about products besides the menus:
// the products they never discount and the course-call groups.
namespace recipes {

// The products sold without discount (Q_ITEMS_IND). Every write leaves its
// audit rows in Q_bugs in the same unit of work: a change one with the row
// as it was and one as it is written, a new row one.
class DiscountFreeService {
public:
    explicit DiscountFreeService(db::Session& session) : session_(session) {}

    db::RowSet rows();  // U_ID, ADI, SFIYAT by name
    // Inserts (`id` empty; `before` ignored) or changes a row from ADI and
    // SFIYAT, by `user`. An empty name is refused. The key is its U_ID.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& before, const core::Record& row,
                       const QString& user);
    void remove(qint64 id);
    QStringList productNames();  // the names of the products (URUN = 1), sorted

    // The clock of the audit rows (tests set it).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

private:
    void audit(const core::Record& row, const QString& user);

    db::Session& session_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

// The course-call groups (Q_Mars): a group name and the printer it calls on.
class CourseGroupService {
public:
    explicit CourseGroupService(db::Session& session) : session_(session) {}

    db::RowSet rows();  // MDY_ID, MADI, YAZ
    // Inserts (`id` empty) or changes a group from MADI and YAZ. The key is its MDY_ID.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& row);
    void remove(qint64 id);

private:
    db::Session& session_;
};

}  // namespace recipes
