// Grid printouts: every column as wide as its longest text, the table fitted
// to the page. Checked on the page model (cell widths against the widths of
// their texts), not on pixels.
#include "reports/grid_table.h"
#include "reports/page_painter.h"
#include "reports/report.h"

#include <QtTest>

using namespace reports;

namespace {

// The audit list as its window shows it: fifteen columns, dates and times,
// long notes.
GridTable auditList(int rows)
{
    GridTable g;
    g.title = "Bug's";
    g.captions =
        QStringList{"GUN",      "Saat",         "Host-name", "Garson", "Kullanıcı", "Salon",       "Masa",        "Not",
                    "Ürün Adı", "F/Değiş/Adet", "DT",        "Toplam", "Adisyon",   "Ürün Trans.", "Hesap Trans."};
    g.widths = QList<int>{85, 65, 110, 110, 110, 100, 70, 180, 180, 90, 150, 90, 80, 80, 85};  // screen pixels
    for (int i = 0; i < g.captions.size(); ++i)
        g.alignments << ((i == 9 || i == 11 || i == 12) ? Qt::AlignRight : Qt::AlignLeft);
    for (int i = 0; i < rows; ++i)
        g.rows << QStringList{QString("%1.10.2025").arg(10 + i % 18),
                              QString("11:45:%1").arg(10 + i % 50),
                              "KASA-PC-02",
                              "Ayşe Yılmaz",
                              "yonetici",
                              "Teras Salonu",
                              QString("Masa %1").arg(i % 30 + 1),
                              i % 3 ? "Ürün iptal" : "Ürün iptal edildi, müşteri siparişi yanlış verildiğini söyledi",
                              "Izgara Köfte (Porsiyon)",
                              "2",
                              i % 5 ? "" : "Garson hatası, mutfağa bildirildi",
                              "1.234,50",
                              QString::number(100230 + i),
                              "Evet",
                              "Hayır"};
    g.footer = QStringList{"", "", "", "", "", "", "", "", "", "80", "", "49.380,00", "", "", ""};
    return g;
}

struct Cell {
    QString text;
    QRectF rect;
    double padding;
    bool wrap;
    TextStyle style;
};

// The texts of the table: header, rows and footer.
QList<Cell> tableCells(const Document& doc)
{
    QList<Cell> out;
    for (const Page& page : doc.pages)
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Kind::Text || it.band < 0 || it.text.isEmpty())
                continue;
            const BandKind k = doc.bands[size_t(it.band)].kind;
            if (k == BandKind::Data || k == BandKind::DataHeader || k == BandKind::DataFooter)
                out << Cell{it.text, it.rect, it.padding, it.wrap, doc.styles[size_t(it.style)]};
        }
    return out;
}

// A cell holds its text whole: on one line, or (a wrapping cell) word by word.
bool fits(TextMeasurer& m, const Cell& c)
{
    const double room = c.rect.width() - 2 * c.padding + 0.01;
    if (!c.wrap)
        return m.width(c.style, c.text) <= room;
    for (const QString& word : c.text.split(' ', Qt::SkipEmptyParts))
        if (m.width(c.style, word) > room)
            return false;
    return true;
}

Document render(const GridTable& grid)
{
    Report r;
    loadGrid(r, grid);
    return r.render();
}

}  // namespace

class TstGridPrintout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void auditListPrintsDatesAndTimesWhole();
    void columnsFollowTheirTexts();
    void tooWideTablesShrinkThenWrap();
};

void TstGridPrintout::auditListPrintsDatesAndTimesWhole()
{
    const GridTable grid = auditList(60);
    const Document doc = render(grid);
    QVERIFY(doc.diagnostics.isEmpty());
    QCOMPARE(doc.pages[0].size.width(), 297.0);  // landscape
    TextMeasurer m;
    const QList<Cell> cells = tableCells(doc);
    QVERIFY(cells.size() > 60 * 10);
    for (const Cell& c : cells)
        QVERIFY2(fits(m, c), qPrintable(QString("\"%1\" in %2 mm").arg(c.text).arg(c.rect.width())));
    // The short columns print on one line, whole.
    const GridLayout layout = layoutGrid(grid);
    for (int i : {0, 1, 9, 11, 12})
        QVERIFY2(!layout.wrapped[i], qPrintable(grid.captions[i]));
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all << doc.texts(p);
    QVERIFY(all.contains("12.10.2025"));
    QVERIFY(all.contains("11:45:10"));
    QVERIFY(all.contains("49.380,00"));
    // A long note wraps onto more lines rather than losing its end.
    QVERIFY(all.contains("Ürün iptal edildi, müşteri siparişi yanlış verildiğini söyledi"));
}

void TstGridPrintout::columnsFollowTheirTexts()
{
    GridTable g;
    g.title = "Kritik Stok Seviyeleri";
    g.captions = QStringList{"Depo", "Stok Adı", "Kalan"};
    g.widths = QList<int>{900, 10, 10};  // what the screen had counts for nothing
    g.alignments = QList<Qt::Alignment>{Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};
    g.rows << QStringList{"Mutfak", "Dana Kıyma", "12,50"} << QStringList{"Bar", "Limon", "1.250,00"};
    const GridLayout layout = layoutGrid(g);
    QVERIFY(!layout.landscape);
    QCOMPARE(layout.fontSize, 8.0);
    TextMeasurer m;
    const TextStyle body{"DejaVu Sans", 8, false, false, false}, bold{"DejaVu Sans", 8, true, false, false};
    const QList<double> longest{m.width(body, "Mutfak"), m.width(body, "Dana Kıyma"), m.width(body, "1.250,00")};
    for (int i = 0; i < 3; ++i) {
        const double text = qMax(longest[i], m.width(bold, g.captions[i]));
        QVERIFY(layout.widths[i] >= text + 1.6);
        QVERIFY(layout.widths[i] <= qMax(6.0, text + 3.0));  // not wider than the text needs
    }
    const Document doc = render(g);
    for (const Cell& c : tableCells(doc))
        QVERIFY(fits(m, c));
}

void TstGridPrintout::tooWideTablesShrinkThenWrap()
{
    GridTable g;
    g.title = "Geniş Liste";
    for (int i = 0; i < 16; ++i) {
        g.captions << QString("Sütun %1").arg(i + 1);
        g.alignments << Qt::AlignLeft;
    }
    g.captions[3] = "Açıklama";
    for (int r = 0; r < 10; ++r) {
        QStringList row;
        for (int i = 0; i < 16; ++i)
            row << QString("%1.10.2025").arg(10 + r);
        row[3] = "Uzun bir açıklama metni, sayfaya tek satırda sığmayacak kadar uzun yazılmış bir not";
        g.rows << row;
    }
    const GridLayout layout = layoutGrid(g);
    QVERIFY(layout.landscape);
    QCOMPARE(layout.fontSize, 6.0);  // as small as it goes
    double total = 0;
    for (double w : layout.widths)
        total += w;
    QVERIFY(total <= 277.0 + 1e-6);
    QVERIFY(layout.wrapped[3]);   // the long note wraps
    QVERIFY(!layout.wrapped[0]);  // the dates stay whole
    const Document doc = render(g);
    QVERIFY(doc.diagnostics.isEmpty());
    TextMeasurer m;
    for (const Cell& c : tableCells(doc))
        QVERIFY2(fits(m, c), qPrintable(c.text));
}

QTEST_MAIN(TstGridPrintout)
#include "tst_grid_printout.moc"
