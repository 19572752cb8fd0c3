#pragma once

#include "core/outcome.h"
#include "core/record.h"
#include "db/session.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pos {

// The menus of the halls: which menu groups (stock groups with Stok = 0) each
// hall's terminals show, from which department each sells (Q_Admin_Second),
// in which order the groups (articel_id) and the products of a group (SIRA
// of Q_ITEMS) appear. Rows are written by their keys.
class MenuService {
public:
    explicit MenuService(db::Session& session) : session_(session) {}

    // Every menu row, by hall.
    db::RowSet menuRows();
    // Inserts (`id` empty) or changes a menu row from hall_name, GRUP and
    // DEPARTMENT; a new row's position is 0. The key is its D_ID.
    core::Outcome saveMenuRow(const std::optional<qint64>& id, const core::Record& row);
    void removeMenuRow(qint64 id);

    // The groups of a hall in menu order (position, then name).
    db::RowSet hallGroups(const QString& hall);
    core::Outcome setGroupPosition(qint64 id, const QVariant& position);
    // Every group of the hall back to position 0 (listed by name then); none
    // for an empty hall name.
    void resetHallOrder(const QString& hall);

    // The cards of a group in menu order (position, then name).
    db::RowSet groupProducts(const QString& group);
    core::Outcome setProductPosition(qint64 itemId, const QVariant& position);
    // Every card of the group back to position 0; none for an empty group.
    void resetGroupOrder(const QString& group);

    // The look-ups of the menu and printer grids, sorted.
    QStringList hallNames();
    QStringList menuGroupNames();
    QStringList departmentNames();

private:
    db::Session& session_;
};

// The order printers (Q_Admin_Details): the orders of a department in a hall
// go to a printer under a heading.
class OrderPrinterService {
public:
    explicit OrderPrinterService(db::Session& session) : session_(session) {}

    db::RowSet printers();
    // Inserts (`id` empty) or changes a printer row from hall_name,
    // DEPARTMENT, PRNT_PATH and BASLIK. The key is its ADMIN_ID.
    core::Outcome save(const std::optional<qint64>& id, const core::Record& row);
    void remove(qint64 id);

private:
    db::Session& session_;
};

// What the terminals read from the product cards (URUN = 1): the hits they
// show first (ENHIT) and how many portions can be sold today (BGNSAT).
class ProductFlagService {
public:
    explicit ProductFlagService(db::Session& session) : session_(session) {}

    db::RowSet hits();            // URUN_ID, KODU, ADI, ENHIT
    db::RowSet todaysProducts();  // URUN_ID, grup, KODU, ADI, BGNSAT
    // ENHIT of card `itemId`: 0 or 1.
    core::Outcome setHit(qint64 itemId, const QVariant& shown);
    // BGNSAT of card `itemId`: a quantity, empty for none.
    core::Outcome setTodayQuantity(qint64 itemId, const QVariant& quantity);

private:
    db::Session& session_;
};

}  // namespace pos
