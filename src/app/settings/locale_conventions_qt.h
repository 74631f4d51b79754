#pragma once

#include <QLocale>

#include "core/text/locale_conventions.h"

namespace qv {

// The money and number conventions of a Qt locale (the app installs those of
// QLocale::system() with SetUserLocale at start).
LocaleConventions ConventionsFromQLocale(const QLocale& locale);

}  // namespace qv
