#pragma once

#include "cash/cash_posting.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DateBox;
class LookupBox;
class NumberBox;
class TimeBox;
}  // namespace ui

namespace cash {

// "Kasa Işlem": one collection or payment of a cash book. Opened by the list
// window with a request: mode New (filter "desk": the desk of the desk book)
// or Edit (key: the row's KAYIT_NO, filter "kind": "Tahsilat" / "Tediye").
// The general book's window stays open after saving, on the number it was
// opened with; the desk book's closes and prints the receipt ("&Dekont").
class KasagirisFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit KasagirisFrm(ui::AppContext& context, QWidget* parent = nullptr)
        : KasagirisFrm(context, CashBook::General, parent)
    {
    }

    bool save();
    bool removeRow();
    void printReceipt();
    // The row number being edited; none for a new row ("yeni").
    std::optional<qint64> number() const { return number_; }
    // The last row this window saved.
    std::optional<qint64> lastSaved() const { return saved_; }

    ui::LookupBox* kasa;
    ui::LookupBox* cari;
    ui::LookupBox* odeme;
    ui::DateBox* tarih;
    ui::TimeBox* saat;
    ui::NumberBox* tutar;
    QLineEdit* aciklama;
    QRadioButton* tahsilat;
    QRadioButton* tediye;
    QLineEdit* sirano;
    QPushButton* btnpost;
    QPushButton* btndel;
    QPushButton* btnexit;
    QPushButton* btndekont = nullptr;

protected:
    KasagirisFrm(ui::AppContext& context, CashBook book, QWidget* parent);
    void beforeShow(const ui::OpenRequest& request) override;
    void afterShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;

private:
    void clearBoxes();
    void load(qint64 number);

    ui::AppContext& context_;
    CashBook book_;
    QString desk_;  // the desk book's desk
    std::optional<qint64> number_;
    std::optional<qint64> saved_;
    QString account_;  // HESNO and group of the picked account
    QString group_;
};

class Kasagiris2Frm : public KasagirisFrm {
    Q_OBJECT
public:
    explicit Kasagiris2Frm(ui::AppContext& context, QWidget* parent = nullptr)
        : KasagirisFrm(context, CashBook::Desk, parent)
    {
    }
};

// "Masraf Girişi": an expense of the desk book's desk (filter "desk").
class Kasagirismasraf2Frm : public ui::FormBase {
    Q_OBJECT
public:
    explicit Kasagirismasraf2Frm(ui::AppContext& context, QWidget* parent = nullptr);

    bool save();

    ui::LookupBox* masrafyeri;
    ui::LookupBox* odeme;
    ui::DateBox* tarih;
    ui::TimeBox* saat;
    ui::NumberBox* tutar;
    QLineEdit* aciklama;
    QPushButton* btnpost;
    QPushButton* btnexit;

protected:
    void beforeShow(const ui::OpenRequest& request) override;
    void showEvent(QShowEvent* event) override;

private:
    void clearBoxes();

    ui::AppContext& context_;
    QString desk_;
};

}  // namespace cash
