#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;

namespace ui {
class LookupBox;
class PeriodBox;
}  // namespace ui

namespace cashreports {

struct CashReport;

// "Kasa Raporu": three reports over one desk of the desk book. The desk
// book window opens it with its desk, which sits in the hidden desk box.
class Kasarapor2Frm : public ui::FormBase {
    Q_OBJECT
public:
    explicit Kasarapor2Frm(ui::AppContext& context, QWidget* parent = nullptr);

    // A button's report: the period's checks, "Kasa Seçimi Yapınız" without
    // a desk, the period dataset "xxxkasa", then the template.
    bool print(const CashReport& report);
    QString desk() const;

    ui::PeriodBox* donem = nullptr;  // sbastar, sbassaat, sbittar, sbitsaat
    ui::LookupBox* kasa = nullptr;   // hidden: the desk, over "select * from Q_Kasa2"
    QPushButton* btndetay = nullptr;
    QPushButton* btngenel = nullptr;
    QPushButton* btntoplam = nullptr;

protected:
    void beforeShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace cashreports
