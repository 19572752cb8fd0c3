#pragma once

#include "core/outcome.h"
#include "db/query.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

#include <QVariantMap>
#include <functional>

class QComboBox;
class QPushButton;

namespace ui {
class DateBox;
class LookupBox;
}  // namespace ui

namespace documents {

// What a document report window prints: the lines of the documents of a
// period, an account, a kind and a department, through a template.
struct DocumentReportSpec {
    QString title;
    QString owner;  // the window's name, for the report printer
    QString dataset;
    QString reportTemplate;
    // The account look-up: its statement, the column the report filters by
    // (the parameter of that name) and the columns it lists.
    std::function<db::Query(const QVariantMap&)> accounts;
    QString accountColumn;
    QStringList accountColumns;
    std::function<core::Outcome(const QVariantMap&)> check;
    std::function<db::Query(const QVariantMap&)> query;
    const char* printName = "btnlistele";
    QString printCaption;
    // A close button; none without a caption (Esc closes).
    const char* closeName = "btncikis";
    QString closeCaption;
};

// The report windows of the invoices and the waybills: "Başlangıç Tarihi",
// "Bitiş Tarihi", "Cari Hesap", "Departman" and a choice of kind (none at
// first), and the button that checks the choices and prints.
class DocumentReportFrm : public ui::FormBase {
    Q_OBJECT
public:
    DocumentReportFrm(ui::AppContext& context, DocumentReportSpec spec, QWidget* parent = nullptr);

    QVariantMap parameters() const;
    bool print();

    ui::DateBox* bastar = nullptr;
    ui::DateBox* bittar = nullptr;
    ui::LookupBox* cari = nullptr;
    ui::LookupBox* departman = nullptr;
    QComboBox* tur = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* btnclose = nullptr;  // null without a close button

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& context_;
    DocumentReportSpec spec_;
};

}  // namespace documents
