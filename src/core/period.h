#pragma once

#include "core/outcome.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariantMap>

namespace core {

// The three checks of every report window's period, in this order.
namespace periodmsg {
inline constexpr const char* kNoStart = "Lütfen Başlangıç Tarihini Boş Bırakmayınız";
inline constexpr const char* kNoEnd = "Lütfen Bitiş Tarihini Boş Bırakmayınız";
inline constexpr const char* kEndBeforeStart = "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz";
}  // namespace periodmsg

// A report period: from a start moment to an end moment, both included.
//
// The sales, bill and cash reports open on one business day, from 07:00:00 to
// 05:59:00 the next morning. A period typed into date and time boxes joins
// each date with its time; an end time of 00:00:00 reads as 23:59:00 of the
// end day (the user meant "the whole day").
class Period {
public:
    Period() = default;
    Period(const QDateTime& start, const QDateTime& end) : start_(start), end_(end) {}

    static QTime businessDayStart() { return QTime(7, 0, 0); }
    static QTime businessDayEnd() { return QTime(5, 59, 0); }
    // The business day that starts on `day` at 07:00:00.
    static Period businessDay(const QDate& day);
    // The period of the date and time boxes (the end-time rule applied).
    static Period fromBoxes(const QDate& startDay, const QTime& startTime, const QDate& endDay, const QTime& endTime);
    // Whole days: `from` 00:00:00 to `to` 23:59:59.
    static Period days(const QDate& from, const QDate& to);
    // The end of a period typed as a date and a time.
    static QDateTime endOf(const QDate& day, const QTime& time);

    // The report windows' checks of the two dates, in their order: an empty
    // (invalid) start date, an empty end date, an end date before the start
    // date (dates only; the times are not compared). Plain messages.
    static Outcome check(const QDate& startDay, const QDate& endDay);

    QDateTime start() const { return start_; }
    QDateTime end() const { return end_; }
    bool isValid() const { return start_.isValid() && end_.isValid(); }
    bool contains(const QDateTime& moment) const { return moment >= start_ && moment <= end_; }

    // The period as the named parameters of a statement (":Bastar" and
    // ":BitTar" unless named otherwise); the session binds them as date-times.
    void bindTo(QVariantMap& params, const QString& startName = QStringLiteral("Bastar"),
                const QString& endName = QStringLiteral("BitTar")) const;
    QVariantMap params(const QString& startName = QStringLiteral("Bastar"),
                       const QString& endName = QStringLiteral("BitTar")) const;
    // "01.12.2026 07:00:00 - 02.12.2026 05:59:00", for printouts.
    QString text() const;

    friend bool operator==(const Period&, const Period&) = default;

    // The period of a report window's boxes with its checks: the three
    // messages of check() in their order, otherwise the period fromBoxes()
    // gives (dates and times) or the whole days from the start date at
    // midnight to the end date at midnight (dates only: the views compare a
    // day without time, so both end days are included).
    struct Checked;
    static Checked checkedFromBoxes(const QDate& startDay, const QTime& startTime, const QDate& endDay,
                                    const QTime& endTime);
    static Checked checkedDates(const QDate& startDay, const QDate& endDay);

private:
    QDateTime start_;
    QDateTime end_;
};

struct Period::Checked {
    Outcome outcome;
    Period period;
};

}  // namespace core
Q_DECLARE_METATYPE(core::Period)
