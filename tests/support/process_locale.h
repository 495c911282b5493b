#pragma once
// The process locale of the test binaries: taken from the environment, as the program takes it.
#include <string>

namespace ssq::testing {

// setlocale(LC_ALL, "") as the program's start-up does. False, with a line on stderr that names what the
// environment asks for, when that locale is not installed.
bool TakeLocaleFromEnvironment();

// The locales the suite runs under besides the usual one: a comma-decimal one and a Turkish one, each in
// UTF-8 and in its 8-bit charset, and a Pashto one whose decimal mark (U+066B) is two bytes.
inline const char* const kForeignLocales[] = {"de_DE.UTF-8", "de_DE.ISO-8859-1", "tr_TR.UTF-8",
                                              "tr_TR.ISO-8859-9", "ps_AF.UTF-8"};

// Sets the process locale for its lifetime and restores the one before.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  // False when the locale is not installed; the process locale is then unchanged.
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

}  // namespace ssq::testing
