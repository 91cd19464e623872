/*
 * Puts stored per-user settings right before the main window uses them, rewriting only values
 * found out of range. The margin repair reads each side, rewrites low ones, then checks all four
 * together against the paper.
 */
#include "shell/settings/stored_settings_repairs.h"

#include <string>

#include "platform/number_forms.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"

namespace shell {

namespace {

// A missing margin is written, as one too small is.
float StoredMargin(const char* key) {
  // Stored text is hundredths of a point: "1296" gives 12.96.
  return static_cast<float>(platform::LeadingNumber(ReadUserSetting("Active", key))) / 100.0f;
}

float Repaired(const char* key, float lowest, const char* rewrite, float counted) {
  const float v = StoredMargin(key);
  // For example "1000" reads 10.0, below 12.96, so "1296" is written and 12.96 returned.
  if (v >= lowest) return v;
  WriteUserSetting("Active", key, rewrite);
  return counted;
}

} // namespace

// Every pattern key is rewritten, not only SizeX, so the five stay consistent.
void RepairPatternSettings() {
  if (!PatternDefaultsInForce()) return;
  for (const PatternDefault& d : kPatternDefaults) WriteUserSetting("RIP Patten Setup", d.key, d.text);
}

CountedMargins RepairStoredMargins(int paperWidthPt, int paperHeightPt) {
  CountedMargins m;
  m.top = Repaired("Top Margin", 12.96f, "1296", 12.96f);
  m.left = Repaired("Left Margin", 12.96f, "1296", 12.96f);
  m.right = Repaired("Right Margin", 12.96f, "1296", 12.96f);
  // The bottom side is rewritten "1307" but counted as 13.08, the same lower bound it is checked
  // against.
  m.bottom = Repaired("Bottom Margin", 13.08f, "1307", 13.08f);
  // The usability check takes the sides in top, left, right, bottom order.
  if (AreUsableMargins({m.top, m.left, m.right, m.bottom}, paperWidthPt, paperHeightPt)) return m;
  WriteDefaultMargins();
  return {12.96f, 12.96f, 12.96f, 13.08f};
}

int RepairDisplayUnit() {
  const std::string unit = UnitInForce();
  if (ReadUserSetting("Active", "Unit") != unit) WriteUserSetting("Active", "Unit", unit);
  // A stored "I" or "C" is kept; anything else, including empty, is stored "M" and maps to 4.
  return unit == "I" ? 2 : unit == "C" ? 3 : 4;
}

} // namespace shell
