/*
 * Implements the program's input boxes: a number box, filtered text boxes, date and time boxes,
 * and a period widget made of two date and two time boxes. Character rules are enforced by
 * QValidator subclasses the boxes install, so typed and pasted text pass the same check. NumberBox
 * draws a formatted number over itself while unfocused by rendering a hidden line edit into an
 * image. DateBox stores "empty" as the sentinel date 1900-01-01 under a blank special-value text,
 * and uses focus and key state to offer today and to skip a redundant point. PeriodBox lays out
 * captions and boxes, merges their changes into one signal, and reads and writes them through
 * core::Period.
 */
#include "ui/edit_boxes.h"
#include "core/text.h"

#include "db/values.h"
#include "ui/format.h"
#include "ui/kit_texts.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Refuses any text holding a character the box does not take; used for typing
// and pasting alike.
class CharValidator : public QValidator {
public:
    CharValidator(std::function<bool(QChar)> accepts, QObject* parent)
        : QValidator(parent), accepts_(std::move(accepts))
    {
    }
    State validate(QString& input, int&) const override
    {
        // Each character is judged alone, so an empty input is Acceptable and a box may always be
        // cleared.
        for (QChar c : input)
            if (!accepts_(c))
                return Invalid;
        return Acceptable;
    }

private:
    std::function<bool(QChar)> accepts_;
};

QLocale turkish()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

void setUpCalendar(QDateEdit* box)
{
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    box->setLocale(turkish());
    if (QCalendarWidget* cal = box->calendarWidget()) {
        cal->setLocale(turkish());
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setGridVisible(true);
    }
}

}  // namespace

// ---------------------------------------------------------------- NumberBox

namespace {

// Digits and one point; a comma becomes the point while there is none.
class NumberValidator : public QValidator {
public:
    // The box is both the validator's Qt parent, so it dies with the box, and the source of kind
    // and sign at each validate call; QValidator wants a non-const parent, hence the const_cast.
    explicit NumberValidator(const NumberBox* box) : QValidator(const_cast<NumberBox*>(box)), box_(box) {}
    State validate(QString& input, int&) const override
    {
        // Delegates to the same static rule that parse uses, so what can be typed and what can be
        // read never differ.
        const auto n = NumberBox::normalized(input, box_->kind(), box_->signAllowed());
        if (!n)
            return Invalid;
        // Writing the normalized text back is what turns a typed comma into the point inside the
        // box.
        input = *n;  // same length: the cursor stays where it was
        return Acceptable;
    }

private:
    const NumberBox* box_;
};

}  // namespace

NumberBox::NumberBox(QWidget* parent) : NumberBox(Kind::Decimal, parent) {}

NumberBox::NumberBox(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind)
{
    updateValidator();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumberBox::setKind(Kind kind)
{
    kind_ = kind;
    updateValidator();
}

void NumberBox::setSignAllowed(bool on)
{
    signAllowed_ = on;
    updateValidator();
}

void NumberBox::updateValidator()
{
    // The old validator is a child of the box, so without this delete every setKind or
    // setSignAllowed call would leave another one alive until the box is destroyed.
    delete validator();
    setValidator(new NumberValidator(this));
}

void NumberBox::setDisplayFormat(const QString& format)
{
    displayFormat_ = format;
    // Repaints at once so an unfocused box shows the number in the new format.
    update();
}

// The minus sign and the comma are handled by normalized, not here.
bool NumberBox::accepts(QChar c, Kind kind)
{
    if (c >= '0' && c <= '9')
        return true;
    return kind == Kind::Decimal && c == '.';
}

// Example, Decimal kind: "12,5" becomes "12.5"; "1,2,3" turns the first comma into the point, then
// the second comma fails accepts and the result is nullopt; "-5" passes only with signAllowed, and
// "5-" never does.
std::optional<QString> NumberBox::normalized(const QString& text, Kind kind, bool signAllowed)
{
    QString out = text;
    // Seeded from the whole text, so a comma before an existing point is refused: "1,2.3" gives
    // nullopt.
    bool point = text.contains(u'.');
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == u'-' && signAllowed && i == 0)
            continue;
        if (c == u',' && kind == Kind::Decimal && !point) {
            out[i] = u'.';
            point = true;
            continue;
        }
        if (!accepts(c, kind))
            return std::nullopt;
    }
    // The loop accepts each point on its own, so "1..2" is only caught here.
    if (out.count(u'.') > 1)
        return std::nullopt;
    return out;
}

std::optional<double> NumberBox::parse(const QString& text, Kind kind, bool signAllowed)
{
    const auto n = normalized(text.trimmed(), kind, signAllowed);
    // After trimming, blank text reads as no number.
    if (!n || n->isEmpty())
        return std::nullopt;
    const bool negative = n->startsWith(u'-');
    const QString digits = negative ? n->mid(1) : *n;
    // A lone "-", "." or "-." has no digits and is refused; the sign is stripped first so
    // core::parseNumber only sees unsigned text.
    if (digits.isEmpty() || digits == QLatin1String("."))
        return std::nullopt;
    const auto v = core::parseNumber(digits);
    if (!v)
        return std::nullopt;
    return negative ? -*v : *v;
}

QString NumberBox::refusal(const QString& caption)
{
    return caption + QStringLiteral(" Geçerli Bir Sayı Olmalı !!!");
}

std::optional<double> NumberBox::number() const
{
    return parse(text(), kind_, signAllowed_);
}

void NumberBox::setValue(double v, int decimals)
{
    // The integer kind rounds half away from zero: 2.5 shows "3", -2.5 shows "-3".
    if (kind_ == Kind::Integer)
        setText(QString::number(qint64(std::llround(v))));
    else if (decimals < 0)
        setText(QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest));
    else
        setText(QString::number(v, 'f', decimals));
}

// Text that is not a number (empty or ".") is shown as typed. Without a display format the
// decimals follow the typing: "1234.50" has its point at 4 in 7 characters, giving 2 decimals and
// the format "#,##0.00".
QString NumberBox::shownText() const
{
    const QString typed = text();
    const auto n = number();
    if (!n)
        return typed;
    QString format = displayFormat_;
    if (format.isEmpty()) {
        // The digits as typed: as many decimals as the text has.
        const qsizetype point = typed.indexOf(u'.');
        const qsizetype decimals = point < 0 ? 0 : typed.trimmed().size() - point - 1;
        format = QStringLiteral("#,##0");
        if (decimals > 0)
            format += u'.' + QString(decimals, u'0');
    }
    return formatNumber(*n, format);
}

void NumberBox::paintEvent(QPaintEvent* event)
{
    // While focused the shown text is empty, so the plain line edit paints the editable text; the
    // same holds when the formatted text equals the typed one.
    const QString shown = hasFocus() ? QString() : shownText();
    if (shown.isEmpty() || shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Drawn by a line edit of the same look that holds the shown text, so that
    // the box looks exactly like a line edit showing it.
    if (!face_)
        face_ = std::make_unique<QLineEdit>();
    // Every property that affects the look is copied so the image matches what the box itself
    // would draw.
    face_->setFont(font());
    face_->setPalette(palette());
    face_->setFrame(hasFrame());
    face_->setTextMargins(textMargins());
    face_->setAlignment(alignment());
    face_->setReadOnly(isReadOnly());
    face_->setEnabled(isEnabled());
    face_->setLayoutDirection(layoutDirection());
    face_->resize(size());
    face_->setText(shown);
    // Shows a long text from its start rather than scrolled to its end.
    face_->setCursorPosition(0);
    // The image is sized in device pixels with the same ratio, so the text stays sharp on high-DPI
    // screens; it is filled first because a new QImage's contents are undefined.
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    face_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QPainter(this).drawImage(QPoint(), image);
}

// ---------------------------------------------------------------- SafeTextBox

SafeTextBox::SafeTextBox(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CharValidator(&SafeTextBox::accepts, this));
}

bool SafeTextBox::accepts(QChar c)
{
    return c != '%' && c != '\'';
}

// ---------------------------------------------------------------- CharFilterBox

CharFilterBox::CharFilterBox(QWidget* parent) : QLineEdit(parent)
{
    // allowed_ is read at every validation, so setAllowedCharacters takes effect without
    // reinstalling the validator.
    setValidator(new CharValidator([this](QChar c) { return allowed_.isEmpty() || allowed_.contains(c); }, this));
    // textEdited fires only for user edits, not for setText, so the setText below does not call
    // this handler again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!upperCase_)
            return;
        const QString upper = turkish().toUpper(text);
        if (upper == text)
            return;
        // setText moves the cursor to the end; the position is saved and clamped because
        // upper-casing can change the length.
        const int at = cursorPosition();
        setText(upper);
        setCursorPosition(std::min(at, int(upper.size())));
    });
}

void CharFilterBox::setAllowedCharacters(const QString& characters)
{
    allowed_ = characters;
}

void CharFilterBox::setUpperCase(bool on)
{
    upperCase_ = on;
}

// ---------------------------------------------------------------- DateBox

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setUpCalendar(this);
}

namespace {

// The date an empty box holds under its blank text.
const QDate kEmptyDate(1900, 1, 1);

}  // namespace

// QDateTimeEdit shows the special value text when the value equals the minimum, so the sentinel
// becomes the minimum and a single space shows blank; an empty special text would turn the feature
// off.
void DateBox::setEmptyAllowed(bool on)
{
    emptyAllowed_ = on;
    if (on) {
        setMinimumDate(kEmptyDate);
        setSpecialValueText(QStringLiteral(" "));
    } else {
        setSpecialValueText(QString());
        clearMinimumDate();
        // A box still on the sentinel moves to today so it never shows 01.01.1900 as a real date.
        if (date() == kEmptyDate)
            setDate(QDate::currentDate());
    }
}

bool DateBox::isEmpty() const
{
    // In a box that may not be empty, 1900-01-01 counts as an ordinary date.
    return emptyAllowed_ && date() == kEmptyDate;
}

void DateBox::setEmpty()
{
    // A box that may not be empty keeps its date, so setValue with an invalid date changes nothing
    // there.
    if (!emptyAllowed_)
        return;
    offered_ = false;
    setDate(kEmptyDate);
}

void DateBox::setValue(const QDate& date)
{
    // An explicit value is no offer, so leaving the box will not empty it even when it is today.
    offered_ = false;
    if (!date.isValid())
        setEmpty();
    else
        setDate(date);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    if (isEmpty()) {
        // Today, ready to be typed over or stepped from.
        setDate(QDate::currentDate());
        offered_ = true;
        // Selecting the day section lets the first digit typed replace the day.
        setSelectedSection(QDateTimeEdit::DaySection);
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    // Any key clears offered_, so only a box left untouched is emptied; a date picked from the
    // calendar popup is kept unless it is today.
    if (offered_ && date() == QDate::currentDate())
        setEmpty();
    offered_ = false;
    QDateEdit::focusOutEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const bool wipe = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // Only a deletion over the whole text empties the box; partial deletions go to QDateEdit.
    if (emptyAllowed_ && wipe && lineEdit()->selectedText() == lineEdit()->text()) {
        setEmpty();
        event->accept();
        return;
    }
    offered_ = false;
    // "02.03.2026": a full day moves on to the month by itself, so the point
    // typed after it must not move on once more (it would skip the month).
    if (event->text() == QLatin1String(".") && advanced_) {
        advanced_ = false;
        event->accept();
        return;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    // True only when one digit key moved the section, as typing "02" in the day moves to the
    // month; any other key resets it, so a point after a non-advancing key reaches QDateEdit.
    advanced_ = event->text().size() == 1 && event->text().front().isDigit() && currentSection() != before;
}

void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = lineEdit()->createStandardContextMenu();
    menu->addSeparator();
    // Today goes through setValue, which clears offered_ so leaving the box keeps it.
    menu->addAction(kitText(KitText::Today), this, [this] { setValue(QDate::currentDate()); });
    if (emptyAllowed_)
        menu->addAction(QStringLiteral("Boşalt"), this, &DateBox::setEmpty);
    menu->exec(event->globalPos());
    // exec blocks until the menu closes, so the menu can be deleted right after.
    delete menu;
}

// ---------------------------------------------------------------- TimeBox

TimeBox::TimeBox(QWidget* parent) : TimeBox(QTime(0, 0), parent) {}

TimeBox::TimeBox(const QTime& time, QWidget* parent) : QTimeEdit(time, parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
    setLocale(turkish());
}

// ---------------------------------------------------------------- PeriodBox

PeriodBox::PeriodBox(QWidget* parent)
    : QWidget(parent),
      startCaption_(new QLabel(this)),
      endCaption_(new QLabel(this)),
      startDate_(new DateBox(this)),
      startTime_(new TimeBox(this)),
      endDate_(new DateBox(this)),
      endTime_(new TimeBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(startCaption_);
    layout->addWidget(startDate_);
    layout->addWidget(startTime_);
    layout->addSpacing(12);
    layout->addWidget(endCaption_);
    layout->addWidget(endDate_);
    layout->addWidget(endTime_);
    // The stretch keeps both groups at the left; the spacing separates start from end.
    layout->addStretch(1);
    setTabOrder(startDate_, startTime_);
    setTabOrder(startTime_, endDate_);
    setTabOrder(endDate_, endTime_);
    // Focusing the PeriodBox itself lands on the start date.
    setFocusProxy(startDate_);

    // The casts give the initializer list one element type. Programmatic changes emit changed too,
    // so setPeriod can emit it up to four times.
    for (QDateTimeEdit* box : {static_cast<QDateTimeEdit*>(startDate_), static_cast<QDateTimeEdit*>(startTime_),
                               static_cast<QDateTimeEdit*>(endDate_), static_cast<QDateTimeEdit*>(endTime_)})
        connect(box, &QDateTimeEdit::dateTimeChanged, this, &PeriodBox::changed);
    connect(&kitTextsNotifier(), &KitTextsNotifier::changed, this, &PeriodBox::retranslate);
    // Fills the captions now; later calls come from the kit texts signal or setCaptions.
    retranslate();
    setBusinessDay(QDate::currentDate());
}

void PeriodBox::retranslate()
{
    startCaption_->setText(startText_.isEmpty() ? kitText(KitText::PeriodStart) : startText_);
    endCaption_->setText(endText_.isEmpty() ? kitText(KitText::PeriodEnd) : endText_);
}

void PeriodBox::setCaptions(const QString& start, const QString& end)
{
    startText_ = start;
    endText_ = end;
    retranslate();
}

core::Period PeriodBox::period() const
{
    // An empty date box gives an invalid date here.
    return core::Period::fromBoxes(startDate_->value(), startTime_->time(), endDate_->value(), endTime_->time());
}

core::Outcome PeriodBox::check() const
{
    // Only the dates are checked; the times play no part.
    return core::Period::check(startDate_->value(), endDate_->value());
}

void PeriodBox::setEmptyPeriod()
{
    for (DateBox* box : {startDate_, endDate_}) {
        // Emptiness must be allowed first, since setEmpty does nothing otherwise.
        box->setEmptyAllowed(true);
        box->setEmpty();
    }
    startTime_->setTime(QTime(0, 0));
    endTime_->setTime(QTime(0, 0));
}

void PeriodBox::showEndTimeRule()
{
    if (endTime_->time() == QTime(0, 0, 0))
        endTime_->setTime(core::Period::endOf(QDate::currentDate(), QTime(0, 0)).time());
}

void PeriodBox::setBusinessDay(const QDate& day)
{
    setPeriod(core::Period::businessDay(day));
}

void PeriodBox::setPeriod(const core::Period& period)
{
    // Goes through DateBox::setValue, so an invalid date empties a box that may be empty.
    startDate_->setValue(period.start().date());
    startTime_->setTime(period.start().time());
    endDate_->setValue(period.end().date());
    endTime_->setTime(period.end().time());
}

void PeriodBox::useReportBoxNames()
{
    startDate_->setObjectName(QStringLiteral("sbastar"));
    startTime_->setObjectName(QStringLiteral("sbassaat"));
    endDate_->setObjectName(QStringLiteral("sbittar"));
    endTime_->setObjectName(QStringLiteral("sbitsaat"));
}

void PeriodBox::setCaptionsVisible(bool on)
{
    // Only the captions hide; the boxes stay.
    startCaption_->setVisible(on);
    endCaption_->setVisible(on);
}

}  // namespace ui
