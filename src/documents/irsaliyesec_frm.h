#pragma once

#include "db/row.h"
#include "documents/document_profile.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QString>
#include <optional>

namespace ui {
class DataGrid;
}

namespace documents {

// The waybill a user picked to pull into a document: its key, by which it
// is pulled (two suppliers may print the same number), and the printed
// number the window shows.
struct WaybillPick {
    QString key;      // irs_key
    QString number;   // irsno
    QString account;  // HESADI
    db::Row row;

    static WaybillPick fromRow(const db::Row& row)
    {
        return {row.text(QStringLiteral("irs_key")), row.text(QStringLiteral("irsno")),
                row.text(QStringLiteral("HESADI")), row};
    }
};

// "Irsaliye Seç": the waybills none of whose lines an invoice has taken yet
// (of the kinds the calling document may pull), with a filter row and a footer. Enter or a double-click on a row picks it
// and closes the picker; Esc closes it without a pick.
class IrsaliyesecFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit IrsaliyesecFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Shows the picker modally for a document of `documentClass`; the
    // waybill picked, nullopt when none was.
    std::optional<WaybillPick> pick(DocumentClass documentClass = DocumentClass::PurchaseInvoice);

    ui::DataGrid* grid = nullptr;

protected:
    bool previewKey(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose(int position);

    ui::AppContext& context_;
    DocumentClass class_ = DocumentClass::PurchaseInvoice;
    std::optional<WaybillPick> picked_;
};

// Opens the waybill picker modally and returns the waybill picked.
std::optional<WaybillPick> pickWaybill(QWidget* parent, DocumentClass documentClass = DocumentClass::PurchaseInvoice);

}  // namespace documents
