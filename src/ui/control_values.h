// Values of particular control kinds: list items, trackbar and progress
// positions, status-bar parts and pictures. Neutral results for a missing
// control or a control of another kind; no notifications from these calls.
#pragma once

#include "ui/picture.h"
#include "ui/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// ---- drop-down lists and list boxes (indexes from 0, -1 = none) -----------

// Appends, or with Sorted goes to its place (case-insensitive; after equal
// texts). Returns the new index, -1 on failure.
int addItem(Dialog d, int id, std::string_view text);
// At the index (-1 or past the end: at the end), whatever the sort style.
int insertItem(Dialog d, int id, int index, std::string_view text);
void deleteItem(Dialog d, int id, int index);
void clearItems(Dialog d, int id);
int itemCount(Dialog d, int id);
std::string itemText(Dialog d, int id, int index);
// First item after index `after` (-1: from the top) whose text begins with
// the prefix, ignoring case; the search wraps round. -1 when none.
int findItem(Dialog d, int id, std::string_view prefix, int after = -1);
int findItemExact(Dialog d, int id, std::string_view text, int after = -1);
void setSelection(Dialog d, int id, int index); // -1 clears it
int selection(Dialog d, int id);
void setItemData(Dialog d, int id, int index, std::intptr_t value);
std::intptr_t itemData(Dialog d, int id, int index);

// ---- trackbars ---------------------------------------------------------------

void setRange(Dialog d, int id, int min, int max);
void setPageSize(Dialog d, int id, int page);
void setPosition(Dialog d, int id, int pos); // also the progress bar's
int position(Dialog d, int id);              // also the progress bar's

// ---- progress bar ------------------------------------------------------------

// Sets the position and repaints the bar at once, so long loops that run no
// event loop still show it moving.
void setProgress(Dialog d, int id, int pos);
void setBarColour(Dialog d, int id, Colour c);

// ---- status bar --------------------------------------------------------------

// Part widths in pixels from the left; -1 takes the rest.
void setStatusParts(Dialog d, int id, const std::vector<int>& widths);
void setStatusText(Dialog d, int id, int part, std::string_view text);
std::string statusText(Dialog d, int id, int part);

// ---- pictures ----------------------------------------------------------------

// Drawing controls: the picture shown (top-left of the inner area, or
// stretched over it) and given back byte for byte.
void setPicture(Dialog d, int id, PictureRef p);
raster::BitmapBits picture(Dialog d, int id); // empty for other kinds
// Image controls (which take the picture's size) and image buttons.
void setImage(Dialog d, int id, PictureRef p);

} // namespace ui
