#pragma once

#include "documents/document_header_panel.h"
#include "documents/document_line_panel.h"
#include "documents/document_profile.h"
#include "ui/app_context.h"
#include "ui/data_grid.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

class QHBoxLayout;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace documents {

// The line grid of the invoice and offer windows: quantities in
// `quantityFormat`, price and amount in `moneyFormat`, the discounts with two
// decimals; the line's department where lines have one of their own.
QList<ui::GridColumn> lineColumns(const QString& quantityFormat, const QString& moneyFormat, bool department);

// What sets one document entry window apart from another.
struct EntryLayout {
    DocumentClass documentClass = DocumentClass::PurchaseInvoice;
    QString title;
    QString gridTitle;
    HeaderLayout header;
    LineLayout line;
    QList<ui::GridColumn> columns;
    QString saveCaption = QStringLiteral("Tamam F10");
    // "Stok &Transfer" and "Son &Kull.Ta&rihleri" (the purchase invoice's).
    bool stockTools = true;
    // A double-click on a line takes it back into the line boxes (the
    // waybill); the totals shown are then the header's own.
    bool takeBack = false;
    bool stockCards = true;  // "&Stok Kartları"
};

// "Alış Faturası Giriş Detay Değişiklik": one purchase invoice, opened by
// the invoice list with its key. Each line is written at once with its
// ledger row, the card's purchase price and the header's totals; "Tamam F10"
// checks the header, writes it into the header and its lines and posts the
// account and, for a paid invoice, the cash desk; CTRL+F pulls a waybill in.
// Keys: F5 adds the line, F10 saves, F12 picks the account, Ctrl+F a waybill.
class FaturadetayFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit FaturadetayFrm(ui::AppContext& context, QWidget* parent = nullptr);

    QString key() const;
    bool addLine();       // "&Ekle F5"
    bool removeLine();    // "Stok Si&l"
    bool save();          // "Tamam F10"
    bool pickAccount();   // "&C/H F12"
    bool pullWaybill();   // "CTRL+F"
    bool takeBackLine();  // a double-click on a line (when the layout has it)

    QLineEdit* I_ID = nullptr;  // the document key (hidden)
    QLineEdit* irsa = nullptr;  // the printed number of a pulled-in waybill (hidden)
    DocumentHeaderPanel* header = nullptr;
    // Lines.
    DocumentLinePanel* line = nullptr;
    ui::DataGrid* detay = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btntransfer = nullptr;
    QPushButton* btnsonkul = nullptr;
    QPushButton* btnstok = nullptr;
    QPushButton* btntamam = nullptr;

protected:
    FaturadetayFrm(ui::AppContext& context, EntryLayout layout, QWidget* parent);
    ui::AppContext& appContext() { return context_; }
    void afterShow(const ui::OpenRequest& request) override;
    // A button of the bottom row, before the save button.
    QPushButton* addButton(const char* name, const QString& caption, int width = 90);
    // The window's menu ("Ekle", "Cari Seç", ...), for a window's own commands.
    QMenuBar* commandMenu() const { return menu_; }
    bool onF5() override;
    bool onF10() override;
    bool onF12() override;
    bool onCtrlF() override;

private:
    void loadDocument();
    void reloadLines(bool toLast);
    void showTotals(bool proposeDiscount);
    void reloadItems();
    void openStockCards();
    void refuse(const core::Outcome& outcome);

    ui::AppContext& context_;
    ui::RecordEditor editor_;
    QHBoxLayout* buttons_ = nullptr;
    QMenuBar* menu_ = nullptr;
    EntryLayout layout_;
    DocumentClass class_ = DocumentClass::PurchaseInvoice;
};

}  // namespace documents
