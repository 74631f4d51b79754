#pragma once

#include "core/settings/reg_ini.h"

namespace qv {

struct FormPosition {
    int left = 0;
    int top = 0;

    friend bool operator==(const FormPosition&, const FormPosition&) = default;
};

// Writes "Left" and "Top" to the cursor's current subkey; a negative
// coordinate is first moved to 1 so the window never comes back off screen.
void SaveFormPosition(TStRegIni& regIni, FormPosition position);

// Reads "Left" and "Top" from the cursor's current subkey, each defaulting to
// the window's current coordinate.
FormPosition RestoreFormPosition(const TStRegIni& regIni, FormPosition current);

}  // namespace qv
