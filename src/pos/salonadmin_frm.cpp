/*
 * A hall definition form. A table of BoxSpec entries builds one character-filtered text box per
 * hall column, laid out in three group boxes, and a grid below lists every hall with HallService's
 * columns editable in place. A ui::RecordEditor ties the boxes to their columns and defaults:
 * double-clicking a grid row loads that hall into the boxes, and the record buttons then save it
 * as new, change it, delete it or drop the entries. After each successful save, change or delete,
 * the form goes back to empty boxes and reloads the grid. The hall name box is read-only only
 * while a loaded hall is shown.
 */
#include "pos/salonadmin_frm.h"

#include "pos/halls.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/edit_boxes.h"
#include "ui/form_layout.h"
#include "ui/refusals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pos {

namespace {

// Allowed-character sets: kSwitch lets only 0 and 1 be typed, and kDigits lets any digit be typed.
const QString kSwitch = QStringLiteral("01");
const QString kDigits = QStringLiteral("0123456789");

// One box: its component name, caption, column, length and the characters it takes.
struct BoxSpec {
    const char* name;
    const char* caption;
    const char* column;
    int length;
    QString allowed;  // empty: any
    // Upper case is turned on only for the three receipt heading lines.
    bool upper = false;
};

const QList<BoxSpec>& definitions()
{
    // Static, so it is built on the first call and shared by every form. Its order becomes the
    // boxes' tab order and the order of the record fields.
    static const QList<BoxSpec> boxes{
        {"salon_ed", "Salon Adı", "hall_name", 50, {}},
        {"pwd_ed", "Salon Şifresi ", "hall_pwd", 50, {}},
        {"bakis_ed", "Masa Bakış", "view_table", 1, kSwitch},
        {"send_ed", "Auto Send", "auto_print", 1, kSwitch},
        {"tanim_ed", "Tanımlı Müşteri ind.", "auto_cust_ind", 1, kSwitch},
        {"sayi_ed", "Masa Sayısı", "table_count", 3, kDigits},
        {"garyuz_ed", "Garson Prim Yüzde", "waiter_prim_percent", 2, kSwitch},
        {"servyuz_ed", "Auto Servis Yüzde", "add_service_percent", 2, kDigits},
        {"fdegis", "Ürün Fiyatı Değiştir", "fiyat_degisim", 2, kSwitch},
        {"paket", "Paket Servis", "takeaway", 2, kSwitch},
        {"doviz", "Dövizli Adisyon", "DVZ", 2, kSwitch},
        {"car", "Cari Adres Yazdır", "cariadres", 2, kSwitch},
        // "Şifre İşlemleri"
        {"sil_ed", "Silme", "ask_del", 1, kSwitch},
        {"ia_ed", "İade", "ask_back", 1, kSwitch},
        {"ind_ed", "İndirim", "ask_disc", 1, kSwitch},
        {"servis_ed", "Servis", "ask_ser", 1, kSwitch},
        {"mars_ed", "Marş", "ask_mrs", 1, kSwitch},
        {"hes_ed", "Hesap Transfer", "ask_bill_trnsfer", 1, kSwitch},
        {"urun_ed", "Ürün Transfer", "ask_item_trnsfer", 1, kSwitch},
        {"gardeg_ed", "Garson Değişim", "ask_waiter_pwd", 1, kSwitch},
        {"fsor", "Fiyat Değişim", "fiyat_degisim_askpwd", 2, kSwitch},
        {"odem", "Ödenmez İkram", "odenmez_ikram", 1, kSwitch},
        {"kuvers", "Kuver Sor", "kuversor", 2, kSwitch},
        {"adi", "Adisyon Yaz", "adisyonyaz", 1, kSwitch},
        {"masaac", "Masa Aç", "masaac", 1, kSwitch},
        // "Yazıcı İşlemleri"
        {"prntsec_ed", "Printer Seçimi", "which_prnt", 10, {}},
        {"port_ed", "Port", "which_port", 50, {}},
        {"bas1_ed", "Adisyon Başlıkları", "caption1", 50, {}, true},
        {"bas2_ed", "", "caption2", 50, {}, true},
        {"bas3_ed", "", "caption3", 50, {}, true},
    };
    return boxes;
}

QList<ui::GridColumn> gridColumns()
{
    QList<ui::GridColumn> columns{{.field = "hall_name", .caption = "Salon Adı", .width = 140}};
    // After the read-only hall_name column comes one editable column per HallService grid column.
    // Switches show as check boxes, Integer columns use "0", Number columns use "0.##" (2.5 shows
    // as 2.5, 3.10 as 3.1), and other kinds are unformatted. Each column is limited to its length.
    for (const HallColumn& c : HallService::gridColumns()) {
        ui::GridColumn g{.field = QString::fromLatin1(c.column), .caption = QString::fromUtf8(c.caption)};
        g.editable = true;
        g.check = c.kind == HallValue::Switch;
        g.format = c.kind == HallValue::Integer  ? QStringLiteral("0")
                   : c.kind == HallValue::Number ? QStringLiteral("0.##")
                                                 : QString();
        g.maxLength = c.length;
        columns << g;
    }
    return columns;
}

}  // namespace

SalonadminFrm::SalonadminFrm(ui::AppContext& context, QWidget* parent) : ui::FormBase(parent), context_(context)
{
    setObjectName(QStringLiteral("salonadmin_frm"));
    setWindowTitle(QStringLiteral("Salon Tanımları"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Keyed by box name, such as "salon_ed", so the column lambda below can pick boxes by name.
    QHash<QString, std::pair<QString, ui::CharFilterBox*>> made;  // column -> caption, box
    QList<ui::RecordField> fields;
    const core::Record defaults = HallService::defaults();
    QList<QWidget*> order;
    for (const BoxSpec& b : definitions()) {
        auto* box = ui::makeBox<ui::CharFilterBox>(this, b.name, b.length);
        box->setAllowedCharacters(b.allowed);
        box->setUpperCase(b.upper);
        // Boxes of up to three characters get a narrow fixed width of 44.
        if (b.length <= 3)
            box->setFixedWidth(44);
        boxes_.insert(QString::fromLatin1(b.name), box);
        made.insert(QString::fromLatin1(b.name), {QString::fromUtf8(b.caption), box});
        const QString column = QString::fromLatin1(b.column);
        // Each box is a text field for its column and starts from HallService's default for that
        // column.
        fields << ui::RecordField{column, box, ui::FieldKind::Text, defaults.value(column)};
        order << box;
    }
    boxes_.value(QStringLiteral("port_ed"))->setToolTip(QStringLiteral("Örnek: Com1,Lpt1, \\\\Server\\Bar"));

    // Collects the caption and box pairs for the given names, in that order, to form one layout
    // column.
    auto column = [&](const QStringList& names) {
        ui::CaptionedBoxes out;
        for (const QString& n : names)
            out << made.value(n);
        return out;
    };
    auto* definitionsBox = new QGroupBox(QStringLiteral("Tanımlamalar"), this);
    QGridLayout* definitionsGrid = ui::captionedColumns(
        definitionsBox, {column({"salon_ed", "pwd_ed", "bakis_ed", "send_ed", "tanim_ed", "sayi_ed", "garyuz_ed",
                                 "servyuz_ed", "fdegis", "paket", "doviz", "car"})});
    definitionsGrid->setColumnStretch(1, 1);
    definitionsBox->setLayout(definitionsGrid);

    auto* passwordsBox = new QGroupBox(QStringLiteral("Şifre İşlemleri"), this);
    QGridLayout* passwordsGrid =
        ui::captionedColumns(passwordsBox, {column({"sil_ed", "ia_ed", "ind_ed", "servis_ed", "mars_ed", "hes_ed",
                                                    "urun_ed", "gardeg_ed", "fsor", "odem", "kuvers"}),
                                            column({"adi", "masaac"})});
    // The first password column holds eleven boxes; stretching the row after them keeps them
    // packed at the top.
    passwordsGrid->setRowStretch(11, 1);
    passwordsBox->setLayout(passwordsGrid);

    auto* printersBox = new QGroupBox(QStringLiteral("Yazıcı İşlemleri"), this);
    QGridLayout* printersGrid =
        ui::captionedColumns(printersBox, {column({"prntsec_ed", "port_ed", "bas1_ed", "bas2_ed", "bas3_ed"})});
    printersGrid->setColumnStretch(1, 1);
    // The row below the five printer boxes takes the extra height.
    printersGrid->setRowStretch(5, 1);
    printersBox->setLayout(printersGrid);

    const ui::RecordButtons buttons = ui::makeRecordButtons(this, 100);
    btnpost = buttons.post;
    btnedit = buttons.edit;
    btndel = buttons.remove;
    btncancel = buttons.cancel;
    btn_exit = ui::makeButton(this, "btn_exit", QStringLiteral("&Çıkış"), 100);
    auto* buttonColumn = new QVBoxLayout;
    for (QPushButton* b : {btnpost, btnedit, btndel, btncancel, btn_exit})
        buttonColumn->addWidget(b);
    buttonColumn->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(definitionsBox, 3);
    top->addWidget(passwordsBox, 2);
    top->addWidget(printersBox, 3);
    top->addLayout(buttonColumn);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setTitle(QStringLiteral("Salonlar"));
    grid->setColumns(gridColumns());
    grid->setReadOnly(false);
    grid->setDoubleClickActivates(true);
    // In-grid edits need a hall_id. changeInGrid gets the whole edited row together with the list
    // of changed fields.
    grid->setRowWriter([this](const ui::RowEdit& edit) {
        const auto key = edit.key(QStringLiteral("hall_id"));
        if (!key)
            return ui::EditResult::refuseAndRevert({});
        return ui::EditResult::asRefused(HallService(context_.session()).changeInGrid(*key, edit.after, edit.changed));
    });
    // Double-clicking a row emits rowActivated with its position, which loads that hall into the
    // boxes.
    connect(grid, &ui::DataGrid::rowActivated, this, &SalonadminFrm::loadHall);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    connect(btnpost, &QPushButton::clicked, this, &SalonadminFrm::save);
    connect(btnedit, &QPushButton::clicked, this, &SalonadminFrm::change);
    connect(btndel, &QPushButton::clicked, this, &SalonadminFrm::remove);
    connect(btncancel, &QPushButton::clicked, this, &SalonadminFrm::drop);
    connect(btn_exit, &QPushButton::clicked, this, &QWidget::close);

    // Tab runs through the boxes in table order and ends on the save button.
    order << btnpost;
    ui::setTabOrder(order);
    // The editor is created after the buttons exist, since it takes them along with the fields.
    editor_ = ui::RecordEditor(fields, buttons);
    resize(1180, 720);
    centreOnScreen();
    // The form opens with empty boxes and an editable hall name.
    backToNew();
}

void SalonadminFrm::showEvent(QShowEvent* event)
{
    ui::FormBase::showEvent(event);
    // Spontaneous shows keep what the boxes hold; a show by the program starts over with empty
    // boxes and a freshly read grid.
    if (event->spontaneous())
        return;
    backToNew();
    reload();
    box(QStringLiteral("salon_ed"))->setFocus();
}

// An edit request names a hall (its hall_id, or its name) to load.
void SalonadminFrm::afterShow(const ui::OpenRequest& request)
{
    // Nothing is loaded for a request without a key or for one that asks for a new record.
    if (!request.key.isValid() || request.mode == ui::OpenRequest::Mode::New)
        return;
    // A key that reads as a whole number, such as 12, is looked up as hall_id; any other text,
    // such as "Bar", is looked up as hall_name.
    bool numeric = false;
    const qint64 id = request.key.toLongLong(&numeric);
    const bool found = numeric ? grid->locate(QStringLiteral("hall_id"), id)
                               : grid->locate(QStringLiteral("hall_name"), request.key.toString());
    // locate moves the grid's current row, and the hall at that position is then loaded.
    if (found)
        loadHall(grid->currentPosition());
}

void SalonadminFrm::reload()
{
    if (!context_.hasSession())
        return;
    ui::guarded(this, [&] { grid->setRows(HallService(context_.session()).halls()); });
}

void SalonadminFrm::backToNew()
{
    editor_.clear();
    box(QStringLiteral("salon_ed"))->setReadOnly(false);
}

qint64 SalonadminFrm::loadedHall() const
{
    // 0 stands for no loaded hall, and change and remove return false for it.
    return editor_.isLoaded() ? editor_.key().toLongLong() : 0;
}

void SalonadminFrm::loadHall(int position)
{
    // Positions outside the grid, such as -1 for no row, are ignored.
    if (position < 0 || position >= grid->rowCount())
        return;
    const db::Row row = grid->rowAt(position);
    editor_.load(row, row.integer(QStringLiteral("hall_id")));
    // The loaded hall is its stored name: its account and tables go by it.
    box(QStringLiteral("salon_ed"))->setReadOnly(true);
    box(QStringLiteral("salon_ed"))->setFocus();
}

bool SalonadminFrm::save()
{
    // Nothing is saved while btnpost is disabled, so calling save directly follows the button's
    // state.
    if (!btnpost->isEnabled())
        return false;
    core::Outcome result;
    if (!ui::guarded(this, [&] { result = HallService(context_.session()).save(editor_.collect()); }))
        return false;
    // When accept turns the outcome down, the boxes keep their contents and the grid is not
    // reloaded.
    if (!editor_.accept(this, result))
        return false;
    reload();
    backToNew();
    box(QStringLiteral("salon_ed"))->setFocus();
    return true;
}

bool SalonadminFrm::change()
{
    const qint64 id = loadedHall();
    if (id == 0)
        return false;
    const core::Record boxes = editor_.collect();
    // The entries are checked before the question is asked, so a refused change never reaches the
    // confirmation.
    if (!editor_.accept(this, HallService::checkChange(boxes)))
        return false;
    if (!ui::dialogs::ask(this, kHallCaption, QStringLiteral("Kaydı Değiştirmek istediğinize emin misiniz ?"),
                          ui::Icon::Warning))
        return false;
    core::Outcome result;
    {
        // The busy cursor lasts only for the database call and is gone before accept runs.
        ui::BusyCursor busy;
        if (!ui::guarded(this, [&] { result = HallService(context_.session()).change(id, boxes); }))
            return false;
    }
    if (!editor_.accept(this, result))
        return false;
    backToNew();
    box(QStringLiteral("salon_ed"))->setFocus();
    reload();
    return true;
}

bool SalonadminFrm::remove()
{
    const qint64 id = loadedHall();
    if (id == 0)
        return false;
    if (!ui::dialogs::ask(this, kHallCaption, QStringLiteral("Kaydı Silmek istediğinize emin misiniz ?"),
                          ui::Icon::Warning))
        return false;
    // The delete runs only after confirmation; if it fails, the loaded hall stays in the boxes.
    if (!ui::guarded(this, [&] { HallService(context_.session()).remove(id); }))
        return false;
    backToNew();
    reload();
    return true;
}

void SalonadminFrm::drop()
{
    // Discards the entries and any loaded hall, then rereads the grid.
    backToNew();
    reload();
    box(QStringLiteral("salon_ed"))->setFocus();
}

}  // namespace pos
