#pragma once

namespace qv {

// Makes the calculators of this build available to the main window: their menu items and
// launch buttons are enabled and open them.
void RegisterCalculatorWindows();

}  // namespace qv
