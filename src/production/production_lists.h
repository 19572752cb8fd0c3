#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/list_view.h"

class QPushButton;

namespace production {

// A read-only list of the production log with a filter row and "Kapat",
// read each time it shows.
class ProductionLogList : public ui::FormBase {
    Q_OBJECT
public:
    ProductionLogList(ui::AppContext& context, ui::ListSpec spec, QWidget* parent = nullptr);

    ui::ListView* list = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

    QString sortField_;  // the column the list opens sorted by (its order otherwise)
};

// "Üretim Listesi": every production, by number.
class UretimlistFrm : public ProductionLogList {
    Q_OBJECT
public:
    explicit UretimlistFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

// "Yarımamul Hareketleri": every use of a semi-finished good, by name;
// "Giren Depo" shows the kind of use, "Çıkan Depo" the department.
class YarimamulhareFrm : public ProductionLogList {
    Q_OBJECT
public:
    explicit YarimamulhareFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace production
