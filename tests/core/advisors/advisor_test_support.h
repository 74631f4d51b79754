#pragma once

#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "support/quad_reference.h"
#include "support/scratch_folder.h"

namespace qv::test {

// One way of spoiling a saved advisor file: `size` bytes at `offset` take `value`; a size of 0
// cuts the file at `offset`.
struct DamageCase {
    const char* name;
    std::size_t offset;
    std::uint64_t value;
    std::size_t size;
};

// Whole cents, half a cent away from zero.
inline std::int64_t Cents(Quad units) {
    return QuadCents(units);
}

// A level-payment loan kept in whole cents: each period's interest is the balance times the
// periodic rate, rounded to the cent half away from zero; the payment repays interest first.
struct CentsLedger {
    std::vector<std::int64_t> interest;
    std::vector<std::int64_t> balance;

    CentsLedger(std::int64_t amount, std::int64_t payment, Quad rate, int periods) {
        std::int64_t left = amount;
        for (int period = 0; period < periods; ++period) {
            const std::int64_t charge = Cents(Quad(left) * rate / 100);
            left += charge - payment;
            interest.push_back(charge);
            balance.push_back(left);
        }
    }

    // The interest of the first n payments, in cents.
    std::int64_t InterestOf(int n) const {
        std::int64_t sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += interest[k];
        }
        return sum;
    }

    // The interest of the first n payments, each discounted by (1 + d) per period from today.
    Quad DiscountedInterestOf(int n, Quad d) const {
        Quad sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += Quad(interest[k]) / 100 / QuadPower(1 + d, k + 1);
        }
        return sum;
    }
};

// The periodic rate the simple schedules charge: the annual percentage is held as a fraction in
// single precision before it is divided.
inline Quad ScheduleRate(float percent, int perYear) {
    return Quad(static_cast<float>(static_cast<double>(percent) / 100.0)) / perYear;
}

// The paragraphs of a narrative, its lines joined with single blanks.
inline std::vector<std::string> Paragraphs(const std::vector<std::string>& lines) {
    std::vector<std::string> paragraphs(1);
    for (const std::string& line : lines) {
        if (line.empty()) {
            paragraphs.emplace_back();
        } else {
            paragraphs.back() += (paragraphs.back().empty() ? "" : " ") + line;
        }
    }
    if (paragraphs.back().empty()) {
        paragraphs.pop_back();
    }
    return paragraphs;
}

inline double Units(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

// Little-endian reads and writes of saved bytes, made here apart from the code that saves them.
inline std::uint64_t UnsignedAt(std::span<const std::uint8_t> bytes, std::size_t offset,
                                std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

inline std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(UnsignedAt(bytes, offset, 4)));
}

inline std::int16_t Int16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(UnsignedAt(bytes, offset, 2)));
}

inline float SingleAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(UnsignedAt(bytes, offset, 4)));
}

inline double DoubleAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<double>(UnsignedAt(bytes, offset, 8));
}

// The characters of the text whose length byte is at `offset`.
inline std::string TextAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::string(bytes.begin() + offset + 1, bytes.begin() + offset + 1 + bytes[offset]);
}

inline void PutUnsigned(std::span<std::uint8_t> bytes, std::size_t offset, std::uint64_t value,
                        std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Spoils the file at `path` as `damage` says.
inline void Damage(const std::filesystem::path& path, const DamageCase& damage) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    if (damage.size == 0) {
        bytes.resize(damage.offset);
    } else {
        bytes.resize(std::max(bytes.size(), damage.offset + damage.size));
        PutUnsigned(bytes, damage.offset, damage.value, damage.size);
    }
    WriteBytes(path, bytes);
}

}  // namespace qv::test
