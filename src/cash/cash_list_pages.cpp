// The pages of the cash list windows: their grids and columns, and the
// in-place editing of the general book's expenses and the desk book's desk.
#include "cash/cash_list_frms.h"
#include "cash/cash_code_lists.h"
#include "cash/cash_operations.h"
#include "ui/data_grid.h"

#include <QTabWidget>

namespace cash {

namespace {

// Money format with a separate section for negative values, used by the balance columns.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

// Creates a named grid with its columns; the caller adds it to a page and sets any footers.
ui::DataGrid* makeGrid(QWidget* parent, const char* name, const QList<ui::GridColumn>& columns)
{
    auto* grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumns(columns);
    return grid;
}

// Columns shared by the collection and payment pages; only the amount column differs: Alacak
// captioned Tahsilat for collections, Borc captioned Tutar for payments.
QList<ui::GridColumn> rowColumns(const QString& amountField, const QString& amountCaption)
{
    return {{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
            {.field = "Saat", .caption = "Saat"},
            {.field = "Detay", .caption = "Detay", .width = 200},
            {.field = "Q_odemetipi", .caption = "Ödemetipi"},
            {.field = amountField, .caption = amountCaption, .format = "#,##0.00"},
            {.field = "AHESAP", .caption = "Cari Hesap Kodu"},
            {.field = "AADI", .caption = "Cari Hesap", .width = 200},
            {.field = "AGRUP", .caption = "Grup"}};
}

// Balance columns: withDate puts Tarih between the type and the amounts for the daily page, and
// the overall page leaves it out.
QList<ui::GridColumn> balanceColumns(const QString& typeCaption, bool withDate)
{
    QList<ui::GridColumn> c{{.field = "HESADI", .caption = "Kasa", .width = 160},
                            {.field = "Q_odemetipi", .caption = typeCaption}};
    if (withDate)
        c << ui::GridColumn{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"};
    c << ui::GridColumn{.field = "Borc", .caption = "Borc", .format = kMoney}
      << ui::GridColumn{.field = "Alacak", .caption = "Alacak", .format = kMoney}
      << ui::GridColumn{.field = "Bakiye", .caption = "Bakiye", .format = kMoney};
    return c;
}

}  // namespace

// The expense cells are editable only in the general book, with places and types as the choices of
// their cells; buildPages passes empty lists, and reload fills them in.
QList<ui::GridColumn> KasaislemFrm::expenseColumns(const QStringList& places, const QStringList& types) const
{
    const bool general = book_ == CashBook::General;
    return {{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .editable = general},
            {.field = "Saat", .caption = "Saat"},
            {.field = "Detay", .caption = "Detay", .editable = general, .width = 200, .maxLength = 50},
            {.field = "AADI", .caption = "Masraf Yeri", .editable = general, .width = 180, .choices = places},
            {.field = "Q_odemetipi", .caption = "Ödeme Tipi", .editable = general, .width = 120, .choices = types},
            {.field = "Borc", .caption = "Tutar", .format = "#,##0.00", .editable = general}};
}

void KasaislemFrm::buildPages()
{
    const bool general = book_ == CashBook::General;
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // Desk name and description are editable only in the desk book, which also adds a masked KOD
    // column that can be edited.
    QList<ui::GridColumn> deskColumns{{.field = "KASAADI", .caption = "Kasa Adı", .editable = !general, .width = 200},
                                      {.field = "ACIKLAMA", .caption = "Açıklama", .editable = !general, .width = 200}};
    if (!general)
        deskColumns << ui::GridColumn{.field = "KOD", .caption = "Şifre", .editable = true, .masked = true};
    kasalar = makeGrid(this, "kasalar", deskColumns);
    tahsilat = makeGrid(this, "tahsilat", rowColumns("Alacak", "Tahsilat"));
    // Each row page sums its amount column in the footer.
    tahsilat->addFooterSummary("Alacak", ui::SummaryKind::Sum, "#,##0.00");
    tediye = makeGrid(this, "tediye", rowColumns("Borc", "Tutar"));
    tediye->addFooterSummary("Borc", ui::SummaryKind::Sum, "#,##0.00");
    masraf = makeGrid(this, "masraf", expenseColumns({}, {}));
    masraf->addFooterSummary("Borc", ui::SummaryKind::Sum, "#,##0.00");
    // The overall page has no date column; the daily page has one and is captioned by unit.
    genel = makeGrid(this, "genel", balanceColumns(general ? "işlem Tipi" : "İşlem", false));
    gunluk = makeGrid(this, "gunluk", balanceColumns("P.Birim", true));
    pages->addTab(kasalar, general ? QStringLiteral("Kasalar") : QStringLiteral("Kasa"));
    pages->addTab(tahsilat, QStringLiteral("Tahsilatlar"));
    pages->addTab(tediye, QStringLiteral("Tediyeler"));
    pages->addTab(masraf, QStringLiteral("Masraflar"));
    pages->addTab(genel, general ? QStringLiteral("Kasalar Genel Durum") : QStringLiteral("Kasa Genel Durum"));
    pages->addTab(gunluk, QStringLiteral("Günlük Durum"));
    if (general) {
        sorgu = makeGrid(this, "sorgu",
                         {{.field = "KAYIT_NO", .caption = "KAYIT_NO"},
                          {.field = "HESADI", .caption = "Kasa", .width = 160},
                          {.field = "Q_odemetipi", .caption = "Ödemetipi"},
                          {.field = "Saat", .caption = "Saat"},
                          {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                          {.field = "Detay", .caption = "Detay", .width = 200},
                          {.field = "Borc", .caption = "Borc", .format = "#,##0.00"},
                          {.field = "Alacak", .caption = "Alacak", .format = "#,##0.00"},
                          {.field = "AADI", .caption = "Dty", .width = 180}});
        // The query page counts rows by KAYIT_NO and sums both amount columns.
        sorgu->addFooterSummary("KAYIT_NO", ui::SummaryKind::Count, "Adet=0");
        sorgu->addFooterSummary("Borc", ui::SummaryKind::Sum, "#,##0.00");
        sorgu->addFooterSummary("Alacak", ui::SummaryKind::Sum, "#,##0.00");
        tarihler = makeGrid(this, "tarihler",
                            {{.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy"},
                             {.field = "Q_odemetipi", .caption = "Ödeme Tipi"},
                             {.field = "Borc", .caption = "Borc", .format = kMoney},
                             {.field = "Alacak", .caption = "Alacak", .format = kMoney},
                             {.field = "Bakiye", .caption = "Bakiye", .format = kMoney}});
        // The by-date page sums all three money columns.
        for (const char* f : {"Borc", "Alacak", "Bakiye"})
            tarihler->addFooterSummary(f, ui::SummaryKind::Sum, ",0.00");
        pages->addTab(sorgu, QStringLiteral("Kasa Sorgu"));
        pages->addTab(tarihler, QStringLiteral("Tarih"));

        // Expenses are typed into their grid; a row with a field missing stays
        // in edit state with the message instead of vanishing.
        masraf->setReadOnly(false);
        masraf->setNewRowAllowed(true);
        // Builds the expense from the edited row's new values. An empty Borc sends an empty
        // amount; otherwise the number is written with up to 15 significant digits, so 1250.5
        // becomes "1250.5".
        masraf->setRowWriter([this](const ui::RowEdit& edit) {
            ExpenseForm f;
            f.desk = desk_;
            f.place = edit.after.text(QStringLiteral("AADI"));
            f.paymentType = edit.after.text(QStringLiteral("Q_odemetipi"));
            f.date = edit.after.date(QStringLiteral("Tarih"));
            f.time = edit.after.text(QStringLiteral("Saat"));
            f.detail = edit.after.text(QStringLiteral("Detay"));
            f.amount = edit.after.isNull(QStringLiteral("Borc")) ? QString()
                                                                 : QString::number(edit.after.number("Borc"), 'g', 15);
            CashOperations ops(context_.session(), book_);
            // Expenses typed into the grid set paymentTypeNeeded, which the expense window leaves
            // unset.
            f.paymentTypeNeeded = true;
            // A refused insert returns the refusal, so the row stays in edit state; a saved insert
            // returns the row read back by its new key, so the grid shows the stored values.
            if (edit.kind == ui::RowEdit::Kind::Insert) {
                const core::Outcome r = ops.expense(f);
                if (!r.ok())
                    return ui::EditResult::asRefused(r);
                return ui::EditResult::ok(ops.row(r.key));
            }
            // An update changes the expense found by the row's KAYIT_NO key.
            return ui::EditResult::saved(edit, ops.changeExpense(*edit.key(QStringLiteral("KAYIT_NO")), f),
                                         QStringLiteral("KAYIT_NO"));
        });
    } else {
        aylik = makeGrid(this, "aylik",
                         {{.field = "YIL", .caption = "YIL"},
                          {.field = "Ay", .caption = "Ay"},
                          {.field = "HESADI", .caption = "Kasa", .width = 160},
                          {.field = "Q_odemetipi", .caption = "İşlem"},
                          {.field = "borc", .caption = "Borc", .format = kMoney},
                          {.field = "alacak", .caption = "Alacak", .format = kMoney}});
        // The monthly page exists only in the desk book, so refreshBalances fills it only there.
        pages->addTab(aylik, QStringLiteral("AylıkDurum"));
        // The desk itself, changed in place; a new line adds a desk.
        kasalar->setReadOnly(false);
        kasalar->setNewRowAllowed(true);
        kasalar->setNewRowPrompt(QStringLiteral("Yeni Kasa Ekle"));
        // Saves the desk by its KASA_ID key with the new name, description and code.
        kasalar->setRowWriter([this](const ui::RowEdit& edit) {
            const core::Outcome r = CashOperations(context_.session(), book_)
                                        .saveDesk(edit.key(QStringLiteral("KASA_ID")), edit.after.text("KASAADI"),
                                                  edit.after.text("ACIKLAMA"), edit.after.text("KOD"));
            // Renaming a desk through an update moves desk_ to the new name, so later list queries
            // use it.
            if (r.ok() && edit.changes(QStringLiteral("KASAADI")) && edit.kind == ui::RowEdit::Kind::Update)
                desk_ = edit.after.text(QStringLiteral("KASAADI"));
            return ui::EditResult::saved(edit, r, QStringLiteral("KASA_ID"));
        });
        // Deleting a desk row removes the desk by its KASA_ID and reports done to the grid.
        kasalar->setRowRemover([this](const db::Row& row) {
            CashOperations(context_.session(), book_).removeDesk(row.integer(QStringLiteral("KASA_ID")));
            return core::Outcome::done();
        });
    }
}

}  // namespace cash
