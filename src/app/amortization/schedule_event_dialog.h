#pragma once

#include <QDialog>
#include <vector>

#include "core/amortization/schedule_event_forms.h"

namespace qv {

class EntryField;

// "One Time Fees", "Initial Interest Only" and "Balloon Information": a note and the event's
// fields. Whichever way the dialog closes (OK, Escape or the close box), the values typed are
// the ones the loan keeps.
class TfrmScheduleEvent : public QDialog {
    Q_OBJECT

  public:
    TfrmScheduleEvent(TScheduleEventForm form, const std::vector<double>& values,
                      QWidget* owner = nullptr);

    // The fields' values in field order; a field that does not read as a number keeps the
    // value it opened with.
    std::vector<double> Values() const;
    EntryField* Field(std::size_t index) const { return fields_.at(index); }

    void btnHelpClick();

  private:
    const TScheduleEventFormSpec& spec_;
    std::vector<double> opened_;
    std::vector<EntryField*> fields_;
};

// Opens the dialog of `form` modally on the loan's events and keeps what it closed with.
void EditScheduleEvent(QWidget* owner, TScheduleEvents& events, TScheduleEventForm form);

}  // namespace qv
