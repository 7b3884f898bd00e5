#pragma once
// What the two standard libraries we build with do not share. The desktop
// builds on GCC's libstdc++; the browser build on emscripten's libc++ 13,
// which keeps the coroutine types in <experimental/coroutine> and has no
// floating-point to_chars/from_chars. Code uses these names instead of the
// std ones; where the standard library has the real thing, these are it, so
// the desktop program is unchanged.
#include <charconv>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

/// std::to_chars(first, last, value): the shortest text that reads back as
/// exactly `value`, fixed or scientific, whichever is shorter ("1.5", "1e+10").
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
/// std::from_chars(first, last, value) in the general format: an optional
/// '-', digits with an optional point and exponent, or inf / nan. No leading
/// blanks, no '+', no hexadecimal.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
/// Whole numbers: both libraries have them.
template <class T>
  requires std::is_integral_v<T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}
template <class T>
  requires std::is_integral_v<T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

/// The stand-ins used where the library lacks the standard ones; built on
/// every toolchain, so a desktop test holds them to the standard's results.
namespace portable {
std::to_chars_result ShortestToChars(char* first, char* last, float value);
std::to_chars_result ShortestToChars(char* first, char* last, double value);
std::from_chars_result DecimalFromChars(const char* first, const char* last, float& value);
std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace engine
