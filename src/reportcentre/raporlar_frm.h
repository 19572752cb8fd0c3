#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class PeriodBox;
}

namespace reportcentre {

struct ReportDef;

// "Raporlar": the period reports on sales, bills, waste and consumption. The
// user sets a period, chooses one report and presses "Listele".
class RaporlarFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit RaporlarFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // "Listele": the checks, the period dataset, then the chosen report.
    bool list();
    // The report of the chosen radio button (null when none is chosen).
    const ReportDef* chosenReport() const;

    QTabWidget* pages = nullptr;     // "Satış Raporları"
    ui::PeriodBox* donem = nullptr;  // sbastar, sbassaat, sbittar, sbitsaat
    QList<QRadioButton*> radios;     // in the order of reportList()
    QButtonGroup* group = nullptr;
    QPushButton* btnlistele = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace reportcentre
