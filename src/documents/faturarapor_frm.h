#pragma once

#include "documents/document_report_frm.h"

namespace documents {

// "Fatura Raporları": the lines of the invoices of a period, an account, a
// kind and a department, printed with faturalar_detay.fr3 (dataset
// "faturalardetails").
class FaturaraporFrm : public DocumentReportFrm {
    Q_OBJECT
public:
    explicit FaturaraporFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QPushButton* btnlistele = nullptr;  // "&Listele"
    QPushButton* btncikis = nullptr;    // "&Çıkış"
};

}  // namespace documents
