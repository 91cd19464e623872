// The master shape library that is installed with the program into the
// all-users data folder: a few simple shapes of our own.
#pragma once

#include <filesystem>
#include <vector>

#include "pattern/library/shape_record.h"

namespace pattern {

// Star, Heart, Triangle, Diamond, Hexagon, Ring (a white disc in a black
// one) and Cross, each normalised: 1 high, left edge at x = 0.
std::vector<ShapeRecord> MasterShapes();

// Writes MasterShapes() as a library file; false when it cannot.
bool WriteMasterShapeLibrary(const std::filesystem::path& file);

} // namespace pattern
