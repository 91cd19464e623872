// The report text with its placeholders, the option line and the summary
// sentence for the clipboard.
#include "print/statistics/cost_report_text.h"

#include <gtest/gtest.h>

namespace print {
namespace {

constexpr const char* kReport =
    "The approximate cost of printing the image on the\\printer\\at\\pagesize\\is\\calc\\ \\Currancy\\per copy.";
constexpr const char* kCopies = "For\\numcopy\\copies the overall cost is";

// Builds report values around a fixed printer model, a paper text padded with blanks and a
// currency, so that each test only chooses the total and the copy count.
CostReportValues Values(float total, int copies) {
  CostReportValues v;
  v.printerModel = "C711WT";
  // The blanks around the paper text never reach the report: it appears as "A4" between single
  // blanks.
  v.paperText = "  A4  ";
  v.currency = "Euro";
  v.total = total;
  v.copies = copies;
  return v;
}

TEST(CostReportText, PlaceholdersTakeTheirValuesBetweenBlanks) {
  // 3 * 216 / 11500 is about 0.0563. It shows as " 0.06": two decimals, right-aligned in five
  // characters, after the placeholder's own blank. One copy adds no second line.
  EXPECT_EQ(CostReportText(kReport, kCopies, Values(3 * 216.0f / 11500, 1)),
            "The approximate cost of printing the image on the C711WT at A4 is  0.06   Euro per copy.");
  // With 3 copies, a CR LF and the copies sentence follow. The copy price 12.345 shows as "12.35",
  // and the overall cost 12.345 * 3 = 37.035 shows as "37.04".
  EXPECT_EQ(CostReportText(kReport, kCopies, Values(12.345f, 3)),
            "The approximate cost of printing the image on the C711WT at A4 is 12.35   Euro per copy.\r\n"
            "For  3 copies the overall cost is 37.04 Euro.");
  // The copy count is a blank, its plain form (with its own blank) and a
  // blank. The lower-case form is replaced too; other placeholders stay.
  EXPECT_EQ(CostReportText("\\currancy\\|\\other\\", kCopies, Values(0, 0)), " Euro |\\other\\");
}

// Placeholder text inside an inserted value stays as it is, so the replacement never looks again
// at text it has just put in.
TEST(CostReportText, ValuesAreNotTakenForPlaceholders) {
  CostReportValues v = Values(1, 2);
  v.printerModel = "\\pagesize\\";
  v.currency = "\\numcopy\\";
  EXPECT_EQ(CostReportText("\\printer\\/\\Currancy\\", kCopies, v),
            " \\pagesize\\ / \\numcopy\\ \r\nFor  2 copies the overall cost is  2.00 \\numcopy\\.");
}

TEST(CostReportText, OptionLine) {
  // Only 1, 2 and 3 give a line, and a leading blank is accepted. The values 7 and empty text give
  // an empty string.
  EXPECT_EQ(StatisticsOptionLine("1"), "The Current setting is Statistics only");
  EXPECT_EQ(StatisticsOptionLine("2"), "The Current setting is Print && Statistics");
  EXPECT_EQ(StatisticsOptionLine(" 3"), "The Current setting is Print only");
  EXPECT_EQ(StatisticsOptionLine("2.5"), "The Current setting is Print && Statistics"); // halves to even
  EXPECT_EQ(StatisticsOptionLine("7"), "");
  EXPECT_EQ(StatisticsOptionLine(""), "");
}

// WholeCount rounds the way the option line does (2.5 becomes 2). It gives 0 for text that is no
// number and clamps to the int range rather than overflowing.
TEST(CostReportText, WholeCountsStayInsideAnInt) {
  EXPECT_EQ(WholeCount("2.5"), 2);
  EXPECT_EQ(WholeCount("abc"), 0);
  EXPECT_EQ(WholeCount("99999999999999"), INT_MAX);
  EXPECT_EQ(WholeCount("-1e300"), INT_MIN);
}

// tm_mon counts from 0, so 2 is March. tm_wday 4 is a Thursday, which the "ddd" picture below
// prints as "Thu".
std::tm March7() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_wday = 4;
  t.tm_hour = 9;
  t.tm_min = 5;
  return t;
}

TEST(CostReportText, ClipboardSentence) {
  CostClipboardValues v;
  v.caption = "Quillmere Pro - my - photo.png";
  v.paperText = " A4 ";
  v.currency = "Euro";
  // 0.0563478 rounds to "0.06". With one copy the sentence ends with the transfer paper and there
  // is no second line.
  v.cost = 0.0563478;
  v.copies = 1;
  v.now = March7();
  EXPECT_EQ(CostClipboardText(v), "File \"photo.png\" printed at A4 on March 7, 2024 09:05 would cost approximately "
                                  "0.06 Euro per print plus the transfer paper.");
  // With 4 copies an overall line of 4 * 12.50 = 50.00 follows after CR LF, and the transfer paper
  // moves to its end.
  v.copies = 4;
  v.cost = 12.5;
  EXPECT_EQ(CostClipboardText(v), "File \"photo.png\" printed at A4 on March 7, 2024 09:05 would cost "
                                  "approximately12.50 Euro per print.\r\nFor 4 copies the overall cost is 50.00 Euro "
                                  "plus the transfer paper.");
  // A long date picture that starts with a weekday gives the date without it.
  v.longDatePicture = "dddd d. MMMM yyyy";
  v.copies = 0;
  EXPECT_NE(CostClipboardText(v).find(" on 7. March 2024 09:05 "), std::string::npos);
}

TEST(CostReportText, CaptionFileName) {
  // The file name is the text after the last " - ". A caption without that separator is kept
  // whole, and hyphens without blanks around them never split.
  EXPECT_EQ(CaptionFileName("Quillmere Pro - my - photo.png"), "photo.png");
  EXPECT_EQ(CaptionFileName("Quillmere Pro - tiger.png"), "tiger.png");
  EXPECT_EQ(CaptionFileName("Quillmere Pro"), "Quillmere Pro");
  EXPECT_EQ(CaptionFileName("a-b - c-d"), "c-d");
}

TEST(CostReportText, LongDateWithoutItsWeekday) {
  const struct {
    const char* picture;
    const char* date;
  } cases[] = {
      {"dddd, MMMM d, yyyy", "March 7, 2024"}, {"dddd ,d MMM yy", "7 Mar 24"}, {"dddd,dd.MM.yyyy", "07.03.2024"},
      {"dddd d 'de' MMMM 'de' yyyy", "7 de March de 2024"}, {"d MMMM yyyy", "7 March 2024"},
      {"ddd d/M/y", "Thu 7/3/24"},
  };
  // Each picture loses only a leading full weekday and the separators after it. "ddd" stays,
  // quoted text is copied as it is, and both "yy" and "y" give 24.
  for (const auto& c : cases) EXPECT_EQ(FormatDatePicture(WithoutLeadingWeekday(c.picture), March7()), c.date) << c.picture;
}

} // namespace
} // namespace print
