#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;

namespace ui {
class LookupBox;
class PeriodBox;
}  // namespace ui

namespace costreports {

// "Cari Adisyon Detayları": the bills charged to one account over a period,
// each with its lines, printed with adisyondoksorgu.fr3.
class AdisyondokumFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit AdisyondokumFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool list();  // "&Listele"

    ui::PeriodBox* donem = nullptr;  // sbastar, sbassaat, sbittar, sbitsaat
    ui::LookupBox* cari = nullptr;   // "Cari Hesap Kodu": HESNO, HESADI, Grup; the value is HESADI
    QPushButton* btn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace costreports
