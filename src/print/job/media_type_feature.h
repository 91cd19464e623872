// The media-type feature block of the job, chosen by the medium's text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace print {

// A language text by its number (the texts the user sees, possibly from a
// language file).
using TextLookup = std::function<std::string(int number)>;

struct MediaChoice {
  std::string_view mediaText;    // the text shown in the media list
  std::string_view printerModel; // PrinterModel
  int printerFamily = 0;         // PrinterFamily
};

// The feature block for the medium, or the empty text for a medium that gets
// none. Unknown media get the printer's default.
std::string BuildMediaTypeFeature(const MediaChoice& choice, const TextLookup& text);

} // namespace print
