#pragma once

#include "accounts/account_pick.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

namespace accounts {

// How a caller opens the account picker.
struct AccountPickOptions {
    QString name;  // put into the name box: the list starts at the names that begin with it
};

// "Cari Bilgileri Seç": the account cards with two prefix searches, by name
// ("Hesap Adı", where the cursor starts) and by accounting code ("Hesap No"),
// each narrowing the list as the user types. Enter anywhere, a double click
// or "&Kapat" closes it; the card on the current row when it closes is the
// choice (the first row when the user chose none). "&Cari Kartlar" opens the
// cards window; the list is read again whenever the picker comes to the front.
class CarisecFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit CarisecFrm(ui::AppContext& context, QWidget* parent = nullptr);
    ~CarisecFrm() override;

    // Shows the picker modally and returns the card on the current row when
    // it closes; nullopt when the list shows no card.
    std::optional<AccountPick> pick(const AccountPickOptions& options = {});

    // Reads the list again for what the search boxes hold.
    void refresh();

    ui::DataGrid* grid = nullptr;
    QLineEdit* hesapno = nullptr;   // "Hesap No": the accounting code's start
    QLineEdit* hesapadi = nullptr;  // "Hesap Adı": the name's start
    QPushButton* btncari = nullptr;
    QPushButton* btnexit = nullptr;

protected:
    bool previewKey(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void search(bool byName);
    void showCardWindow();

    ui::AppContext& context_;
    bool lastByName_ = true;
    bool refreshing_ = false;
};

// Opens the account picker modally and returns the picked card; nullopt when
// the list was empty (or no picker exists).
std::optional<AccountPick> pickAccount(QWidget* parent, const AccountPickOptions& options = {});

}  // namespace accounts
