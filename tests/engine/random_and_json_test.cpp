/*
 * Pins down the ranges and repeatability of the random source and the exact text the JSON writer
 * produces. Each test builds its own generator or writer, or calls the number formatter directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Json.h"
#include "engine/core/Random.h"

using engine::JsonWriter;
using engine::Random;

TEST(RandomSource, IntegerRangeIsHalfOpenAndFloatRangeClosed) {
  Random r(42);
  std::set<int> seen;
  // With four possible values, 2000 draws leave room to see each one, and a 7 would show up as an
  // extra member.
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float f = r.Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(RandomSource, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Json, NumbersHaveOneLocaleFreeShortestForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{87.5, "87.5"}, {100, "100"}, {-20, "-20"}, {0.1, "0.1"}, {-0.0, "0"}, {1e21, "1e+21"}};
  for (const Case& c : cases) EXPECT_EQ(JsonWriter::FormatNumber(c.value), c.text);
  // Widened to double, 0.1f is about 0.10000000149, so formatting it as a plain double would not
  // give this text.
  EXPECT_EQ(JsonWriter::FormatNumber(0.1f), "0.1");
  // JSON has no NaN.
  EXPECT_EQ(JsonWriter::FormatNumber(std::nan("")), "null");
}

TEST(Json, WritesNestedContainersAndEscapes) {
  JsonWriter w;
  w.BeginObject();
  w.Key("name");
  w.String("a\"b\n");
  w.Key("list");
  w.BeginArray();
  w.Int(1);
  w.Bool(false);
  w.BeginObject();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(w.str(), "{\n \"name\":\"a\\\"b\\n\",\n \"list\":[\n  1,\n  false,\n  {}\n ]\n}");
}
