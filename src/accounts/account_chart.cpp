/*
 * Shows the cards of one group as a bar chart or as rings of a pie, picked with two combo boxes.
 * Any change of either combo rebuilds the chart from the stored card rows. setCards keeps the rows
 * and refills the group list from their Grup values. It keeps the group shown if it is still there
 * and otherwise picks the largest group. redraw takes the current group's cards sorted by name and
 * builds a new QChart, which replaces and frees the previous one.
 */
#include "accounts/account_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPieSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace accounts {

namespace {

// The three figures in the order shown.
const char* const kFigures[] = {"Alacak", "Bakiye", "Borc"};

}  // namespace

AccountChart::AccountChart(QWidget* parent) : QWidget(parent)
{
    // Index 0 is bars and 1 is pie; setDiagram and diagram depend on this order of items.
    diyagram = new QComboBox(this);
    diyagram->setObjectName(QStringLiteral("diyagram"));
    diyagram->addItems({QStringLiteral("Çubuk"), QStringLiteral("Pasta")});
    grup = new QComboBox(this);
    grup->setObjectName(QStringLiteral("grup"));
    grup->setMinimumWidth(160);
    view = new QChartView(this);
    view->setObjectName(QStringLiteral("chart"));
    view->setRenderHint(QPainter::Antialiasing);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Grup"), this));
    bar->addWidget(grup);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Diyagram"), this));
    bar->addWidget(diyagram);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(view, 1);

    // Both combos trigger a full rebuild, so the chart always matches the current group and
    // diagram kind.
    connect(diyagram, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(grup, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

void AccountChart::setCards(const db::RowSet& cards)
{
    cards_ = cards;
    // Read before the combo is cleared, since clear() empties the current text.
    const QString shown = group();
    QMap<QString, int> counts;
    for (const auto& c : cards_)
        ++counts[c.text(QStringLiteral("Grup"))];
    QStringList groups = counts.keys();
    groups.sort(Qt::CaseInsensitive);
    {
        // The blocker stops clear, addItems and setCurrentIndex from each calling redraw; the one
        // redraw below runs after the list is settled.
        const QSignalBlocker block(grup);
        grup->clear();
        grup->addItems(groups);
        // At first the group with the most cards.
        QString first = shown;
        if (grup->findText(first) < 0) {
            first.clear();
            // The comparison is strict, so on a tie the earlier name in sorted order wins. With
            // A=3, B=5 and C=5 cards, B is chosen.
            for (const QString& g : groups)
                if (first.isNull() || counts.value(g) > counts.value(first))
                    first = g;
        }
        // findText gives -1 when there are no groups, and the clamp turns that into index 0.
        grup->setCurrentIndex(std::max(0, int(grup->findText(first))));
    }
    redraw();
}

void AccountChart::setDiagram(Diagram d)
{
    diyagram->setCurrentIndex(d == Diagram::Bars ? 0 : 1);
}

AccountChart::Diagram AccountChart::diagram() const
{
    return diyagram->currentIndex() == 1 ? Diagram::Pie : Diagram::Bars;
}

void AccountChart::setGroup(const QString& g)
{
    const int i = grup->findText(g);
    if (i >= 0)
        grup->setCurrentIndex(i);
}

QString AccountChart::group() const
{
    return grup->currentText();
}

QChart* AccountChart::chart() const
{
    return view->chart();
}

void AccountChart::redraw()
{
    const QString g = group();
    QList<const db::Row*> rows;
    for (const auto& c : cards_)
        if (c.text(QStringLiteral("Grup")) == g)
            rows << &c;
    // Cards are sorted by name in locale order, so bars and slices follow the alphabet the user
    // reads.
    std::sort(rows.begin(), rows.end(), [](const db::Row* a, const db::Row* b) {
        return QString::localeAwareCompare(a->text(QStringLiteral("HESADI")), b->text(QStringLiteral("HESADI"))) < 0;
    });

    auto* chart = new QChart;
    chart->setTitle(g);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (diagram() == Diagram::Bars) {
        auto* series = new QBarSeries;
        QStringList names;
        for (const db::Row* r : rows)
            names << r->text(QStringLiteral("HESADI"));
        double low = 0;
        double high = 0;
        for (const char* figure : kFigures) {
            auto* set = new QBarSet(QString::fromLatin1(figure));
            for (const db::Row* r : rows) {
                // To the cent, so that binary dust does not show as "-0".
                const double v = std::round(r->number(QString::fromLatin1(figure)) * 100) / 100;
                *set << v;
                // low and high start at 0, so the value axis always includes zero, even when every
                // value is positive.
                low = std::min(low, v);
                high = std::max(high, v);
            }
            series->append(set);
        }
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(names);
        x->setLabelsAngle(-60);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        // If every value is 0, the range would be 0..0; high becomes low+1 and the axis spans
        // 0..1.
        y->setRange(low, high > low ? high : low + 1);
        y->applyNiceNumbers();
        y->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
    } else {
        // One ring per figure, the innermost first.
        const int rings = int(std::size(kFigures));
        for (int i = 0; i < rings; ++i) {
            auto* series = new QPieSeries;
            series->setName(QString::fromLatin1(kFigures[i]));
            // The rings fit together edge to edge: i=0 spans 0.1–0.37, i=1 spans 0.37–0.64 and i=2
            // spans 0.64–0.91 of the chart.
            series->setHoleSize(0.1 + 0.27 * i);
            series->setPieSize(0.1 + 0.27 * (i + 1));
            for (const db::Row* r : rows) {
                const double v = std::abs(r->number(QString::fromLatin1(kFigures[i])));
                // Zero amounts get no slice, because an empty slice would only add a label.
                if (v > 0)
                    series->append(r->text(QStringLiteral("HESADI")), v);
            }
            if (i == rings - 1)  // the names on the outer ring
                series->setLabelsVisible(true);
            chart->addSeries(series);
        }
        // The legend is hidden because the outer ring's labels name the slices.
        chart->legend()->setVisible(false);
    }
    // setChart releases the view's hold on its old chart, so the old chart is freed here after the
    // new one is set.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

}  // namespace accounts
