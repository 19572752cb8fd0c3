/*
 * Defines two grid editing windows, each described by a GridEditSpec: offsetting entries and bulk
 * account entries. Each spec gives the grid's columns, the rows of today with a "Tümü" command
 * that loads all rows, drop-down lists built from the customer cards, and a writer and a remover
 * that call the entry's service with the context's session. The constructors then add footer
 * summaries to the grid.
 */
#include "statements/account_entry_frms.h"

#include "core/window_names.h"
#include "statements/bulk_entries.h"
#include "statements/offsetting.h"
#include "ui/data_grid.h"

#include <QDate>
#include <QTime>

namespace statements {

namespace {

const QString kMoney = QStringLiteral(",0.00;-,0.00");

// The cards for the account drop-downs: names, "name  code" and codes, in
// one order.
db::RowSet cards(db::Session& s)
{
    // Every list sorts by name and then by code, so the names, the "name  code" texts and the
    // codes built by separate calls line up by position.
    return s.select(QStringLiteral("SELECT HESNO, HESADI FROM Q_CUSTOMER ORDER BY HESADI, HESNO"));
}
QStringList cardColumn(db::Session& s, const QString& column)
{
    // Each call runs the card query again; nothing is cached between drop-downs.
    QStringList out;
    for (const auto& r : cards(s))
        out << r.text(column);
    return out;
}
QStringList cardTexts(db::Session& s)
{
    QStringList out;
    // The texts join the name and the code with two spaces.
    for (const auto& r : cards(s))
        out << r.text(QStringLiteral("HESADI")) + QStringLiteral("  ") + r.text(QStringLiteral("HESNO"));
    return out;
}

ui::GridEditSpec offsettingSpec(ui::AppContext& context)
{
    ui::GridEditSpec spec;
    spec.caption = QStringLiteral("Mahsup Girişi");
    spec.gridTitle = QStringLiteral("Mahsup Girişi");
    spec.columns = {{.field = "M_ID", .caption = "Sıra", .format = "0"},
                    {.field = "HESADI", .caption = "A.Hesap", .editable = true, .width = 200,
                     .choiceKeyField = "HESNO"},
                    {.field = "Borc", .caption = "Tutar", .format = kMoney, .editable = true},
                    {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .editable = true},
                    {.field = "KHESADI", .caption = "B.Hesap", .editable = true, .width = 200,
                     .choiceKeyField = "KHESNO"},
                    {.field = "ACK", .caption = "Açıklama", .editable = true, .width = 220, .maxLength = 200},
                    {.field = "HESNO", .visible = false},
                    {.field = "KHESNO", .visible = false}};
    spec.newRows = true;
    spec.filterRow = true;
    spec.size = {900, 420};
    // The grid opens on today's entries only; "Tümü" reloads all of them.
    spec.rows = [](db::Session& s) { return OffsettingService(s).entries(QDate::currentDate()); };
    spec.commands = {{"btntumu", QStringLiteral("Tümü"), [](db::Session& s) { return OffsettingService(s).entries(); }}};
    // Both account columns get the same lists. The names are shown, and choiceKeys gives the
    // matching codes, which are placed in the hidden column named by the column's choiceKeyField
    // (HESNO or KHESNO).
    for (const char* field : {"HESADI", "KHESADI"}) {
        spec.choices << std::pair{QString::fromLatin1(field),
                                  std::function([](db::Session& s) { return cardColumn(s, QStringLiteral("HESADI")); })};
        spec.choiceTexts << std::pair{QString::fromLatin1(field), std::function(&cardTexts)};
        spec.choiceKeys << std::pair{QString::fromLatin1(field),
                                     std::function([](db::Session& s) { return cardColumn(s, QStringLiteral("HESNO")); })};
    }
    // The writer and the remover use the context through a reference, so the AppContext must
    // outlive the window. A save sends the M_ID key, the edited values limited to the service's
    // columns, and the current time.
    spec.writer = [&context](const ui::RowEdit& edit) {
        const auto outcome = OffsettingService(context.session())
                                 .save(edit.key(QStringLiteral("M_ID")),
                                       ui::recordOf(edit.after, OffsettingService::columns()), QTime::currentTime());
        return ui::EditResult::saved(edit, outcome, QStringLiteral("M_ID"));
    };
    spec.remover = [&context](const db::Row& row) {
        return OffsettingService(context.session()).remove(row.integer(QStringLiteral("M_ID")));
    };
    return spec;
}

ui::GridEditSpec bulkSpec(ui::AppContext& context)
{
    ui::GridEditSpec spec;
    spec.caption = QStringLiteral("Toplu Cari İşlemleri");
    spec.gridTitle = QStringLiteral("Toplu Cari İşlemleri");
    // Accounts here are picked by code in HESNO, while HESADI stays hidden.
    spec.columns = {{.field = "HESNO", .caption = "Hes.No", .editable = true, .width = 220},
                    {.field = "Saat", .caption = "Saat", .editable = true, .maxLength = 8},
                    {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .editable = true},
                    {.field = "Detay", .caption = "Detay", .editable = true, .width = 180, .maxLength = 50},
                    {.field = "Q_odemetipi", .caption = "Ödemetipi", .editable = true, .width = 120},
                    {.field = "Borc", .caption = "Borc", .format = kMoney, .editable = true},
                    {.field = "Alacak", .caption = "Alacak", .format = kMoney, .editable = true},
                    {.field = "indirim", .caption = "indirim", .format = kMoney, .editable = true},
                    {.field = "KAYIT_NO", .visible = false},
                    {.field = "HESADI", .visible = false}};
    spec.newRows = true;
    spec.filterRow = true;
    spec.size = {980, 420};
    spec.rows = [](db::Session& s) { return BulkEntryService(s).rows(QDate::currentDate()); };
    spec.commands = {{"btntumu", QStringLiteral("Tümü"), [](db::Session& s) { return BulkEntryService(s).rows(); }}};
    // Payment types are listed in SIRA order, with auto_no breaking ties.
    spec.choices = {{QStringLiteral("HESNO"), [](db::Session& s) { return cardColumn(s, QStringLiteral("HESNO")); }},
                    {QStringLiteral("Q_odemetipi"), [](db::Session& s) {
                         QStringList out;
                         for (const auto& r : s.select(QStringLiteral("SELECT odemetipi FROM Q_ODEMETIPI ORDER BY SIRA, "
                                                                      "auto_no")))
                             out << r.text(QStringLiteral("odemetipi"));
                         return out;
                     }}};
    spec.choiceTexts = {{QStringLiteral("HESNO"), &cardTexts}};
    spec.writer = [&context](const ui::RowEdit& edit) {
        // Unlike the offsetting writer, this save passes no time; the row's own Saat column is
        // among the edited values.
        const auto outcome = BulkEntryService(context.session())
                                 .save(edit.key(QStringLiteral("KAYIT_NO")),
                                       ui::recordOf(edit.after, BulkEntryService::columns()));
        return ui::EditResult::saved(edit, outcome, QStringLiteral("KAYIT_NO"));
    };
    spec.remover = [&context](const db::Row& row) {
        return BulkEntryService(context.session()).remove(row.integer(QStringLiteral("KAYIT_NO")));
    };
    return spec;
}

}  // namespace

MahsupFrm::MahsupFrm(ui::AppContext& context, QWidget* parent) : GridEditFrm(context, offsettingSpec(context), parent)
{
    setObjectName(QString::fromLatin1(wn::mahsup_frm));
    // The M_ID footer counts the rows with the format "Adet=0", and the Borc footer sums the
    // amounts.
    grid->addFooterSummary(QStringLiteral("M_ID"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    grid->addFooterSummary(QStringLiteral("Borc"), ui::SummaryKind::Sum, kMoney);
}

AboutFrm::AboutFrm(ui::AppContext& context, QWidget* parent) : GridEditFrm(context, bulkSpec(context), parent)
{
    setObjectName(QString::fromLatin1(wn::about_frm));
    // The bulk grid sums both its Borc and its Alacak columns.
    grid->addFooterSummary(QStringLiteral("Borc"), ui::SummaryKind::Sum, kMoney);
    grid->addFooterSummary(QStringLiteral("Alacak"), ui::SummaryKind::Sum, kMoney);
}

}  // namespace statements
