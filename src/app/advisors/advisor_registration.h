#pragma once

namespace qv {

// Makes the advisors of this build available to the main window: their menu items and launch
// buttons are enabled and open them.
void RegisterAdvisorWindows();

}  // namespace qv
