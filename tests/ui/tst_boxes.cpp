/*
 * Tests the program's input boxes without a database: the number box's key and paste filtering,
 * its parsing and its grid-style display off the focus, the text box that refuses quotes and
 * percent signs, the period box's business-day bounds, the Turkish forms of the date and time
 * boxes, the look-up box's type-ahead and picking, and the tree list's nesting. Rows for the
 * look-up box and the tree list are built in memory by makeRows. Tests that need focus or painting
 * first show a parent window and wait for it before sending keys.
 */
#include "ui/edit_boxes.h"
#include "ui/lookup_box.h"
#include "ui/tree_list.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

namespace {

// Types text that may hold non-ASCII letters (QTest::keyClicks knows ASCII only).
void typeText(QWidget* w, const QString& text)
{
    // Characters below 128 go through keyClick with their key code. Any other character is sent as
    // a text-only key event with Qt::Key_unknown, so "ç" or "İ" reach the box as typed text that
    // it can filter.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Every row shares the one Columns object. Each values list must match the names in order and
// length, e.g. {"001", "Elma", 12.5} for KODU, ADI, FIYAT.
db::RowSet makeRows(const QStringList& names, const QList<QVariantList>& values)
{
    db::RowSet rs;
    rs.columns = std::make_shared<const db::Columns>(names);
    for (const auto& v : values)
        rs.rows.emplace_back(rs.columns, v);
    return rs;
}

}  // namespace

class TstBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberBoxKeys_data();
    void numberBoxKeys();
    void numberBoxPasteAndKeypad();
    void numberBoxShowsGridNotation_data();
    void numberBoxShowsGridNotation();
    void numberTexts_data();
    void numberTexts();
    void numberBoxValues();
    void safeTextBoxRefusesQuoteAndPercent();
    void periodBoxDefaultsAndMidnightEnd();
    void dateAndTimeBoxesShowTurkishForms();
    void dateTypedAsUsersType_data();
    void dateTypedAsUsersType();
    void lookupBoxTypeAhead();
    void lookupBoxExactTextPicks();
    void treeListNestsRows();
};

void TstBoxes::numberBoxKeys_data()
{
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Keys are filtered one at a time. In "12a.5-,3 x" the box drops the letters, the minus, the
    // blanks and the comma that comes after the point, which leaves "12.53".
    QTest::newRow("decimal") << false << "12a.5-,3 x"
                             << "12.53";
    // An integer box takes digits only, so the point and the comma are dropped too, giving "1253".
    QTest::newRow("integer") << true << "12a.5-,3"
                             << "1253";
    // Leading zeros and a trailing point are kept exactly as typed; the box does not tidy the
    // text.
    QTest::newRow("zeros") << false << "01234567890."
                           << "01234567890.";
    QTest::newRow("letters only") << false << "abc"
                                  << "";
    // The numeric pad's key on a Turkish keyboard types a comma.
    QTest::newRow("typed comma is the point") << false << "12,5"
                                              << "12.5";
    QTest::newRow("rate typed with a comma") << false << "35,25"
                                             << "35.25";
    // Only the first point is taken, so "1.2.3" keeps "1.2" and then the final 3.
    QTest::newRow("second point not taken") << false << "1.2.3"
                                            << "1.23";
    QTest::newRow("comma after the point") << false << "1.2,5"
                                           << "1.25";
    // The first comma becomes the point and every later comma is refused as a second point, so
    // "1,000,000" ends as "1.000000".
    QTest::newRow("second comma") << false << "1,000,000"
                                  << "1.000000";
}

void TstBoxes::numberBoxKeys()
{
    QFETCH(bool, integer);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    ui::NumberBox box(integer ? ui::NumberBox::Kind::Integer : ui::NumberBox::Kind::Decimal);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), kept);
    // Backspace still edits, and pasted text obeys the same rule.
    box.setText("45");
    // end(false) puts the cursor after the text without selecting anything, so Backspace removes
    // the 5.
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("4"));
    // Pasted text is all or nothing. "7%" holds a refused sign, so not even its 7 is inserted,
    // unlike keys typed one by one.
    box.insert("7%");
    QCOMPARE(box.text(), QString("4"));
    box.insert("7");
    QCOMPARE(box.text(), QString("47"));
}

void TstBoxes::numberBoxPasteAndKeypad()
{
    ui::NumberBox box;
    box.insert("3,25");  // pasted: the comma is the point too
    QCOMPARE(box.text(), QString("3.25"));
    box.clear();
    // Each of these is refused whole when pasted. The box starts empty and stays empty, and the
    // failing text is named in the message.
    for (const char* refused : {"1,000,000", "1.234,5", "-4", "1e5", "12 5"}) {
        box.insert(refused);
        QVERIFY2(box.text().isEmpty(), refused);
    }
    box.setText("7.5");
    box.end(false);
    box.insert(",25");  // a box that has its point takes no second one
    QCOMPARE(box.text(), QString("7.5"));

    QTest::keyClicks(&box, "");
    box.clear();
    QTest::keyClicks(&box, "12");
    // The keypad's decimal key arrives as Qt::Key_Comma with KeypadModifier and is turned into the
    // point, so typing 12, that key, then 75 reads as 12.75.
    QTest::keyClick(&box, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(&box, "75");
    QCOMPARE(box.number(), std::optional<double>(12.75));

    // A box that takes a sign (none of the windows' boxes does).
    ui::NumberBox signedBox;
    signedBox.setSignAllowed(true);
    // A sign is taken only at the front, so the trailing minus is refused, and the comma becomes
    // the point: the result is "-2.5".
    QTest::keyClicks(&signedBox, "-2,5-");
    QCOMPARE(signedBox.text(), QString("-2.5"));
    QCOMPARE(signedBox.number(), std::optional<double>(-2.5));
}

// Off the focus a box shows its number as the grids do; text() stays the
// typed form.
void TstBoxes::numberBoxShowsGridNotation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal comma") << "12.5"
                                   << ""
                                   << "12,5";
    QTest::newRow("thousands grouped") << "1234.5"
                                       << ""
                                       << "1.234,5";
    QTest::newRow("typed decimals kept") << "12.50"
                                         << ""
                                         << "12,50";
    QTest::newRow("whole number") << "1250"
                                  << ""
                                  << "1.250";
    QTest::newRow("box format") << "1234.5"
                                << "#,##0.00"
                                << "1.234,50";
    QTest::newRow("not a number yet") << "."
                                      << ""
                                      << ".";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TstBoxes::numberBoxShowsGridNotation()
{
    QFETCH(QString, typed);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    // The box needs another widget to hand the focus to, so both sit in a shown window. The test
    // waits until the window is active because focus changes only reach an active window.
    QWidget window;
    auto* box = new ui::NumberBox(&window);
    auto* other = new QLineEdit(&window);
    box->move(0, 0);
    other->move(0, 40);
    box->setDisplayFormat(format);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
    other->setFocus();
    // Off the focus, shownText uses the grids' Turkish notation, while text() keeps the typed form
    // that is parsed.
    QCOMPARE(box->shownText(), shown);
    QCOMPARE(box->text(), typed);
    // What is painted is the shown text: the box looks like a line edit
    // holding it.
    QLineEdit look(&window);
    // A plain line edit with the same geometry, alignment and text serves as the reference.
    // Comparing the grabbed images checks that the box paints its shown text.
    look.setGeometry(box->geometry());
    look.setAlignment(box->alignment());
    look.setText(shown);
    look.show();
    QCOMPARE(box->grab().toImage(), look.grab().toImage());
}

void TstBoxes::numberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "12.5" << false << true << 12.5;
    // A single comma with no point is the decimal point, so "3,250" is 3.25, not three thousand.
    QTest::newRow("lone comma") << "3,250" << false << true << 3.25;
    QTest::newRow("blanks around") << " 7 " << false << true << 7.0;
    // More than one comma, a point before a comma, an exponent, a sign where none is allowed, or a
    // blank inside all make parse return no value.
    QTest::newRow("thousands commas") << "1,000,000" << false << false << 0.0;
    QTest::newRow("shown form") << "1.234,5" << false << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << false << 0.0;
    QTest::newRow("sign not taken") << "-4" << false << false << 0.0;
    QTest::newRow("sign taken") << "-4,5" << true << true << -4.5;
    // A minus is taken only at the front, so "4-5" fails even when signs are allowed.
    QTest::newRow("sign inside") << "4-5" << true << false << 0.0;
    QTest::newRow("point alone") << "." << false << false << 0.0;
    QTest::newRow("minus alone") << "-" << true << false << 0.0;
    QTest::newRow("blank inside") << "1 5" << false << false << 0.0;
}

void TstBoxes::numberTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, sign);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // parse is static, so these cases need no widget.
    const auto n = ui::NumberBox::parse(text, ui::NumberBox::Kind::Decimal, sign);
    QCOMPARE(n.has_value(), valid);
    if (valid)
        QCOMPARE(*n, value);
}

void TstBoxes::numberBoxValues()
{
    ui::NumberBox box;
    // An empty box has no number, but value() falls back to 0.0.
    QVERIFY(!box.number());
    QCOMPARE(box.value(), 0.0);
    QTest::keyClicks(&box, "12.75");
    QCOMPARE(box.number(), std::optional<double>(12.75));
    // setText skips the key filter, so a text that cannot be parsed can be set; number() then
    // returns nothing.
    box.setText("1.2.3");
    QVERIFY(!box.number());
    box.setValue(1234.5);
    // setValue writes the typed form, with a point and no grouping. A second argument, 2 here,
    // fixes the number of decimals.
    QCOMPARE(box.text(), QString("1234.5"));
    box.setValue(3, 2);
    QCOMPARE(box.text(), QString("3.00"));
    ui::NumberBox days(ui::NumberBox::Kind::Integer);
    // An integer box rounds the value it is given: 29.6 becomes 30.
    days.setValue(29.6);
    QCOMPARE(days.text(), QString("30"));
}

void TstBoxes::safeTextBoxRefusesQuoteAndPercent()
{
    ui::SafeTextBox box;
    // The apostrophe and the percent sign are dropped as they are typed, while Turkish letters
    // pass through.
    typeText(&box, "Ali'nin %50 çığ İşi");
    QCOMPARE(box.text(), QString("Alinin 50 çığ İşi"));
    // As in the number box, a paste that holds a refused character is refused whole.
    box.insert("x'y");
    QCOMPARE(box.text(), QString("Alinin 50 çığ İşi"));
}

void TstBoxes::periodBoxDefaultsAndMidnightEnd()
{
    ui::PeriodBox box;
    const QDate today = QDate::currentDate();
    // By default the period is one business day, from 07:00 today to 05:59 the next day.
    QCOMPARE(box.start(), QDateTime(today, QTime(7, 0, 0)));
    QCOMPARE(box.end(), QDateTime(today.addDays(1), QTime(5, 59, 0)));
    QCOMPARE(box.startTimeBox()->text(), QString("07:00:00"));
    QCOMPARE(box.endTimeBox()->text(), QString("05:59:00"));

    QSignalSpy changed(&box, &ui::PeriodBox::changed);
    const QDate day(2026, 2, 28);
    // setBusinessDay moves both ends. From 28 February 2026 the end falls on 1 March at 05:59, and
    // the change is signalled.
    box.setBusinessDay(day);
    QCOMPARE(box.start(), QDateTime(day, QTime(7, 0)));
    QCOMPARE(box.end(), QDateTime(QDate(2026, 3, 1), QTime(5, 59)));
    QVERIFY(changed.count() > 0);

    // An end time of 00:00:00 is the end of that day; a start at 00:00:00 stays.
    box.endTimeBox()->setTime(QTime(0, 0, 0));
    box.startTimeBox()->setTime(QTime(0, 0, 0));
    QCOMPARE(box.end(), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 0)));
    QCOMPARE(box.start(), QDateTime(day, QTime(0, 0, 0)));
    // Only exact midnight is turned into the end of the day; 00:00:01 is kept as set.
    box.endTimeBox()->setTime(QTime(0, 0, 1));
    QCOMPARE(box.end(), QDateTime(QDate(2026, 3, 1), QTime(0, 0, 1)));
}

void TstBoxes::dateAndTimeBoxesShowTurkishForms()
{
    ui::DateBox date(QDate(2026, 1, 5));
    // Dates show as dd.MM.yyyy and times as HH:mm:ss, both with leading zeros.
    QCOMPARE(date.text(), QString("05.01.2026"));
    ui::TimeBox time(QTime(7, 5, 9));
    QCOMPARE(time.text(), QString("07:05:09"));
}

void TstBoxes::dateTypedAsUsersType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("with points") << "02.03.2026";
    QTest::newRow("digits only") << "02032026";
    QTest::newRow("short day and month") << "2.3.2026";
}

// A full day moves on to the month by itself; the point typed after it must
// not skip the month.
void TstBoxes::dateTypedAsUsersType()
{
    QFETCH(QString, typed);
    QWidget window;
    // The box starts on 13.12.2026, far from the typed date, so every part of the result must come
    // from typing.
    auto* box = new ui::DateBox(QDate(2026, 12, 13), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // Typing starts in the day section, as it would for a user who clicks into the box.
    box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(box, typed);
    // All three forms must give 2 March 2026. A lone "2" followed by a point must end the day, and
    // "02" must move on to the month by itself without the following point skipping the month.
    QCOMPARE(box->date(), QDate(2026, 3, 2));
}

void TstBoxes::lookupBoxTypeAhead()
{
    QWidget window;
    auto* box = new ui::LookupBox(&window);
    // The list shows KODU, ADI and FIYAT, and the box writes the row's ADI once a row is picked.
    box->setRows(makeRows({"KODU", "ADI", "FIYAT"}, {{"001", "Elma", 12.5},
                                                     {"002", "IŞIK SOSU", 40.0},
                                                     {"003", "Işıklı Kek", 55.0},
                                                     {"004", "İncir", 80.0},
                                                     {"005", "Limon", 9.0}}),
                 "ADI", {"KODU", "ADI", "FIYAT"});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    QSignalSpy picked(box, &ui::LookupBox::picked);

    // Turkish folding: "ış" finds both spellings of the dotless i, not "İncir" or "Limon".
    typeText(box, "ış");
    QStringList names;
    for (const auto& r : box->matches())
        names << r.text("ADI");
    // Matches keep the order in which the rows were given.
    QCOMPARE(names, QStringList({"IŞIK SOSU", "Işıklı Kek"}));
    QTRY_VERIFY(box->popup()->isVisible());
    // Matching opens the list but picks nothing until a row is chosen.
    QVERIFY(!box->row());

    // The code column is searched too; Down and Enter in the list pick a row.
    box->clear();
    QTest::keyClicks(box, "00");
    // "00" is in every code, so all five rows match through the KODU column.
    QCOMPARE(box->matches().size(), 5);
    // One Down lands on 002, the second row, so the list opens with its first row current.
    QTest::keyClick(box->popup(), Qt::Key_Down);
    QTest::keyClick(box->popup(), Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QVERIFY(box->row());
    QCOMPARE(box->row()->text("KODU"), QString("002"));
    QCOMPARE(box->text(), QString("IŞIK SOSU"));

    // Typing again drops the pick until a row is chosen.
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(!box->row());
    // pick finds a row by the value in one column, without typing, and writes that row's ADI. It
    // returns false when no row has that value.
    QVERIFY(box->pick("KODU", "004"));
    QCOMPARE(box->text(), QString("İncir"));
    QCOMPARE(box->row()->number("FIYAT"), 80.0);
    QVERIFY(!box->pick("KODU", "999"));
}

void TstBoxes::lookupBoxExactTextPicks()
{
    QWidget window;
    auto* box = new ui::LookupBox(&window);
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    box->setRows(makeRows({"KODU", "ADI"}, {{"1", "Elma"}, {"2", "Limon"}}), "ADI");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // setText followed by editingFinished, emitted by hand, acts as typing the text and leaving
    // the box. The full text matches without regard to Turkish case and picks Limon, after which
    // the box shows the row's own spelling.
    box->setText("lİMON");  // typed in full, any case: picked when the box is left
    Q_EMIT box->editingFinished();
    QVERIFY(box->row());
    QCOMPARE(box->row()->text("KODU"), QString("2"));
    QCOMPARE(box->text(), QString("Limon"));
}

void TstBoxes::treeListNestsRows()
{
    ui::TreeList tree;
    tree.setColumns({{"ADI", "Grup", {}}, {"KOD", "Kod", {}}});
    // KOD is the key and UST the parent key, so Meyve hangs under Yiyecek and Elma under Meyve.
    tree.setRows(makeRows({"KOD", "UST", "ADI"}, {{1, 0, "Yiyecek"},
                                                  {2, 1, "Meyve"},
                                                  {3, 2, "Elma"},
                                                  {4, 0, "İçecek"},
                                                  {5, 4, "Soğuk"},
                                                  {6, 99, "Yetim"},
                                                  {7, 7, "Kendi"}}),
                 "KOD", "UST");
    QStringList top;
    for (const auto& r : tree.childrenOf({}))
        top << r.text("ADI");
    // Rows whose parent is missing (Yetim, under 99) or is the row itself (Kendi) go to the top
    // level beside the rows with parent 0, in the order given.
    QCOMPARE(top, QStringList({"Yiyecek", "İçecek", "Yetim", "Kendi"}));
    // childrenOf lists direct children only: Yiyecek (1) has Meyve but not Elma.
    QCOMPARE(tree.childrenOf(1).size(), 1);
    QCOMPARE(tree.childrenOf(2).first().text("ADI"), QString("Elma"));
    // locate makes the row with that key current even when it is nested two levels down, and
    // returns false for an unknown key.
    QVERIFY(tree.locate(3));
    QCOMPARE(tree.currentRow()->text("ADI"), QString("Elma"));
    QVERIFY(!tree.locate(42));
}

QTEST_MAIN(TstBoxes)
#include "tst_boxes.moc"
