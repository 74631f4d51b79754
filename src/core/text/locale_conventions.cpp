/*
 * Holds the run's locale conventions in one function-local static built with en_US defaults.
 * SetUserLocale assigns into that object, so references returned earlier by UserLocale see the new
 * values.
 */
#include "core/text/locale_conventions.h"

namespace qv {
namespace {

LocaleConventions& Current() {
    static LocaleConventions conventions;
    return conventions;
}

}  // namespace

const LocaleConventions& UserLocale() {
    return Current();
}

void SetUserLocale(const LocaleConventions& conventions) {
    Current() = conventions;
}

}  // namespace qv
