#include "app/shell/contact_addresses.h"

#include "app/shell/app_objects.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// ReadString answers in the subkey currently selected, giving the fallback when the value is
// missing there.
QString Read(TStRegIniEx& regIni, const char* name, const char* fallback) {
    return QString::fromStdString(regIni.ReadString(name, fallback));
}

}  // namespace

ContactAddresses ReadContactAddresses() {
    auto& regIni = AppObjects().RegIni();
    // Selecting the main key first matters, because calculator windows move the shared current
    // subkey to their own.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
    return {
        Read(regIni, "Publisher Homepage", "https://www.example.com/velmora"),
        Read(regIni, "Product Homepage", "https://www.example.com/quorvant"),
        Read(regIni, "Support Forum Page", "https://www.example.com/quorvant/forum"),
        Read(regIni, "Support Email", "support@example.com"),
        Read(regIni, "Auto-responder Email", "whatsnew@example.com"),
    };
}

}  // namespace qv
