/*
 * Runs the start-up and exit steps that read and rewrite the per-user and all-users settings files
 * directly. Each step is independent and opens the files anew through the storage calls. A failed
 * write is reported once per file and the value stays in force for the run.
 */
#include "shell/settings/startup_steps.h"

#include <cmath>

#include "image/curves/tone_curves.h"
#include "platform/number_forms.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"

namespace shell {

// Only the per-user value is lower-cased; a copied all-users value is kept as stored and written
// to the per-user file even when empty.
std::string ChooseLanguageFileName() {
  std::string name = platform::AsciiLower(ReadUserSetting("Active", "Language"));
  if (name.empty()) {
    name = ReadCommonSetting("Active", "Language");
    WriteUserSetting("Active", "language", name);
  } else if (name.find(".lang") != std::string::npos) {
    // After each replacement the search resumes past the five new characters, so "a.lang.lang"
    // becomes "a.lan3.lan3".
    for (std::size_t pos = 0; (pos = name.find(".lang", pos)) != std::string::npos; pos += 5)
      name.replace(pos, 5, ".lan3");
    // Both files are rewritten only when a rename happened.
    WriteCommonSetting("Active", "language", name);
    WriteUserSetting("Active", "language", name);
  }
  return name;
}

void DefaultStatsOption() {
  if (ReadUserSetting("Stats", "Option").empty()) WriteUserSetting("Stats", "Option", "3");
}

void MigrateBottomMargin() {
  const float v = MarginTextToPoints(ReadUserSetting("Active", "Bottom Margin"));
  // Truncation groups 24.00 to 24.99 pt, so 24.5 migrates but 25.0 does not.
  if (std::trunc(v) != 24) return;
  std::string text = platform::PlainNumber(100.0 * static_cast<double>(13.07f), 15);
  // Leading spaces that the number form may pad with are dropped before storing.
  text.erase(0, text.find_first_not_of(' '));
  WriteUserSetting("Active", "Bottom Margin", text);
}

void WriteExitSettings() {
  WriteUserSetting("KYMC", "Profile", image::FormatCurvesHex(image::CurrentToneCurves().curves));
  // Margins are stored in hundredths of a point: "1296" is 12.96 pt.
  WriteUserSetting("Active", "Top Margin", "1296");
  WriteUserSetting("Active", "Left Margin", "1296");
  WriteUserSetting("Active", "Right Margin", "1296");
  WriteUserSetting("Active", "Bottom Margin", "1307");
  WriteUserSetting("Active", "T_ORDER", "WL");
}

} // namespace shell
