#pragma once

#include "core/period.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QTimeEdit>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

namespace ui {

// A box for numbers. Typing and pasting take only digits and one point (the
// integer kind no point); a comma typed while the box has no point yet becomes
// the point, so the numeric pad's decimal key works on a Turkish keyboard. A
// box may take a leading minus sign (setSignAllowed); none does by default.
//
// One notation with the grids: while the box does not have the focus it shows
// its number the way the grids show numbers ("1.234,5", or its display
// format); while it is being edited it shows the typed form ("1234.5").
// text() is always the typed form.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Decimal, Integer };
    explicit NumberBox(QWidget* parent = nullptr);
    explicit NumberBox(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    bool signAllowed() const { return signAllowed_; }
    void setSignAllowed(bool on);
    // The format the number is shown in while the box does not have the focus
    // ("#,##0.00"); empty: the typed digits, grouped and with the decimal
    // comma.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);
    // What the box shows while it does not have the focus.
    QString shownText() const;

    // The typed number; nullopt when empty or not a number (".").
    std::optional<double> number() const;
    // The typed number, 0 when empty or not a number.
    double value() const { return number().value_or(0.0); }
    // Shows `v` with the point as decimal separator; `decimals` < 0: as few as needed.
    void setValue(double v, int decimals = -1);

    // A text as such a box would hold it: a lone comma made the point; none
    // when it holds anything the box does not take.
    static std::optional<QString> normalized(const QString& text, Kind kind, bool signAllowed = false);
    // A text read the way the box reads it (blanks around are ignored); none
    // when it is empty or not such a number.
    static std::optional<double> parse(const QString& text, Kind kind = Kind::Decimal, bool signAllowed = false);
    static bool accepts(QChar c, Kind kind);
    // The message for a value that is not such a number, under its caption.
    static QString refusal(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateValidator();

    Kind kind_ = Kind::Decimal;
    bool signAllowed_ = false;
    QString displayFormat_;
    std::unique_ptr<QLineEdit> face_;  // paints the shown text
};

// A text box whose content ends up in a statement: refuses "%" and "'".
class SafeTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SafeTextBox(QWidget* parent = nullptr);
    static bool accepts(QChar c);
};

// A text box that takes only some characters, typed or pasted (a switch of
// "0" and "1", a count of digits), optionally in Turkish upper case as it is
// typed ("i" -> "İ").
class CharFilterBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CharFilterBox(QWidget* parent = nullptr);
    // The characters the box takes; empty: any.
    void setAllowedCharacters(const QString& characters);
    QString allowedCharacters() const { return allowed_; }
    void setUpperCase(bool on);
    bool upperCase() const { return upperCase_; }

private:
    QString allowed_;
    bool upperCase_ = false;
};

// A date shown and typed as dd.MM.yyyy, with a calendar to pick from.
//
// A box that may be empty (setEmptyAllowed): it shows nothing and value() is an
// invalid date. Stepping into an empty box offers today to type over or step
// from; leaving it untouched leaves it empty. Delete or Backspace over the
// whole text, or "Boşalt" in its menu, empties it.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);

    void setEmptyAllowed(bool on);
    bool emptyAllowed() const { return emptyAllowed_; }
    bool isEmpty() const;
    void setEmpty();
    // The date, or an invalid date while the box is empty.
    QDate value() const { return isEmpty() ? QDate() : date(); }
    // Sets the date; an invalid date empties a box that may be empty.
    void setValue(const QDate& date);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool emptyAllowed_ = false;
    bool offered_ = false;   // today was put in on focus; nothing typed since
    bool advanced_ = false;  // the last digit completed a section and moved on
};

// A time of day shown and typed as HH:mm:ss.
class TimeBox : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeBox(QWidget* parent = nullptr);
    explicit TimeBox(const QTime& time, QWidget* parent = nullptr);
};

// A report period: start date and time, end date and time (core::Period). It
// opens on one business day, from 07:00:00 today to 05:59:00 tomorrow; an end
// time of 00:00:00 reads as 23:59:00 of the end day.
class PeriodBox : public QWidget {
    Q_OBJECT
public:
    explicit PeriodBox(QWidget* parent = nullptr);

    core::Period period() const;
    QDateTime start() const { return period().start(); }
    QDateTime end() const { return period().end(); }
    // The report windows' checks of the two dates, in their order.
    core::Outcome check() const;
    // The business day that starts on `day` at 07:00:00.
    void setBusinessDay(const QDate& day);
    void setPeriod(const core::Period& period);
    // Both dates empty and both times 00:00:00, as windows whose user types
    // the period in open.
    void setEmptyPeriod();
    // Puts 23:59:00 into an end time box that reads 00:00:00 (what the period
    // means, shown once the report runs).
    void showEndTimeRule();
    void setCaptionsVisible(bool on);
    // The window's own captions instead of the kit's ("Başlangıç Tarihi").
    void setCaptions(const QString& start, const QString& end);
    // Names the four boxes as the report windows name them: sbastar,
    // sbassaat, sbittar, sbitsaat.
    void useReportBoxNames();

    DateBox* startDateBox() const { return startDate_; }
    TimeBox* startTimeBox() const { return startTime_; }
    DateBox* endDateBox() const { return endDate_; }
    TimeBox* endTimeBox() const { return endTime_; }

Q_SIGNALS:
    void changed();

private:
    void retranslate();

    QLabel* startCaption_;
    QLabel* endCaption_;
    QString startText_;  // empty: the kit's caption
    QString endText_;
    DateBox* startDate_;
    TimeBox* startTime_;
    DateBox* endDate_;
    TimeBox* endTime_;
};

}  // namespace ui
