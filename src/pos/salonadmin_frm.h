#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/record_editor.h"

#include <QHash>

class QPushButton;

namespace ui {
class CharFilterBox;
class DataGrid;
}  // namespace ui

namespace pos {

// "Salon Tanımları": a hall's settings in boxes ("Tanımlamalar", "Şifre
// İşlemleri", "Yazıcı İşlemleri") and every hall in a grid edited in place. A
// new hall is saved from the boxes; a hall loaded by a double-click on its row
// is changed, deleted or dropped. The name of a loaded hall cannot be edited.
class SalonadminFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit SalonadminFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool save();                  // "&Kaydet"
    bool change();                // "&Değiştir"
    bool remove();                // "&Sil"
    void drop();                  // "&Vazgeç"
    void loadHall(int position);  // double-click on a grid row
    void reload();
    // The hall_id of the loaded hall; 0 in the "new" state.
    qint64 loadedHall() const;

    // The boxes by their component names (salon_ed, pwd_ed, ...).
    ui::CharFilterBox* box(const QString& name) const { return boxes_.value(name); }

    QPushButton* btnpost = nullptr;
    QPushButton* btnedit = nullptr;
    QPushButton* btndel = nullptr;
    QPushButton* btncancel = nullptr;
    QPushButton* btn_exit = nullptr;
    ui::DataGrid* grid = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void afterShow(const ui::OpenRequest& request) override;

private:
    void backToNew();

    ui::AppContext& context_;
    ui::RecordEditor editor_;
    QHash<QString, ui::CharFilterBox*> boxes_;
};

}  // namespace pos
