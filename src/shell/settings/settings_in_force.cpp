/*
 * Reads the display unit and the pattern-size rule from the per-user file, seeing kept values
 * whose write failed as if stored.
 */
#include "shell/settings/settings_in_force.h"

#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"

namespace shell {

std::string UnitInForce() {
  const std::string unit = ReadUserSetting("Active", "Unit");
  return unit == "I" || unit == "C" ? unit : "M";
}

bool PatternDefaultsInForce() {
  // Written as not-above-zero rather than at-most-zero, so a NaN reading also selects the
  // defaults.
  return !(platform::LeadingNumber(ReadUserSetting("RIP Patten Setup", "SizeX")) > 0);
}

} // namespace shell
