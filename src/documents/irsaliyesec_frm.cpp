/*
 * Shows the waybills a document may pull and returns the one chosen. pickWaybill gets the
 * registered picker, centres it on the caller and calls pick. pick stores the document class,
 * clears the last pick and shows the window modally. showEvent loads that class's waybills, and
 * choose fills picked_ from the activated row before closing, so pick returns it once the window
 * closes.
 */
#include "documents/irsaliyesec_frm.h"

#include "documents/document_lists.h"
#include "ui/data_grid.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace documents {

IrsaliyesecFrm::IrsaliyesecFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Irsaliye Seç"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Irsaliye Seç"));
    grid->setColumns({{.field = "sira", .caption = "I_ID", .width = 60},
                      {.field = "irsno", .caption = "Irs.NO", .width = 100},
                      {.field = "HESADI", .caption = "Cari Hesap", .width = 220},
                      {.field = "tur", .caption = "Tür", .width = 80},
                      {.field = "Tarih", .caption = "Tarih", .format = "dd.MM.yyyy", .width = 90},
                      {.field = "saat", .caption = "Saat", .width = 70},
                      {.field = "Toplam", .caption = "Toplam", .format = ",0.00;-,0.00", .width = 100}});
    grid->setFilterRowVisible(true);
    grid->addFooterSummary(QStringLiteral("irsno"), ui::SummaryKind::Count, QStringLiteral("Adet=0"));
    grid->addFooterSummary(QStringLiteral("Toplam"), ui::SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    connect(grid, &ui::DataGrid::rowActivated, this, &IrsaliyesecFrm::choose);
    resize(760, 460);
}

// The picker is reused from the registry, so picked_ must be cleared first. Otherwise closing with
// Esc would return the previous pick.
std::optional<WaybillPick> IrsaliyesecFrm::pick(DocumentClass documentClass)
{
    class_ = documentClass;
    picked_.reset();
    showModal();
    return picked_;
}

void IrsaliyesecFrm::choose(int position)
{
    // A position out of range, as on an empty grid, leaves picked_ empty but still closes, so pick
    // returns nullopt.
    if (position >= 0 && position < grid->rowCount())
        picked_ = WaybillPick::fromRow(grid->rowAt(position));
    close();
}

bool IrsaliyesecFrm::previewKey(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    // Enter picks the current row, unless the filter row is being typed in.
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == grid->view()) {
        choose(grid->currentPosition());
        return true;
    }
    return ui::FormBase::previewKey(event);
}

void IrsaliyesecFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // A spontaneous show from the window system does not reload the rows. Without a session there
    // is nothing to query.
    if (event->spontaneous() || !context_.hasSession())
        return;
    // The query depends on class_, so pick must set it before the window is shown.
    ui::guarded(this, [&] { grid->setRows(db::select(context_.session(), waybillsToPullQuery(class_))); });
    // Selecting the first row and focusing the view lets Enter pick at once, since previewKey
    // picks only while the view has focus.
    if (grid->rowCount() > 0)
        grid->setCurrentPosition(0);
    grid->view()->setFocus();
}

std::optional<WaybillPick> pickWaybill(QWidget* parent, DocumentClass documentClass)
{
    auto* picker = ui::windows().get<IrsaliyesecFrm>(wn::irsaliyesec_frm);
    if (!picker)
        return std::nullopt;
    // The picker is centred only when it is not already visible, so an open picker stays where it
    // is.
    if (parent && !picker->isVisible())
        picker->move(parent->window()->geometry().center() - picker->rect().center());
    return picker->pick(documentClass);
}

}  // namespace documents
