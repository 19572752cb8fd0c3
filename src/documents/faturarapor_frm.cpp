#include "documents/faturarapor_frm.h"

#include "documents/document_lists.h"
#include "documents/documents.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace documents {

FaturaraporFrm::FaturaraporFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Fatura Raporları"));
    bastar = ui::makeBox<ui::DateBox>(this, "bastar");
    bittar = ui::makeBox<ui::DateBox>(this, "bittar");
    cari = ui::makeBox<ui::LookupBox>(this, "cari", 80);
    departman = ui::makeBox<ui::LookupBox>(this, "departman", 20);
    tur = ui::makeBox<QComboBox>(this, "tur");
    tur->addItems(invoiceReportKinds());
    tur->setCurrentIndex(-1);
    btnlistele = ui::makeButton(this, "btnlistele", QStringLiteral("&Listele"), 90);
    btncikis = ui::makeButton(this, "btncikis", QStringLiteral("&Çıkış"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnlistele);
    buttons->addWidget(btncikis);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::captionedColumns(this, {{{QStringLiteral("Başlangıç Tarihi"), bastar},
                                                   {QStringLiteral("Bitiş Tarihi"), bittar},
                                                   {QStringLiteral("Cari Hesap"), cari},
                                                   {QStringLiteral("Departman"), departman},
                                                   {QStringLiteral("İşlem"), tur}}}));
    layout->addLayout(buttons);
    ui::setTabOrder({bastar, bittar, cari, departman, tur, btnlistele, btncikis});
    connect(btnlistele, &QPushButton::clicked, this, &FaturaraporFrm::print);
    connect(btncikis, &QPushButton::clicked, this, &QWidget::close);
    resize(440, 240);
}

void FaturaraporFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous() || !context_.hasSession())
        return;
    ui::guarded(this, [&] {
        auto& s = context_.session();
        cari->setRows(db::select(s, accountsByNameQuery()), QStringLiteral("HESADI"),
                      {QStringLiteral("HESADI"), QStringLiteral("HESNO"), QStringLiteral("Grup")});
        departman->setRows(DocumentService(s, DocumentClass::PurchaseInvoice).departments(),
                           QStringLiteral("DEPARTMENT"));
    });
}

QVariantMap FaturaraporFrm::parameters() const
{
    return {{"BasTarih", bastar->date()},
            {"SonTarih", bittar->date()},
            {"HESADI", cari->text().trimmed()},
            {"tur", tur->currentText()},
            {"Department", departman->text().trimmed()}};
}

bool FaturaraporFrm::print()
{
    const QVariantMap params = parameters();
    const core::Outcome checked = checkInvoiceReport(params);
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    const db::Query query = invoiceReportQuery(params);
    return ui::printReport(this, {.owner = QStringLiteral("faturarapor_frm"),
                                  .dataset = QStringLiteral("faturalardetails"),
                                  .reportTemplate = QStringLiteral("faturalar_detay"),
                                  .query = query,
                                  .params = query.params});
}

}  // namespace documents
