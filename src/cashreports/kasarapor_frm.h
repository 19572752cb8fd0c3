#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace ui {
class PeriodBox;
}

namespace cashreports {

struct CashReport;

// "Kasa Raporları": six reports over every desk of the general book, the
// account movements taken at the desks, the closed invoices and the bills,
// for a period that opens on today's business day.
class KasaraporFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit KasaraporFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // "Listele": the period's checks, the period dataset "xxx", then the
    // chosen report (nothing without one).
    bool list();
    const CashReport* chosenReport() const;

    ui::PeriodBox* donem = nullptr;  // sbastar, sbassaat, sbittar, sbitsaat
    QList<QRadioButton*> radios;     // in the order of generalReports()
    QButtonGroup* group = nullptr;
    QPushButton* btnlistele = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace cashreports
