#pragma once

#include "ui/document_list_frm.h"

namespace inventory {

// "Tüketim & Zayi Işleme": the waste, consumption and staff-meal documents.
// "&Ekle" makes a document and opens it, a double-click opens one, "&Sil"
// deletes one with its lines and their ledger rows.
class ZayilisteFrm : public ui::DocumentListFrm {
    Q_OBJECT
public:
    explicit ZayilisteFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace inventory
