#pragma once

#include "costreports/cost_reports.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <functional>

class QPushButton;

namespace ui {
class DateBox;
class LookupBox;
class PeriodBox;
}  // namespace ui

namespace costreports {

// A cost report over a period typed with dates and times, a group (or a
// category) and a department: the group and category cost reports.
class CostChoiceFrm : public ui::FormBase {
    Q_OBJECT
public:
    struct Layout {
        const char* title;
        const char* groupCaption;
        const char* groupBox;  // its object name
        const char* departmentCaption;
        const char* departmentBox;
        std::function<db::RowSet(db::Session&)> groups;
        QString groupColumn;
        const char* runName;
        const char* runCaption;
        const char* closeName;  // none: Esc closes
    };
    CostChoiceFrm(ui::AppContext& context, const Layout& layout, QWidget* parent = nullptr);

    // What the boxes hold.
    CostChoice choice() const;

    ui::PeriodBox* donem = nullptr;  // sbastar, sbassaat, sbittar, sbitsaat
    ui::LookupBox* grup = nullptr;
    ui::LookupBox* depo = nullptr;
    QPushButton* run = nullptr;
    QPushButton* kapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Shows a refusal of the checks (the cursor in its box); false then.
    bool accepted(const core::Outcome& outcome);
    ui::AppContext& context_;

private:
    std::function<db::RowSet(db::Session&)> groups_;
    QString groupColumn_;
};

// "Grup Cost Raporu": the cost ratio of each stock item of a group and a
// department, printed with foodcost.fr3.
class FoodcostFrm : public CostChoiceFrm {
    Q_OBJECT
public:
    explicit FoodcostFrm(ui::AppContext& context, QWidget* parent = nullptr);
    bool list();  // "Listele"
};

// "Kategori Cost Raporu": the same per category, printed with report03031976.fr3.
class MrpFrm : public CostChoiceFrm {
    Q_OBJECT
public:
    explicit MrpFrm(ui::AppContext& context, QWidget* parent = nullptr);
    bool query();  // "Sorgula"
};

// A report over whole days: the general cost and the stock cost analysis.
class DaysFrm : public ui::FormBase {
    Q_OBJECT
public:
    DaysFrm(const char* title, const char* runCaption, const char* closeCaption, QWidget* parent = nullptr);

    ui::DateBox* bastar = nullptr;  // "Başlangıç Tarihi"
    ui::DateBox* bittar = nullptr;  // "Bitiş Tarihi"
    QPushButton* run = nullptr;
    QPushButton* kapat = nullptr;
};

// "Genel Cost Raporu": one row of totals computed into Q_DUMMY_COST and
// printed with genelcost.fr3.
class GenelcostFrm : public DaysFrm {
    Q_OBJECT
public:
    explicit GenelcostFrm(ui::AppContext& context, QWidget* parent = nullptr);
    bool compute();  // "Hesapla"

private:
    ui::AppContext& context_;
};

// "Stok Maliyet Analizleri": the stock movements with their values, printed
// with stokmaliyetanaliz.fr3; the dates are taken as they are.
class CoststokmalFrm : public DaysFrm {
    Q_OBJECT
public:
    explicit CoststokmalFrm(ui::AppContext& context, QWidget* parent = nullptr);
    bool list();  // "&Listele"
};

}  // namespace costreports
