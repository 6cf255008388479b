#ifndef WEB_RECORD_CLASS_NAME_H
#define WEB_RECORD_CLASS_NAME_H

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The name of an object's class as its type says it ("CafeMenuIterator"), whatever the object
// names itself: how the record names the functions it sees called.
template <typename Object>
std::string classOf(const Object& object) {
  const char* mangled = typeid(object).name();
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), &std::free);
  return demangled ? std::string(demangled.get()) : std::string(mangled);
}

#endif  // WEB_RECORD_CLASS_NAME_H
