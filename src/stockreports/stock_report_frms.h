#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class DataGrid;
class LookupBox;
class NumberBox;
}  // namespace ui

namespace stockreports {

// "Stok Ortalamaları": the month's figures of one group in one department,
// printed with "aylikortalama.fr3" over "sortalama12".
class StokortalamaFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokortalamaFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool query();  // "Sorgula"

    ui::NumberBox* sene = nullptr;
    ui::NumberBox* ay = nullptr;
    ui::LookupBox* depa = nullptr;
    ui::LookupBox* gp = nullptr;
    QPushButton* btnsorgula = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

// "Depolara Göre Stok Giriş Çıkış Toplamları": the stock sums of one group in
// one department, or of all ("Tümü"), printed with
// "depolaragorestokgiriscikis2.fr3" over "depkalan2".
class Stokgiriscikis2Frm : public ui::FormBase {
    Q_OBJECT
public:
    explicit Stokgiriscikis2Frm(ui::AppContext& context, QWidget* parent = nullptr);

    bool list();  // "Listele"

    ui::LookupBox* gg = nullptr;
    ui::LookupBox* dd = nullptr;
    QRadioButton* tumu = nullptr;
    QPushButton* btnlistele = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::AppContext& context_;
};

// "Kullanılan ve Kullanılmayan Stoklar": the items recipes use (a
// double-click lists the recipes) and the items no recipe uses.
class KullanilanstokFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit KullanilanstokFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void showRecipes(int position);

    QTabWidget* pages = nullptr;
    ui::DataGrid* stoklar = nullptr;   // items used in recipes
    ui::DataGrid* receteler = nullptr; // the recipes of the item
    ui::DataGrid* kullanilmayan = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace stockreports
