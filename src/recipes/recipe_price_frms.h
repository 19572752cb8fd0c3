#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/grid_edit_frm.h"

#include <QList>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class NumberBox;
}  // namespace ui

namespace recipes {

// "Reçete Özellikleri": the options of the product the request names (its
// KODU), edited, added and deleted in place.
class ReceteozelFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    ReceteozelFrm(ui::AppContext& context, QWidget* parent = nullptr);

protected:
    void beforeShow(const ui::OpenRequest& request) override;

private:
    ReceteozelFrm(ui::AppContext& context, std::shared_ptr<QString> product, QWidget* parent);
    std::shared_ptr<QString> product_;
};

// "Reçete Satış Fiyatları": the alternative prices of the product the
// request names; "Tamam" stores them and closes.
class RecetesfiyatlarFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit RecetesfiyatlarFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool save();  // "Tamam"

    QLineEdit* adi = nullptr;
    QLineEdit* grup = nullptr;
    QLineEdit* maliyet = nullptr;
    QLineEdit* sfiyat = nullptr;
    QList<ui::NumberBox*> fiyat;  // "2.Fiyat" .. "5.Fiyat"
    QPushButton* btntamam = nullptr;

protected:
    void afterShow(const ui::OpenRequest& request) override;

private:
    ui::AppContext& context_;
    QString product_;
};

// "Reçete Fiyat Uygulamaları": the alternative prices of every product and
// the choice of the price column that "Etkinleştir" puts in force.
class RecetefiyatuygulamaFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit RecetefiyatuygulamaFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool apply();  // "Etkinleştir"

    ui::DataGrid* grid = nullptr;
    QList<QRadioButton*> choice;  // "1.Fiyat" .. "5.Fiyat"
    QPushButton* btnetkin = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

// "Ürün Numaralandırma": the products with their quick-sale numbers, edited
// in place.
class UrunnolarFrm : public ui::GridEditFrm {
    Q_OBJECT
public:
    explicit UrunnolarFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace recipes
