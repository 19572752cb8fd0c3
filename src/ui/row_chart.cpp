/*
 * Draws a chart over a row set. Setting or clearing the rows, changing the group box or the
 * diagram box, or toggling a figure's check box all run redraw. Redraw rebuilds the categories and
 * the per-series sums from scratch and replaces the whole QChart. sums_ keeps one list for every
 * series, ticked or not, aligned index for index with categories_. These two are what categories()
 * and values() read.
 */
#include "ui/row_chart.h"

#include "core/display_format.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QMap>
#include <QPieSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace ui {

RowChart::RowChart(QList<ChartField> groups, QList<ChartField> series, QWidget* parent)
    : QWidget(parent), groups_(std::move(groups)), series_(std::move(series))
{
    veri = new QComboBox(this);
    veri->setObjectName(QStringLiteral("veri"));
    // The item order matches groups_, so redraw can use the current index straight into groups_;
    // the item data lets setGroup and group work by field.
    for (const ChartField& g : groups_)
        veri->addItem(g.caption, g.field);
    diyagram = new QComboBox(this);
    diyagram->setObjectName(QStringLiteral("diyagram"));
    // The order of these items must follow the Diagram enum, because setDiagram and diagram
    // convert directly between index and enum.
    diyagram->addItems({QStringLiteral("Sütun"), QStringLiteral("Çubuk"), QStringLiteral("Çizgi"),
                        QStringLiteral("Pasta")});
    view = new QChartView(this);
    view->setObjectName(QStringLiteral("chart"));
    view->setRenderHint(QPainter::Antialiasing);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Veri"), this));
    bar->addWidget(veri);
    bar->addSpacing(12);
    for (const ChartField& s : series_) {
        auto* box = new QCheckBox(s.caption, this);
        // Named after its series field so setSeriesShown can find it; figures is filled in the
        // same order as series_.
        box->setObjectName(s.field);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { redraw(); });
        figures << box;
        bar->addWidget(box);
    }
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Diyagram"), this));
    bar->addWidget(diyagram);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(view, 1);
    connect(veri, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(diyagram, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    // Drawn once here so the view holds a chart, with no categories, before any rows are set.
    redraw();
}

void RowChart::setRows(const db::RowSet& rows)
{
    rows_ = rows;
    redraw();
}

void RowChart::clear()
{
    rows_ = {};
    redraw();
}

void RowChart::setGroup(const QString& field)
{
    const int i = veri->findData(field);
    // An unknown field leaves the selection unchanged; a different index fires currentIndexChanged
    // and so redraws.
    if (i >= 0)
        veri->setCurrentIndex(i);
}

QString RowChart::group() const
{
    return veri->currentData().toString();
}

void RowChart::setDiagram(Diagram d)
{
    diyagram->setCurrentIndex(int(d));
}

RowChart::Diagram RowChart::diagram() const
{
    // currentIndex is -1 when the box has no items; clamping gives Columns.
    return Diagram(std::max(0, diyagram->currentIndex()));
}

void RowChart::setSeriesShown(const QString& field, bool shown)
{
    for (QCheckBox* box : std::as_const(figures))
        if (box->objectName() == field)
            box->setChecked(shown);
}

QList<double> RowChart::values(const QString& seriesField) const
{
    // Matches the field without regard to case and returns the sums of the last redraw; an unknown
    // field gives an empty list.
    for (int s = 0; s < series_.size(); ++s)
        if (series_[s].field.compare(seriesField, Qt::CaseInsensitive) == 0)
            return sums_.value(s);
    return {};
}

QChart* RowChart::chart() const
{
    return view->chart();
}

void RowChart::redraw()
{
    // The sums per category, categories in their sorted order (dates by date).
    const int g = std::max(0, veri->currentIndex());
    // With no groups, value() gives a default ChartField whose field is empty, so every row falls
    // into one category with empty key and text.
    const ChartField group = groups_.value(g);
    QMap<QString, QString> keys;  // sortable key -> text
    QStringList rowKeys;
    for (const auto& r : std::as_const(rows_)) {
        QString key;
        QString text;
        if (!group.field.isEmpty() && r.has(group.field)) {
            const QVariant v = r.value(group.field);
            text = core::formatValue(v, group.format);
            // A date under a format gets an ISO key so the QMap orders categories by time; 19
            // characters keep the time when the format shows hours, 10 keep only the date, so
            // 2026-03-01T10:00:00 under dd.MM.yyyy keys as 2026-03-01. Other values sort by their
            // formatted text.
            if (auto moment = core::dateTimeOf(v); moment && !group.format.isEmpty())
                key = moment->toString(Qt::ISODate).left(group.format.contains(QLatin1String("HH")) ? 19 : 10);
            else
                key = text;
        }
        // Rows with the same key collapse into one category; rowKeys keeps each row's key, index
        // for index with rows_, for the summing below.
        keys.insert(key, text);
        rowKeys << key;
    }
    const QStringList order = keys.keys();
    categories_.clear();
    QHash<QString, int> position;
    for (const QString& k : order) {
        position.insert(k, int(categories_.size()));
        categories_ << keys.value(k);
    }
    sums_.clear();
    for (const ChartField& s : std::as_const(series_)) {
        QList<double> sums(categories_.size(), 0.0);
        for (int i = 0; i < rows_.size(); ++i)
            if (rows_[i].has(s.field))
                sums[position.value(rowKeys[i])] += rows_[i].number(s.field);
        sums_ << sums;
    }

    auto* chart = new QChart;
    chart->setTitle(group.caption);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QList<int> shown;
    for (int s = 0; s < series_.size(); ++s)
        if (figures.value(s) && figures[s]->isChecked())
            shown << s;
    const Diagram d = diagram();
    if (d == Diagram::Pie) {
        auto* pie = new QPieSeries;
        // The pie shows only the first ticked series, as absolute values with zero categories
        // dropped; labels are hidden beyond 30 categories.
        if (!shown.isEmpty()) {
            pie->setName(series_[shown[0]].caption);
            for (int c = 0; c < categories_.size(); ++c)
                if (std::abs(sums_[shown[0]][c]) > 0)
                    pie->append(categories_[c], std::abs(sums_[shown[0]][c]));
            pie->setLabelsVisible(categories_.size() <= 30);
        }
        chart->addSeries(pie);
    } else {
        // Both ends start at 0 so the value axis includes zero; if every sum is 0 the range
        // becomes 0 to 1 rather than empty.
        double low = 0;
        double high = 0;
        for (int s : shown)
            for (double v : std::as_const(sums_[s])) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        auto* axis = new QBarCategoryAxis;
        axis->append(categories_);
        if (categories_.size() > 8)
            axis->setLabelsAngle(d == Diagram::Bars ? 0 : -60);
        auto* values = new QValueAxis;
        values->setRange(low, high > low ? high : low + 1);
        values->applyNiceNumbers();
        values->setLabelFormat(QStringLiteral("%.0f"));
        // For horizontal bars the axes swap edges: categories on the left, values at the bottom.
        const Qt::Alignment categoryEdge = d == Diagram::Bars ? Qt::AlignLeft : Qt::AlignBottom;
        const Qt::Alignment valueEdge = d == Diagram::Bars ? Qt::AlignBottom : Qt::AlignLeft;
        chart->addAxis(axis, categoryEdge);
        chart->addAxis(values, valueEdge);
        if (d == Diagram::Lines) {
            for (int s : shown) {
                auto* line = new QLineSeries;
                line->setName(series_[s].caption);
                for (int c = 0; c < categories_.size(); ++c)
                    line->append(c, sums_[s][c]);
                chart->addSeries(line);
                line->attachAxis(axis);
                line->attachAxis(values);
            }
        } else {
            QAbstractBarSeries* bars =
                d == Diagram::Bars ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries) : new QBarSeries;
            for (int s : shown) {
                auto* set = new QBarSet(series_[s].caption);
                for (double v : std::as_const(sums_[s]))
                    *set << std::round(v * 100) / 100;
                bars->append(set);
            }
            chart->addSeries(bars);
            bars->attachAxis(axis);
            bars->attachAxis(values);
        }
    }
    // The new chart is set before the old one is deleted, so the view never points at a deleted
    // chart.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

}  // namespace ui
