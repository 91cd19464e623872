// The fixed feature blocks of the job's setup and page setup.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace print::ps {

struct FixedFeature {
  std::string_view comment; // "%%BeginFeature: ..." or "%%BeginNonPPDFeature: ..."
  std::string_view body;    // '\n'-ended lines with a leading '\n', or empty
};

std::span<const FixedFeature> SetupFeatures(); // 30 entries, in job order
std::span<const FixedFeature> PageFeatures();  // 8 entries, in job order

// Appends one feature in its wrapper: "featurebegin{", the comment, the empty
// line of a printer feature, the body, the end comment and "}featurecleanup".
void AppendFeature(std::string& out, const FixedFeature& feature);

} // namespace print::ps
