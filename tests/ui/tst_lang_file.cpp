// The translated texts of a window from an INI file: which keys change which
// texts of a real window, and what leaves them as they are.
#include "ui/data_grid.h"
#include "ui/form_base.h"
#include "ui/lang_file.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with a button, a labelled box, a combo box, a memo, a grid and
// two tab pages, named as a window's controls are.
struct Sample {
    // Every control below is created with the window as its parent, so the window owns and deletes
    // them. The pointers are only views into it.
    ui::FormBase window;
    QPushButton* btn1;
    QLabel* label;
    QLineEdit* kutu;
    QComboBox* combo;
    QPlainTextEdit* memo;
    ui::DataGrid* grid;
    QTabWidget* tabs;

    Sample()
    {
        window.setWindowTitle("Grafikler");
        btn1 = new QPushButton("Sorgula", &window);
        btn1->setObjectName("btn1");
        label = new QLabel("Ad", &window);
        kutu = new QLineEdit("eski", &window);
        kutu->setObjectName("kutu");
        // Making the box the label's buddy is what lets the key "kutu.EditLabel.Caption" reach the
        // label's text.
        label->setBuddy(kutu);
        combo = new QComboBox(&window);
        combo->setObjectName("combo");
        combo->addItems({"AY", "GUN"});
        memo = new QPlainTextEdit("birinci\nikinci", &window);
        memo->setObjectName("memo");
        grid = new ui::DataGrid(&window);
        grid->setObjectName("grid");
        grid->setColumns({{.field = "a", .caption = "A"}, {.field = "b", .caption = "B"}});
        tabs = new QTabWidget(&window);
        tabs->setObjectName("tabs");
        auto* page = new QWidget;
        // Only the first page has a name, so "sayfa1.Caption" can address tab 0. The second tab is
        // reachable only through "tabs.items[1]".
        page->setObjectName("sayfa1");
        tabs->addTab(page, "Bir");
        tabs->addTab(new QWidget, "İki");
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{btn1, label, kutu, combo, memo, grid, tabs})
            layout->addWidget(w);
    }

    // The result always has eleven entries in a fixed order: title, button text, tooltip, label,
    // box, both combo items, memo text, caption of grid column 1, and both tab texts. Two
    // snapshots can therefore be compared as whole lists.
    QStringList texts() const
    {
        return {window.windowTitle(), btn1->text(),        btn1->toolTip(),
                label->text(),        kutu->text(),        combo->itemText(0),
                combo->itemText(1),   memo->toPlainText(), grid->columns()[1].caption,
                tabs->tabText(0),     tabs->tabText(1)};
    }
};

}  // namespace

class TstLangFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applied();
    void leftAlone_data();
    void leftAlone();

private:
    // Truncate so each data row replaces the previous file. An open failure returns an empty path.
    // The file is left for QFile's destructor to flush and close.
    QString write(const QByteArray& text)
    {
        const QString path = dir_.filePath("lang.ini");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(text);
        return path;
    }
    QTemporaryDir dir_;
};

void TstLangFile::applied()
{
    // Keys carry the window name as a prefix. The other_frm section must be ignored because only
    // "costwaste_frm" is applied.
    const QString path = write(
        "; translated texts\n"
        "[costwaste_frm]\n"
        "costwaste_frm.Caption=Charts\n"
        "costwaste_frm.btn1.Caption=Query\n"
        "costwaste_frm.btn1.Hint=Runs the query\n"
        "costwaste_frm.kutu.Text=new\n"
        "costwaste_frm.kutu.EditLabel.Caption=Name\n"
        "costwaste_frm.combo.items[1]=DAY\n"
        "costwaste_frm.memo.lines[0]=first\n"
        "costwaste_frm.grid.TitleCaptions[1]=Bee\n"
        "costwaste_frm.sayfa1.Caption=One\n"
        "costwaste_frm.tabs.items[1]=Two\n"
        "[other_frm]\n"
        "other_frm.Caption=Not this one\n");
    Sample s;
    const int applied = ui::LanguageFile::read(path).applyTo(&s.window, "costwaste_frm");
    // "memo.lines[0]" replaces just the first line, giving "first\nikinci", and combo item 0 stays
    // "AY".
    QCOMPARE(s.texts(), QStringList({"Charts", "Query", "Runs the query", "Name", "new", "AY", "DAY", "first\nikinci",
                                     "Bee", "One", "Two"}));
    // The costwaste_frm section holds ten keys and each changes one text, so the count is 10. The
    // other_frm key is not counted.
    QCOMPARE(applied, 10);
}

void TstLangFile::leftAlone_data()
{
    // An empty array means no file is written, so the test reads a path that does not exist.
    QTest::addColumn<QByteArray>("file");  // empty: no file at all
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("fsdef and empty values") << QByteArray(
        "[costwaste_frm]\ncostwaste_frm.Caption=\ncostwaste_frm.btn1.Caption=fsdef\ncostwaste_frm.memo.lines[0]=fsdef\n"
        "costwaste_frm.combo.items[0]=\ncostwaste_frm.btn1.Hint=\n");
    // The combo and memo each hold two entries and the grid two columns, so indexes 2, 5 and 9
    // fall outside them.
    QTest::newRow("indexes beyond what the control holds") << QByteArray(
        "[costwaste_frm]\ncostwaste_frm.combo.items[2]=X\ncostwaste_frm.memo.lines[5]=X\n"
        "costwaste_frm.grid.TitleCaptions[9]=X\n");
    QTest::newRow("unknown controls, properties and windows") << QByteArray(
        "[costwaste_frm]\ncostwaste_frm.yok.Caption=X\ncostwaste_frm.btn1.Color=X\ncostwaste_frm.memo.Caption=X\n"
        "[other_frm]\nother_frm.Caption=X\n");
}

void TstLangFile::leftAlone()
{
    QFETCH(QByteArray, file);
    const QString path = file.isEmpty() ? dir_.filePath("yok.ini") : write(file);
    Sample s;
    const QStringList before = s.texts();
    // Nothing applied must mean both a count of 0 and the same eleven texts as before.
    QCOMPARE(ui::LanguageFile::read(path).applyTo(&s.window, "costwaste_frm"), 0);
    QCOMPARE(s.texts(), before);
}

QTEST_MAIN(TstLangFile)
#include "tst_lang_file.moc"
