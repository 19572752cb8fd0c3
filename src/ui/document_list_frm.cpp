/*
 * Builds a document list window: a ListView over the spec's list, add/delete/close buttons, and a
 * hidden line edit dbedt1 holding the key of the current row. Every change of current row copies
 * that row's key into dbedt1. reopen reruns the list and finds that key again, so after adding,
 * deleting or returning from the modal entry window the cursor is back on the same document.
 * Adding and deleting call the spec's callbacks through guarded and then reopen.
 */
#include "ui/document_list_frm.h"

#include "ui/data_grid.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace ui {

DocumentListFrm::DocumentListFrm(AppContext& context, DocumentListSpec spec, QWidget* parent)
    : FormBase(parent), context_(context), spec_(std::move(spec))
{
    setWindowTitle(spec_.list.title);
    list = new ListView(context, spec_.list, this);
    dbedt1 = makeBox<QLineEdit>(this, "dbedt1");
    dbedt1->hide();
    btnekle = makeButton(this, "btnekle", spec_.addCaption, 90);
    btnsil = makeButton(this, "btnsil", spec_.removeCaption, 90);
    // Without a `remove` callback the "&Sil" button stays hidden, and deleteDocument does nothing.
    btnsil->setVisible(bool(spec_.remove));
    btnkapat = makeButton(this, "btnkapat", spec_.closeCaption, 90);
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(btnekle);
    buttons_->addWidget(btnsil);
    buttons_->addStretch(1);
    buttons_->addWidget(btnkapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(buttons_);

    connect(list->grid(), &DataGrid::currentRowChanged, this,
            [this](int position) { dbedt1->setText(list->grid()->valueAt(position, spec_.keyField).toString()); });
    connect(list->grid(), &DataGrid::rowActivated, this, &DocumentListFrm::openDocument);
    connect(btnekle, &QPushButton::clicked, this, &DocumentListFrm::addDocument);
    connect(btnsil, &QPushButton::clicked, this, &DocumentListFrm::deleteDocument);
    connect(btnkapat, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* DocumentListFrm::addButton(const char* name, const QString& caption)
{
    auto* button = makeButton(this, name, caption, 90);
    // Each extra button is inserted right after "&Sil", so the newest sits nearest to it: adding A
    // and then B gives Sil, B, A.
    buttons_->insertWidget(buttons_->indexOf(btnsil) + 1, button);
    return button;
}

void DocumentListFrm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Only a show the program asked for reruns the list; a spontaneous show from the window system
    // does not.
    if (!event->spontaneous())
        reopen();
}

void DocumentListFrm::reopen()
{
    // Without a session nothing is queried and the list stays as it was.
    if (!context_.hasSession())
        return;
    const QString current = dbedt1->text();
    list->run();
    DataGrid* grid = list->grid();
    // An empty remembered key skips the search. When no row matches and newestAtFoot is set, the
    // cursor goes to the last row.
    const bool found = !current.isEmpty() && grid->locate(spec_.keyField, current);
    if (!found && spec_.newestAtFoot)
        grid->setCurrentPosition(grid->rowCount() - 1);
    const auto row = grid->currentRow();
    // The key is read back from whichever row is now current, so dbedt1 always matches the cursor,
    // and it is empty when there is no row.
    dbedt1->setText(row ? row->text(spec_.keyField) : QString());
}

bool DocumentListFrm::addDocument()
{
    QString key;
    if (!guarded(this, [&] { key = spec_.create(); }))
        return false;
    dbedt1->setText(key);
    reopen();
    openKey(key);
    return true;
}

bool DocumentListFrm::deleteDocument()
{
    if (!spec_.remove || !spec_.confirmRemove(this))
        return false;
    const QString key = dbedt1->text();
    // An empty key means no row was current, so nothing is deleted.
    if (key.isEmpty())
        return false;
    core::Outcome removed;
    if (!guarded(this, [&] { removed = spec_.remove(key); }))
        return false;
    if (!removed.ok()) {
        // On a refusal dbedt1 keeps the key, so the row stays current.
        showRefusal(this, *removed.refusal);
        return false;
    }
    // Clearing first stops reopen from searching for the deleted key. The cursor then goes to the
    // foot when newestAtFoot is set.
    dbedt1->clear();
    reopen();
    return true;
}

void DocumentListFrm::openDocument(int position)
{
    const QString key = list->grid()->valueAt(position, spec_.keyField).toString();
    if (!key.isEmpty())
        openKey(key);
}

void DocumentListFrm::openKey(const QString& key)
{
    // The key is stored before the entry window opens, so the reopen that follows finds this
    // document's row again.
    dbedt1->setText(key);
    windows().open(spec_.entryWindow, {.mode = OpenRequest::Mode::Edit, .key = key, .modal = true, .caller = this});
    // The entry window may have saved, added or removed lines.
    reopen();
}

}  // namespace ui
