/*
 * Implements TStRegIniEx, the program's cached view of its settings store. Within one deferred
 * save, the constructor drops a main key left by another version and runs first-run setup when no
 * run has been counted. It then caches the general values, the global defaults table, the printer
 * values and the default texts. Setters compare against the cache and write only changes, and
 * EndRun counts the run once. Each method selects its subkey before it reads or writes, because
 * the cursor is shared state.
 */
#include "core/settings/program_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <type_traits>
#include <variant>

#include "core/base/registered_owner.h"
#include "core/base/today.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// Each field is reduced to its last two digits and zero-padded, so the text fits the buffer.
std::string FormatFirstRunDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100,
                  date.year % 100);
    return text;
}

// The per-user data folder stands in for the program's own folder, which is
// not writable once installed: "Data" is the folder with a trailing
// separator, "Database" the folder followed by "Data".
std::string DataFolderText() {
    std::string text = DataFolder().string();
    // Trailing slashes are removed, except that a lone "/" is kept, so exactly one separator ends
    // the text: "/a/b//" becomes "/a/b/".
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text + "/";
}

std::string DefaultDataPath() {
    return DataFolderText();
}
std::string DefaultDatabasePath() {
    return DataFolderText() + "Data";
}

// Only names in the two default-text tables qualify.
bool IsDefaultTextName(std::string_view name) {
    for (const AccountDefaultField& field : kAccountDefaultFields) {
        if (field.valueName == name) {
            return true;
        }
    }
    for (std::string_view known : kLoanAndCreditorDefaultNames) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

TStRegIniEx::TStRegIniEx(SettingsStore& store) : TStRegIni(store) {
    // Start-up may write several values; the file is rewritten once at the end.
    SettingsStore::DeferredSave batch(store);
    CheckVersion();
    SetCurrentSubKey(MainKey);
    // A missing or negative count reads as 0, which triggers first-run setup.
    runCount_ = std::max(ReadInteger(kValueRunTimes, 0), 0);
    if (runCount_ == 0) {
        FirstRunSetup();
    }
    LoadGlobals();
    LoadGlobalDefaults();
    LoadPrinter();
    LoadDefaultTexts();
    // Leaves the cursor on the main key for later callers, since LoadPrinter moved it to the
    // Printer subkey.
    SetCurrentSubKey(MainKey);
}

void TStRegIniEx::CheckVersion() {
    SetCurrentSubKey(MainKey);
    std::string version = ReadString(kValueVersion, "-1");
    // A store with no version is treated as the current version, so its values are kept.
    if (version == "-1") {
        version = ProductVersion;
    }
    if (version == ProductVersion) {
        return;
    }
    // MainKey's parent is selected so its last component can be deleted: "A\B\C" deletes "C" under
    // "A\B", removing every value of the other version before Version is rewritten.
    const std::size_t split = MainKey.rfind('\\');
    SetCurrentSubKey(MainKey.substr(0, split));
    DeleteKey(MainKey.substr(split + 1));
    SetCurrentSubKey(MainKey);
    WriteString(kValueVersion, ProductVersion);
}

// Fills only empty values, so any value already in the store survives. Folders are created with
// errors ignored. Preparer and Preparer's Company follow the name and organization settled just
// before them.
void TStRegIniEx::FirstRunSetup() {
    SetCurrentSubKey(MainKey);
    WriteString(kValueFirstRunDate, FormatFirstRunDate(Today()));

    std::error_code ignored;
    if (ReadString(kValueData, "").empty()) {
        WriteString(kValueData, DefaultDataPath());
        std::filesystem::create_directories(DefaultDataPath(), ignored);
    }
    if (ReadString(kValueDatabase, "").empty()) {
        WriteString(kValueDatabase, DefaultDatabasePath());
        std::filesystem::create_directories(DefaultDatabasePath(), ignored);
    }

    std::string name = ReadString(kValueName, "");
    if (name.empty()) {
        name = RegisteredOwner();
        WriteString(kValueName, name);
    }
    std::string organization = ReadString(kValueOrganization, "");
    if (organization.empty()) {
        organization = RegisteredOrganization();
        WriteString(kValueOrganization, organization);
    }
    if (ReadString(kValuePreparer, "").empty()) {
        WriteString(kValuePreparer, name);
    }
    if (ReadString(kValuePreparersCompany, "").empty()) {
        WriteString(kValuePreparersCompany, organization);
    }
}

void TStRegIniEx::LoadGlobals() {
    SetCurrentSubKey(MainKey);
    // A missing path reads as the per-user folder, so the paths have a value even if first-run
    // setup was skipped.
    dataPath_ = ReadString(kValueData, DefaultDataPath());
    databasePath_ = ReadString(kValueDatabase, DefaultDatabasePath());
    firstRunDate_ = ReadString(kValueFirstRunDate, "Bad Date");
    userName_ = ReadString(kValueName, "");
    organization_ = ReadString(kValueOrganization, "");
    showHints_ = ReadBoolean(kValueShowHints, true);
    showButtonHints_ = ReadBoolean(kValueShowButtonHints, true);
    showToolbarHints_ = ReadBoolean(kValueShowToolbarHints, true);
    savePositions_ = ReadBoolean(kValueSavePositions, true);
    restorePositions_ = ReadBoolean(kValueRestorePositions, true);
    colorBackground_ = ReadBoolean(kValueColorBackground, true);
    preparer_ = ReadString(kValuePreparer, "");
    preparersCompany_ = ReadString(kValuePreparersCompany, "");
    showTips_ = ReadBoolean(kValueTips, true);
}

void TStRegIniEx::LoadGlobalDefaults() {
    SetCurrentSubKey(MainKey);
    // A default-constructed GlobalDefaults supplies each fallback unless the entry has whenAbsent.
    // std::visit picks the member's type so that ReadGlobal reads it as a float, a double or an
    // integer.
    const GlobalDefaults publisher;
    for (const GlobalSetting& setting : GlobalSettings()) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(globals_.*member)>;
                const Value fallback = setting.whenAbsent ? static_cast<Value>(*setting.whenAbsent)
                                                          : publisher.*member;
                globals_.*member = ReadGlobal(setting, fallback);
            },
            setting.field);
    }
    // These three values are cached here but are not part of the settings table.
    reserved_ = ReadInteger(kValueReserved, 2);
    fixedIncome_ = ReadInteger(kValueFixedIncome, 0);
    fixedIncomeRateBasis_ = ReadInteger(kValueFixedIncomeRateBasis, 0);
}

void TStRegIniEx::LoadPrinter() {
    SetCurrentSubKey(PrinterKey);
    selectedPrinter_ = ReadString(kValueSelectedPrinter, "Default Printer");
    paperWidth_ = ReadFloat(kValuePaperWidth, 8.5);
}

void TStRegIniEx::LoadDefaultTexts() {
    SetCurrentSubKey(MainKey);
    for (const AccountDefaultField& field : kAccountDefaultFields) {
        const std::string name(field.valueName);
        defaultTexts_[name] = ReadString(name, "");
    }
    for (std::string_view known : kLoanAndCreditorDefaultNames) {
        const std::string name(known);
        defaultTexts_[name] = ReadString(name, "");
    }
}

void TStRegIniEx::EndRun() {
    // The guard makes repeated calls add only one run: a count read as 5 is stored as 6 however
    // often EndRun is called.
    if (runEnded_) {
        return;
    }
    runEnded_ = true;
    SetCurrentSubKey(MainKey);
    // The count stops at the largest int32 instead of overflowing.
    const std::int32_t count =
        runCount_ < std::numeric_limits<std::int32_t>::max() ? runCount_ + 1 : runCount_;
    WriteInteger(kValueRunTimes, count);
}

void TStRegIniEx::SetSelectedPrinter(const std::string& v) {
    // An unchanged printer name causes no write.
    if (selectedPrinter_ == v) {
        return;
    }
    selectedPrinter_ = v;
    SetCurrentSubKey(PrinterKey);
    WriteString(kValueSelectedPrinter, v);
}

const std::string& TStRegIniEx::DefaultText(std::string_view valueName) const {
    // Unknown names get a static empty string, so a valid reference is returned in either case.
    static const std::string kEmpty;
    const auto found = defaultTexts_.find(valueName);
    return found == defaultTexts_.end() ? kEmpty : found->second;
}

void TStRegIniEx::SetDefaultText(std::string_view valueName, const std::string& text) {
    // Names outside the two tables are ignored and never reach the store.
    if (!IsDefaultTextName(valueName)) {
        return;
    }
    const std::string name(valueName);
    Update(defaultTexts_[name], text, name.c_str());
}

template <typename T>
T TStRegIniEx::ReadGlobal(const GlobalSetting& setting, T fallback) const {
    const std::string name = setting.valueName;
    if constexpr (std::is_same_v<T, float>) {
        // Values beyond float's range, such as 1e39, fall back instead of becoming infinity.
        const double value = ReadFloat(name, fallback);
        const double largest = std::numeric_limits<float>::max();
        return value >= -largest && value <= largest ? static_cast<float>(value) : fallback;
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadFloat(name, fallback);
    } else {
        // An item index is kept within its list, a count within its type.
        const std::int32_t stored = ReadInteger(name, fallback + setting.storedOffset);
        // Subtracting in 64 bits keeps an extreme stored value from overflowing.
        const std::int64_t value = std::int64_t{stored} - setting.storedOffset;
        // A number must fit its type, such as int16 for businessUse. A combo index must lie in
        // 0..items-1, so a list of 3 items accepts 0, 1 and 2; anything else reads as the
        // fallback.
        const bool fits = setting.items.empty() ? value >= std::numeric_limits<T>::min() &&
                                                      value <= std::numeric_limits<T>::max()
                                                : value >= 0 && value < std::ssize(setting.items);
        return fits ? static_cast<T>(value) : fallback;
    }
}

// Writes one cached global under the main key. Integers get their offset added back, so the stored
// form matches what ReadGlobal subtracts.
void TStRegIniEx::WriteGlobal(const GlobalSetting& setting) {
    SetCurrentSubKey(MainKey);
    std::visit(
        [&](auto member) {
            const auto value = globals_.*member;
            if constexpr (std::is_integral_v<decltype(value)>) {
                WriteInteger(setting.valueName, value + setting.storedOffset);
            } else {
                Write(setting.valueName, value);
            }
        },
        setting.field);
}

void TStRegIniEx::Write(const std::string& name, float value) {
    // Widen through the float's own shortest text so 8.1f is kept as "8.1E+00"
    // rather than as the double nearest to the float.
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    // If the parse fails, wide keeps the float's exact value.
    std::from_chars(text, printed.ptr, wide);
    WriteFloat(name, wide);
}

}  // namespace qv
