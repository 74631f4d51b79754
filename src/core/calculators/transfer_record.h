#pragma once

#include <string>
#include <vector>

namespace qv {

// One field of a transfer record: the label caption the window shows (and the settings value
// name), and the value. Numbers, day numbers and item indexes are kept in `value`; text
// fields in `text`.
struct FieldData {
    std::string caption;
    double value = 0;
    std::string text;

    friend bool operator==(const FieldData&, const FieldData&) = default;
};

// What a calculator page holds, field by field in the order of the calculator's table.
struct TransferRecord {
    std::vector<FieldData> fields;

    double Value(int field) const { return fields.at(field).value; }
    int Index(int field) const { return static_cast<int>(fields.at(field).value); }

    friend bool operator==(const TransferRecord&, const TransferRecord&) = default;
};

// Where a calculator takes its values from when it opens.
struct OptionStates {
    bool local = false;
    bool global = false;
    bool publisher = true;
    bool lastCalc = true;
    bool defaults = false;

    friend bool operator==(const OptionStates&, const OptionStates&) = default;
};

// The Options page: the local default fields and the five radio states.
struct OptionsTransferRecord {
    std::vector<FieldData> fields;
    OptionStates states;

    friend bool operator==(const OptionsTransferRecord&, const OptionsTransferRecord&) = default;
};

}  // namespace qv
