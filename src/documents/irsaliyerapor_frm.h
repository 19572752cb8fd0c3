#pragma once

#include "documents/document_report_frm.h"

namespace documents {

// "Irsaliye Raporları": the lines of the waybills of a period (both dates
// needed), an account (by code), a kind and a department, printed with
// irsaliye_detay.fr3 (dataset "irsaliyerapor"); Esc closes.
class IrsaliyeraporFrm : public DocumentReportFrm {
    Q_OBJECT
public:
    explicit IrsaliyeraporFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QPushButton* btnyazdir = nullptr;  // "Yazdır"
};

}  // namespace documents
