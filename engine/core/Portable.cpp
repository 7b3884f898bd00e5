#include "engine/core/Portable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {
// The standard's where the library has it (GCC's), ours where not (libc++ 13).
template <class T>
std::to_chars_result To(char* first, char* last, T v) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, v);
#else
  return portable::ShortestToChars(first, last, v);
#endif
}
template <class T>
std::from_chars_result From(const char* first, const char* last, T& v) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, v);
#else
  return portable::DecimalFromChars(first, last, v);
#endif
}
}  // namespace

std::to_chars_result ToChars(char* first, char* last, float v) { return To(first, last, v); }
std::to_chars_result ToChars(char* first, char* last, double v) { return To(first, last, v); }
std::from_chars_result FromChars(const char* first, const char* last, float& v) { return From(first, last, v); }
std::from_chars_result FromChars(const char* first, const char* last, double& v) { return From(first, last, v); }

namespace portable {
namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// Decimal digits and the exponent of the first one: value = 0.d1d2... * 10^(exp+1).
struct Decimal {
  std::string digits;
  int exp = 0;
};

// "d1.d2d3...e<exp>" back into text strtod reads.
std::string Scientific(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s.append(1, '.').append(d.digits, 1);
  return s.append(1, 'e').append(std::to_string(d.exp));
}

// Adds `step` (+1 or -1) to the last digit, carrying; keeps the digit count.
Decimal Neighbour(Decimal d, int step) {
  int i = static_cast<int>(d.digits.size()) - 1;
  if (step > 0) {
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exp;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  } else {
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '0') d.digits[static_cast<size_t>(i--)] = '9';
    if (i < 0) return {};  // no smaller number of this many digits
    --d.digits[static_cast<size_t>(i)];
    if (d.digits[0] == '0') {
      d.digits.erase(d.digits.begin());
      d.digits.push_back('9');
      --d.exp;
    }
  }
  return d;
}

// The fewest significant digits that read back as v (positive, finite, not
// zero): printf's correctly rounded digits, or a neighbour of them where the
// gap below a power of two is narrower than the one above.
template <class T>
Decimal Shortest(T v) {
  constexpr int kMost = std::numeric_limits<T>::max_digits10;
  for (int p = 1; p <= kMost; ++p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
    Decimal d;
    const char* e = std::strchr(buf, 'e');
    for (const char* c = buf; c < e; ++c)
      if (*c != '.') d.digits += *c;
    d.exp = std::atoi(e + 1);
    if (ReadBack<T>(Scientific(d).c_str()) == v) return d;
    for (int step : {-1, 1}) {
      Decimal n = Neighbour(d, step);
      if (!n.digits.empty() && ReadBack<T>(Scientific(n).c_str()) == v) return n;
    }
  }
  return {};  // not reached: max_digits10 digits always read back
}

std::to_chars_result Put(char* first, char* last, const std::string& s) {
  if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, s.data(), s.size());
  return {first + s.size(), std::errc()};
}

// Appends throughout, not "." + ...: GCC 12's -Wrestrict misfires on that at -O3.
template <class T>
std::to_chars_result Shortest(char* first, char* last, T v) {
  std::string out = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return Put(first, last, out + "nan");
  if (std::isinf(v)) return Put(first, last, out + "inf");
  if (v == 0) return Put(first, last, out + "0");
  const T a = std::fabs(v);
  Decimal d = Shortest(a);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int n = static_cast<int>(d.digits.size());
  const int absExp = d.exp < 0 ? -d.exp : d.exp;
  const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
  const int fixedLength = d.exp >= n - 1 ? d.exp + 1 : d.exp >= 0 ? n + 1 : n + 1 - d.exp;
  if (fixedLength <= sciLength) {
    if (d.exp >= n - 1) {
      // A whole number: printf's exact digits, as the standard's "as if by printf".
      char buf[400];
      std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(a));
      out += buf;
    } else if (d.exp >= 0) {
      out.append(d.digits, 0, static_cast<size_t>(d.exp + 1)).append(1, '.').append(d.digits, static_cast<size_t>(d.exp + 1));
    } else {
      out.append("0.").append(static_cast<size_t>(-d.exp - 1), '0').append(d.digits);
    }
  } else {
    out += d.digits.substr(0, 1);
    if (n > 1) out.append(1, '.').append(d.digits, 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exp < 0 ? '-' : '+', absExp);
    out += exp;
  }
  return Put(first, last, out);
}

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }
bool Word(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || !Letter(*p, *word)) return false;
  return true;
}

template <class T>
std::from_chars_result ParseDecimal(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (Word(p, last, "inf")) {
    p += Word(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (Word(p, last, "nan")) {
    p += 3;
    // nan(n-char-sequence): taken whole or not at all.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (Digit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  const char* digits = p;
  while (p != last && Digit(*p)) ++p;
  bool any = p != digits;
  if (p != last && *p == '.') {
    const char* fraction = ++p;
    while (p != last && Digit(*p)) ++p;
    any = any || p != fraction;
  }
  if (!any) return {first, std::errc::invalid_argument};
  if (p != last && Letter(*p, 'e')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* expDigits = q;
    while (q != last && Digit(*q)) ++q;
    if (q != expDigits) p = q;  // a bare "e" is not part of the number
  }
  const std::string text(first, p);
  errno = 0;
  const T v = ReadBack<T>(text.c_str());
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result ShortestToChars(char* first, char* last, float v) { return Shortest(first, last, v); }
std::to_chars_result ShortestToChars(char* first, char* last, double v) { return Shortest(first, last, v); }
std::from_chars_result DecimalFromChars(const char* first, const char* last, float& v) {
  return ParseDecimal(first, last, v);
}
std::from_chars_result DecimalFromChars(const char* first, const char* last, double& v) {
  return ParseDecimal(first, last, v);
}

}  // namespace portable
}  // namespace engine
