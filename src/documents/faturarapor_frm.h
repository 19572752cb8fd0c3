#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QVariantMap>

class QComboBox;
class QPushButton;

namespace ui {
class DateBox;
class LookupBox;
}  // namespace ui

namespace documents {

// "Fatura Raporları": the lines of the invoices of a period, an account, a
// kind and a department, printed with faturalar_detay.fr3 (dataset
// "faturalardetails").
class FaturaraporFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit FaturaraporFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QVariantMap parameters() const;
    bool print();  // "&Listele"

    ui::DateBox* bastar = nullptr;
    ui::DateBox* bittar = nullptr;
    ui::LookupBox* cari = nullptr;
    ui::LookupBox* departman = nullptr;
    QComboBox* tur = nullptr;
    QPushButton* btnlistele = nullptr;
    QPushButton* btncikis = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace documents
