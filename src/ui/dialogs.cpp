/*
 * Implements the dialog drivers and the single installed driver that every dialog of the program
 * goes through. The installed driver lives in a function-local static, which starts as a
 * WidgetDialogDriver on first use; setDialogDriver swaps it and hands back the old one, so a test
 * can put a ScriptedDialogDriver in and later restore the previous driver. The widget driver shows
 * modal Qt boxes with Turkish button texts, while the scripted driver records each call in `shown`
 * and answers from its queues. The free functions in `dialogs` look up whichever driver is
 * installed at the moment of each call.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace ui {

namespace {

// A function-local static is built on first call, so no other static initializer can reach the
// driver before it exists. The reference it returns lets setDialogDriver replace the driver in
// place.
std::unique_ptr<DialogDriver>& installed()
{
    static std::unique_ptr<DialogDriver> driver = std::make_unique<WidgetDialogDriver>();
    return driver;
}

// Icon::None, and any value not listed in the switch, falls through to NoIcon.
QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The reference is to the driver installed now. Don't keep it across setDialogDriver: the old
// driver then lives only in the pointer that call returns.
DialogDriver& dialogDriver()
{
    return *installed();
}

std::unique_ptr<DialogDriver> setDialogDriver(std::unique_ptr<DialogDriver> driver)
{
    // Moving out first hands ownership of the old driver to the caller. If the caller drops the
    // returned pointer, the old driver is destroyed.
    auto previous = std::move(installed());
    installed() = std::move(driver);
    return previous;
}

// Base behaviour for drivers that don't override it: nothing is asked and the answer reads as
// cancelled.
std::optional<QString> DialogDriver::saveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

std::optional<QString> DialogDriver::openFileName(QWidget*, const QString&, const QString&)
{
    return std::nullopt;
}

void WidgetDialogDriver::message(QWidget* parent, const QString& text)
{
    // The box has no icon, uses the application's display name as its caption and offers only OK.
    // exec() blocks until the box is closed.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool WidgetDialogDriver::box(QWidget* parent, const QString& caption, const QString& text, Icon icon, bool yesNo)
{
    // The box starts with no buttons, so only the Turkish-captioned buttons added below appear,
    // whatever Qt translations are loaded.
    QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, parent);
    if (!yesNo) {
        box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        box.exec();
        return true;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    // "Hayır" is the default button, so Enter answers No. Closing the box in any way other than
    // clicking "Evet" leaves clickedButton() different from `yes` and returns false.
    box.setDefaultButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool WidgetDialogDriver::confirm(QWidget* parent, const QString& text)
{
    return box(parent, QStringLiteral("Onay"), text, Icon::Question, true);
}

std::optional<QString> WidgetDialogDriver::input(QWidget* parent, const QString& title, const QString& prompt,
                                                 const QString& defaultText, bool masked)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, masked ? QLineEdit::Password : QLineEdit::Normal,
                                               defaultText, &ok);
    // `ok` is false only when the dialog is cancelled. An accepted empty text comes back as an
    // empty string, not as nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

void WidgetDialogDriver::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Hata"), text, QMessageBox::Ok, parent);
    box.exec();
}

void WidgetDialogDriver::beep()
{
    QApplication::beep();
}

std::optional<QString> WidgetDialogDriver::saveFileName(QWidget* parent, const QString& caption,
                                                        const QString& suggested, const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    // QFileDialog answers an empty path on cancel, which becomes nullopt, so callers never receive
    // an empty path.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> WidgetDialogDriver::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void ScriptedDialogDriver::message(QWidget*, const QString& text)
{
    shown.push_back({QStringLiteral("message"), {}, text, Icon::None});
}

bool ScriptedDialogDriver::box(QWidget*, const QString& caption, const QString& text, Icon icon, bool yesNo)
{
    shown.push_back({QStringLiteral("box"), caption, text, icon});
    // An OK-only box always returns true and takes nothing from the answer queue.
    if (!yesNo)
        return true;
    // box and confirm share one queue, taken in order. For example, answerYes() then answerNo()
    // answers the first question true, the second false and every later one with defaultAnswer.
    if (answers.isEmpty())
        return defaultAnswer;
    return answers.takeFirst();
}

bool ScriptedDialogDriver::confirm(QWidget*, const QString& text)
{
    shown.push_back({QStringLiteral("confirm"), {}, text, Icon::Question});
    if (answers.isEmpty())
        return defaultAnswer;
    return answers.takeFirst();
}

std::optional<QString> ScriptedDialogDriver::input(QWidget*, const QString& title, const QString& prompt,
                                                   const QString&, bool masked)
{
    // The default text is not recorded. The prompt goes into `text`, so texts() lists it.
    shown.push_back({QStringLiteral("input"), title, prompt, Icon::None, masked});
    if (inputs.isEmpty())
        return std::nullopt;
    return inputs.takeFirst();
}

void ScriptedDialogDriver::error(QWidget*, const QString& text)
{
    shown.push_back({QStringLiteral("error"), {}, text, Icon::Critical});
}

void ScriptedDialogDriver::beep()
{
    ++beeps;
    shown.push_back({QStringLiteral("beep"), {}, {}, Icon::None});
}

// saveFileName and openFileName take from the same fileNames queue. A queued nullopt plays a
// cancelled dialog.
std::optional<QString> ScriptedDialogDriver::saveFileName(QWidget*, const QString& caption, const QString&,
                                                          const QString&)
{
    shown.push_back({QStringLiteral("save"), caption, {}, Icon::None});
    if (fileNames.isEmpty())
        return std::nullopt;
    return fileNames.takeFirst();
}

std::optional<QString> ScriptedDialogDriver::openFileName(QWidget*, const QString& caption, const QString&)
{
    shown.push_back({QStringLiteral("open"), caption, {}, Icon::None});
    if (fileNames.isEmpty())
        return std::nullopt;
    return fileNames.takeFirst();
}

QStringList ScriptedDialogDriver::texts() const
{
    // Beeps and file dialogs carry no text, so they are skipped. Messages, boxes, confirmations,
    // errors and input prompts are kept in the order shown.
    QStringList out;
    for (const auto& d : shown)
        if (d.kind != QLatin1String("beep") && d.kind != QLatin1String("save") && d.kind != QLatin1String("open"))
            out << d.text;
    return out;
}

bool installQtTranslations()
{
    // Once a translator is installed, later calls return true without loading again. A failed load
    // leaves the pointer null, so the next call tries again.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(qApp);
    // QTranslator::load tries "qtbase_" followed by the Turkish locale's names, from the most
    // specific down, in Qt's translations directory. The translator is parented to qApp, so the
    // application owns it.
    if (!t->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

namespace dialogs {
// Each helper forwards to the driver installed at the time of the call. information and warn show
// OK only and return nothing, while ask and confirm return the Yes/No answer.
void message(QWidget* parent, const QString& text)
{
    dialogDriver().message(parent, text);
}
void information(QWidget* parent, const QString& text)
{
    dialogDriver().box(parent, QStringLiteral("Bilgi"), text, Icon::Information, false);
}
bool ask(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    return dialogDriver().box(parent, caption, text, icon, true);
}
void warn(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    dialogDriver().box(parent, caption, text, icon, false);
}
bool confirm(QWidget* parent, const QString& text)
{
    return dialogDriver().confirm(parent, text);
}
std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt, const QString& defaultText)
{
    return dialogDriver().input(parent, title, prompt, defaultText, false);
}
std::optional<QString> secretInput(QWidget* parent, const QString& title, const QString& prompt)
{
    return dialogDriver().input(parent, title, prompt, QString(), true);
}
void error(QWidget* parent, const QString& text)
{
    dialogDriver().error(parent, text);
}
void beep()
{
    dialogDriver().beep();
}
std::optional<QString> saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                    const QString& filter)
{
    return dialogDriver().saveFileName(parent, caption, suggested, filter);
}
std::optional<QString> openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return dialogDriver().openFileName(parent, caption, filter);
}
}  // namespace dialogs

}  // namespace ui
