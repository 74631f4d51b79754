#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qv {

// A row's label ("Init/1", "7/12"), held in the row itself rather than on the heap, so that a
// schedule's rows are copied, cleared and freed as plain bytes, with no call for each row's
// text. It holds the eight Windows-1252 characters a file keeps, in UTF-8; longer text is cut at
// the last whole character that fits.
class TPeriodLabel {
  public:
    // Eight characters of Windows-1252 take up to 24 bytes in UTF-8.
    static constexpr std::size_t kCapacity = 30;

    TPeriodLabel() = default;
    // Written out, so that a row is copied member by member in wide moves: a row copied as one
    // block of plain bytes is copied by a string instruction whose start costs more than the
    // copy.
    TPeriodLabel(const TPeriodLabel& other) : text_(other.text_), size_(other.size_) {}
    TPeriodLabel& operator=(const TPeriodLabel& other) {
        text_ = other.text_;
        size_ = other.size_;
        return *this;
    }
    TPeriodLabel& operator=(std::string_view text);

    // The label of `period` in loan year `year`, as TDateMath::PeriodLabel writes it.
    void SetPeriod(int period, int year);
    // The label SetPeriod writes for the next period of the same year, counted up in the text of
    // the one it holds; false, the label left as it was, when the period would take another
    // digit or there is none.
    bool CountUpPeriod();

    std::string_view View() const { return {text_.data(), size_}; }
    const char* c_str() const { return text_.data(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }

    // The bytes after the text are always zero, so labels compare as a whole.
    friend bool operator==(const TPeriodLabel&, const TPeriodLabel&) = default;
    friend bool operator==(const TPeriodLabel& label, std::string_view text) {
        return label.View() == text;
    }
    friend std::string operator+(const TPeriodLabel& label, std::string_view text);
    friend std::string operator+(std::string_view text, const TPeriodLabel& label);
    friend std::ostream& operator<<(std::ostream& out, const TPeriodLabel& label);

  private:
    std::array<char, kCapacity + 1> text_{};
    std::uint8_t size_ = 0;
};

// In the header: a schedule counts up a label for every row.
inline bool TPeriodLabel::CountUpPeriod() {
    const auto end = text_.begin() + size_;
    const auto slash = static_cast<std::size_t>(std::find(text_.begin(), end, '/') - text_.begin());
    if (slash == size_) {
        return false;
    }
    for (std::size_t k = slash; k-- > 0;) {
        if (text_[k] < '0' || text_[k] > '9') {
            return false;
        }
        if (text_[k] != '9') {
            ++text_[k];
            std::fill(text_.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                      text_.begin() + static_cast<std::ptrdiff_t>(slash), '0');
            return true;
        }
    }
    return false;
}

}  // namespace qv
