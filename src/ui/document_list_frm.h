#pragma once

#include "core/outcome.h"
#include "ui/app_context.h"
#include "ui/form_base.h"
#include "ui/list_view.h"

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace ui {

// A list of documents that opens each in its entry window: "&Ekle" makes a
// document and opens it, a double-click opens the row's document, "&Sil"
// deletes the current one after asking (a list without a `remove` call
// deletes nothing and has no "&Sil"; a refused delete shows its message
// and keeps the row). The current row's key stays in a
// hidden box, so that the list finds its row again after every reopen.
struct DocumentListSpec {
    ListSpec list;
    QString keyField = QStringLiteral("Fno");
    QString entryWindow;  // opened modally on the document's key
    std::function<QString()> create;
    std::function<core::Outcome(const QString& key)> remove;
    std::function<bool(QWidget* parent)> confirmRemove;
    bool newestAtFoot = false;  // without a row to find, the cursor starts at the foot
    QString addCaption = QStringLiteral("&Ekle");
    QString closeCaption = QStringLiteral("&Kapat");
    QString removeCaption = QStringLiteral("&Sil");
};

class DocumentListFrm : public FormBase {
    Q_OBJECT
public:
    DocumentListFrm(AppContext& context, DocumentListSpec spec, QWidget* parent = nullptr);

    void reopen();
    bool addDocument();     // "&Ekle"
    bool deleteDocument();  // "&Sil"
    void openDocument(int position);
    void openKey(const QString& key);

    ListView* list = nullptr;
    QLineEdit* dbedt1 = nullptr;  // the current row's key (hidden)
    QPushButton* btnekle = nullptr;
    QPushButton* btnsil = nullptr;
    QPushButton* btnkapat = nullptr;

protected:
    // A further button beside "&Sil".
    QPushButton* addButton(const char* name, const QString& caption);
    void showEvent(QShowEvent* event) override;
    AppContext& context_;

private:
    DocumentListSpec spec_;
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace ui
