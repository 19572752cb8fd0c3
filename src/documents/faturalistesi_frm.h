#pragma once

#include "documents/document_profile.h"
#include "ui/document_list_frm.h"

namespace documents {

// "Alış Faturaları": the purchase invoices of the workstation's branch (all
// of them at the central office, branch code "0"), open ones coloured.
// "&Ekle" makes a header and opens it, a double-click opens one, "&Sil"
// deletes one with its lines and postings, "&Rapor" shows the invoice report.
class FaturalistesiFrm : public ui::DocumentListFrm {
    Q_OBJECT
public:
    explicit FaturalistesiFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QPushButton* btnrapor = nullptr;

protected:
    FaturalistesiFrm(ui::AppContext& context, DocumentClass documentClass, QWidget* parent);
};

// "Satış Faturaları": the same list over the sales invoices ("Satış" and
// "İade Edilen") of every branch; "&Ekle" makes a "Satış" header and opens
// it in the sales invoice window.
class SfaturalistesiFrm : public FaturalistesiFrm {
    Q_OBJECT
public:
    explicit SfaturalistesiFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace documents
