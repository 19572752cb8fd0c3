#pragma once

#include "documents/document_profile.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace ui {
class ListView;
}

namespace documents {

// "Alış Faturaları": the purchase invoices of the workstation's branch (all
// of them at the central office, branch code "0"), open ones coloured.
// "&Ekle" makes a header and opens it, a double-click opens one, "&Sil"
// deletes one with its lines and postings, "&Rapor" shows the invoice report.
class FaturalistesiFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit FaturalistesiFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void reopen();
    bool addInvoice();     // "&Ekle"
    bool deleteInvoice();  // "&Sil"
    void openInvoice(int position);

    ui::ListView* list = nullptr;
    QLineEdit* dbedt1 = nullptr;  // the current row's key (hidden)
    QPushButton* btnekle = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btnrapor = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openKey(const QString& key);

    ui::AppContext& context_;
    DocumentClass class_ = DocumentClass::PurchaseInvoice;
};

}  // namespace documents
