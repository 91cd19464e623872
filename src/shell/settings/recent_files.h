// The recent-files list: "Lastfile.exini" in the per-user folder, six fixed
// records of 1002 bytes (a digit and 500 UTF-16LE code units, blank padded).
// Entries 1 to 5 are the images opened last, most recent first; record 6
// holds the folder of entry 1.
//
// The list itself is held in memory: read from the file at start-up (or at
// the first read), changed by UpdateRecentFiles and written through to the
// file. The menu and the recent-file commands read this one list, so an item
// opens the path it shows even when the file could not be written.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

using RecentFiles = std::array<std::string, 6>; // entries 1..6 at [0]..[5], trailing blanks removed

std::filesystem::path RecentFilesFile();

void WriteRecentFileRecord(int n, std::string_view text);

// Reads the file (a regular file only) into the list in memory and returns it.
RecentFiles ReadRecentFiles();
// Entries of the list in memory: "1".."5" read that entry; a text reading
// as 0 means entry 6.
std::string ReadRecentFileEntry(std::string_view entryNumber);
std::string ReadMostRecentFile();
// Writes the file only; the list in memory stays as it is.
void WriteRecentFiles(const RecentFiles& list);

// The entry ("1".."5" as 1..5) of the list that holds `path` as the list
// stores it, 0 when none does.
int FindRecentEntry(std::string_view path);

// A path puts it at the front; "1".."5" removes that entry. Changes the list
// in memory, writes the file (a failure changes nothing in memory) and
// returns the new list (the main menu is built from it).
RecentFiles UpdateRecentFiles(std::string_view argument);

} // namespace shell
