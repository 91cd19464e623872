// Media presets: the order of the media list and the settings each medium
// brings (tray, mirror, white toner, sliders, tip, extras).
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace shell {

enum class TrayLockRule { No, Yes, UnlessModel8432WT };

struct MediaPreset {
  int text = 0;     // language text of the medium: its name everywhere
  int position = 0; // place in MediaTypeCombo with the dark foil listed (1-based)
  int tray = 1;     // TrayCombo item: 1 AUTO, 2 MultiPurpose Tray, 3 Tray 1
  TrayLockRule lock = TrayLockRule::No;
  bool mirror = false;
  bool white = false;
  int tip = 0;      // language text shown in the status bar
  bool thresholdOn = false;
  int threshold = -1; // WhiteThresholdTrackbar position, -1 keeps the common 50
  bool thresholdSliderOff = false; // 118: threshold slider disabled
  bool displayWhiteOff = false;    // 119, 196
  bool blackRemoval = false;       // 142
  bool foil = false;               // 198, 199: white and colour controls disabled
  bool marginsReplaced = false;    // 199
  bool film = false;               // 257
};

inline constexpr int kTextHotStampFoil = 198;
inline constexpr int kTextDarkFoil = 199;
inline constexpr int kTextZupSpecial2 = 170;
inline constexpr int kTextFilm = 257;

// In the order ApplyMediaType searches it.
std::span<const MediaPreset> MediaPresetTable();
const MediaPreset* FindMediaPreset(int textNumber);

// The text numbers of the media list in list order; the dark foil (199) only
// when `listDarkFoil`.
std::vector<int> MediaListOrder(bool listDarkFoil);

} // namespace shell
