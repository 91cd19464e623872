/*
 * Holds the fixed media preset table, one row per medium, and answers lookups on it. Rows that
 * leave out trailing extras take MediaPreset's defaults, e.g. threshold -1. FindMediaPreset scans
 * rows in table order and returns a pointer into the static table, or nullptr for an unknown text
 * number.
 */
#include "shell/page_setup/media_presets.h"

#include "shell/language/language_texts.h"

#include <array>

namespace shell {
namespace {

using L = TrayLockRule;

// Columns: text, position, tray, lock, mirror, white, tip, then the extras:
// threshold on, threshold, threshold slider off, display white off, black
// removal, foil, margins replaced, film.
constexpr std::array<MediaPreset, 29> kPresets = {{
    {101, 1, 1, L::No, false, true, 210},
    {102, 19, 1, L::No, false, false, 211},
    {103, 20, 1, L::No, false, false, 212},
    {104, 21, 1, L::No, false, false, 213},
    {105, 22, 1, L::No, false, false, 214},
    {106, 23, 2, L::UnlessModel8432WT, false, false, 215},
    {107, 24, 2, L::UnlessModel8432WT, false, false, 216},
    {108, 25, 2, L::Yes, false, false, 217},
    {109, 26, 2, L::Yes, false, false, 218},
    {110, 27, 2, L::Yes, false, false, 219},
    {111, 28, 2, L::UnlessModel8432WT, false, false, 220},
    {112, 29, 2, L::Yes, false, false, 221},
    {113, 15, 2, L::Yes, true, false, 222},
    {114, 2, 2, L::No, true, false, 223},
    {115, 3, 2, L::Yes, true, false, 224},
    {116, 13, 2, L::Yes, false, false, 225},
    {117, 11, 2, L::Yes, false, false, 226},
    {195, 12, 2, L::No, true, true, 229, true},
    {118, 10, 2, L::No, true, true, 227, false, -1, true},
    {119, 6, 2, L::Yes, false, true, 237, true, 70, false, true},
    {120, 14, 2, L::Yes, false, false, 233},
    {141, 16, 2, L::Yes, false, false, 235},
    {142, 17, 2, L::No, true, true, 230, true, -1, false, false, true},
    {170, 18, 2, L::Yes, true, true, 232, true},
    {194, 4, 3, L::No, true, true, 200, true, 60},
    {196, 7, 2, L::Yes, false, true, 236, true, 70, false, true},
    {198, 8, 2, L::No, false, false, 231, false, 59, false, false, false, true},
    {199, 5, 2, L::Yes, true, false, 228, false, 60, false, false, false, true, true},
    {257, 9, 2, L::Yes, true, true, 259, true, 98, false, false, false, false, false, true},
}};

} // namespace

// The span views the static array, so it stays valid for the program's life.
std::span<const MediaPreset> MediaPresetTable() { return kPresets; }

const MediaPreset* FindMediaPreset(int textNumber) {
  for (const MediaPreset& p : kPresets) {
    if (p.text == textNumber) return &p;
  }
  return nullptr;
}

// Each row's 1-based position fills slot position - 1; the 29 positions are 1 to 29 once each, so
// no slot stays 0. Without the dark foil the list closes up to 28 entries, the later ones moving
// up one place.
std::vector<int> MediaListOrder(bool listDarkFoil) {
  std::vector<int> order(kPresets.size(), 0);
  for (const MediaPreset& p : kPresets) order[static_cast<std::size_t>(p.position - 1)] = p.text;
  if (!listDarkFoil) std::erase(order, kTextDarkFoil);
  return order;
}

} // namespace shell
