// A locale set in the environment (LC_ALL) for the life of the object, as
// a user's shell would set it, and whether the system has a locale at all.
#pragma once

#include <cstdlib>
#include <exception>
#include <locale>
#include <optional>
#include <string>

namespace toolkittest {

inline bool HasLocale(const char* name) {
  try {
    std::locale{name};
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    Set(name);
  }
  ~LocaleEnvironment() { Set(saved_ ? saved_->c_str() : nullptr); }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  static void Set(const char* value) {
#ifdef _WIN32
    _putenv_s("LC_ALL", value ? value : "");
#else
    if (value)
      setenv("LC_ALL", value, 1);
    else
      unsetenv("LC_ALL");
#endif
  }
  std::optional<std::string> saved_;
};

}  // namespace toolkittest
