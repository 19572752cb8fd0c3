#pragma once

#include "cash/cash_posting.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DateBox;
class LookupBox;
class TimeBox;
}  // namespace ui

namespace cash {

// "Kasa Devir": a transfer between two desks of a book. The request's filter
// "mode" is "s" (a new transfer), "m" (the transfer of the receiving row
// `key`) or "t" (of the giving row `key`); a shown transfer can only be
// deleted. The desk book's window gives from the desk in filter "desk".
// Whenever the window saves, deletes or closes it says `changed()`.
class KasiyerdevirFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit KasiyerdevirFrm(ui::AppContext& context, QWidget* parent = nullptr)
        : KasiyerdevirFrm(context, CashBook::General, parent)
    {
    }

    bool save();
    bool removeTransfer();
    QString mode() const { return mode_; }

    QLineEdit* sirano;
    ui::LookupBox* kasadan;
    ui::LookupBox* kasaya;
    ui::LookupBox* odeme;
    ui::DateBox* tarih;
    ui::TimeBox* saat;
    QLineEdit* tutar;
    QLineEdit* aciklama;
    QPushButton* btnpost;
    QPushButton* btndel;
    QPushButton* btnexit;

Q_SIGNALS:
    void changed();

protected:
    KasiyerdevirFrm(ui::AppContext& context, CashBook book, QWidget* parent);
    void beforeShow(const ui::OpenRequest& request) override;
    void afterShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clearBoxes();
    void load(qint64 number);
    QString givingDesk() const;

    ui::AppContext& context_;
    CashBook book_;
    QString mode_ = QStringLiteral("s");
    QString desk_;  // the desk book's giving desk
};

class Kasiyerdevir2Frm : public KasiyerdevirFrm {
    Q_OBJECT
public:
    explicit Kasiyerdevir2Frm(ui::AppContext& context, QWidget* parent = nullptr)
        : KasiyerdevirFrm(context, CashBook::Desk, parent)
    {
    }
};

// "Kasiyer Devir Teslim": the day-end sheet of every desk and payment type,
// rebuilt on every show; the user names the receiving desk and the amount
// and "Gün Sonu / Devir" hands them over.
class KasadevirFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit KasadevirFrm(ui::AppContext& context, QWidget* parent = nullptr);

    bool handOver();

    ui::DataGrid* grid;
    QPushButton* btndevir;

protected:
    // Opening the sheet rebuilds it for every workstation.
    void showEvent(QShowEvent* event) override;

private:
    void reload();

    ui::AppContext& context_;
};

}  // namespace cash
