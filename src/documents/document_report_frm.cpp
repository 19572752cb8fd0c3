/*
 * Builds a report window whose date range, account, department and kind boxes become a parameter
 * map that the DocumentReportSpec's callbacks check and turn into a query. The constructor lays
 * out the boxes and buttons. Each show that the program triggers refills the account and
 * department look-ups from the session. The print button collects parameters() and refuses through
 * the spec's check; if the check passes, it hands the spec's query to the report printer together
 * with the spec's owner, dataset and template.
 */
#include "documents/document_report_frm.h"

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

DocumentReportFrm::DocumentReportFrm(ui::AppContext& context, DocumentReportSpec spec, QWidget* parent)
    : ui::FormBase(parent), context_(context), spec_(std::move(spec))
{
    setWindowTitle(spec_.title);
    bastar = ui::makeBox<ui::DateBox>(this, "bastar");
    bittar = ui::makeBox<ui::DateBox>(this, "bittar");
    // Either date may be left empty; the check names what is missing.
    bastar->setEmptyAllowed(true);
    bittar->setEmptyAllowed(true);
    cari = ui::makeBox<ui::LookupBox>(this, "cari", 80);
    departman = ui::makeBox<ui::LookupBox>(this, "departman", 20);
    tur = ui::makeBox<QComboBox>(this, "tur");
    tur->addItems(invoiceReportKinds());
    // An index of -1 leaves the kind unchosen, so parameters() gives an empty "tur" until the user
    // picks one.
    tur->setCurrentIndex(-1);
    btnprint = ui::makeButton(this, spec_.printName, spec_.printCaption, 90);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnprint);
    QList<QWidget*> order{bastar, bittar, cari, departman, tur, btnprint};
    // The close button and its tab stop exist only when the spec gives a caption; otherwise
    // btnclose stays null.
    if (!spec_.closeCaption.isEmpty()) {
        btnclose = ui::makeButton(this, spec_.closeName, spec_.closeCaption, 90);
        buttons->addWidget(btnclose);
        order << btnclose;
        connect(btnclose, &QPushButton::clicked, this, &QWidget::close);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::captionedColumns(this, {{{QStringLiteral("Başlangıç Tarihi"), bastar},
                                                   {QStringLiteral("Bitiş Tarihi"), bittar},
                                                   {QStringLiteral("Cari Hesap"), cari},
                                                   {QStringLiteral("Departman"), departman},
                                                   {QStringLiteral("İşlem"), tur}}}));
    layout->addLayout(buttons);
    ui::setTabOrder(order);
    connect(btnprint, &QPushButton::clicked, this, &DocumentReportFrm::print);
    resize(440, 240);
}

void DocumentReportFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Shows the window system reports on its own, such as restoring from minimised, do not reload
    // the look-ups, and nothing is loaded without a session.
    if (event->spontaneous() || !context_.hasSession())
        return;
    ui::guarded(this, [&] {
        auto& s = context_.session();
        // The account statement is built from an empty parameter map, so it never depends on what
        // the boxes hold at this moment.
        cari->setRows(db::select(s, spec_.accounts({})), spec_.accountColumn, spec_.accountColumns);
        // departments() reads Q_DEPARTMENT without using the document class, so any class serves
        // here.
        departman->setRows(DocumentService(s, DocumentClass::PurchaseInvoice).departments(),
                           QStringLiteral("DEPARTMENT"));
    });
}

QVariantMap DocumentReportFrm::parameters() const
{
    // The account value goes under spec_.accountColumn, so the spec's check and query find it
    // under the name of the column they filter by.
    return {{"BasTarih", bastar->value()},
            {"SonTarih", bittar->value()},
            {spec_.accountColumn, cari->text().trimmed()},
            {"tur", tur->currentText()},
            {"Department", departman->text().trimmed()}};
}

bool DocumentReportFrm::print()
{
    const QVariantMap params = parameters();
    const core::Outcome checked = spec_.check(params);
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    // The query is built from the same map that passed the check, and the query's own bound
    // values, not the raw map, go to the printer.
    const db::Query query = spec_.query(params);
    return ui::printReport(this, {.owner = spec_.owner,
                                  .dataset = spec_.dataset,
                                  .reportTemplate = spec_.reportTemplate,
                                  .query = query,
                                  .params = query.params});
}

}  // namespace documents
