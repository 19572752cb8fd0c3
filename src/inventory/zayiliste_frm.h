#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace ui {
class ListView;
}

namespace inventory {

// "Tüketim & Zayi Işleme": the waste, consumption and staff-meal documents.
// "&Ekle" makes a document and opens it, a double-click opens one, "&Sil"
// deletes one with its lines and their ledger rows.
class ZayilisteFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit ZayilisteFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void reopen();
    bool addDocument();     // "&Ekle"
    bool deleteDocument();  // "&Sil"
    void openDocument(int position);

    ui::ListView* list = nullptr;
    QLineEdit* dbedt1 = nullptr;  // the current row's number
    QPushButton* btnekle = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openNumber(const QString& number);

    ui::AppContext& context_;
};

}  // namespace inventory
