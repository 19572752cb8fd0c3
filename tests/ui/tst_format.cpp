/*
 * Checks how numbers, dates and other values are turned into display text, how a display format is
 * turned into a spreadsheet format, and how the grid kit's texts are loaded from an INI file. The
 * first three groups are data-driven: each `_data` function adds rows, and its partner reads them
 * with QFETCH and compares one call's result. The kit texts are process-wide state that
 * `loadKitTexts` changes and `resetKitTexts` restores. Both text tests reset before and after, so
 * neither depends on the order in which the tests run.
 */
#include "ui/format.h"
#include "ui/kit_texts.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TstFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void formatsTakenInTurn();
    void values_data();
    void values();
    void excelFormats_data();
    void excelFormats();
    void shippedTextsFile();
    void textsFileOverridesAndFallsBack();
};

// Every expected text uses ',' for decimals and '.' for thousands. A ';' splits a format into
// positive, negative and zero sections, and text in single quotes is written out as it stands.
void TstFormat::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("grouped") << 1234.56 << "#,##0.00"
                             << "1.234,56";
    QTest::newRow("double hash") << 1234567.891 << "##,##0.00"
                                 << "1.234.567,89";
    // A format that starts with a comma still groups thousands, so 1234.5 gives "1.234,50".
    QTest::newRow("comma first") << 1234.5 << ",0.00;-,0.00"
                                 << "1.234,50";
    QTest::newRow("negative section") << -1234.5 << ",0.00;-,0.00"
                                      << "-1.234,50";
    QTest::newRow("brackets") << -5.0 << "#,##0.00;(#,##0.00)"
                              << "(5,00)";
    QTest::newRow("zero section") << 0.0 << "#,##0.00;-#,##0.00;'Sıfır'"
                                  << "Sıfır";
    QTest::newRow("minus sign") << -1234.5 << "#,##0.00"
                                << "-1.234,50";
    // Unquoted text in front of the digit placeholder is copied as is, so 12 gives "Adet=12".
    QTest::newRow("count text") << 12.0 << "Adet=0"
                                << "Adet=12";
    QTest::newRow("count zero") << 0.0 << "Adet=0"
                                << "Adet=0";
    QTest::newRow("suffix") << 3.0 << "0.00 TL"
                            << "3,00 TL";
    QTest::newRow("quoted prefix") << 7.0 << "'Toplam: '#,##0"
                                   << "Toplam: 7";
    // The double nearest 1.005 lies just below it, yet the expected text is "1,01". The rounding
    // therefore cannot go by the raw binary value alone.
    QTest::newRow("half rounds up") << 1.005 << "0.00"
                                    << "1,01";
    // -0.001 rounds to zero at two decimals, and the expected text carries no minus sign.
    QTest::newRow("tiny negative") << -0.001 << "0.00"
                                   << "0,00";
    QTest::newRow("optional decimals") << 2.5 << "0.##"
                                       << "2,5";
    QTest::newRow("optional none") << 2.0 << "0.##"
                                   << "2";
    // "#.##" prints no integer zero, so 0.5 becomes ",5".
    QTest::newRow("no leading zero") << 0.5 << "#.##"
                                     << ",5";
    // An empty format gives the shortest text with no grouping, for example 1234 becomes "1234".
    QTest::newRow("shortest") << 12.5 << ""
                              << "12,5";
    QTest::newRow("shortest integer") << 1234.0 << ""
                                      << "1234";
    QTest::newRow("huge") << 1e16 << "#,##0"
                          << "10.000.000.000.000.000";
    QTest::newRow("huge with decimals") << 12345678901234.5 << "#,##0.00"
                                        << "12.345.678.901.234,50";
    // 0.1 + 0.2 is 0.30000000000000004 as a double, yet the empty format must show "0,3".
    QTest::newRow("no float noise") << 0.1 + 0.2 << ""
                                    << "0,3";
}

void TstFormat::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(ui::formatNumber(value, format), shown);
    // A unit written after the number ("Birimli" tables) and no unit at all.
    QCOMPARE(ui::formatNumber(value, format, u"gr"), shown + "gr");
    QCOMPARE(ui::formatNumber(value, format, QStringView()), shown);
}

// Each format is used three times, so the second and third rounds run on formats already parsed
// and kept. For -1234.5, "#,##0" gives "-1.235" (the half rounds away from zero), while "0.##"
// keeps "-1234,5".
void TstFormat::formatsTakenInTurn()
{
    // Formats taken in turn, each parsed once and kept: every text still
    // follows its own format.
    const QStringList formats{"#,##0.00", "0.##", "Adet=0", "#,##0", "0.00 TL", "#,##0.00;(#,##0.00)"};
    const QStringList shown{"-1.234,50", "-1234,5", "-Adet=1235", "-1.235", "-1234,50 TL", "(1.234,50)"};
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < formats.size(); ++i)
            QCOMPARE(ui::formatNumber(-1234.5, formats[i]), shown[i]);
}

// The value column is a QVariant, so date-times, ISO date text, numeric text, integers and null
// values all go through the same `formatValue` call.
void TstFormat::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    const QDateTime m(QDate(2026, 1, 5), QTime(10, 30, 0));
    QTest::newRow("iso text date") << QVariant("2026-01-05 10:30:00") << "dd.MM.yyyy"
                                   << "05.01.2026";
    QTest::newRow("date-time value") << QVariant(m) << "dd.MM.yyyy HH:mm"
                                     << "05.01.2026 10:30";
    // Lower-case "mm" between the day and the year is still read as the month, not minutes.
    QTest::newRow("small-letter month") << QVariant(m) << "dd.mm.yyyy"
                                        << "05.01.2026";
    // With no format, a midnight time shows only the date; any other time adds HH:mm:ss.
    QTest::newRow("midnight no format") << QVariant("2026-01-05 00:00:00") << ""
                                        << "05.01.2026";
    QTest::newRow("time no format") << QVariant("2026-01-05 10:30:00") << ""
                                    << "05.01.2026 10:30:00";
    QTest::newRow("numeric text") << QVariant("1234.5") << "#,##0.00"
                                  << "1.234,50";
    QTest::newRow("integer") << QVariant(qlonglong(42)) << ""
                             << "42";
    QTest::newRow("text unchanged") << QVariant("Elma; kırmızı") << ""
                                    << "Elma; kırmızı";
    QTest::newRow("not a number") << QVariant("abc") << "#,##0.00"
                                  << "abc";
    // A null Double gives an empty text, not "0,00".
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << "#,##0.00"
                          << "";
    // Month names come out in Turkish, so January is "Ocak".
    QTest::newRow("month name") << QVariant(m) << "dd MMMM yyyy"
                                << "05 Ocak 2026";
    // Stored dates with no format, as the grids show them.
    const QList<std::pair<QVariant, QString>> plain{
        {QVariant("2026-11-03"), "03.11.2026"},
        {QVariant("2026-11-03T07:05:09"), "03.11.2026 07:05:09"},
        {QVariant("0001-01-01 00:00:01"), "01.01.0001 00:00:01"},
        {QVariant("9999-12-31 23:59:59"), "31.12.9999 23:59:59"},
        {QVariant("2028-02-29 12:00:00"), "29.02.2028 12:00:00"},
        {QVariant("2026-02-30 10:00:00"), "2026-02-30 10:00:00"},  // no such day: the text
        {QVariant("2026-11-03 24:00:00"), "03.11.2026"},           // no such time: the day
        {QVariant("2026-11-03 10:30"), "03.11.2026 10:30:00"},
        {QVariant("2026-11-03 10:30:00.250"), "03.11.2026 10:30:00"},
        {QVariant(QDateTime(QDate(2026, 11, 3), QTime(0, 0))), "03.11.2026"},
        {QVariant(QDateTime(QDate(2026, 11, 3), QTime(0, 0, 0, 500))), "03.11.2026 00:00:00"},
        {QVariant(QDateTime(QDate(812, 7, 4), QTime(9, 5, 7))), "04.07.0812 09:05:07"},
    };
    // Row names are built from each value's own text. In these rows, an impossible day is returned
    // as the original text, and 24:00:00 shows only the day. Milliseconds are dropped, but a
    // midnight with 500 ms still counts as a time and is shown. Years below 1000 are padded to
    // four digits, as in "0812".
    for (const auto& [value, shown] : plain)
        QTest::newRow(qPrintable("plain " + value.toString())) << value << "" << shown;
}

void TstFormat::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(ui::formatValue(value, format), shown);
}

// Literal text such as "-", "(", "Adet=" or a quoted word becomes a double-quoted spreadsheet
// string. A leading comma becomes "#,##0", and the month "MM" becomes "mm" in the date pattern.
void TstFormat::excelFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("excel");
    QTest::newRow("grouped") << "#,##0.00"
                             << "#,##0.00";
    // Every section goes to the spreadsheet: its negative and zero sections
    // show there as they do on the screen.
    QTest::newRow("comma first") << ",0.00;-,0.00"
                                 << "#,##0.00;\"-\"#,##0.00";
    QTest::newRow("brackets") << "#,##0.00;(#,##0.00);'Sıfır'"
                              << "#,##0.00;\"(\"#,##0.00\")\";\"Sıfır\"";
    QTest::newRow("optional") << "0.0#"
                              << "0.0#";
    QTest::newRow("count") << "Adet=0"
                           << "\"Adet=\"0";
    QTest::newRow("date") << "dd.MM.yyyy"
                          << "dd.mm.yyyy";
    QTest::newRow("none") << ""
                          << "";
}

void TstFormat::excelFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, excel);
    QCOMPARE(ui::excelFormat(format), excel);
}

// The file shipped in data/ is read without loss: every text it names comes
// through, and the grid's own captions are the expected Turkish words.
void TstFormat::shippedTextsFile()
{
    // Reset first, so texts loaded by an earlier test cannot change what this file should produce.
    ui::resetKitTexts();
    // MANAGER_SOURCE_DIR must name the source tree; QVERIFY2 prints the path it tried when the
    // file is missing.
    const QString file = QDir(qEnvironmentVariable("MANAGER_SOURCE_DIR")).filePath("data/sorgu_ayar.ini");
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QVERIFY(ui::loadKitTexts(file));
    QCOMPARE(ui::kitText(ui::KitText::FilterRow), QString("Filtrele"));
    QCOMPARE(ui::kitText(ui::KitText::Columns), QString("Sütunlar"));
    QCOMPARE(ui::kitText(ui::KitText::NoData), QString("Kayıt yok"));
    // The group-row text holds three placeholders, for the column, the value and then the count,
    // giving "Depo : Bar (3 kayıt)".
    QCOMPARE(ui::kitText(ui::KitText::GroupRow).arg("Depo", "Bar").arg(3), QString("Depo : Bar (3 kayıt)"));
    QCOMPARE(ui::kitText(ui::KitText::ExportXlsx), QString("Excel'e Aktar..."));
    ui::resetKitTexts();
}

void TstFormat::textsFileOverridesAndFallsBack()
{
    ui::resetKitTexts();
    QTemporaryDir dir;
    const QString path = dir.filePath("sorgu_ayar.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte-order mark and a ';' comment. It has spaces around a key
    // and its value, a quoted value whose inner spaces must survive, a line with no '=', and a
    // second section.
    f.write(QString("\xEF\xBB\xBF; yorum\n[grid]\n FilterRow = Süz \nNoData=\"  Boş  \"\nbozuk "
                    "satır\n[Calendar]\nToday=Bu gün\n")
                .toUtf8());
    f.close();

    // The spy expects exactly one `changed` signal for one successful load.
    QSignalSpy changed(&ui::kitTextsNotifier(), &ui::KitTextsNotifier::changed);
    QVERIFY(ui::loadKitTexts(path));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ui::kitText(ui::KitText::FilterRow), QString("Süz"));
    QCOMPARE(ui::kitText(ui::KitText::NoData), QString("  Boş  "));
    QCOMPARE(ui::kitText(ui::KitText::Today), QString("Bu gün"));
    QCOMPARE(ui::kitText(ui::KitText::Columns), QString("Sütunlar"));  // not in the file: built in

    // A missing file leaves the texts as they are.
    QVERIFY(!ui::loadKitTexts(dir.filePath("yok.ini")));
    QCOMPARE(ui::kitText(ui::KitText::FilterRow), QString("Süz"));
    ui::resetKitTexts();
    QCOMPARE(ui::kitText(ui::KitText::FilterRow), QString("Filtrele"));
}

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
