#pragma once

#include <optional>

#include "core/base/calendar_date.h"

namespace qv {

// The one place the program asks for today's date. Everything that needs
// "today" calls this, so a test can pin the date with ScopedToday.
CalendarDate Today();

class ScopedToday {
  public:
    explicit ScopedToday(CalendarDate fixed);
    ~ScopedToday();
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

  private:
    std::optional<CalendarDate> previous_;
};

}  // namespace qv
