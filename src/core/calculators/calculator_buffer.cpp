/*
 * Runs every calculator from a static CalculatorLayout. It builds a calculation record and an
 * options record from the layout's field and default specs, runs the subclass's Compute on a copy,
 * and turns the record into copy text and printout lines. The last calculation and the default
 * options are read and written under a settings subkey named after the layout. Starting values
 * come from another buffer's last calculated record under the same name, from the stored
 * calculation, or from the local or global defaults. Values set or loaded into a field pass its
 * range check first.
 */
#include "core/calculators/calculator_buffer.h"

#include <algorithm>
#include <exception>

#include "core/calculators/entry_mask.h"
#include "core/calculators/field_range_error.h"
#include "core/calculators/last_calculated.h"
#include "core/printing/calculator_printout.h"
#include "core/printing/report_layout.h"
#include "core/settings/program_settings.h"
#include "core/text/captions.h"

namespace qv {

namespace {

// A copy or print format of just "-" leaves that field out of the copy text or printout.
constexpr std::string_view kOmitted = "-";

// Fallback copy formats for fields that give none: the label padded to 24 columns and the value
// right-aligned in 16, with money and rates at two decimals.
std::string_view StandardCopyFormat(FieldKind kind) {
    switch (kind) {
        case FieldKind::Money:
            return "%-24s %16.2m\r\n";
        case FieldKind::Rate:
            return "%-24s %16.2n\r\n";
        case FieldKind::Count:
        case FieldKind::LongCount:
            return "%-24s %16d\r\n";
        default:
            return "%-24s %16s\r\n";
    }
}

// Where copy text shows rates at two decimals, the printout shows them at four.
std::string_view StandardPrintFormat(FieldKind kind) {
    switch (kind) {
        case FieldKind::Money:
            return "%.2m";
        case FieldKind::Rate:
            return "%.4n";
        case FieldKind::Count:
        case FieldKind::LongCount:
            return "%d";
        default:
            return "%s";
    }
}

// Labels carry only their caption.
bool HoldsValue(FieldKind kind) {
    return kind != FieldKind::Label;
}

// Money and rates are stored as floats; every other numeric kind is stored as an integer.
bool IsReal(FieldKind kind) {
    return kind == FieldKind::Money || kind == FieldKind::Rate;
}

// The settings name is valueName when one is set, otherwise the field's caption.
std::string ValueName(const FieldSpec& spec) {
    return std::string(spec.valueName.empty() ? spec.caption : spec.valueName);
}

// Defaults are stored under their caption prefixed with "Default", for example "DefaultAnnual
// &Rate? (%):".
std::string DefaultValueName(const DefaultFieldSpec& spec) {
    return "Default" + std::string(spec.caption);
}

// A stored number of any kind, read with the current value as its default.
double ReadNumber(const TStRegIni& regIni, const std::string& name, FieldKind kind,
                  double current) {
    if (IsReal(kind)) {
        return regIni.ReadFloat(name, current);
    }
    // Integers pass through int32, so a fractional current value is truncated when it serves as
    // the read default.
    return regIni.ReadInteger(name, static_cast<std::int32_t>(current));
}

void WriteNumber(TStRegIni& regIni, const std::string& name, FieldKind kind, double value) {
    if (IsReal(kind)) {
        regIni.WriteFloat(name, value);
    } else {
        regIni.WriteInteger(name, static_cast<std::int32_t>(value));
    }
}

// These option names share the "Default" prefix of the stored defaults and live in the same
// subkey.
constexpr const char* kOptionLastCalc = "DefaultLast entered calculation";
constexpr const char* kOptionDefaults = "DefaultDefaults";
constexpr const char* kOptionLocal = "DefaultLocal";
constexpr const char* kOptionGlobal = "DefaultGlobal";
constexpr const char* kOptionPublisher = "DefaultPublisher's";

// Exactly one button of each radio group is checked, whatever the settings held.
OptionStates Consistent(OptionStates states) {
    // For example, if local and global are both true, or all three are false, the result is
    // publisher only; defaults is always the opposite of lastCalc.
    states.defaults = !states.lastCalc;
    if (states.local + states.global + states.publisher != 1) {
        states.local = states.global = false;
        states.publisher = true;
    }
    return states;
}

}  // namespace

std::string DateFieldPicture(const FieldSpec& spec) {
    return std::string(spec.mask.empty() ? kDesignedDatePicture : spec.mask);
}

// Both records are built before any setter can run, so every field index in the layout is valid
// from construction on.
TbufCalculator::TbufCalculator(const CalculatorLayout& layout) : layout_(layout) {
    ResetCalc();
    ResetOptions();
}

// Pairs with MarkLastCalculated, which registers this CalcRecord under the layout name.
TbufCalculator::~TbufCalculator() {
    ClearLastCalculated(layout_.name, CalcRecord);
}

// at() throws for a bad index, and the range check may throw too; in both cases the field keeps
// its value.
void TbufCalculator::SetInput(int field, double value) {
    CalcRecord.fields.at(field).value = CheckedResult(field, value);
}

double TbufCalculator::CheckedResult(int field, double value) const {
    return CheckedFieldValue(Field(field), value);
}

// The check receives the default's item count, so a combo default is tested against its list.
void TbufCalculator::SetDefaultInput(int field, double value) {
    const DefaultFieldSpec& spec = layout_.defaults[field];
    OptionsRecord.fields.at(field).value =
        CheckedFieldValue(spec.caption, spec.kind, spec.items.size(), value);
}

void TbufCalculator::SetInputText(int field, std::string text) {
    CalcRecord.fields.at(field).text = std::move(text);
}

// Compute works on a copy, so if it throws, CalcRecord and solvedField_ both keep their old
// values. The returned index, -1 for none, becomes the solved field.
void TbufCalculator::Calc() {
    TransferRecord work = CalcRecord;
    const int solved = Compute(work);
    CalcRecord = std::move(work);
    solvedField_ = solved;
}

// An index outside the item list, negative ones included, gives empty text.
std::string TbufCalculator::ItemText(int field) const {
    const FieldSpec& spec = Field(field);
    const int index = CalcRecord.Index(field);
    if (index < 0 || index >= static_cast<int>(spec.items.size())) {
        return {};
    }
    return std::string(spec.items[index]);
}

// Rates are narrowed to float before formatting, counts are truncated to integers, and dates are
// formatted with the DatePicture member.
FormatArg TbufCalculator::ValueArg(int field) const {
    const FieldData& data = CalcRecord.fields.at(field);
    switch (Field(field).kind) {
        case FieldKind::Money:
            return data.value;
        case FieldKind::Rate:
            return static_cast<double>(static_cast<float>(data.value));
        case FieldKind::Count:
        case FieldKind::LongCount:
            return static_cast<long long>(data.value);
        case FieldKind::Date:
            return EntryMask(DatePicture).Format(data.value);
        case FieldKind::Combo:
            return ItemText(field);
        case FieldKind::Text:
        case FieldKind::Label:
            return data.text;
    }
    return data.text;
}

// For dates the printout uses the field's own mask, or the designed picture, instead of
// DatePicture.
FormatArg TbufCalculator::PrintArg(int field) const {
    const FieldSpec& spec = Field(field);
    if (spec.kind == FieldKind::Date) {
        return EntryMask(DateFieldPicture(spec)).Format(CalcRecord.fields.at(field).value);
    }
    return ValueArg(field);
}

// Each line takes its caption from the record rather than the spec, so a caption set at run time
// is printed. One ampersand is stripped from the caption, and Label fields and "-" formats are
// skipped.
std::string TbufCalculator::CopyText() const {
    std::string text = Title + "\r\n\r\n";
    for (int field = 0; field < FieldCount(); ++field) {
        const FieldSpec& spec = Field(field);
        const std::string_view format =
            spec.copyFormat.empty() ? StandardCopyFormat(spec.kind) : spec.copyFormat;
        if (format != kOmitted && HoldsValue(spec.kind)) {
            text += FormatText(
                format, {StripAccelerator(CalcRecord.fields[field].caption), ValueArg(field)});
        }
    }
    return text;
}

// Unlike the copy text, print lines keep the caption's ampersands, and each value is formatted
// into a string here.
std::vector<CaptionValue> TbufCalculator::PrintLines() const {
    std::vector<CaptionValue> lines;
    for (int field = 0; field < FieldCount(); ++field) {
        const FieldSpec& spec = Field(field);
        const std::string_view format =
            spec.printFormat.empty() ? StandardPrintFormat(spec.kind) : spec.printFormat;
        if (format != kOmitted && HoldsValue(spec.kind)) {
            lines.push_back(
                {CalcRecord.fields[field].caption, FormatText(format, {PrintArg(field)})});
        }
    }
    return lines;
}

void TbufCalculator::Print(ReportCanvas& canvas, const FontSpec& font) const {
    PrintCalculatorPrintout(canvas, Title, font, PrintLines(), PrintCentre());
}

// Subclasses may override this; the base places the printout on kReportCentre.
double TbufCalculator::PrintCentre() const {
    return kReportCentre;
}

// For example, MainKey followed by "\Balloon Payment Calculator".
std::string TbufCalculator::SubKey() const {
    return TStRegIniEx::MainKey + "\\" + std::string(layout_.name);
}

// All or nothing: a value that does not fit its field leaves the record as it was.
void TbufCalculator::LoadLastCalc(TStRegIniEx& regIni) {
    regIni.SetCurrentSubKey(SubKey());
    TransferRecord loaded = CalcRecord;
    for (int field = 0; field < FieldCount(); ++field) {
        const FieldSpec& spec = Field(field);
        FieldData& data = loaded.fields[field];
        if (!spec.stored || !HoldsValue(spec.kind)) {
            continue;
        }
        // Text is read without a range check. Numbers fall back to the current value, so a name
        // missing from the settings keeps what the record held.
        if (spec.kind == FieldKind::Text) {
            data.text = regIni.ReadString(ValueName(spec), data.text);
        } else {
            data.value =
                CheckedFieldValue(spec, ReadNumber(regIni, ValueName(spec), spec.kind, data.value));
        }
    }
    CalcRecord = std::move(loaded);
}

// One file write for the whole record, so the stored calculation is never half old, half new.
void TbufCalculator::SaveLastCalc(TStRegIniEx& regIni) const {
    SettingsStore::DeferredSave oneWrite(regIni.Store());
    regIni.SetCurrentSubKey(SubKey());
    for (int field = 0; field < FieldCount(); ++field) {
        const FieldSpec& spec = Field(field);
        const FieldData& data = CalcRecord.fields[field];
        if (!spec.stored || !HoldsValue(spec.kind)) {
            continue;
        }
        if (spec.kind == FieldKind::Text) {
            regIni.WriteString(ValueName(spec), data.text);
        } else {
            WriteNumber(regIni, ValueName(spec), spec.kind, data.value);
        }
    }
}

// A stored default that does not fit its field keeps the value it replaces.
void TbufCalculator::LoadOptions(TStRegIniEx& regIni) {
    regIni.SetCurrentSubKey(SubKey());
    for (int field = 0; field < DefaultCount(); ++field) {
        const DefaultFieldSpec& spec = layout_.defaults[field];
        FieldData& data = OptionsRecord.fields[field];
        if (!HoldsValue(spec.kind)) {
            continue;
        }
        // Each default is checked on its own: one that fails keeps its old value while the rest
        // still load. Only range errors are caught.
        try {
            data.value = CheckedFieldValue(
                spec.caption, spec.kind, spec.items.size(),
                ReadNumber(regIni, DefaultValueName(spec), spec.kind, data.value));
        } catch (const EFieldRange&) {
        }
    }
    OptionStates& states = OptionsRecord.states;
    // A missing option name keeps the current state; Consistent then repairs whatever combination
    // was read.
    states.lastCalc = regIni.ReadBoolean(kOptionLastCalc, states.lastCalc);
    states.defaults = regIni.ReadBoolean(kOptionDefaults, states.defaults);
    states.local = regIni.ReadBoolean(kOptionLocal, states.local);
    states.global = regIni.ReadBoolean(kOptionGlobal, states.global);
    states.publisher = regIni.ReadBoolean(kOptionPublisher, states.publisher);
    states = Consistent(states);
}

void TbufCalculator::SaveOptions(TStRegIniEx& regIni) const {
    SettingsStore::DeferredSave oneWrite(regIni.Store());
    regIni.SetCurrentSubKey(SubKey());
    for (int field = 0; field < DefaultCount(); ++field) {
        const DefaultFieldSpec& spec = layout_.defaults[field];
        if (!HoldsValue(spec.kind)) {
            continue;
        }
        WriteNumber(regIni, DefaultValueName(spec), spec.kind, OptionsRecord.fields[field].value);
    }
    const OptionStates& states = OptionsRecord.states;
    regIni.WriteBoolean(kOptionLastCalc, states.lastCalc);
    regIni.WriteBoolean(kOptionDefaults, states.defaults);
    regIni.WriteBoolean(kOptionLocal, states.local);
    regIni.WriteBoolean(kOptionGlobal, states.global);
    regIni.WriteBoolean(kOptionPublisher, states.publisher);
}

// Only defaults with both a global getter and a target field apply. A range error from SetInput
// stops the loop with the earlier fields already set.
void TbufCalculator::ApplyGlobalDefaults(const TStRegIniEx& regIni) {
    for (const DefaultFieldSpec& spec : layout_.defaults) {
        if (spec.global != nullptr && spec.target >= 0) {
            SetInput(spec.target, spec.global(regIni));
        }
    }
}

// A target below zero means the default feeds no calculation field.
void TbufCalculator::ApplyLocalDefaults() {
    for (int field = 0; field < DefaultCount(); ++field) {
        const DefaultFieldSpec& spec = layout_.defaults[field];
        if (spec.target >= 0 && HoldsValue(spec.kind)) {
            SetInput(spec.target, OptionsRecord.fields[field].value);
        }
    }
}

void TbufCalculator::ResetCalc() {
    CalcRecord.fields.clear();
    for (const FieldSpec& spec : layout_.fields) {
        // Each field starts with the layout's caption and publisher value and empty text.
        CalcRecord.fields.push_back({std::string(spec.caption), spec.publisher, {}});
    }
}

void TbufCalculator::ResetOptions() {
    OptionsRecord.fields.clear();
    for (const DefaultFieldSpec& spec : layout_.defaults) {
        OptionsRecord.fields.push_back({std::string(spec.caption), spec.publisher, {}});
    }
    OptionsRecord.states = OptionStates{};
}

void TbufCalculator::CopyResultsFrom(const TransferRecord& other) {
    // A record of a different size belongs to another layout and is ignored. Fields marked copied
    // are taken without a range check; the rest keep their values.
    if (other.fields.size() != CalcRecord.fields.size()) {
        return;
    }
    for (int field = 0; field < FieldCount(); ++field) {
        if (Field(field).copied) {
            CalcRecord.fields[field].value = other.fields[field].value;
            CalcRecord.fields[field].text = other.fields[field].text;
        }
    }
}

// A stored calculation that cannot be read switches the options to the local defaults.
void TbufCalculator::ApplyOptions(TStRegIniEx& regIni) {
    OptionStates& states = OptionsRecord.states;
    // If the stored calculation fails its range check, the states switch to local defaults, which
    // are then applied at once below.
    if (states.lastCalc) {
        try {
            LoadLastCalc(regIni);
            RecomputeUnstoredOutputs();
        } catch (const EFieldRange&) {
            states = OptionStates{.local = true,
                                  .global = false,
                                  .publisher = false,
                                  .lastCalc = false,
                                  .defaults = true};
        }
    }
    // With publisher chosen, or defaults off, the fields keep whatever values they hold.
    if (states.defaults && states.local) {
        ApplyLocalDefaults();
    } else if (states.defaults && states.global) {
        ApplyGlobalDefaults(regIni);
    }
}

// The figures that are never stored come back from the stored inputs, as "&Calc" would give
// them; when the inputs no longer calculate, those figures keep their values.
void TbufCalculator::RecomputeUnstoredOutputs() {
    const bool anyUnstored = std::any_of(layout_.fields.begin(), layout_.fields.end(),
                                         [](const FieldSpec& f) { return f.output && !f.stored; });
    if (!anyUnstored) {
        return;
    }
    TransferRecord work = CalcRecord;
    try {
        // Any exception leaves those outputs unchanged. Only unstored output fields are copied
        // back, and solvedField_ is not touched.
        Compute(work);
    } catch (const std::exception&) {
        return;
    }
    for (int field = 0; field < FieldCount(); ++field) {
        if (Field(field).output && !Field(field).stored) {
            CalcRecord.fields[field] = work.fields[field];
        }
    }
}

void TbufCalculator::ChooseStartingValues(TStRegIniEx& regIni) {
    // Another live buffer's record under the same name takes precedence over the settings.
    // Comparing against &CalcRecord keeps a buffer from copying its own record.
    if (const TransferRecord* last = LastCalculated(layout_.name);
        last != nullptr && last != &CalcRecord) {
        CopyResultsFrom(*last);
        return;
    }
    ApplyOptions(regIni);
}

void TbufCalculator::Reset(TStRegIniEx& regIni) {
    // The order matters: both records return to layout values, and the options are read from
    // settings before they choose the starting values.
    ResetCalc();
    ResetOptions();
    LoadOptions(regIni);
    ApplyOptions(regIni);
}

void TbufCalculator::MarkLastCalculated() const {
    // Lets other buffers of this layout pick these figures up in ChooseStartingValues.
    SetLastCalculated(layout_.name, CalcRecord);
}

}  // namespace qv
