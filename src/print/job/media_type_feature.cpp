/*
 * Chooses and writes the media-type feature block. BuildMediaTypeFeature compares the medium's
 * text with the language text of every row in kMediaRows and keeps the last row that matches.
 * Family rows switch on printerFamily above 1, and Model8432 rows switch on the model text
 * containing "8432". BlockText turns the chosen Block into bytes: the weight blocks come from one
 * template with per-block blanks, the label and glossy blocks share a second template, and the
 * default and transparency blocks are fixed lines. If nothing matches, the result stays
 * PrinterDefault.
 */
#include "print/job/media_type_feature.h"

#include <array>

#include "print/job/job_text.h"

namespace print {
namespace {

// None writes nothing; the only row that can produce it is the Model8432 row 113 when its rule is
// off.
enum class Block {
  None, PrinterDefault, Light, MediumLight, Medium, Heavy, UltraHeavy1, UltraHeavy2,
  UltraHeavy3, Labels1, Labels2, Glossy, Transparency
};

// What decides a row besides the medium.
enum class Rule { Fixed, Family, Model8432 };

struct MediaRow {
  // The language text number whose wording is compared with the medium's text.
  int textNumber;
  Rule rule;
  Block block;     // Fixed, or the block when the rule is on
  Block otherwise; // the block when the rule is off
};

// In order: with two media of the same wording the later row decides.
constexpr std::array<MediaRow, 31> kMediaRows = {{
    {101, Rule::Fixed, Block::PrinterDefault, Block::None},
    {102, Rule::Fixed, Block::Light, Block::None},
    {103, Rule::Fixed, Block::MediumLight, Block::None},
    {104, Rule::Fixed, Block::Medium, Block::None},
    {105, Rule::Fixed, Block::Heavy, Block::None},
    {106, Rule::Fixed, Block::UltraHeavy1, Block::None},
    {107, Rule::Fixed, Block::UltraHeavy2, Block::None},
    {108, Rule::Fixed, Block::UltraHeavy3, Block::None},
    {109, Rule::Fixed, Block::Labels1, Block::None},
    {110, Rule::Fixed, Block::Labels2, Block::None},
    {111, Rule::Fixed, Block::Glossy, Block::None},
    {112, Rule::Fixed, Block::Transparency, Block::None},
    {114, Rule::Fixed, Block::Heavy, Block::None},
    {115, Rule::Fixed, Block::UltraHeavy1, Block::None},
    {194, Rule::Family, Block::UltraHeavy1, Block::Heavy},
    {117, Rule::Model8432, Block::UltraHeavy3, Block::Labels2},
    {119, Rule::Family, Block::Labels2, Block::Labels1},
    {196, Rule::Family, Block::Labels2, Block::Labels1},
    {256, Rule::Family, Block::Labels2, Block::Labels1},
    {142, Rule::Family, Block::Labels2, Block::Labels1},
    {118, Rule::Fixed, Block::Medium, Block::None},
    {198, Rule::Family, Block::UltraHeavy1, Block::Heavy},
    {199, Rule::Fixed, Block::UltraHeavy1, Block::None},
    {195, Rule::Fixed, Block::Medium, Block::None},
    {116, Rule::Fixed, Block::Labels1, Block::None},
    {120, Rule::Fixed, Block::Heavy, Block::None},
    {257, Rule::Fixed, Block::Transparency, Block::None},
    {170, Rule::Fixed, Block::UltraHeavy2, Block::None},
    {113, Rule::Model8432, Block::UltraHeavy1, Block::None},
    {140, Rule::Fixed, Block::UltraHeavy1, Block::None},
    {141, Rule::Fixed, Block::Labels1, Block::None},
}};

// The weight blocks share one template; the printer's own blocks differ in a
// few trailing blanks, which are part of the bytes the printer expects.
struct WeightBlock {
  // Written after "*OKMediaType " in the feature comment.
  std::string_view keyword;
  // Placed unchanged as the numeric argument before the custsetpd call.
  std::string_view weight;
  bool blankAfterKeyword; // line 2 ends with a blank
  int emptyLine;          // line 3: 0 left out, 1 empty, 2 one blank
  bool blankAfterQuery;   // line 6 ends with a blank
  bool blankAfterCall;    // line 7 ends with a blank
  bool blanksAfterBody;   // lines 4 to 8 end with a blank
};

void AppendWeightBlock(std::string& out, const WeightBlock& b) {
  const std::string_view tail = b.blanksAfterBody ? " " : "";
  JobLines lines(out);
  lines.Line("featurebegin{");
  lines.Line(std::string("%%BeginFeature: *OKMediaType ") + std::string(b.keyword) +
             (b.blankAfterKeyword ? " " : ""));
  if (b.emptyLine == 1) lines.Empty();
  if (b.emptyLine == 2) lines.Line(" ");
  lines.Line(std::string("/DriverOps /ProcSet 2 copy resourcestatus{") + std::string(tail));
  lines.Line(std::string(" pop pop findresource") + std::string(tail));
  lines.Line(std::string(" null globaldict /OK@MediaType 2 copy known{get}{pop pop (Plain)}ifelse") +
             std::string((b.blankAfterQuery || b.blanksAfterBody) ? " " : ""));
  lines.Line(std::string(" null ") + std::string(b.weight) + " false dup 7 -1 roll /custsetpd get exec" +
             std::string((b.blankAfterCall || b.blanksAfterBody) ? " " : ""));
  lines.Line(std::string("}{pop pop}ifelse") + std::string(tail));
  lines.Line("%%EndFeature").Line("}featurecleanup ");
}

// Unlike the weight blocks, this always has an empty third line, and only "}featurecleanup " ends
// with a blank.
void AppendNamedBlock(std::string& out, std::string_view keyword, std::string_view call) {
  JobLines lines(out);
  lines.Line("featurebegin{").Line(std::string("%%BeginFeature: *OKMediaType ") + std::string(keyword));
  lines.Empty();
  lines.Lines({"/DriverOps /ProcSet 2 copy resourcestatus{", " pop pop findresource"});
  lines.Line(call);
  lines.Lines({"}{pop pop}ifelse", "%%EndFeature", "}featurecleanup "});
}

// None returns the empty string, and PrinterDefault has two empty lines with no body between its
// comments.
std::string BlockText(Block block) {
  std::string out;
  switch (block) {
    case Block::None: break;
    case Block::PrinterDefault:
      JobLines(out).Lines({"featurebegin{", "%%BeginFeature: *OKMediaType PRINTERDEFAULT", "", "",
                           "%%EndFeature", "}featurecleanup "});
      break;
    case Block::Light: AppendWeightBlock(out, {"LIGHT", "74", false, 1, false, false, false}); break;
    case Block::MediumLight:
      AppendWeightBlock(out, {"MEDIUMLIGHT", "82", true, 0, true, false, false});
      break;
    case Block::Medium: AppendWeightBlock(out, {"MEDIUM", "104", true, 2, false, false, true}); break;
    case Block::Heavy: AppendWeightBlock(out, {"HEAVY", "120", false, 1, false, false, false}); break;
    case Block::UltraHeavy1:
      AppendWeightBlock(out, {"ULTRAHEAVY1", "188", false, 1, false, true, false});
      break;
    case Block::UltraHeavy2:
      AppendWeightBlock(out, {"ULTRAHEAVY2", "220", false, 1, false, false, false});
      break;
    case Block::UltraHeavy3:
      AppendWeightBlock(out, {"ULTRAHEAVY3", "250", false, 1, false, false, false});
      break;
    case Block::Labels1:
      AppendNamedBlock(out, "Labels1", " null (Labels) null 120 false true 7 -1 roll /custsetpd get exec");
      break;
    case Block::Labels2:
      AppendNamedBlock(out, "Labels2", " null (Labels) null 188 false true 7 -1 roll /custsetpd get exec");
      break;
    case Block::Glossy:
      AppendNamedBlock(out, "GLOSSY", " null (Glossy) null 188 false dup 7 -1 roll /custsetpd get exec");
      break;
    case Block::Transparency:
      // The third line is one blank. One custsetpd argument is worked out from statusdict's
      // papertray when it exists, and is false otherwise.
      JobLines(out).Lines({
          "featurebegin{", "%%BeginFeature: *OKMediaType Transparency", " ",
          "/DriverOps /ProcSet 2 copy resourcestatus{", " pop pop findresource",
          " null (Transparency) null dup false",
          " statusdict /papertray 2 copy known{get exec dup 4 eq exch 1 eq or not}{pop pop false}ifelse ",
          " 7 -1 roll /custsetpd get exec", "}{pop pop}ifelse", "%%EndFeature", "}featurecleanup "});
      break;
  }
  return out;
}

} // namespace

std::string BuildMediaTypeFeature(const MediaChoice& choice, const TextLookup& text) {
  // Any model containing the four digits counts. For the family, 0 and 1 are both treated as off.
  const bool model8432 = choice.printerModel.find("8432") != std::string_view::npos;
  const bool familyAbove1 = choice.printerFamily > 1;
  Block chosen = Block::PrinterDefault;
  for (const MediaRow& row : kMediaRows) {
    // With an empty lookup no row matches, so the result is PrinterDefault. The lookup is called
    // once per row on every call. Example: on family 2 the text of row 119 gives Labels2, and on
    // family 1 it gives Labels1.
    if (!text || text(row.textNumber) != choice.mediaText) continue;
    bool on = true;
    if (row.rule == Rule::Family) on = familyAbove1;
    if (row.rule == Rule::Model8432) on = model8432;
    chosen = on ? row.block : row.otherwise;
  }
  return BlockText(chosen);
}

} // namespace print
