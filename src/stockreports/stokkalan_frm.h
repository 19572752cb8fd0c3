#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QTabWidget;

namespace ui {
class ListView;
}

namespace stockreports {

// "Stok Takibi": the watched items below their minimum ("Kritik Seviye
// Stoklar") and above their maximum ("Stok Fazla Seviyesi"), read on show.
class StokkalanFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit StokkalanFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void reopen();

    QTabWidget* pages = nullptr;
    ui::ListView* kritik = nullptr;  // print: "Kritik Sev.Yaz"
    ui::ListView* fazla = nullptr;   // print: "Max Seviye Yaz"
    QPushButton* btnkapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace stockreports
