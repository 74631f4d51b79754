/*
 * Implements the registry-style cursor over the settings store. A read finds the named value in
 * the current key and falls back to the caller's default when the key or value is missing or holds
 * the other kind. A write creates the key path and stores the value, but reports a change to the
 * store only when kind or content differs. Reals are not a kind of their own: they are stored as
 * scientific text, and only text that parses fully as a finite number reads back as one.
 */
#include "core/settings/reg_ini.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace qv {

namespace {

// Reals are kept as the shortest decimal scientific text that reads back to
// the same double, e.g. "8.5E+00".
std::string RealToText(double value) {
    // Sized well above the longest shortest-form scientific text of any double, about 24
    // characters, so the conversion cannot run out of room.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    // Uppercases the exponent letter, turning "8.5e+00" into "8.5E+00".
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Only a whole, finite decimal number counts; anything else reads as missing.
std::optional<double> TextToReal(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // General format accepts both fixed and scientific forms, so "8.5" and "8.5E+00" both give
    // 8.5; from_chars accepts no leading space or '+'.
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Trailing text such as "8.5x" leaves ptr short of end, and "inf" or "nan" parse but are not
    // finite, so each reads as missing.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

TStRegIni::TStRegIni(SettingsStore& store) : store_(store) {}

void TStRegIni::SetCurrentSubKey(const std::string& path) {
    current_ = path;
}

const SettingsValue* TStRegIni::Find(const std::string& name) const {
    const SettingsKey* key = store_.FindKey(current_);
    if (key == nullptr) {
        return nullptr;
    }
    const auto found = key->values.find(name);
    return found == key->values.end() ? nullptr : &found->second;
}

// Creating the key path before comparing means that writing to a missing key also creates it.
void TStRegIni::Put(const std::string& name, SettingsValue value) {
    SettingsKey& key = store_.CreateKey(current_);
    const auto found = key.values.find(name);
    // For a string value the integer part is 0, and for an integer value the text is empty, so
    // comparing all three fields detects any real change; an identical rewrite returns before
    // Changed and causes no save.
    if (found != key.values.end() && found->second.kind == value.kind &&
        found->second.integer == value.integer && found->second.text == value.text) {
        return;
    }
    key.values[name] = std::move(value);
    store_.Changed();
}

bool TStRegIni::ReadBoolean(const std::string& name, bool defaultValue) const {
    const SettingsValue* value = Find(name);
    // A stored string such as "1" is not accepted as a boolean and gives the default.
    if (value == nullptr || value->kind != SettingsValue::Kind::Integer) {
        return defaultValue;
    }
    return value->integer != 0;
}

std::int32_t TStRegIni::ReadInteger(const std::string& name, std::int32_t defaultValue) const {
    const SettingsValue* value = Find(name);
    if (value == nullptr || value->kind != SettingsValue::Kind::Integer) {
        return defaultValue;
    }
    return value->integer;
}

std::string TStRegIni::ReadString(const std::string& name, const std::string& defaultValue) const {
    const SettingsValue* value = Find(name);
    if (value == nullptr || value->kind != SettingsValue::Kind::String) {
        return defaultValue;
    }
    return value->text;
}

double TStRegIni::ReadFloat(const std::string& name, double defaultValue) const {
    const SettingsValue* value = Find(name);
    // Reals are strings, so a value stored as integer 8 reads as the default here, not as 8.0.
    if (value == nullptr || value->kind != SettingsValue::Kind::String) {
        return defaultValue;
    }
    return TextToReal(value->text).value_or(defaultValue);
}

void TStRegIni::WriteBoolean(const std::string& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

void TStRegIni::WriteInteger(const std::string& name, std::int32_t value) {
    Put(name, SettingsValue{SettingsValue::Kind::Integer, value, {}});
}

void TStRegIni::WriteString(const std::string& name, const std::string& value) {
    Put(name, SettingsValue{SettingsValue::Kind::String, 0, value});
}

void TStRegIni::WriteFloat(const std::string& name, double value) {
    WriteString(name, RealToText(value));
}

bool TStRegIni::ValueExists(const std::string& name) const {
    return Find(name) != nullptr;
}

bool TStRegIni::KeyExists(const std::string& subkey) const {
    // The relative name is joined with a backslash; SplitPath drops empty parts, so a doubled
    // separator does no harm.
    return store_.FindKey(current_ + "\\" + subkey) != nullptr;
}

void TStRegIni::CreateKey(const std::string& subkey) {
    store_.CreateKey(current_ + "\\" + subkey);
}

void TStRegIni::DeleteKey(const std::string& subkey) {
    // An empty name would name the current key itself.
    if (subkey.find_first_not_of('\\') == std::string::npos) {
        return;
    }
    store_.DeleteKey(current_ + "\\" + subkey);
}

}  // namespace qv
