/*
 * Builds the report period box with both dates allowed to be empty, and reads it back through
 * core::Period::checkedFromBoxes, showing the check's refusal instead of returning a period when
 * it fails.
 */
#include "ui/report_period.h"

#include "ui/edit_boxes.h"
#include "ui/refusals.h"

namespace ui {

PeriodBox* makeReportPeriod(QWidget* parent)
{
    auto* donem = new PeriodBox(parent);
    donem->setObjectName(QStringLiteral("donem"));
    donem->useReportBoxNames();
    donem->setCaptions(QStringLiteral("Başlangıç Tarihi"), QStringLiteral("Bitiş Tarihi"));
    donem->startDateBox()->setEmptyAllowed(true);
    donem->endDateBox()->setEmptyAllowed(true);
    return donem;
}

std::optional<core::Period> checkedReportPeriod(QWidget* window, PeriodBox* boxes)
{
    const core::Period::Checked checked =
        core::Period::checkedFromBoxes(boxes->startDateBox()->value(), boxes->startTimeBox()->time(),
                                       boxes->endDateBox()->value(), boxes->endTimeBox()->time());
    if (!checked.outcome.ok()) {
        showRefusal(window, *checked.outcome.refusal);
        return std::nullopt;
    }
    // Reached only after a passing check, so a refused period leaves the boxes exactly as the user
    // typed them.
    boxes->showEndTimeRule();
    return checked.period;
}

}  // namespace ui
