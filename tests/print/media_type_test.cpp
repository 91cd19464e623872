// The media-type block: the twelve blocks byte for byte and the choice by
// medium, model and family.
#include <gtest/gtest.h>

#include <map>

#include "print/job/media_type_feature.h"
#include "print_test_support.h"

namespace print {
namespace {

// Returns the word after the media-type marker, up to the first space or carriage return. A block
// without the marker, such as an empty one, gives an empty string. For example, "...*OKMediaType
// MEDIUM \r\n" gives "MEDIUM" and "...Labels2\r\n" gives "Labels2".
std::string Keyword(const std::string& block) {
  const std::string marker = "%%BeginFeature: *OKMediaType ";
  const std::size_t at = block.find(marker);
  if (at == std::string::npos) return "";
  std::string rest = block.substr(at + marker.size());
  return rest.substr(0, rest.find_first_of(" \r"));
}

// Builds a block with the built-in texts, on model "C711WT" and family 0 unless a test passes
// others.
std::string Block(const std::string& media, const std::string& model = "C711WT", int family = 0) {
  return BuildMediaTypeFeature({media, model, family}, testing::BuiltInLookup());
}

TEST(MediaTypeFeature, BlockLengths) {
  // Exact byte counts guard the spacing and line endings of the nine blocks that are not compared
  // in full below.
  const std::map<std::string, std::size_t> lengths = {
      {"Light (64 - 74 g/m2)", 293}, {"Medium Light (75 - 82 g/m2)", 299}, {"Medium (83 - 104 g/m2)", 302},
      {"Heavy (105 - 120 g/m2)", 294}, {"Ultra Heavy 1 (121 - 188 g/m2)", 301},
      {"Ultra Heavy 2 (189 - 220 g/m2)", 300}, {"Ultra Heavy 3 (221 - 250 g/m2)", 300}, {"Labels 1", 238},
      {"Labels 2", 238}, {"Glossy", 236}, {"Films", 342}, {"Printer Setting", 96}};
  for (const auto& [media, length] : lengths) EXPECT_EQ(Block(media).size(), length) << media;
}

TEST(MediaTypeFeature, ExactBlocks) {
  // The MEDIUM block puts a space before most line ends and takes /OK@MediaType from globaldict
  // when it is known, else (Plain). The Labels2 block has no such spaces and passes (Labels)
  // directly.
  EXPECT_EQ(Block("Medium (83 - 104 g/m2)"),
            "featurebegin{\r\n%%BeginFeature: *OKMediaType MEDIUM \r\n \r\n"
            "/DriverOps /ProcSet 2 copy resourcestatus{ \r\n pop pop findresource \r\n"
            " null globaldict /OK@MediaType 2 copy known{get}{pop pop (Plain)}ifelse \r\n"
            " null 104 false dup 7 -1 roll /custsetpd get exec \r\n}{pop pop}ifelse \r\n"
            "%%EndFeature\r\n}featurecleanup \r\n");
  EXPECT_EQ(Block("Labels 2"),
            "featurebegin{\r\n%%BeginFeature: *OKMediaType Labels2\r\n\r\n"
            "/DriverOps /ProcSet 2 copy resourcestatus{\r\n pop pop findresource\r\n"
            " null (Labels) null 188 false true 7 -1 roll /custsetpd get exec\r\n}{pop pop}ifelse\r\n"
            "%%EndFeature\r\n}featurecleanup \r\n");
  // The empty body still adds up to 96 bytes: 15 for the opening line, 45 for the marker line, 4
  // for the blank lines, 14 for the end marker and 18 for the cleanup line.
  EXPECT_EQ(Block("Printer Setting"),
            "featurebegin{\r\n%%BeginFeature: *OKMediaType PRINTERDEFAULT\r\n\r\n\r\n%%EndFeature\r\n}featurecleanup \r\n");
}

TEST(MediaTypeFeature, ChoiceByMediumModelAndFamily) {
  // "Inksle 2.1" gives no block at all on family 0 but ULTRAHEAVY1 on family 2. "glossy" misses
  // "Glossy", so media names are matched case-sensitively. An empty or unknown medium falls back
  // to PRINTERDEFAULT.
  const struct {
    std::string media, model;
    int family;
    std::string keyword;
  } cases[] = {
      {"Inksle 2.1", "C711WT", 0, ""},
      {"Inksle 2.1", "Pro8432WT", 2, "ULTRAHEAVY1"},
      {"Inksle 2.1", "8432WDT", 2, "ULTRAHEAVY1"},
      {"GQV5.4", "C711WT", 0, "Labels2"},
      {"GQV5.4", "Pro8432WT", 2, "ULTRAHEAVY3"},
      {"Quillmere Q.One", "C711WT", 0, "HEAVY"},
      {"Quillmere Q.One", "ES7411WT", 1, "HEAVY"},
      {"Quillmere Q.One", "Pro9420WT", 2, "ULTRAHEAVY1"},
      {"Quillmere Q.One", "TST4", 4, "ULTRAHEAVY1"},
      {"Zup7.8 mSheet (Magenta)", "C711WT", 0, "Labels1"},
      {"Quillmere ZUP Lite", "C920WT", 2, "Labels2"},
      {"Quillmere YDL Paper", "C711WT", 1, "Labels1"},
      {"Zup7.8 tSheet (yellow)", "C920WT", 2, "Labels2"},
      {"QLM ZUP Lite Hot Stamp Foil", "C711WT", 0, "HEAVY"},
      {"QLM ZUP Lite Hot Stamp Foil", "C920WT", 2, "ULTRAHEAVY1"},
      {"KRV3.1", "C711WT", 0, "HEAVY"},
      {"KRV3.1+", "C711WT", 0, "ULTRAHEAVY1"},
      {"HDW6.2", "C711WT", 0, "MEDIUM"},
      {"QLM UK Q Foil Dark", "C711WT", 0, "ULTRAHEAVY1"},
      {"Quillmere BWZ 9.1", "C711WT", 0, "MEDIUM"},
      {"PLN4.5", "C711WT", 0, "Labels1"},
      {"MZQ8.1", "C711WT", 0, "HEAVY"},
      {"Quillmere YDL Film", "C711WT", 0, "Transparency"},
      {"Quillmere ZUP Special 2", "C711WT", 0, "ULTRAHEAVY2"},
      {"JVB1.2", "C711WT", 0, "ULTRAHEAVY1"},
      {"All FWK", "C711WT", 0, "Labels1"},
      {"Glossy", "C711WT", 0, "GLOSSY"},
      {"", "C711WT", 0, "PRINTERDEFAULT"},
      {"Some other medium", "C711WT", 0, "PRINTERDEFAULT"},
      {"glossy", "C711WT", 0, "PRINTERDEFAULT"},
  };
  for (const auto& c : cases) {
    const std::string block = Block(c.media, c.model, c.family);
    EXPECT_EQ(Keyword(block), c.keyword) << c.media << " / " << c.model;
    // An empty keyword here means the builder returned nothing, not merely a block without the
    // marker.
    if (c.keyword.empty()) EXPECT_TRUE(block.empty());
  }
}

TEST(MediaTypeFeature, TheLaterOfTwoEqualWordingsDecides) {
  // Gives texts 109 and 110 the same wording so that one medium matches both, while every other
  // number keeps its built-in text.
  const TextLookup sameLabels = [](int number) {
    return number == 109 || number == 110 ? std::string("Etiketten") : testing::BuiltInLookup()(number);
  };
  // Labels2 comes out, so the later of the two matching wordings decides.
  EXPECT_EQ(Keyword(BuildMediaTypeFeature({"Etiketten", "C711WT", 0}, sameLabels)), "Labels2");
}

} // namespace
} // namespace print
