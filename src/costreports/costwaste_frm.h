#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QComboBox;
class QStackedWidget;
class QTabWidget;

namespace ui {
class ListView;
class RowChart;
}  // namespace ui

namespace costreports {

// "Grafikler": four pages, each a grid and a chart of the same rows: sales
// per product group and per product, bills per payment type (each over whole
// days) and the bill totals per month or per day. The window's texts may come
// from "lang.ini".
class CostwasteFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit CostwasteFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // A page: its list (date boxes "mudy" and "sel", "Sorgula", the grid) and its chart.
    struct Page {
        ui::ListView* list = nullptr;
        ui::RowChart* chart = nullptr;
    };

    QTabWidget* sayfalar = nullptr;
    Page gruplar;                 // "Ürün Grupları"
    Page urunler;                 // "Ürünler"
    Page odemeler;                // "Ödeme Tipleri"
    Page aylar;                   // "Ay Ortalamaları", level "AY"
    Page gunler;                  // level "GUN"
    QComboBox* seviye = nullptr;  // the level shown: "AY", "GUN"
    QStackedWidget* seviyeler = nullptr;

private:
    QWidget* pageOf(Page& page, QWidget* parent);
};

}  // namespace costreports
