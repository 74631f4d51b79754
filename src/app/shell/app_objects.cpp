/*
 * Owns the objects every window shares for one run: the input masks, the settings store and the
 * two settings views built on that store. Only one instance may exist at a time. The constructor
 * registers it for AppObjects, and the destructor clears that registration. Building it also
 * installs the desktop locale's conventions and makes sure each calculator's settings keys exist.
 */
#include "app/shell/app_objects.h"

#include <QLocale>
#include <cassert>

#include "app/settings/locale_conventions_qt.h"
#include "app/shell/calculator_kinds.h"
#include "core/calculators/masks.h"
#include "core/settings/printer_font.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {

namespace {

ApplicationObjects* current = nullptr;

// Also installs the desktop's money and number conventions for this run.
std::unique_ptr<TMasks> MasksForUserLocale() {
    const QLocale locale = QLocale::system();
    const LocaleConventions conventions = ConventionsFromQLocale(locale);
    SetUserLocale(conventions);
    // The territory's code picks the masks' country, and the locale's short date pattern sets
    // their date layout.
    const QString territory = QLocale::territoryToCode(locale.territory());
    return std::make_unique<TMasks>(CountryCodeForTerritory(territory.toStdString()),
                                    conventions.shortDatePattern);
}

}  // namespace

ApplicationObjects::ApplicationObjects()
    : masks_(MasksForUserLocale()),
      store_(std::make_unique<SettingsStore>(SettingsFilePath())),
      regIni_(std::make_unique<TStRegIniEx>(*store_)),
      printerFont_(std::make_unique<TFontEx>(*store_)) {
    assert(current == nullptr);
    current = this;
    CreateCalculatorSubkeys();
}

ApplicationObjects::~ApplicationObjects() {
    // The objects built on *store_ are released before it, and current is cleared last.
    printerFont_.reset();
    regIni_.reset();
    store_.reset();
    masks_.reset();
    current = nullptr;
}

QString ApplicationObjects::LoadProblem() const {
    const auto& problem = store_->LoadProblem();
    return problem ? QString::fromStdString(*problem) : QString();
}

void ApplicationObjects::CreateCalculatorSubkeys() {
    // The DeferredSave guard is held across every key created below.
    SettingsStore::DeferredSave oneWrite(*store_);
    regIni_->SetCurrentSubKey(TStRegIniEx::MainKey);
    for (const QString& stem : StartupSubkeyStems()) {
        const std::string name = stem.toStdString();
        // Each stem gets three keys; a stem "X" gives "X 1", "X 2" and "X". Keys that already
        // exist are left alone.
        for (const std::string& subkey : {name + " 1", name + " 2", name}) {
            if (!regIni_->KeyExists(subkey)) {
                regIni_->CreateKey(subkey);
            }
        }
    }
}

ApplicationObjects& AppObjects() {
    // Calling this with no ApplicationObjects alive fails the assertion.
    assert(current != nullptr);
    return *current;
}

}  // namespace qv
