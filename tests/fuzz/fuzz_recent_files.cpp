// A hostile "Lastfile.exini": the reads at start-up and by the recent-file
// commands, then an update that puts a path in front and one that removes an
// entry, each of which rewrites the file from what was read.
#include "fuzz_support.h"

#include "shell/settings/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Folders::Get();
  const auto file = shell::RecentFilesFile();
  fuzzsupport::WriteFile(file, data, size);

  const shell::RecentFiles list = shell::ReadRecentFiles();
  for (const std::string& entry : list) QLM_FUZZ_CHECK(entry.size() <= 4 * 500);
  for (const char* n : {"1", "3", "5", "0", "7", "-2"}) shell::ReadRecentFileEntry(n);
  shell::ReadMostRecentFile();

  const shell::RecentFiles front = shell::UpdateRecentFiles("/pictures/new image.png");
  QLM_FUZZ_CHECK(front[0] == "/pictures/new image.png");
  QLM_FUZZ_CHECK(shell::ReadRecentFileEntry("1") == "/pictures/new image.png");
  shell::UpdateRecentFiles("2");
  return 0;
}
