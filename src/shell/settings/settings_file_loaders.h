// Reading and writing the contents of a settings file ("*.bcfg") on plain
// values: the snapshot that Save writes and the pieces that a load takes.
// A settings file may come from anywhere: every value is read with the INI
// reader's limits and taken by its leading number; none of them names a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/default_settings.h"

namespace shell {

// What Save writes, in the file's order.
struct SettingsSnapshot {
  std::string whiteMaskLabel;   // "100%"
  bool displayWhite = false, printWhite = false, thresholdOn = false;
  std::string thresholdLabel;   // "50%"
  std::string rightMargin, leftMargin, bottomMargin, topMargin; // as stored, hundredths of a point
  std::string paperSize;        // the selected item's text
  std::string curvesText;       // the current tone curves
  bool whiteFirst = false;      // [Active] "T_ORDER" is "WF"
};
// Writes the whole snapshot in one go: into a temporary file that then
// replaces `file`, so a failure leaves no partial file and any earlier one
// as it was. Returns kIniOk or the INI writer's error code.
int WriteSettingsFile(const std::filesystem::path& file, const SettingsSnapshot& s);

// The white-toner controls as they stand, kept where the file says so.
struct WhiteControlsNow {
  int densityPosition = 0;
  bool displayWhite = false, printWhite = false, thresholdOn = false;
};
void ReadWhiteSettings(const std::filesystem::path& file, const WhiteControlsNow& now, StartupSettings& record);

// The four margins of the file, or nothing when "Right Margin" says to keep
// the current ones. Texts as the file has them, an empty one as the default
// margin of its side (MarginTextOrDefault).
struct FileMargins {
  std::string right, left, bottom, top;
};
std::optional<FileMargins> ReadFileMargins(const std::filesystem::path& file);
// Those margins in points as the page reads them once stored: what
// AreUsableMargins is asked about before they are stored.
StoredMargins FileMarginsInPoints(const FileMargins& m);

// "PaperSize" of the file (empty keeps the paper). Values of a settings file
// are read at 59 characters, but the user's own papers have longer names,
// and a name cut short names another paper or none. So the whole name as
// stored is looked for in the paper list first, and the reading at 59
// characters only when no item has the whole name. Earlier versions wrote a
// name in quotes ("Matte") as it is, which reads without them; such a name
// is looked for as written last.
struct FilePaperName {
  std::string whole;     // at most the INI reader's 254 characters
  std::string read;      // at most 59 characters
  std::string asWritten; // with its quotes, at most 254 characters
  bool empty() const { return whole.empty(); }
};
FilePaperName ReadFilePaperSize(const std::filesystem::path& file);

// The curve text for the toner order ("WL" [CYMW], "WF" [WYMC]); nothing for
// any other order or when the file lacks that key.
std::optional<std::string> ReadFileCurves(const std::filesystem::path& file, std::string_view tonerOrder);

// A load takes what it can of a file and keeps the current value of what it
// refuses; the refusals are told in one message, one line each.
inline constexpr std::string_view kRefusedMarginsLine =
    "The margins are negative, too large or leave no printable area on the paper: the current margins are kept.";
inline constexpr std::string_view kRefusedCurvesLine =
    "The tone curves are not a whole curve text: the current curves are kept.";
std::string RefusedSettingsText(const std::filesystem::path& file, const std::vector<std::string>& refused);
// A file that cannot be read is not loaded; the path follows this text.
inline constexpr std::string_view kUnreadableSettingsText =
    "This settings file cannot be read, so nothing of it is loaded:\n";

// [Active] "Unit": "M" 0, "C" 1, "I" 2, anything else 0.
std::uint8_t UnitCodeOf(std::string_view unit);

} // namespace shell
