#pragma once

#include "ui/app_context.h"
#include "ui/form_base.h"

class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class LookupBox;
}  // namespace ui

namespace inventory {

// "Sayıma Göre Durum Raporu": the four reports of an approved count.
class SayimagoredurumFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit SayimagoredurumFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool list();  // "Listele"

    ui::LookupBox* sayimno = nullptr;
    QRadioButton* durum = nullptr;
    QRadioButton* tutarsal = nullptr;
    QRadioButton* artieksi = nullptr;
    QRadioButton* devir = nullptr;
    QPushButton* btnlistele = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

// "Sayım Onay": the counts another program left for approval; "Onayla"
// books their differences and takes them off the list.
class SayimonayFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit SayimonayFrm(ui::AppContext& context, QWidget* parent = nullptr);

    void reopen();
    bool approve();  // "Onayla"

    ui::DataGrid* grid = nullptr;
    QPushButton* btnonay = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
};

}  // namespace inventory
