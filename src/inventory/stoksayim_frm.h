#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class TimeBox;
}  // namespace ui

namespace inventory {

// "Stok Sayım Tablosu": a count sheet of a department and category over a
// period, the counted quantities, their approval into the ledger, and the
// earlier counts (the newest of which can be cancelled).
class StoksayimFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StoksayimFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool newSheet();                 // "Yeni Sayım Oluştur"
    bool fillAuto();                 // "Auto (Alım-Tüketim) İşlem"
    bool fillManual();               // "Manuel İşlem"
    bool approve();                  // "Onayla"
    bool cancelLastCount();          // "Islemler" > "Son Sayımı Iptal Et"
    void prepare();                  // "Hazırla" > "Yeni Sayım"
    bool printList(bool withStock);  // "Liste" > "Sayım Listesi (Bakiyeli)" / "(Boş)"
    void showLastCount();            // after a department or category is chosen

    // The sheet this window made and is working on (0: none open).
    qint64 sheet() const { return sheet_; }

    ui::DateBox* sbastar = nullptr;
    ui::TimeBox* sbassaat = nullptr;
    ui::DateBox* sbittar = nullptr;
    ui::TimeBox* sbitsaat = nullptr;
    ui::LookupBox* dp = nullptr;
    ui::LookupBox* ct = nullptr;
    ui::LookupBox* ad = nullptr;
    QLabel* lbl6 = nullptr;
    QPushButton* btnyeni = nullptr;
    QPushButton* btnauto = nullptr;
    QPushButton* btnmanuel = nullptr;
    QPushButton* btnonay = nullptr;
    QPushButton* btnkapat = nullptr;
    QTabWidget* pages = nullptr;
    ui::DataGrid* sonsayim = nullptr;
    ui::DataGrid* ALL = nullptr;
    QAction* iptal = nullptr;
    QAction* listeBakiyeli = nullptr;
    QAction* listeBos = nullptr;
    QAction* yeniSayim = nullptr;
    QAction* raporla = nullptr;
    QAction* raporlar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fill(bool automatic);
    void setSelecting(bool on);
    void reloadSheet();
    void reloadApproved();
    void closeSheet();

    ui::AppContext& context_;
    qint64 sheet_ = 0;
    QString sheetCategory_;
    // How long the approval waits before it takes the time of its rows.
    static constexpr int kStampDelayMs = 1900;
    bool shownOnce_ = false;
};

}  // namespace inventory
