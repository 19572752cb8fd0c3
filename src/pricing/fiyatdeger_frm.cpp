/*
 * Builds the price evaluation window: two date boxes, a fetch button and a close button above a
 * grid. The fetch button rebuilds the shared working list Q_REELZAM_DUMMY for the chosen period
 * through evaluatePrices and then shows that list sorted by product name. The close button only
 * closes the window.
 */
#include "pricing/fiyatdeger_frm.h"

#include "pricing/price_analysis.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pricing {

FiyatdegerFrm::FiyatdegerFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Fiyat Değerlendirmeleri"));
    bastar = new ui::DateBox(QDate::currentDate(), this);
    bastar->setObjectName(QStringLiteral("bastar"));
    // Either date may be left empty; evaluate then does nothing instead of running with a missing
    // bound.
    bastar->setEmptyAllowed(true);
    bittar = new ui::DateBox(QDate::currentDate(), this);
    bittar->setObjectName(QStringLiteral("bittar"));
    bittar->setEmptyAllowed(true);
    getir = ui::makeButton(this, "getir", QStringLiteral("Ekrana Getir"), 100);
    kapat = ui::makeButton(this, "kapat", QStringLiteral("Kapat"), 80);

    liste = new ui::DataGrid(this);
    liste->setObjectName(QStringLiteral("liste"));
    const QString money = QStringLiteral("#,##0.00");
    // The fields are Q_REELZAM_DUMMY columns filled by evaluationStatement; "emp" holds the
    // popularity class that statement writes, and "reelzamoran" holds the quantity per guest.
    liste->setColumns({{.field = "ADI", .caption = "Ürün Adı", .width = 200},
                       {.field = "GRUP", .caption = "Grup"},
                       {.field = "CATEGORY", .caption = "Category"},
                       {.field = "SFIYAT", .caption = "S.Fiyat", .format = money},
                       {.field = "MALIYET", .caption = "Maliyet", .format = money},
                       {.field = "OrtSatisAdet", .caption = "SatisAdet", .format = "#,##0.##"},
                       {.field = "ortsattutar", .caption = "SatTutar", .format = money},
                       {.field = "reelzamoran", .caption = "Katılım Oranı", .format = "0.0000"},
                       {.field = "emp", .caption = "Beğenilme"}});
    liste->setFilterRowVisible(true);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Baş.Tarihi"), this));
    boxes->addWidget(bastar);
    boxes->addWidget(new QLabel(QStringLiteral("Bit.Tarihi"), this));
    boxes->addWidget(bittar);
    boxes->addWidget(getir);
    boxes->addStretch();
    boxes->addWidget(kapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(liste, 1);
    ui::setTabOrder({bastar, bittar, getir, liste, kapat});

    connect(getir, &QPushButton::clicked, this, &FiyatdegerFrm::evaluate);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 600);
}

void FiyatdegerFrm::evaluate()
{
    // Without both dates or an open session the click is ignored, and no message is shown.
    if (bastar->isEmpty() || bittar->isEmpty() || !context_.hasSession())
        return;
    ui::BusyCursor busy;
    ui::guarded(this, [&] {
        // The working list is rebuilt first and only then queried. The grid's ORDER BY is followed
        // by a sort on ADI in the grid itself.
        evaluatePrices(context_.session(), bastar->value(), bittar->value());
        liste->setQuery(context_.session(), QStringLiteral("SELECT * FROM Q_REELZAM_DUMMY ORDER BY ADI, Z_ID"));
        liste->sortBy(QStringLiteral("ADI"));
    });
}

}  // namespace pricing
