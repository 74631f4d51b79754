#include "fuzz/buffer_fuzz.h"

#include <exception>

namespace qv::fuzz {

bool Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ReenterInputs(TbufCalculator& buffer) {
    for (int field = 0; field < buffer.FieldCount(); ++field) {
        const FieldSpec& spec = buffer.Field(field);
        if (spec.output || spec.kind == FieldKind::Label || spec.kind == FieldKind::Text) {
            continue;
        }
        buffer.SetInput(field, buffer.CalcRecord.fields.at(field).value);
    }
}

}  // namespace qv::fuzz
