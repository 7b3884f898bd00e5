// The browser build formats and reads numbers with our stand-ins (its library
// has no floating-point to_chars/from_chars). Dumps, saves and replays must
// read the same on both builds, so the stand-ins are held here to the
// desktop library's own results, text for text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/Portable.h"

namespace {

// Plain to_chars, given no format or precision, writes the shortest text that reads back to the
// same value. It adds no terminating zero, so the string is cut at r.ptr.
template <class T>
std::string Std(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
// Same shape as Std, so the two strings compare directly. A failed conversion is recorded as a
// test failure, but the text written so far is still returned.
template <class T>
std::string Ours(T v) {
  char buf[64];
  auto r = engine::portable::ShortestToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

// Bits must be an unsigned type as wide as T, since memcpy fills the whole value from it. Raw bit
// patterns spread over all exponents, so tiny subnormals and huge values turn up as often as their
// encodings do. The fixed seed makes a failure repeatable.
template <class T, class Bits>
void SameForRandomBits(uint64_t seed, int count) {
  std::mt19937_64 rng(seed);
  int differ = 0;
  for (int i = 0; i < count; ++i) {
    const Bits bits = static_cast<Bits>(rng());
    T v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isnan(v)) continue;
    // The counter moves only on a mismatch, so at most nine are printed in full; the check after
    // the loop still reports the total.
    if (Std(v) != Ours(v) && ++differ < 10) ADD_FAILURE() << "std " << Std(v) << " ours " << Ours(v);
  }
  EXPECT_EQ(differ, 0);
}

TEST(PortableToChars, FloatsOfEveryMagnitudeReadAsTheLibrarySays) { SameForRandomBits<float, uint32_t>(1, 200000); }

TEST(PortableToChars, DoublesOfEveryMagnitudeReadAsTheLibrarySays) { SameForRandomBits<double, uint64_t>(2, 100000); }

TEST(PortableToChars, ValuesTheGameWritesReadAsTheLibrarySays) {
  // Game times, positions, tunings: short decimals, whole numbers, and the
  // edges where fixed and scientific swap or a power of two narrows the gap.
  const float floats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.2f, 0.3f, 1.0f / 60, 2.067f, 120.0f, 1e-5f,
                          1e-4f, 123456.0f, 1234567.0f, 1e6f, 1e7f, 16777216.0f, 123456789.0f, 3.4028235e38f,
                          1.17549435e-38f, 1e-45f, 8388608.5f, 0.001f, 9.999999e-5f, 33554432.0f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float f : floats) EXPECT_EQ(Ours(f), Std(f)) << f;
  const double doubles[] = {0.0, 12.067, 49.42, 110.25, 1.0 / 3, 1e22, 1e23, 9007199254740993.0, 5e-324,
                            1.7976931348623157e308, 2.2250738585072014e-308, 123456789012345678.0, 0.1 + 0.2,
                            1e15, 1e16, 1e17, 100.0};
  for (double d : doubles) EXPECT_EQ(Ours(d), Std(d)) << d;
  for (int i = 1; i < 2000; ++i) {
    EXPECT_EQ(Ours(i * 0.001f), Std(i * 0.001f));
    EXPECT_EQ(Ours(i / 60.0), Std(i / 60.0));
    // The exponent runs from -125 to 124 (i = 250 gives -125, i = 249 gives 124), so every power
    // of two here is a normal float.
    EXPECT_EQ(Ours(std::ldexp(1.0f, i % 250 - 125)), Std(std::ldexp(1.0f, i % 250 - 125)));
  }
}

// "1.25" needs four characters and the buffer holds three. As with to_chars, the error comes with
// ptr at the end of the buffer.
TEST(PortableToChars, ReportsATooSmallBuffer) {
  char buf[3];
  auto r = engine::portable::ShortestToChars(buf, buf + sizeof buf, 1.25f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

template <class T>
void SameParse(const std::string& s) {
  T a = 7, b = 7;
  auto ra = std::from_chars(s.data(), s.data() + s.size(), a);
  auto rb = engine::portable::DecimalFromChars(s.data(), s.data() + s.size(), b);
  EXPECT_EQ(rb.ec, ra.ec) << '"' << s << '"';
  EXPECT_EQ(rb.ptr - s.data(), ra.ptr - s.data()) << '"' << s << '"';
  // NaNs may differ in sign or payload, so being NaN is enough. Other values are compared by
  // bytes, which tells -0 from 0 where == would not.
  if (std::isnan(a))
    EXPECT_TRUE(std::isnan(b)) << s;
  else
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << '"' << s << "\" std " << a << " ours " << b;
}

TEST(PortableFromChars, ReadsTextAsTheLibraryDoes) {
  // Good numbers, where a number stops, and what is not one at all.
  const char* cases[] = {"0", "-0", "1", "1.5", "-2.25", ".5", "5.", "1e3", "1E-3", "1e+3", "1e", "1e+", "1.5x",
                         "007", "0.1", "3.4028235e38", "1e39", "-1e39", "1e-50", "1.4e-45", "1e-46",
                         "2.067", "123456789012345678901234567890", "inf", "-inf", "INF", "infinity", "infinit",
                         "nan", "NaN", "nan(1)", "nan(", "", "-", "+1", " 1", ".", "-.", "e5", "0x10", "1..2",
                         "1e309", "2.2250738585072014e-308", "4.9e-324", "1e-400", "0.000001", "99999999"};
  // The width matters for range: "1e39" overflows a float but is an ordinary double.
  for (const char* c : cases) {
    SameParse<float>(c);
    SameParse<double>(c);
  }
}

TEST(PortableFromChars, ReadsBackWhatItWrites) {
  std::mt19937 rng(3);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t bits = static_cast<uint32_t>(rng());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    // Infinities are left out here along with NaNs.
    if (!std::isfinite(v)) continue;
    const std::string s = Ours(v);
    float back = 0;
    auto r = engine::portable::DecimalFromChars(s.data(), s.data() + s.size(), back);
    // Stops the test at the first failed parse, as back would hold no parsed value to compare.
    ASSERT_EQ(r.ec, std::errc()) << s;
    EXPECT_EQ(std::memcmp(&v, &back, sizeof v), 0) << s;
  }
}

}  // namespace
