#include "shell/settings/settings_in_force.h"

#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"

namespace shell {

namespace {
constexpr std::string_view kPatternSection = "RIP Patten Setup";
}

std::string UnitInForce() {
  const std::string unit = ReadUserSetting("Active", "Unit");
  return unit == "I" || unit == "C" ? unit : "M";
}

bool PatternDefaultsInForce() {
  return !(platform::LeadingNumber(ReadUserSetting(kPatternSection, "SizeX")) > 0);
}

PatternTexts PatternTextsInForce() {
  const bool defaults = PatternDefaultsInForce();
  const auto text = [defaults](std::string_view key) {
    if (defaults) {
      for (const PatternDefault& d : kPatternDefaults)
        if (d.key == key) return std::string(d.text);
    }
    return ReadUserSetting(kPatternSection, key);
  };
  return {text("Screen"), text("Shape"), text("SizeX"), text("SizeY"), text("Gap")};
}

std::string PatternSettingInForce(std::string_view key) {
  if (PatternDefaultsInForce()) {
    for (const PatternDefault& d : kPatternDefaults)
      if (platform::EqualsNoCase(d.key, key)) return std::string(d.text);
  }
  return ReadUserSetting(kPatternSection, key);
}

} // namespace shell
