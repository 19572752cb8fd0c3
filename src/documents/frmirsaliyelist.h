#pragma once

#include "ui/document_list_frm.h"

namespace documents {

// "Irsaliye Listesi": the purchase waybills ("Alış" and "İade Gelen").
// "&Ekle" makes a waybill and opens it, a double-click opens one, "Sil"
// deletes one with its lines and postings (not one an invoice has taken
// over), "Rapor" shows the waybill report.
class FrmIrsaliyeList : public ui::DocumentListFrm {
    Q_OBJECT
public:
    explicit FrmIrsaliyeList(ui::AppContext& context, QWidget* parent = nullptr);

    QPushButton* btnrapor = nullptr;
};

}  // namespace documents
