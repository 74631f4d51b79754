#pragma once

// How to add a calculator
// -----------------------
// A calculator is a table plus a compute function:
//  1. Declare its fields as a std::array<FieldSpec, N> in control order (caption, kind, publisher's
//     value, combo items, help context, asterisk for solvable fields, and the copy/print formats
//     only where they differ from the kind's standard line), and its local defaults as
//     DefaultFieldSpec rows naming the field they set and the global default they mirror.
//  2. Put both in a CalculatorLayout with the calculator name (the settings key), the window
//     class, the caption stem, the instruction line, the help context and the client size.
//  3. Derive a buffer from TbufCalculator (calculator_buffer.h) that passes the layout and
//     overrides Compute(); override CopyText()/PrintLines() only for lines the table cannot say.
//  4. In the app, derive the window from CalculatorForm (calculators/calculator_form.h) with
//     the new buffer, and register its factory in calculators/calculator_registration.cpp.

#include <span>
#include <string_view>

namespace qv {

class TStRegIniEx;

enum class FieldKind {
    Money,      // a real in money units, the currency mask
    Rate,       // a percentage kept in single precision, "##.####"
    Count,      // a 16-bit signed integer
    LongCount,  // a 32-bit signed integer
    Date,       // a day number, the short-date picture
    Combo,      // an item index into `items`
    Text,       // a text shown as it is
    Label,      // a caption only: no value, no control, never stored, copied or printed
};

// One field of the Calculator page: its label and its control.
struct FieldSpec {
    std::string_view label = {};    // object name of the label ("lPV")
    std::string_view control = {};  // object name of the control ("oedPV")
    // The label caption; also the settings value name of the field.
    std::string_view caption = {};
    FieldKind kind = FieldKind::Money;
    double publisher = 0;  // the value ResetCalc puts in (the item index for combos)
    std::span<const std::string_view> items = {};
    bool output = false;  // computed: read-only and not a tab stop
    int helpContext = 0;
    std::string_view asterisk = {};  // object name of the marker when the field can be solved
    bool stored = true;              // written by SaveLastCalc (outputs only where they must be)
    bool copied = true;              // taken over by CopyResultsFrom
    // Per-field overrides of the kind's standard copy line ("%-24s %16.2m\r\n", label then
    // value), printout value ("%.2m"), entry mask and settings value name.
    std::string_view copyFormat = {};
    std::string_view printFormat = {};
    std::string_view mask = {};
    std::string_view valueName = {};
    // When `most` is above `least`, the range a typed, stored or loaded value must lie in.
    double least = 0;
    double most = 0;
};

// One local default of the Options page. It is stored as "Default" + caption, sets the
// Calculator field `target` on ApplyLocalDefaults, and `global` gives the value
// ApplyGlobalDefaults puts there.
struct DefaultFieldSpec {
    std::string_view label = {};
    std::string_view control = {};
    std::string_view caption = {};
    FieldKind kind = FieldKind::Combo;
    double publisher = 0;
    std::span<const std::string_view> items = {};
    int helpContext = 0;
    // -1: the buffer applies it itself (ApplyLocalDefaults).
    int target = 0;
    double (*global)(const TStRegIniEx& globals) = nullptr;
    std::string_view mask = {};
};

struct CalculatorLayout {
    std::string_view name = {};         // the settings key and the usual caption stem
    std::string_view windowClass = {};  // object name of the window ("TcalcLoan")
    std::string_view captionStem = {};  // before the instance number; empty: the name
    std::string_view instruction = {};  // the line above the fields; may be empty
    int helpContext = 0;
    int clientWidth = 330;
    int clientHeight = 430;
    std::span<const FieldSpec> fields = {};
    std::span<const DefaultFieldSpec> defaults = {};
};

}  // namespace qv
