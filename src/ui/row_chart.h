#pragma once

#include "db/row.h"

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;

namespace ui {

// A field of the rows a chart draws: a data group (the categories along the
// axis) or a series (a figure summed per category).
struct ChartField {
    QString field;
    QString caption;
    QString format;  // groups: how a value reads ("dd.MM.yyyy" for a date)
};

// A chart over the rows of a list: the rows summed per value of the data
// group chosen in "Veri", one series per ticked figure, drawn as the
// "Diyagram" box says (columns, bars, lines or a pie of the first ticked
// figure). The tool row lets the user change the group, the figures and the
// diagram; the window hands the rows over whenever it reads them.
class RowChart : public QWidget {
    Q_OBJECT
public:
    enum class Diagram { Columns, Bars, Lines, Pie };

    RowChart(QList<ChartField> groups, QList<ChartField> series, QWidget* parent = nullptr);

    void setRows(const db::RowSet& rows);
    void clear();
    void setGroup(const QString& field);
    QString group() const;
    void setDiagram(Diagram diagram);
    Diagram diagram() const;
    void setSeriesShown(const QString& field, bool shown);

    // What is drawn: the categories in order and the sums of a figure.
    QStringList categories() const { return categories_; }
    QList<double> values(const QString& seriesField) const;
    QChart* chart() const;

    QComboBox* veri = nullptr;      // the data group
    QComboBox* diyagram = nullptr;  // "Sütun", "Çubuk", "Çizgi", "Pasta"
    QList<QCheckBox*> figures;      // one per series, ticked at first
    QChartView* view = nullptr;

private:
    void redraw();

    QList<ChartField> groups_;
    QList<ChartField> series_;
    db::RowSet rows_;
    QStringList categories_;
    QList<QList<double>> sums_;  // per series, per category
};

}  // namespace ui
