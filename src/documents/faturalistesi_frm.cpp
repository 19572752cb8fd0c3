#include "documents/faturalistesi_frm.h"

#include "documents/document_lists.h"
#include "documents/documents.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/form_layout.h"
#include "ui/list_view.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace documents {

namespace {

// Open invoices stand out in the colour of an active caption's gradient.
const QColor kOpenRow(185, 209, 234);

ui::ListSpec invoiceList(ui::AppContext& context, DocumentClass documentClass)
{
    const QString money = QStringLiteral(",0.00;-,0.00");
    const QList<ui::GridSummary> sums{{"HESADI", ui::SummaryKind::Count, "Adet=0"},
                                      {"Toplam", ui::SummaryKind::Sum, money},
                                      {"KDVTutar", ui::SummaryKind::Sum, money}};
    return {
        .name = "grid",
        .title = "Alış Faturaları",
        .query = [&context, documentClass](
                     const QVariantMap& params) { return invoicesQuery(documentClass, context.branchCode(), params); },
        .columns = {{.field = "SiraNo", .caption = "Sıra No", .width = 60},
                    {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 85},
                    {.field = "fatno", .caption = "Fatura No", .width = 90},
                    {.field = "HESADI", .caption = "Cari Hesap", .width = 200},
                    {.field = "tur", .caption = "Tür", .width = 70},
                    {.field = "Tutar", .caption = "Tutar", .format = money},
                    {.field = "ACK", .caption = "Not", .width = 100},
                    {.field = "Opsiyon", .caption = "Opsiyon"},
                    {.field = "Durum", .caption = "Durum"},
                    {.field = "KASAADI", .caption = "Kasa", .width = 100},
                    {.field = "Toplam", .caption = "Toplam", .format = money},
                    {.field = "KDVTutar", .caption = "KDVTutar", .format = money},
                    {.field = "odemetipi", .caption = "Ödeme Tipi"},
                    {.field = "vadetar", .caption = "Vade Tar.", .format = "dd.MM.yyyy", .width = 85},
                    {.field = "Fno", .caption = "Fno", .visible = false}},
        .footer = sums,
        .groupSummaries = sums,
        .filterRow = true};
}

}  // namespace

FaturalistesiFrm::FaturalistesiFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Alış Faturaları"));
    list = new ui::ListView(context, invoiceList(context, class_), this);
    list->grid()->setGroupPanelVisible(true);
    list->grid()->setRowColour([](const db::Row& row) -> std::optional<QColor> {
        if (row.text("Durum").trimmed() == kOpen)
            return kOpenRow;
        return std::nullopt;
    });
    dbedt1 = ui::makeBox<QLineEdit>(this, "dbedt1");
    dbedt1->hide();
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle"), 90);
    btnsil = ui::makeButton(this, "btnsil", QStringLiteral("&Sil"), 90);
    btnrapor = ui::makeButton(this, "btnrapor", QStringLiteral("&Rapor"), 90);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("&Kapat"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnekle);
    buttons->addWidget(btnsil);
    buttons->addWidget(btnrapor);
    buttons->addStretch(1);
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(list->grid(), &ui::DataGrid::currentRowChanged, this,
            [this](int position) { dbedt1->setText(list->grid()->valueAt(position, "Fno").toString()); });
    connect(list->grid(), &ui::DataGrid::rowActivated, this, &FaturalistesiFrm::openInvoice);
    connect(btnekle, &QPushButton::clicked, this, &FaturalistesiFrm::addInvoice);
    connect(btnsil, &QPushButton::clicked, this, &FaturalistesiFrm::deleteInvoice);
    connect(btnrapor, &QPushButton::clicked, this, [] { ui::windows().open(wn::faturarapor_frm); });
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(1320, 640);
}

void FaturalistesiFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (!event->spontaneous())
        reopen();
}

void FaturalistesiFrm::reopen()
{
    if (!context_.hasSession())
        return;
    const QString current = dbedt1->text();
    list->run();
    // The newest invoices are at the foot of the list: the cursor starts there.
    if (current.isEmpty() || !list->grid()->locate("Fno", current))
        list->grid()->setCurrentPosition(list->grid()->rowCount() - 1);
    const auto row = list->grid()->currentRow();
    dbedt1->setText(row ? row->text("Fno") : QString());
}

bool FaturalistesiFrm::addInvoice()
{
    QString key;
    if (!ui::guarded(this, [&] { key = DocumentService(context_.session(), class_).create(); }))
        return false;
    dbedt1->setText(key);
    reopen();
    openKey(key);
    return true;
}

bool FaturalistesiFrm::deleteInvoice()
{
    if (!ui::dialogs::confirm(this,
                              QStringLiteral("Seçili Faturaya ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?")))
        return false;
    const QString key = dbedt1->text();
    if (key.isEmpty())
        return false;
    if (!ui::guarded(this, [&] { DocumentService(context_.session(), class_).remove(key); }))
        return false;
    dbedt1->clear();
    reopen();
    return true;
}

void FaturalistesiFrm::openInvoice(int position)
{
    const QString key = list->grid()->valueAt(position, "Fno").toString();
    if (!key.isEmpty())
        openKey(key);
}

void FaturalistesiFrm::openKey(const QString& key)
{
    dbedt1->setText(key);
    ui::windows().open(wn::faturadetay_frm,
                       {.mode = ui::OpenRequest::Mode::Edit, .key = key, .modal = true, .caller = this});
    // The entry window may have saved, added lines or pulled a waybill in.
    reopen();
}

}  // namespace documents
