#pragma once

#include "integrity/invariants.h"
#include "ui/app_context.h"
#include "ui/form_base.h"

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
}

namespace app {

// "Veri Tutarlılığı": what the invariant checker found, one row per broken
// rule and subject, printed or exported like any grid.
class TutarlilikFrm : public ui::FormBase {
    Q_OBJECT
public:
    explicit TutarlilikFrm(ui::AppContext& context, QWidget* parent = nullptr);

    // Puts the findings into the grid and the count into the heading.
    void setFindings(const QList<integrity::Finding>& findings);

    QLabel* lblozet = nullptr;
    ui::DataGrid* grid = nullptr;
    QPushButton* btnyazdir = nullptr;
    QPushButton* btnexcel = nullptr;
    QPushButton* btnexit = nullptr;
};

// Runs the checker over the session's database under the busy cursor and
// tells the user: a message when all is sound, else the findings window
// (modal). A database error shows in the error box. The number of findings.
int checkIntegrity(QWidget* parent, ui::AppContext& context);

}  // namespace app
