// Hostile values typed into every text and number box of every window, as a
// user would type them: quotes, SQL comment marks, LIKE wildcards, very long
// texts, Turkish and other Unicode, empty and blank values, malformed
// numbers. Each value must either be refused with a clear message or be
// stored exactly as it was typed; the schema must not change; nothing may
// crash.
#include "app/windows.h"
#include "demo.h"
#include "db/schema.h"
#include "test_db.h"
#include "ui/app_context.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/grid_edit_frm.h"
#include "ui/grid_model.h"
#include "ui/grid_print.h"
#include "ui/list_view.h"
#include "ui/window_registry.h"
#include "window_input.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using testsupport::TestDatabase;

namespace {

// What a user might type that a careless program mishandles.
QStringList corpus()
{
    QString longText;
    // The phrase is appended until the text reaches at least 300 characters, and the list below
    // takes exactly its first 300, so the long entry has a fixed length whatever the phrase's own
    // length.
    while (longText.size() < 300)
        longText += QStringLiteral("Çok uzun bir açıklama ÖĞÜŞİ ");
    // Quotes, an SQL comment mark, an injection-shaped condition, LIKE wildcards, backslashes,
    // Turkish and other scripts, a null string, blanks, padded text, and number-like texts that do
    // not parse or that overflow a double.
    return {QStringLiteral("'"),
            QStringLiteral("\""),
            QStringLiteral("';--"),
            QStringLiteral("x' OR '1'='1"),
            QStringLiteral("%"),
            QStringLiteral("_"),
            QStringLiteral("a%b_c"),
            QStringLiteral("C:\\yol\\dosya"),
            QStringLiteral("ığüşöç İĞÜŞÖÇ"),
            QStringLiteral("日本語 Ωμέγα €"),
            longText.left(300),
            QString(),
            QStringLiteral("   "),
            QStringLiteral(" kenar "),
            QStringLiteral("1..2"),
            QStringLiteral("1e309"),
            QStringLiteral("-0")};
}

// Pasted rather than typed: far longer than any column.
QString pastedText()
{
    // Grows by whole phrases past 5000 characters, then is cut to exactly 5000.
    QString s;
    while (s.size() < 5000)
        s += QStringLiteral("Yapıştırılmış çok uzun metin; ");
    return s.left(5000);
}

// A message a user can act on, not a database's own complaint.
bool looksRaw(const QString& text)
{
    // Static, so it is compiled once; it matches fragments of SQLite and PostgreSQL driver
    // messages in any letter case, such as "SYNTAX error" or "value too long".
    static const QRegularExpression raw(QStringLiteral(
        "syntax|constraint|violat|no such|unrecognized token|near \"|QSQLITE|QPSQL|SQLSTATE|"
        "unterminated|invalid input syntax|value too long|out of range for type|Parameter count"),
                                        QRegularExpression::CaseInsensitiveOption);
    // A blank message counts as raw too: a dialog with no words gives the user nothing to act on.
    return text.trimmed().isEmpty() || raw.match(text).hasMatch();
}

QString caption(const QPushButton* b)
{
    // Drops the '&' mnemonic marks, edge blanks and case, so a button captioned "&Kaydet " matches
    // "kaydet".
    return b->text().remove(QLatin1Char('&')).trimmed().toLower();
}

// The boxes a user types into: line edits (look-up, number and safe text
// boxes among them), spin, date and time boxes, editable combo boxes and
// multi-line texts; not the editors inside grids, which come and go.
QList<QWidget*> typingBoxes(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden or disabled widgets cannot be typed into by a user, so they are left out.
        if (!w->isVisible() || !w->isEnabled())
            continue;
        bool insideView = false;
        // Walks the ancestors up to the window: a line edit inside a spin or combo box is that
        // control's own part, and one inside an item view is a grid editor, so only the outer
        // control is listed.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            insideView = insideView || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                         qobject_cast<QComboBox*>(p);
        if (insideView)
            continue;
        // Read-only boxes and non-editable combo boxes are skipped; any widget of another class is
        // never listed.
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly())
                out << w;
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            if (!spin->isReadOnly())
                out << w;
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->isEditable())
                out << w;
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly())
                out << w;
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly())
                out << w;
        }
    }
    return out;
}

QString boxText(QWidget* box)
{
    // Spin boxes and any other class fall through to an empty text.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->toPlainText();
    return {};
}

bool isTextBox(QWidget* box)
{
    // Number-like boxes are told apart from text boxes: spin boxes by type, NumberBox by exact
    // class name, so a subclass with another class name counts as a text box.
    if (qobject_cast<QAbstractSpinBox*>(box))
        return false;
    const QByteArray cls = box->metaObject()->className();
    return cls != "ui::NumberBox";
}

// Replaces what the box holds by typing, as the keyboard would.
void typeOver(QWidget* box, const QString& text)
{
    QWidget* target = box;
    // An editable combo box is typed into through its own line edit, while focus is still given to
    // the combo box itself.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        target = combo->lineEdit();
    box->setFocus();
    // Select-all then Delete empties the box first, so the new text replaces what it held instead
    // of being added to it.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    testsupport::typeText(target, text);
}

// Closes whatever a typed value opened over the window under test (a
// picker's popup, a modal list), so that the run goes on.
class Unblocker : public QObject {
public:
    // Keeps a pointer to the test's current-window member, so each window that show() opens is
    // spared without telling the Unblocker.
    explicit Unblocker(QWidget** current)
        : current_(current)
    {
        // Polls every 30 ms for popups and modal windows that the typing opened.
        timer_.setInterval(30);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Popups are closed unless keepPopups is set.
            if (QWidget* popup = QApplication::activePopupWidget(); popup && !keepPopups)
                popup->close();
            QWidget* modal = QApplication::activeModalWidget();
            // Only modal windows other than the one under test are closed; a window shown modally
            // by show() stays open.
            if (modal && modal != *current_) {
                ++closed;
                // A dialog is rejected, as by Cancel, so the call that opened it returns and the
                // test goes on; other modal widgets are just closed.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer_.start();
    }
    // Count of modal windows closed, reported at the end of the typing test.
    int closed = 0;
    bool keepPopups = false;

private:
    QWidget** current_;
    QTimer timer_;
};

}  // namespace

// Shows every registered window over a demo database and types, saves and posts the corpus values;
// each test also checks that the schema text is unchanged afterwards.
class TstHostileInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void typingIntoEveryBox();
    void savingEveryValue();
    void typingIntoNewGridRows();

private:
    // shown holds the texts of the dialogs raised by one click; grown holds the tables whose row
    // count rose.
    struct SaveResult {
        QStringList shown;
        QStringList grown;
    };
    // Valid only between initTestCase and cleanupTestCase, while db_ holds a database.
    db::Session& s() { return db_->session(); }
    QList<QPushButton*> buttons(QWidget* window, const QString& text);
    ui::FormBase* show(const QString& name);
    QHash<QWidget*, QString> fillPlainly(QWidget* window);
    SaveResult clickSave(QPushButton* save);
    void backToNew(QWidget* window, QPushButton* save);
    QStringList tables();
    QHash<QString, qint64> rowCounts(const QStringList& tables);
    QStringList textColumns(const QString& table);
    bool storedExactly(const QString& table, const QString& value);
    QString schemaText();

    // Made the current directory in initTestCase; the directory is removed when the test object is
    // destroyed.
    QTemporaryDir workDir_;
    std::unique_ptr<TestDatabase> db_;
    // Non-owning: the driver is moved into the ui layer, and this pointer is kept to read and
    // clear the texts it records.
    ui::ScriptedDialogDriver* dialogs_ = nullptr;
    ui::AppContext context_;
    // Text columns per table, filled on first use by textColumns.
    QHash<QString, QStringList> textColumns_;
    // Taken once after the demo is built; tables created later are not counted.
    QStringList tables_;
    // The window under test, which the Unblocker spares; cleared after each window is closed.
    QWidget* current_ = nullptr;
    std::unique_ptr<Unblocker> unblocker_;
    // Numbers the plain texts across the whole run, so each fill types texts that differ from
    // earlier fills and from the corpus.
    int serial_ = 0;
};

void TstHostileInput::initTestCase()
{
    // Windows that keep settings next to the program write them here.
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
    db_ = TestDatabase::fresh();
    // Two days of ten bills each, so that lists have rows and look-ups have choices.
    pos::DemoScale scale;
    scale.days = 2;
    scale.billsPerDay = 10;
    pos::buildDemo(s(), scale);
    // The rate window saves a rate for today, which the demo already holds on
    // weekdays (it writes the next working day's rates): without it the
    // window would refuse its first record on some days and not on others.
    s().exec("DELETE FROM KUR WHERE kurdate >= :d", {{"d", QDate::currentDate()}});
    // The windows take their session and user from this context; every window acts as admin.
    context_.setSession(&s());
    context_.setCurrentUserSource([] { return QStringLiteral("admin"); });
    // Scripted dialogs record their texts instead of waiting for a user, and clickSave reads them
    // back.
    auto driver = std::make_unique<ui::ScriptedDialogDriver>();
    dialogs_ = driver.get();
    ui::setDialogDriver(std::move(driver));
    // Printing is turned into no-ops, so print actions neither block nor produce output.
    ui::setReportPrinter([](QWidget*, const ui::ReportRequest&) {});
    ui::setGridPrinter([](QWidget*, const ui::GridPrintJob&, bool) {});
    // The registry is emptied, given the context and then filled, in that order.
    ui::windows().reset();
    ui::windows().setContext(&context_);
    app::registerWindows(ui::windows());
    // Listed after the demo and the rate cleanup, so it covers every table the windows can write
    // to.
    tables_ = tables();
    // Started last, once the windows and dialog driver are in place.
    unblocker_ = std::make_unique<Unblocker>(&current_);
}

void TstHostileInput::cleanupTestCase()
{
    // The unblocker goes first so its timer stops before the windows are reset, and the session is
    // cleared from the context before the database it points to is released.
    unblocker_.reset();
    ui::windows().reset();
    ui::setReportPrinter({});
    ui::setGridPrinter({});
    // Puts the widget dialog driver back in place of the scripted one.
    ui::setDialogDriver(std::make_unique<ui::WidgetDialogDriver>());
    context_.setSession(nullptr);
    db_.reset();
}

QStringList TstHostileInput::tables()
{
    // SQLite lists its tables from sqlite_master, skipping its own sqlite_ tables; PostgreSQL
    // lists base tables of the current schema; both are sorted by name.
    const QString sql = s().engine() == db::Engine::Sqlite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                             "table_schema = current_schema() AND table_type = 'BASE TABLE' "
                                             "ORDER BY table_name");
    QStringList out;
    for (const db::Row& r : s().select(sql))
        out << r.at(0).toString();
    return out;
}

QHash<QString, qint64> TstHostileInput::rowCounts(const QStringList& tables)
{
    QHash<QString, qint64> out;
    for (const QString& t : tables)
        out.insert(t, s().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t)).toLongLong());
    return out;
}

QStringList TstHostileInput::textColumns(const QString& table)
{
    // The cached list is returned even when it is empty.
    if (textColumns_.contains(table))
        return textColumns_.value(table);
    QStringList out;
    if (s().engine() == db::Engine::Sqlite) {
        for (const db::Row& r : s().select(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"), {{"t", table}})) {
            const QString type = r.at(1).toString().toUpper();
            // On SQLite a declared type containing CHAR, TEXT or CLOB, or no declared type at all,
            // can hold a text value.
            if (type.isEmpty() || type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB"))
                out << r.at(0).toString();
        }
    } else {
        // On PostgreSQL only varchar, char and text columns are taken.
        for (const db::Row& r : s().select(
                 QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                "current_schema() AND table_name = :t AND data_type IN "
                                "('character varying', 'character', 'text')"),
                 {{"t", table}}))
            out << r.at(0).toString();
    }
    textColumns_.insert(table, out);
    return out;
}

bool TstHostileInput::storedExactly(const QString& table, const QString& value)
{
    // True when any row of any text column equals the value, compared by SQL equality with the
    // value bound as a parameter, so quotes in it cannot change the query.
    for (const QString& column : textColumns(table))
        if (s().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = :v").arg(table, column), {{"v", value}})
                .toLongLong() > 0)
            return true;
    return false;
}

QString TstHostileInput::schemaText()
{
    // SQLite gives each object's type, name and CREATE text; PostgreSQL gives each column with its
    // type and length, -1 where it has none; a changed table or column changes the joined text.
    const QString sql = s().engine() == db::Engine::Sqlite
                            ? QStringLiteral("SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM "
                                             "sqlite_master ORDER BY type, name")
                            : QStringLiteral("SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || "
                                             "COALESCE(character_maximum_length, -1) FROM information_schema.columns "
                                             "WHERE table_schema = current_schema() ORDER BY 1");
    QStringList lines;
    for (const db::Row& r : s().select(sql))
        lines << r.at(0).toString();
    return lines.join('\n');
}

QList<QPushButton*> TstHostileInput::buttons(QWidget* window, const QString& text)
{
    QList<QPushButton*> out;
    // Every button with the given caption, visible or not; callers check visibility themselves.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (caption(b) == text)
            out << b;
    return out;
}

ui::FormBase* TstHostileInput::show(const QString& name)
{
    ui::FormBase* w = ui::windows().window(name);
    // An unknown name gives no window.
    if (!w)
        return nullptr;
    // Set before the window is shown, so the Unblocker spares it if it opens modally.
    current_ = w;
    w->showWindow();
    w->activateWindow();
    // A window not exposed in time counts as not shown and is skipped by the callers.
    return QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

// Fills a window as a careful user would: a fresh short text in each text
// box, 1 in each number box. Returns the texts typed, by box.
QHash<QWidget*, QString> TstHostileInput::fillPlainly(QWidget* window)
{
    QHash<QWidget*, QString> typed;
    for (QWidget* box : typingBoxes(window)) {
        // Spin boxes keep their own values.
        if (qobject_cast<QAbstractSpinBox*>(box))
            continue;
        auto* lookup = qobject_cast<ui::LookupBox*>(box);
        // A look-up with rows gets the first one: the box is emptied, Down moves into the list and
        // Return takes the row if the popup opened.
        if (lookup && !lookup->rows().empty()) {
            // The first row the list offers.
            typeOver(box, QString());
            QTest::keyClick(box, Qt::Key_Down);
            if (lookup->popup()->isVisible())
                QTest::keyClick(lookup->popup(), Qt::Key_Return);
            typed.insert(box, lookup->text());
            continue;
        }
        // For example, the third text box filled in the run gets "T3"; every number box gets "1".
        const QString v = isTextBox(box) ? QStringLiteral("T%1").arg(++serial_) : QStringLiteral("1");
        typeOver(box, v);
        typed.insert(box, v);
    }
    return typed;
}

// What one click of a save button did: the messages it showed and the
// tables that gained rows.
TstHostileInput::SaveResult TstHostileInput::clickSave(QPushButton* save)
{
    // Counts are taken before and after the click; only a rise counts, so an update of an existing
    // row leaves grown empty.
    const auto before = rowCounts(tables_);
    dialogs_->clear();
    QTest::mouseClick(save, Qt::LeftButton);
    // Lets the click's queued work run before the dialogs and counts are read.
    QCoreApplication::processEvents();
    SaveResult r;
    r.shown = dialogs_->texts();
    const auto after = rowCounts(tables_);
    for (const QString& t : std::as_const(tables_))
        if (after.value(t) > before.value(t))
            r.grown << t;
    return r;
}

// Back to a new record after a save left one loaded.
void TstHostileInput::backToNew(QWidget* window, QPushButton* save)
{
    // An enabled save button is taken to mean a new record is already open.
    if (save->isEnabled())
        return;
    // Every visible, enabled "vazgeç" button is clicked.
    for (QPushButton* cancel : buttons(window, QStringLiteral("vazgeç")))
        if (cancel->isVisible() && cancel->isEnabled())
            QTest::mouseClick(cancel, Qt::LeftButton);
}

void TstHostileInput::typingIntoEveryBox()
{
    const QString schemaBefore = schemaText();
    const QStringList values = corpus();
    int windowsTried = 0, boxesTried = 0, typings = 0;
    for (const QString& name : ui::windows().names()) {
        ui::FormBase* w = show(name);
        if (!w)
            continue;
        ++windowsTried;
        // Every value into every box, each left with Enter; then a long
        // paste left with Tab.
        for (QWidget* box : typingBoxes(w)) {
            ++boxesTried;
            for (const QString& v : values) {
                // A value can close the window or hide or disable the box; the box's remaining
                // values are then skipped.
                if (!box->isVisible() || !box->isEnabled() || !w->isVisible())
                    break;
                typeOver(box, v);
                // Enter after each value runs whatever the box does on Enter, such as a look-up or
                // a search.
                QTest::keyClick(box, Qt::Key_Return);
                ++typings;
            }
            if (box->isVisible() && box->isEnabled() && w->isVisible()) {
                box->setFocus();
                // The paste goes through the clipboard, replacing the selected text, and Tab then
                // leaves the box.
                QApplication::clipboard()->setText(pastedText());
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Tab);
                ++typings;
            }
        }
        // The window is closed and events processed before the next one is shown.
        w->close();
        current_ = nullptr;
        QCoreApplication::processEvents();
    }
    qInfo("typed: %d windows, %d boxes, %d values per box, %d typings; %d dialogs closed", windowsTried, boxesTried,
          int(values.size()) + 1, typings, unblocker_->closed);
    // More than 50 windows must have been shown.
    QVERIFY(windowsTried > 50);
    QCOMPARE(schemaText(), schemaBefore);
}

void TstHostileInput::savingEveryValue()
{
    const QString schemaBefore = schemaText();
    const QStringList values = corpus();
    int windowsCovered = 0, boxesCovered = 0, saves = 0, refused = 0, stored = 0, silent = 0;
    QStringList faults, covered;
    for (const QString& name : ui::windows().names()) {
        ui::FormBase* w = show(name);
        if (!w)
            continue;
        for (QPushButton* save : buttons(w, QStringLiteral("kaydet"))) {
            // A window left on a loaded record is brought back to a new one first.
            backToNew(w, save);
            if (!save->isVisible() || !save->isEnabled())
                continue;
            // A plain record first: the window must be able to store one.
            const auto plain = fillPlainly(w);
            // A window with no box to fill is not saved at all.
            const SaveResult first = plain.isEmpty() ? SaveResult{} : clickSave(save);
            // Only windows that stored a plain record are covered.
            if (first.grown.isEmpty())
                continue;
            ++windowsCovered;
            covered << name;
            // Then each text box in turn holds each value, the other boxes
            // plain.
            for (QWidget* box : plain.keys()) {
                if (!isTextBox(box))
                    continue;
                ++boxesCovered;
                for (const QString& v : values) {
                    backToNew(w, save);
                    if (!w->isVisible() || !box->isVisible() || !box->isEnabled() || !save->isEnabled())
                        break;
                    // Each save gets fresh plain texts in the other boxes before the value under
                    // test is typed.
                    fillPlainly(w);
                    typeOver(box, v);
                    // A null value matches an empty box here, since Qt compares a null and an
                    // empty string as equal.
                    if (boxText(box) != v)
                        continue;  // the box did not take it (a mask or a limit)
                    const SaveResult r = clickSave(save);
                    ++saves;
                    for (const QString& t : r.shown)
                        if (looksRaw(t))
                            faults << QStringLiteral("%1/%2: \"%3\" -> %4")
                                          .arg(name, box->objectName(), v.left(20), t.left(200));
                    if (r.grown.isEmpty()) {
                        // No new rows: a save with a message counts as refused, one without as
                        // refused by focusing the box.
                        ++(r.shown.isEmpty() ? silent : refused);
                        continue;
                    }
                    ++stored;
                    bool found = v.isEmpty();  // an empty box stores null or ''
                    // A user's code is kept without trailing blanks: the
                    // terminals compare codes without them.
                    const bool codeBox = name == QLatin1String("useredit_frm1") && box->objectName() == "pwd";
                    // For example " kenar " typed into that box is expected stored as " kenar".
                    QString expected = v;
                    while (codeBox && expected.endsWith(QLatin1Char(' ')))
                        expected.chop(1);
                    // The value may land in any table that grew.
                    for (const QString& t : r.grown)
                        found = found || storedExactly(t, expected);
                    if (!found)
                        faults << QStringLiteral("%1/%2: \"%3\" stored into %4, not as typed")
                                      .arg(name, box->objectName(), v.left(20), r.grown.join(','));
                }
            }
        }
        w->close();
        current_ = nullptr;
        QCoreApplication::processEvents();
    }
    qInfo("saved: %d windows (%s), %d text boxes, %d saves: %d refused with a message, %d refused by focusing "
          "the box, %d stored as typed",
          windowsCovered, qPrintable(covered.join(' ')), boxesCovered, saves, refused, silent, stored);
    for (const QString& f : std::as_const(faults))
        qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // At least three windows must have stored a plain record.
    QVERIFY(windowsCovered >= 3);
    QCOMPARE(schemaText(), schemaBefore);
}

// Windows that are one grid of rows edited in place: each value typed into
// each text cell of the new-row line, the row then posted.
void TstHostileInput::typingIntoNewGridRows()
{
    const QString schemaBefore = schemaText();
    const QStringList values = corpus();
    int windows = 0, cells = 0, posts = 0, refused = 0, stored = 0;
    QStringList faults;
    for (const QString& name : ui::windows().names()) {
        // Windows that are not grid-edit windows give null here and are skipped.
        auto* w = qobject_cast<ui::GridEditFrm*>(show(name));
        // Windows whose grid has no new-row line or is read-only are closed and skipped.
        if (!w || !w->grid->model()->newRowIndex(0).isValid() || w->grid->isReadOnly()) {
            if (w)
                w->close();
            continue;
        }
        ++windows;
        for (const ui::GridColumn& c : w->grid->columns()) {
            // Only visible, editable text cells are typed into: check boxes and cells with a list
            // of choices are skipped.
            if (!c.editable || c.check || !c.choices.isEmpty() || !c.visible)
                continue;
            ++cells;
            for (const QString& v : values) {
                if (!w->isVisible())
                    break;
                testsupport::typeIntoCell(w->grid, -1, c.field, v);
                const auto before = rowCounts(tables_);
                dialogs_->clear();
                // Posting the new row reports whether it was taken.
                const bool posted = w->grid->commitEdit();
                ++posts;
                const QStringList shown = dialogs_->texts();
                for (const QString& t : shown)
                    if (looksRaw(t))
                        faults << QStringLiteral("%1/%2: \"%3\" -> %4").arg(name, c.field, v.left(20), t.left(200));
                const auto after = rowCounts(tables_);
                QStringList grown;
                for (const QString& t : std::as_const(tables_))
                    if (after.value(t) > before.value(t))
                        grown << t;
                // A row not posted, or posted without a new row in any table, is refused and its
                // edit cancelled, so the next value starts on an empty new-row line.
                if (!posted || grown.isEmpty()) {
                    ++refused;
                    w->grid->cancelEdit();
                    continue;
                }
                ++stored;
                // The cell's editor takes no more than its column holds.
                const QString typed = c.maxLength > 0 ? v.left(c.maxLength) : v;
                bool found = v.isEmpty();
                for (const QString& t : std::as_const(grown))
                    found = found || storedExactly(t, typed);
                // A cell of a number column shows what it stored as a number.
                if (!found && !w->grid->textAt(w->grid->rowCount() - 1, c.field).isEmpty() &&
                    w->grid->textAt(w->grid->rowCount() - 1, c.field) != v && c.format.isEmpty())
                    faults << QStringLiteral("%1/%2: \"%3\" stored into %4, not as typed")
                                  .arg(name, c.field, v.left(20), grown.join(','));
            }
        }
        w->close();
        current_ = nullptr;
        QCoreApplication::processEvents();
    }
    qInfo("grid rows: %d windows, %d text cells, %d rows posted: %d refused, %d stored", windows, cells, posts,
          refused, stored);
    for (const QString& f : std::as_const(faults))
        qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // More than three grid windows must have been tried.
    QVERIFY(windows > 3);
    QCOMPARE(schemaText(), schemaBefore);
}

// A GUI application is needed here because every window is shown.
QTEST_MAIN(TstHostileInput)
#include "tst_hostile_input.moc"
