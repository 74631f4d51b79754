/*
 * Saves and restores a window's top-left corner as two integers under the cursor's current subkey,
 * with both writes done in one deferred save.
 */
#include "core/settings/form_position.h"

namespace qv {

void SaveFormPosition(TStRegIni& regIni, FormPosition position) {
    SettingsStore::DeferredSave oneWrite(regIni.Store());
    regIni.WriteInteger("Left", position.left < 0 ? 1 : position.left);
    regIni.WriteInteger("Top", position.top < 0 ? 1 : position.top);
}

FormPosition RestoreFormPosition(const TStRegIni& regIni, FormPosition current) {
    return {regIni.ReadInteger("Left", current.left), regIni.ReadInteger("Top", current.top)};
}

}  // namespace qv
