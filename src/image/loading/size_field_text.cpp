/*
 * Converts points to the display unit after trimming spaces around it, at 72 points per inch: 36
 * points give 0.5 inch, 1.27 cm or 12.7 mm.
 */
#include "image/loading/size_field_text.h"

#include "platform/number_forms.h"

namespace image {

std::string SizeFieldText(float points, std::string_view unit) {
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  if (unit == "I") return platform::MaskNumber(points / 72.0f, "#.###");
  if (unit == "C") return platform::MaskNumber(points * 2.54f / 72.0f, "#.##");
  return platform::MaskNumber(points * 25.4f / 72.0f, "#.#");
}

} // namespace image
