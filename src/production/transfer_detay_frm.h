#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class NumberBox;
class TimeBox;
}  // namespace ui

namespace db {
class Row;
}

namespace inventory {
struct StockLineBoxes;
}

namespace production {

// "Transfer Detayları": the lines of one transfer. Each line is written at
// once with its two ledger rows; the date, time and both departments stay
// for the next line. A double-click on a line deletes it.
class TransferDetayFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit TransferDetayFrm(ui::AppContext& context, QWidget* parent = nullptr);

    qint64 header() const;
    bool saveLine();                // "&Kaydet"
    bool deleteLine(int position);  // a double-click on the lines
    void print();                   // "Yazdır"

    // Header.
    QLineEdit* dbedtMD_ID = nullptr;
    ui::DateBox* tar = nullptr;
    ui::TimeBox* saat = nullptr;
    ui::LookupBox* dep = nullptr;
    ui::LookupBox* hdf = nullptr;
    // Line.
    ui::LookupBox* ad = nullptr;
    QLineEdit* kod = nullptr;
    ui::NumberBox* m_ed = nullptr;
    QLineEdit* b_ed = nullptr;
    ui::NumberBox* edtbmiktar = nullptr;
    QLineEdit* edtolcu = nullptr;
    ui::NumberBox* totaldegis = nullptr;
    ui::NumberBox* f_ed = nullptr;
    QLineEdit* skodu = nullptr;
    QLineEdit* grp = nullptr;
    ui::NumberBox* k_ed = nullptr;
    // The picked item's stock per department, and the lines.
    ui::DataGrid* toplam = nullptr;
    ui::DataGrid* oku = nullptr;
    QPushButton* btnkaydet = nullptr;
    QPushButton* btnstok = nullptr;
    QPushButton* btndurum = nullptr;
    QPushButton* btnyazdir = nullptr;

protected:
    void afterShow(const ui::OpenRequest& request) override;

private:
    inventory::StockLineBoxes lineBoxes() const;
    void reloadItems();
    void reloadLines();
    void reloadStock();
    void pickItem(const db::Row& row);
    void purchaseLeft();
    void baseLeft();
    void finishTyping();
    void clearLine();

    ui::AppContext& context_;
    ui::RecordEditor editor_;
};

}  // namespace production
