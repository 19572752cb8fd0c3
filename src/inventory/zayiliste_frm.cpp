#include "inventory/zayiliste_frm.h"

#include "inventory/waste.h"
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

namespace inventory {

namespace {

ui::ListSpec documentList()
{
    return {.name = "grid",
            .title = "Tüketim & Zayi Işleme",
            .query = &WasteService::documentsQuery,
            .columns = {{.field = "SiraNo", .caption = "SiraNo", .width = 70},
                        {.field = "Fno", .caption = "Fno", .visible = false},
                        {.field = "tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 110},
                        {.field = "emp", .caption = "Personel", .width = 180}},
            .filterRow = true};
}

}  // namespace

ZayilisteFrm::ZayilisteFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Tüketim & Zayi Işleme"));
    list = new ui::ListView(context, documentList(), this);
    dbedt1 = ui::makeBox<QLineEdit>(this, "dbedt1");
    dbedt1->hide();
    btnekle = ui::makeButton(this, "btnekle", QStringLiteral("&Ekle"), 90);
    btnsil = ui::makeButton(this, "btnsil", QStringLiteral("&Sil"), 90);
    btnkapat = ui::makeButton(this, "btnkapat", QStringLiteral("&Kapat"), 90);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnekle);
    buttons->addWidget(btnsil);
    buttons->addStretch(1);
    buttons->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(list->grid(), &ui::DataGrid::currentRowChanged, this,
            [this](int position) { dbedt1->setText(list->grid()->valueAt(position, "Fno").toString()); });
    connect(list->grid(), &ui::DataGrid::rowActivated, this, &ZayilisteFrm::openDocument);
    connect(btnekle, &QPushButton::clicked, this, &ZayilisteFrm::addDocument);
    connect(btnsil, &QPushButton::clicked, this, &ZayilisteFrm::deleteDocument);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 600);
}

void ZayilisteFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (!event->spontaneous())
        reopen();
}

void ZayilisteFrm::reopen()
{
    if (!context_.hasSession())
        return;
    const QString current = dbedt1->text();
    list->run();
    if (!current.isEmpty())
        list->grid()->locate("Fno", current);
    dbedt1->setText(list->grid()->currentRow() ? list->grid()->currentRow()->text("Fno") : QString());
}

bool ZayilisteFrm::addDocument()
{
    QString number;
    if (!ui::guarded(this, [&] { number = WasteService(context_.session()).createDocument(context_.currentUser()); }))
        return false;
    dbedt1->setText(number);
    reopen();
    openNumber(number);
    return true;
}

bool ZayilisteFrm::deleteDocument()
{
    if (!ui::dialogs::ask(this, kWasteCaption,
                          QStringLiteral("Seçili Zayi Tüketime ait tüm bilgileri\r\nsilmek istediğinize emin misiniz?"),
                          ui::Icon::Information))
        return false;
    const QString number = dbedt1->text();
    if (number.isEmpty())
        return false;
    if (!ui::guarded(this, [&] { WasteService(context_.session()).deleteDocument(number); }))
        return false;
    dbedt1->clear();
    reopen();
    return true;
}

void ZayilisteFrm::openDocument(int position)
{
    const QString number = list->grid()->valueAt(position, "Fno").toString();
    if (!number.isEmpty())
        openNumber(number);
}

void ZayilisteFrm::openNumber(const QString& number)
{
    dbedt1->setText(number);
    ui::windows().open(wn::zayidetay_frm,
                       {.mode = ui::OpenRequest::Mode::Edit, .key = number, .modal = true, .caller = this});
}

}  // namespace inventory
