/*
 * Edits the VAT rate used in calculations in a single number box. The rate is read from
 * CodeListService when the window is shown and written back when it closes. A rate that cannot be
 * read keeps the window open.
 */
#include "inventory/kdvorani_frm.h"
#include "core/text.h"

#include "db/values.h"
#include "inventory/code_lists.h"
#include "ui/edit_boxes.h"
#include "ui/refusals.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace inventory {

KdvoraniFrm::KdvoraniFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Kdv Hesaplama Oranı"));
    KDV = new ui::NumberBox(this);
    KDV->setObjectName(QStringLiteral("KDV"));
    KDV->setMaxLength(10);
    KDV->setAlignment(Qt::AlignRight);
    btnexit = new QPushButton(QStringLiteral("Kapat"), this);
    btnexit->setObjectName(QStringLiteral("btnexit"));
    btnexit->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("KDV"), this));
    row->addWidget(KDV, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(300, 110);
}

void KdvoraniFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    if (event->spontaneous() || !context_.hasSession())
        return;
    // The text is selected so that typing replaces the shown rate.
    ui::guarded(this, [&] { KDV->setValue(CodeListService(context_.session()).vatRate()); });
    KDV->setFocus();
    KDV->selectAll();
}

bool KdvoraniFrm::post()
{
    // An empty box is saved as zero, and the box shows "0" as well.
    if (KDV->text().trimmed().isEmpty())
        KDV->setText(QStringLiteral("0"));
    const auto rate = core::parseNumber(KDV->text().trimmed());
    // An unreadable number is never written, and returning false makes closeEvent keep the window
    // open.
    if (!rate) {
        ui::dialogs::message(this, QStringLiteral("Lütfen Geçerli Bir Kdv Oranı Giriniz"));
        KDV->setFocus();
        return false;
    }
    return ui::guarded(this, [&] { CodeListService(context_.session()).setVatRate(*rate); });
}

void KdvoraniFrm::closeEvent(QCloseEvent* event)
{
    // If the rate cannot be saved, the close is ignored, whether the text was unreadable or the
    // write failed. Without a session, the window closes without saving.
    if (context_.hasSession() && !post()) {
        event->ignore();
        return;
    }
    ui::FormBase::closeEvent(event);
}

}  // namespace inventory
