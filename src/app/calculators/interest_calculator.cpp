/*
 * Builds the interest calculator window on a TbufInterest buffer and keeps the number of days, the
 * start and end dates and their weekday names in step while the user edits. Typing the days,
 * leaving a date, or stepping one with the arrow keys or wheel passes the readable fields to the
 * buffer. The buffer then recomputes, and only the fields not being edited are redrawn. The
 * weekday fields only show text taken from the buffer's record.
 */
#include "app/calculators/interest_calculator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <array>

#include "app/shell/app_objects.h"
#include "app/widgets/entry_field.h"
#include "core/calculators/field_range_error.h"
#include "core/calculators/interest_buffer.h"
#include "core/finance/day_number.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

using B = TbufInterest;

// QLocale counts the weekdays from Monday = 1 to Sunday = 7.
std::array<std::string, 7> LongDayNames() {
    std::array<std::string, 7> names;
    const QLocale locale;
    for (int day = 0; day < 7; ++day) {
        // Index 0 is Sunday: day 0 asks QLocale for 7 and day 1 for 1 (Monday), so the array runs
        // Sunday to Saturday.
        names[day] = locale.dayName(day == 0 ? 7 : day, QLocale::LongFormat).toStdString();
    }
    return names;
}

}  // namespace

TcalcInterest::TcalcInterest(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufInterest>(), owner) {
    Interest().DayNames = LongDayNames();
    Interest().PaperWidth = AppObjects().RegIni().PaperWidth();

    // A weekday is only shown; clicking it goes to its date.
    Control(B::kStartDay)->setFocusProxy(Control(B::kStartDate));
    Control(B::kEndDay)->setFocusProxy(Control(B::kEndDate));

    // textEdited fires only on typing, not on SetValue, so the days that DateLeft redraws do not
    // come back here.
    connect(static_cast<EntryField*>(Control(B::kNumDays)), &QLineEdit::textEdited, this,
            &TcalcInterest::NumDaysEdited);
    for (const int field : {B::kStartDate, B::kEndDate}) {
        connect(static_cast<EntryField*>(Control(field)), &QLineEdit::editingFinished, this,
                [this, field] { DateLeft(field); });
        Control(field)->installEventFilter(this);
    }
    // Reset puts today's dates back: name their weekdays too.
    connect(findChild<QPushButton*>(QStringLiteral("btnReset")), &QPushButton::clicked, this,
            [this] {
                Interest().RefreshWeekdays();
                ShowWeekdays();
            });
}

TbufInterest& TcalcInterest::Interest() {
    return static_cast<TbufInterest&>(Buffer());
}

void TcalcInterest::showEvent(QShowEvent* event) {
    CalculatorForm::showEvent(event);
    // The weekdays of a stored calculation may be named in another language.
    if (!weekdaysNamed_) {
        // The flag is set first so the weekdays are renamed only on the first show, not each time
        // the window is shown again.
        weekdaysNamed_ = true;
        Interest().RefreshWeekdays();
        ShowWeekdays();
    }
}

bool TcalcInterest::eventFilter(QObject* watched, QEvent* event) {
    for (const int field : {B::kStartDate, B::kEndDate}) {
        if (watched != Control(field)) {
            continue;
        }
        int step = 0;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only unmodified keys step; Shift+Up or Ctrl+Down fall through to the base filter.
            if (key->modifiers() == Qt::NoModifier) {
                step = key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
            }
        } else if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Only the direction counts, so a wheel delta of 240 still steps one day.
            step = delta > 0 ? 1 : delta < 0 ? -1 : 0;
        }
        if (step != 0) {
            StepDate(field, step);
            // Returning true swallows the event so the field does not also handle it.
            return true;
        }
    }
    return CalculatorForm::eventFilter(watched, event);
}

void TcalcInterest::StepDate(int field, int days) {
    auto* entry = static_cast<EntryField*>(Control(field));
    const auto date = entry->Value();
    if (!date) {
        return;
    }
    const TDayNumber stepped = AddDMY(static_cast<TDayNumber>(*date), days, 0, 0);
    // When AddDMY gives kNoDate, the field keeps its date and nothing is recomputed.
    if (stepped != kNoDate) {
        entry->SetValue(stepped);
        // SetValue fires neither textEdited nor editingFinished, so the change is reported and the
        // days are recomputed by hand.
        InputChanged();
        DateLeft(field);
    }
}

void TcalcInterest::NumDaysEdited() {
    const auto days = static_cast<EntryField*>(Control(B::kNumDays))->Value();
    const auto start = static_cast<EntryField*>(Control(B::kStartDate))->Value();
    const auto end = static_cast<EntryField*>(Control(B::kEndDate))->Value();
    // A half-typed field skips the recompute; the next edit tries again.
    if (!days || !start || !end) {
        return;
    }
    try {
        Interest().SetInput(B::kNumDays, *days);
        Interest().SetInput(B::kStartDate, *start);
        Interest().SetInput(B::kEndDate, *end);
    } catch (const EFieldRange&) {
        return;  // "&Calc" will say what is wrong
    }
    // Only the two dates and the weekdays are redrawn, so the days field keeps the text under the
    // cursor.
    Interest().DaysChanged();
    ShowField(B::kStartDate);
    ShowField(B::kEndDate);
    ShowWeekdays();
}

void TcalcInterest::DateLeft(int field) {
    const auto date = static_cast<EntryField*>(Control(field))->Value();
    if (!date) {
        return;
    }
    Interest().SetInput(field, *date);
    const int other = field == B::kStartDate ? B::kEndDate : B::kStartDate;
    const auto otherDate = static_cast<EntryField*>(Control(other))->Value();
    // An unreadable other date is passed as kNoDate, so the buffer holds both dates as the screen
    // shows them.
    Interest().SetInput(other, otherDate.value_or(kNoDate));
    Interest().DatesChanged();
    ShowWeekdays();
    ShowField(B::kNumDays);
}

void TcalcInterest::ShowField(int field) {
    static_cast<EntryField*>(Control(field))->SetValue(Interest().CalcRecord.Value(field));
}

void TcalcInterest::ShowWeekdays() {
    for (const int field : {B::kStartDay, B::kEndDay}) {
        auto* weekday = static_cast<QLineEdit*>(Control(field));
        // The blocker keeps the programmatic text from firing the weekday field's signals.
        const QSignalBlocker blocker(weekday);
        weekday->setText(QString::fromStdString(Interest().CalcRecord.fields[field].text));
    }
}

}  // namespace qv
