#pragma once

#include "db/row.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;

namespace accounts {

// The "Grafik" page of the cards window: the cards of one group by name with
// their Alacak, Bakiye and Borc, as bars (a bar of each per card) or as pies
// (one ring per figure, a slice per card; a pie shows sizes, so a negative
// balance is drawn by its amount).
class AccountChart : public QWidget {
    Q_OBJECT
public:
    enum class Diagram { Bars, Pie };

    explicit AccountChart(QWidget* parent = nullptr);

    // The cards (rows of Q_CUSTOMER): the group list is theirs, the group
    // shown stays when it is still there.
    void setCards(const db::RowSet& cards);
    void setDiagram(Diagram diagram);
    Diagram diagram() const;
    void setGroup(const QString& group);
    QString group() const;

    QChart* chart() const;

    QComboBox* diyagram = nullptr;  // "Çubuk", "Pasta"
    QComboBox* grup = nullptr;      // the cards' groups
    QChartView* view = nullptr;

private:
    void redraw();

    db::RowSet cards_;
};

}  // namespace accounts
