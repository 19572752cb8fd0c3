#pragma once

#include "db/row.h"
#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class DataGrid;
class ListView;
class LookupBox;
class NumberBox;
class SafeTextBox;
}  // namespace ui

namespace inventory {

class CardPicture;
class SalePricesPage;

// "Stok Kartları": entry, copy, change and delete of stock cards, with the
// loaded card's stock per department, purchase price history, sale prices,
// monthly movements and picture, and the stock cards that never moved.
//
// A card is loaded from the stock picker (double-click in card mode: the
// picker opens this window with the card's URUN_ID). Change and delete act on
// the loaded card, whatever row the picker shows since.
class StokFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokFrm(ui::AppContext& context, QWidget* parent = nullptr);
    ~StokFrm() override;

    // Loads a card (a row with its URUN_ID; the card is read again).
    void loadCard(const db::Row& row);
    void loadCard(qint64 id);
    // The card the change and delete commands act on; nullopt in the empty state.
    std::optional<qint64> loadedCard() const;

    void clearCard();      // "&Vazgeç"
    bool saveCard();       // "&Kaydet"
    bool duplicateCard();  // "Çoğal&t"
    bool changeCard();     // "&Değiştir"
    bool deleteCard();     // "&Sil"
    void openPicker();     // "Stok &Listesi"
    bool loadPicture();    // "Resim Yükle"
    bool removePicture();  // "Resmi Sil"
    void deletePrice();
    void deletePriceList();

    QTabWidget* pages = nullptr;
    QLineEdit* M_ID = nullptr;
    ui::SafeTextBox* kod_ed = nullptr;
    ui::LookupBox* grp_ed = nullptr;
    ui::SafeTextBox* stok_ed = nullptr;
    ui::LookupBox* sbirim_ed = nullptr;
    QLineEdit* arabirim_ed = nullptr;
    ui::NumberBox* bmiktar_ed = nullptr;
    ui::NumberBox* agirlik_ed = nullptr;
    QLineEdit* tanim_ed = nullptr;
    QLineEdit* barkod_ed = nullptr;
    QLineEdit* ambar_ed = nullptr;
    QLineEdit* ack_ed = nullptr;
    ui::LookupBox* dvz_id = nullptr;
    ui::NumberBox* dfiyat_ed = nullptr;
    ui::NumberBox* sfiyat_ed = nullptr;
    ui::NumberBox* afiyat_ed = nullptr;
    ui::NumberBox* kdv_ed = nullptr;
    ui::NumberBox* onfiyat_ed = nullptr;
    ui::NumberBox* minmik_ed = nullptr;
    ui::NumberBox* mmik = nullptr;
    ui::NumberBox* sonplu = nullptr;
    QLineEdit* cxCurrencyEdit1 = nullptr;
    QCheckBox* takip = nullptr;
    QCheckBox* kdvtakip = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;
    ui::LookupBox* firma_ed = nullptr;
    QLabel* cxDBImage1 = nullptr;
    QPushButton* btnresim = nullptr;
    QPushButton* btnresimsil = nullptr;

    ui::DataGrid* kalan = nullptr;       // stock per department
    ui::DataGrid* fdegis = nullptr;      // purchase price history
    ui::DataGrid* sfiyats = nullptr;     // sale prices of the card
    ui::DataGrid* flar = nullptr;        // price list names
    ui::DataGrid* kalanay = nullptr;     // monthly movements
    ui::DataGrid* hareketsiz = nullptr;  // cards without movements
    QPushButton* btnfiyatsil = nullptr;
    QPushButton* btnlistesil = nullptr;

    QPushButton* btnliste = nullptr;
    QPushButton* btncancel = nullptr;
    QPushButton* btncogalt = nullptr;
    QPushButton* btnpost = nullptr;
    QPushButton* btndel = nullptr;
    QPushButton* btnedit = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    void afterShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildCardPage();
    void buildFields(QWidget* page);
    void openLists();
    void unitChosen();
    bool insertCard();
    // The pages that follow the last card loaded: stock, months, prices,
    // history, picture and card number (kept after "&Vazgeç").
    void showDetails();

    ui::AppContext& context_;
    ui::RecordEditor editor_;
    ui::ListView* stockList_ = nullptr;
    ui::ListView* historyList_ = nullptr;
    ui::ListView* monthList_ = nullptr;
    ui::ListView* inactiveList_ = nullptr;
    SalePricesPage* prices_ = nullptr;
    CardPicture* picture_ = nullptr;
    std::optional<qint64> detailId_;
};

}  // namespace inventory
