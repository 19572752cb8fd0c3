/*
 * Offers three bulk changes to recipe lines, each with look-ups, an optional quantity and an
 * "Onayla" button. Every button goes through confirmAndRun: a static check of the box texts, a
 * warning question, then the matching RecipeContentService call on a service built for that call.
 * Any refusal is shown, and changed is not emitted. On success the panel emits changed. The
 * look-up queries are set only in reload, so the boxes list nothing until the owner calls it.
 */
#include "recipes/recipe_content_panel.h"

#include "core/record.h"
#include "recipes/recipe_list.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/lookup_box.h"
#include "ui/refusals.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace recipes {

namespace {

// Lays out the caption/widget rows in order, then the button in a last row with an empty caption.
QGroupBox* group(QWidget* parent, const QString& title, const QList<std::pair<QString, QWidget*>>& rows,
                 QPushButton* button)
{
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    for (const auto& [caption, widget] : rows)
        form->addRow(caption, widget);
    form->addRow(QString(), button);
    return box;
}

}  // namespace

RecipeContentPanel::RecipeContentPanel(ui::AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("icerikdegistir"));
    eski = ui::makeBox<ui::LookupBox>(this, "eski");
    yeni = ui::makeBox<ui::LookupBox>(this, "yeni");
    btnhizli = ui::makeButton(this, "btnhizli", QStringLiteral("Onayla"));
    eski2 = ui::makeBox<ui::LookupBox>(this, "eski2");
    yeni2 = ui::makeBox<ui::LookupBox>(this, "yeni2");
    miktar2 = ui::makeBox<ui::NumberBox>(this, "miktar2", 15);
    btnmiktarli = ui::makeButton(this, "btnmiktarli", QStringLiteral("Onayla"));
    stokadi = ui::makeBox<ui::LookupBox>(this, "stokadi");
    grupadi = ui::makeBox<ui::LookupBox>(this, "grupadi");
    miktar3 = ui::makeBox<ui::NumberBox>(this, "miktar3", 15);
    // The object name is btnekle3 although the member is btnekle.
    btnekle = ui::makeButton(this, "btnekle3", QStringLiteral("Onayla"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(group(this, QStringLiteral("Hızlı içerik Değiştir"),
                            {{QStringLiteral("içinde olan"), eski}, {QStringLiteral("ile Değiştir"), yeni}}, btnhizli));
    layout->addWidget(group(this, QStringLiteral("Miktarlı içerik Değiştir"),
                            {{QStringLiteral("içinde olan"), eski2},
                             {QStringLiteral("ile Değiştir"), yeni2},
                             {QStringLiteral("Miktar"), miktar2}},
                            btnmiktarli));
    layout->addWidget(group(this, QStringLiteral("Gruplara Göre Stok Ekle"),
                            {{QStringLiteral("Stok Adı"), stokadi},
                             {QStringLiteral("Grup Adı"), grupadi},
                             {QStringLiteral("Miktar"), miktar3}},
                            btnekle));
    layout->addStretch();

    connect(btnhizli, &QPushButton::clicked, this, &RecipeContentPanel::replaceFast);
    connect(btnmiktarli, &QPushButton::clicked, this, &RecipeContentPanel::replaceQuantity);
    connect(btnekle, &QPushButton::clicked, this, &RecipeContentPanel::addToGroup);
}

// The five stock look-ups share one query, take ADI as their text, and show ADI with AMBMIKTAR.
// The group look-up lists each GRUP once, only from rows with STOK = 0.
void RecipeContentPanel::reload()
{
    db::Session& s = context_.session();
    for (ui::LookupBox* box : {eski, yeni, eski2, yeni2, stokadi})
        box->setQuery(s, QStringLiteral("SELECT ADI, KODU, AMBMIKTAR FROM Q_STOKLIST ORDER BY ADI"), {},
                      QStringLiteral("ADI"), {QStringLiteral("ADI"), QStringLiteral("AMBMIKTAR")});
    grupadi->setQuery(s, QStringLiteral("SELECT DISTINCT GRUP FROM Q_GRUPS WHERE STOK = 0 ORDER BY GRUP"), {},
                      QStringLiteral("GRUP"));
}

// The boxes checked first, then the question, then the change in one unit
// of work; a refusal at either step is shown and nothing is written.
bool RecipeContentPanel::confirmAndRun(const core::Outcome& checked, const QString& question,
                                       const std::function<core::Outcome(RecipeContentService&)>& command)
{
    // The check comes before the question, so invalid input is refused without asking.
    if (!checked.ok()) {
        ui::showRefusal(this, *checked.refusal);
        return false;
    }
    if (!ui::dialogs::ask(this, kContentCaption, question, ui::Icon::Warning))
        return false;
    core::Outcome result;
    // A false result from guarded means the command did not complete, and the caller leaves its
    // boxes untouched.
    if (!ui::guarded(this, [&] {
            RecipeContentService service(context_.session());
            result = command(service);
        }))
        return false;
    if (!result.ok()) {
        ui::showRefusal(this, *result.refusal);
        return false;
    }
    return true;
}

bool RecipeContentPanel::replaceFast()
{
    if (!confirmAndRun(RecipeContentService::checkReplace(eski->text(), yeni->text()),
                       QStringLiteral("İçerik Değiştirmek istediğinize Emin misiniz ?"),
                       [&](RecipeContentService& service) { return service.replace(eski->text(), yeni->text()); }))
        return false;
    // Only a successful quick replace empties its boxes; a refused or cancelled one keeps them for
    // correction.
    eski->clear();
    yeni->clear();
    Q_EMIT changed();
    return true;
}

bool RecipeContentPanel::replaceQuantity()
{
    // The quantity is parsed once, so the check and the change see the same value.
    const QVariant quantity = core::typedNumber(miktar2->text());
    if (!confirmAndRun(
            RecipeContentService::checkReplace(eski2->text(), yeni2->text(), quantity),
            QStringLiteral("İçerik Değiştirmek istediğinize Emin misiniz ?"),
            [&](RecipeContentService& service) { return service.replace(eski2->text(), yeni2->text(), quantity); }))
        return false;
    Q_EMIT changed();  // the boxes keep their texts
    return true;
}

bool RecipeContentPanel::addToGroup()
{
    if (!confirmAndRun(
            RecipeContentService::checkAdd(stokadi->text(), grupadi->text()),
            QStringLiteral("İçerik Eklemek istediğinize Emin misiniz ?"), [&](RecipeContentService& service) {
                // The quantity reaches only the change; checkAdd validates just the stock and
                // group names.
                return service.addToGroup(stokadi->text(), grupadi->text(), core::typedNumber(miktar3->text()));
            }))
        return false;
    // miktar3 keeps its value after a successful add, so the same quantity can be added to another
    // group.
    stokadi->clear();
    grupadi->clear();
    Q_EMIT changed();
    return true;
}

}  // namespace recipes
