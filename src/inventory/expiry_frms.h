#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class Navigator;
class NumberBox;
}  // namespace ui

namespace inventory {

// "Son Kullanım Tarihi Belirleme": the lots with their expiry dates, edited
// through the boxes and the navigator; prints them and deletes the expired
// ones.
class SonkullanimtarFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit SonkullanimtarFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void refresh();           // the lots again, the current one kept
    void loadCurrent();       // the boxes from the grid's current lot
    void insertLot();         // navigator: insert
    void editLot();           // navigator: edit
    bool postLot();           // navigator: post
    void cancelLot();         // navigator: cancel
    bool deleteLot();         // navigator: delete (asks)
    void pickedItem();        // the item look-up closed: the card's units
    void removeExpired();     // "Son Kullanım Tarihi Geçenleri Sil"
    bool print();             // "Yazdır"
    void showEstimate();      // "Tahmini Kullanım Durumu"

    ui::LookupBox* ADI = nullptr;
    ui::DateBox* EXP_DATE = nullptr;
    ui::LookupBox* DEPARTMENT = nullptr;
    ui::DateBox* ALISTAR = nullptr;
    ui::NumberBox* MIKTAR = nullptr;
    ui::NumberBox* BIRIMMIK = nullptr;
    ui::DataGrid* grid = nullptr;
    ui::Navigator* navigator = nullptr;
    QPushButton* btnexit = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* btnestimate = nullptr;
    QPushButton* btnexpired = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setEditing(bool on);

    ui::AppContext& context_;
    ui::RecordEditor editor_;
    // What the boxes do not show: the card's code and units.
    QString code_, unit_, measure_;
};

// "Tahmini Kullanım Durumu": each lot set against the ledger of its window.
class Sonkullanimtar2Frm : public ui::FormBase {
    Q_OBJECT
public:
    explicit Sonkullanimtar2Frm(ui::AppContext& context, QWidget* parent = nullptr);

    bool list();  // "Listele"

    ui::DataGrid* grid = nullptr;
    QPushButton* btnlist = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace inventory
