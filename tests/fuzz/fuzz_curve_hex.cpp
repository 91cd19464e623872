// The tone-curve text ([KYMC] "Profile", the settings files' "Profile"
// keys): parsed into curves and tables, written back and parsed again.
#include "fuzz_support.h"

#include "image/curves/tone_curves.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  image::ToneCurveState state;
  image::ParseCurvesHex(state, text);
  for (const auto& curve : state.curves)
    for (const auto& p : curve.p) QLM_FUZZ_CHECK(p.x >= 0 && p.x <= 255 && p.y >= 0 && p.y <= 255);
  for (const auto& row : state.tables)
    for (const std::int32_t v : row) QLM_FUZZ_CHECK(v >= 0 && v <= 255);

  // What the program writes at exit must read back as the same curves.
  const std::string written = image::FormatCurvesHex(state.curves);
  QLM_FUZZ_CHECK(written.size() == 48);
  QLM_FUZZ_CHECK(image::ParseCurvesHex(written) == state.curves);
  return 0;
}
