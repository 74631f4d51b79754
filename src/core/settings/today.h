#pragma once

#include <optional>

namespace qv {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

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
