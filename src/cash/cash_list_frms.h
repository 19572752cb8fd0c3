#pragma once

#include "cash/cash_posting.h"
#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/grid_types.h"

#include <optional>

class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
class DateBox;
}  // namespace ui

namespace cash {

// "Kasa Işlemleri Listesi": the desks of a cash book with their collections,
// payments and expenses (today's, a chosen day's or all) and their balances.
// A double-click opens a row in the entry window, or a transfer's row in the
// transfer window. The general book shows every desk; the desk book the desk
// whose code the request's filter "kasabulur" carries.
class KasaislemFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit KasaislemFrm(ui::AppContext& context, QWidget* parent = nullptr)
        : KasaislemFrm(context, CashBook::General, parent)
    {
    }

    QString desk() const { return desk_; }
    void chooseDesk(const QString& desk);
    void refresh();
    void showAll();
    void openRow(ui::DataGrid* list, int position);
    void editRow();
    void newEntry();
    void newTransfer();
    // "Kasa &Raporları": the general reports, or the open desk's reports.
    void openReports();
    void newExpense();
    bool removeExpense();

    QTabWidget* pages;
    ui::DataGrid* kasalar;
    ui::DataGrid* tahsilat;
    ui::DataGrid* tediye;
    ui::DataGrid* masraf;
    ui::DataGrid* genel;
    ui::DataGrid* gunluk;
    ui::DataGrid* sorgu = nullptr;      // general book
    ui::DataGrid* tarihler = nullptr;   // general book
    ui::DataGrid* aylik = nullptr;      // desk book
    ui::DateBox* tarihsec = nullptr;    // general book
    QPushButton* btntumu;
    QPushButton* btnduzelt = nullptr;   // general book
    QPushButton* btnekle;
    QPushButton* btnrapor;
    QPushButton* btndevir;
    QPushButton* btnyazdir = nullptr;   // general book
    QPushButton* btnmasrafgiris = nullptr;  // desk book
    QPushButton* btnmasrafsil = nullptr;    // desk book
    QPushButton* btnexit;

protected:
    KasaislemFrm(ui::AppContext& context, CashBook book, QWidget* parent);
    void beforeShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    void buildPages();
    // The expenses' columns, with the expense places and payment types offered.
    QList<ui::GridColumn> expenseColumns(const QStringList& places, const QStringList& types) const;
    void refreshDesks();
    void refreshBalances();
    QVariantMap listParams() const;

    ui::AppContext& context_;
    CashBook book_;
    QString desk_;
    QString code_;                 // the desk book's code
    std::optional<QDate> day_;     // none: every day
    ui::DataGrid* lastOpened_ = nullptr;
};

class Kasaislem2Frm : public KasaislemFrm {
    Q_OBJECT
public:
    explicit Kasaislem2Frm(ui::AppContext& context, QWidget* parent = nullptr)
        : KasaislemFrm(context, CashBook::Desk, parent)
    {
    }
};

}  // namespace cash
