/*
 * Checks the text forms of numbers: plain output with a leading space for non-negative values,
 * picture masks that round half to even and widen when needed, reading a number from the start of
 * a text, byte rounding and clamping, and sameness under a comma-decimal locale.
 */
#include "platform/number_forms.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace platform;

// One expected plain form, printed through the float overload or through the double overload with
// 15 digits.
struct PlainCase {
  double value;
  bool single; // single precision (7 digits) or 15 digits
  const char* expected;
};

TEST(PlainNumber, Forms) {
  const PlainCase cases[] = {
      {0, true, " 0"},
      {20, true, " 20"},
      {-20, true, "-20"},
      {0.5, true, " .5"},
      {-0.25, true, "-.25"},
      {12.96f, true, " 12.96"},
      {1296, true, " 1296"},
      {1234567, true, " 1234567"},
      {12345678, true, " 1.234568E+07"},
      {10000000, true, " 1E+07"},
      {0.0001, true, " .0001"},
      {0.00001, true, " .00001"},
      {0.000001, true, " 1E-06"},
      {1.0f / 3.0f, true, " .3333333"},
      {100.0 * static_cast<double>(12.96f), false, " 1296.0000038147"},
      {100.0 * static_cast<double>(13.07f), false, " 1306.99996948242"},
      {2.5, false, " 2.5"},
  };
  for (const auto& c : cases) {
    // The float cast rounds the value to single precision first, so 12345678 prints as
    // 1.234568E+07, while the 15-digit path shows float error such as 1296.0000038147.
    const std::string got = c.single ? PlainNumber(static_cast<float>(c.value)) : PlainNumber(c.value, 15);
    EXPECT_EQ(got, c.expected) << "value " << c.value;
  }
  EXPECT_EQ(PlainNumber(50), " 50");
  EXPECT_EQ(PlainNumber(-3), "-3");
}

// Each digit field rounds half to even (2.5 to 2, 3.5 to 4), grows when the integer part is too
// wide, and drops the sign of a value that rounds to zero.
TEST(MaskNumber, Pictures) {
  struct {
    double value;
    const char* mask;
    const char* expected;
  } cases[] = {
      {0.125, "###.##", "  0.12"},      // exact half to even
      {0.375, "#.##", "0.38"},
      {100.0, "#.#%", "100.0%"},
      {4.57, "###.##", "  4.57"},
      {200.77, "###.##", "200.77"},
      {1234.5, "###.##", "1234.50"},   // widened
      {0.4, "#.#", "0.4"},
      {283.5, "#.#####", "283.50000"},
      {0, "####.#####", "   0.00000"},
      {12.96, "####.#####", "  12.96000"},
      {842, "####.#####", " 842.00000"},
      {2.5, "#", "2"},
      {3.5, "#", "4"},
      {12.99968, "#.####", "12.9997"},
      {-1.5, "###.##", " -1.50"},
      {-0.001, "#.##", "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskNumber(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

// Each # group takes the next value in order; the text between groups is copied as it stands.
TEST(MaskNumber, SeveralFields) {
  EXPECT_EQ(MaskNumbers({612, 907}, "# #"), "612 907");
  EXPECT_EQ(MaskNumbers({12.99968, 829}, "#.#### #.####"), "12.9997 829.0000");
  EXPECT_EQ(MaskNumbers({4.5, 200.775}, "###.## x ###.##"), "  4.50 x 200.78");
}

// A number prefix after blanks is read; no digits gives 0, and an exponent with no digits ("2e")
// stops before the e.
TEST(LeadingNumber, Reader) {
  struct {
    const char* text;
    double expected;
  } cases[] = {
      {"100%", 100}, {"abc", 0}, {"  50", 50}, {"", 0}, {" -12.5mm", -12.5},
      {".5", 0.5}, {"1e3x", 1000}, {"2e", 2}, {"-", 0}, {".", 0},
      {"OKI C711wt", 0}, {" 1296.0000038147", 1296.0000038147}, {"+7", 7}, {"\t8", 8},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

// ClampToByte rounds before clamping: 255.5 becomes 256, then 255.
TEST(Rounding, HalfToEvenAndClamp) {
  struct {
    double in;
    double rounded;
    int byte;
  } cases[] = {
      {0.5, 0, 0}, {1.5, 2, 2}, {2.5, 2, 2}, {-0.5, 0, 0}, {254.5, 254, 254},
      {255.5, 256, 255}, {-3.2, -3, 0}, {127.49, 127, 127}, {300, 300, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.in), c.rounded) << c.in;
    EXPECT_EQ(ClampToByte(c.in), c.byte) << c.in;
  }
  EXPECT_EQ(ClampToByte(-5), 0);
  EXPECT_EQ(ClampToByte(999), 255);
}

TEST(NumberForms, IndependentOfLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // Without a German locale, only the numeric category changes, so the comma decimal point may go
  // untested.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "C.UTF-8");
  EXPECT_EQ(PlainNumber(12.5f), " 12.5");
  EXPECT_EQ(MaskNumber(0.125, "#.##"), "0.12");
  EXPECT_DOUBLE_EQ(LeadingNumber("3.25"), 3.25);
  // The name is copied to a string because a later setlocale call may overwrite the returned text.
  std::setlocale(LC_ALL, saved.c_str());
}
