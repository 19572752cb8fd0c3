#pragma once

#include "ui/document_list_frm.h"

namespace production {

// "Stok Transfer Işlemleri": the transfer headers. "Ekle" makes a header and
// opens it, a double-click opens one; headers are never deleted.
class TransferFrm : public ui::DocumentListFrm {
    Q_OBJECT
public:
    explicit TransferFrm(ui::AppContext& context, QWidget* parent = nullptr);
};

}  // namespace production
