#pragma once

#include "db/query.h"
#include "orders/order_requests.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class DataGrid;
class DateBox;
class Navigator;
}  // namespace ui

namespace orders {

// "Sipariş Girişi": order requests picked from item cards grouped by stock
// group. A click on an item card asks the quantity and adds a pending row;
// "Onayla" writes the pending rows into Q_ORDER_DETAY at once, which the page
// "Tüm Liste" shows and edits and "Yazdır" prints ("siparis_listesi",
// dataset "siparis"). Nothing here moves stock or posts anything.
class SiparisFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit SiparisFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool startRequest(int itemCard);  // a click on an item card
    bool confirm();                   // "Onayla"
    void showToday();                 // "Bugün"
    void showAll();                   // "Hepsi"
    bool print();                     // "Yazdır"
    void jumpTo(const QString& letter);
    QList<PendingRequest> pending() const;

    QPushButton* btnkapat = nullptr;
    QPushButton* btnyazdir = nullptr;
    QPushButton* btnkritik = nullptr;  // "Kritik Stoklar"
    QPushButton* btnonayla = nullptr;
    QRadioButton* rbbugun = nullptr;
    QRadioButton* rbhepsi = nullptr;
    ui::DateBox* tarih = nullptr;
    QTabWidget* pages = nullptr;
    QListWidget* gruplar = nullptr;    // group cards
    QListWidget* urunler = nullptr;    // item cards of the current group
    QList<QPushButton*> harfler;       // the letter bar a..z
    ui::DataGrid* bekleyen = nullptr;  // pending requests
    ui::Navigator* bekleyenNav = nullptr;
    ui::DataGrid* stok = nullptr;   // stock of the item clicked last
    ui::DataGrid* liste = nullptr;  // "Tüm Liste"
    ui::Navigator* listeNav = nullptr;

protected:
    void afterShow(const ui::OpenRequest& request) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void groupChanged();
    void reloadList();
    void setPending(const QList<PendingRequest>& rows);
    db::Row itemOf(int itemCard) const;

    ui::AppContext& context_;
    db::Query listQuery_;
    db::RowSet items_;  // every item card
    QList<int> shown_;  // the items of the current group, by card
};

}  // namespace orders
