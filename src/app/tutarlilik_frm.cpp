/*
 * Runs the integrity checker and shows what it found in a filterable grid that can be printed or
 * exported. checkIntegrity runs the check and reports an error or a clean result in message boxes.
 * Only when there are findings does it fetch the registered window, fill it through setFindings
 * and show it modal. The constructor only lays out the label, the grid and the three buttons; its
 * context argument is not used.
 */
#include "app/tutarlilik_frm.h"

#include "core/window_names.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TutarlilikFrm::TutarlilikFrm(ui::AppContext&, QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("tutarlilik_frm"));
    setWindowTitle(QStringLiteral("Veri Tutarlılığı"));
    resize(1000, 520);

    lblozet = new QLabel(this);
    lblozet->setObjectName(QStringLiteral("lblozet"));
    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumns({{.field = "kural", .caption = "Kural", .width = 110},
                      {.field = "konu", .caption = "Konu", .width = 160},
                      {.field = "aciklama", .caption = "Açıklama", .width = 680}});
    grid->setTitle(QStringLiteral("Veri Tutarlılığı"));
    grid->setFilterBoxVisible(true);

    // Auto-default is off so Enter in the grid's filter box does not press a button.
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnyazdir = button(QStringLiteral("&Yazdır"), "btnyazdir");
    btnexcel = button(QStringLiteral("&Excel"), "btnexcel");
    btnexit = button(QStringLiteral("&Kapat"), "btnexit");
    connect(btnyazdir, &QPushButton::clicked, this, [this] { grid->print(); });
    connect(btnexcel, &QPushButton::clicked, this, [this] { grid->exportInteractive(true); });
    connect(btnexit, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblozet, 1);
    buttons->addWidget(btnyazdir);
    buttons->addWidget(btnexcel);
    buttons->addWidget(btnexit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
}

void TutarlilikFrm::setFindings(const QList<integrity::Finding>& findings)
{
    db::RowSet rows;
    // The column names match the fields given to setColumns, so each finding's rule, subject and
    // text land under Kural, Konu and Açıklama.
    rows.columns = std::make_shared<const db::Columns>(QStringList{"kural", "konu", "aciklama"});
    for (const auto& f : findings)
        rows.rows.emplace_back(rows.columns, QVariantList{f.rule, f.subject, f.text});
    grid->setRows(std::move(rows));
    // E.g. three findings give "3 tutarsızlık bulundu.".
    lblozet->setText(QStringLiteral("%1 tutarsızlık bulundu.").arg(findings.size()));
}

int checkIntegrity(QWidget* parent, ui::AppContext& context)
{
    QList<integrity::Finding> findings;
    try {
        // The busy cursor lives only for the check, so it is gone before any message box opens.
        ui::BusyCursor busy;
        findings = integrity::InvariantChecker(context.session()).run();
    } catch (const db::Error& e) {
        ui::dialogs::error(parent, e.text());
        // Zero comes back both after an error and for a sound database, so callers cannot tell the
        // two apart by the result.
        return 0;
    }
    if (findings.isEmpty()) {
        ui::dialogs::information(parent, QStringLiteral("Veritabanı tutarlı: hiçbir tutarsızlık bulunmadı."));
        return 0;
    }
    // When the registry yields no window, nothing is shown, yet the count is still returned.
    if (auto* window = ui::windows().get<TutarlilikFrm>(wn::tutarlilik_frm)) {
        window->setFindings(findings);
        window->showModal();
    }
    return int(findings.size());
}

}  // namespace app
