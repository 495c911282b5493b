/*
 * Sets the process locale either from the environment, naming on stderr the variables that asked
 * for a missing locale, or for one scope, putting the previous locale back afterwards.
 */
#include "support/process_locale.h"

#include <clocale>
#include <cstdlib>
#include <iostream>

namespace ssq::testing {

bool TakeLocaleFromEnvironment() {
  if (std::setlocale(LC_ALL, "")) return true;
  std::cerr << "the locale the environment names is not installed:";
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) std::cerr << ' ' << name << '=' << value;
  }
  std::cerr << " (see locale -a; scripts/install-deps.sh makes the ones the suite needs)\n";
  return false;
}

// before_ copies the name at once, because the string setlocale returns may be overwritten by the
// next setlocale call.
ScopedLocale::ScopedLocale(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
  ok_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
  std::setlocale(LC_ALL, before_.c_str());
}

}  // namespace ssq::testing
