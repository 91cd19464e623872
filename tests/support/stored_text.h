// A per-user setting exactly as the file holds it (reading a setting drops
// its leading blank, which some values must keep).
#pragma once

#include <fstream>
#include <string>

#include "shell/settings/settings_storage.h"

namespace testsupport {

inline std::string StoredUserText(const std::string& key) {
  std::ifstream in(shell::UserIniFile());
  const std::string prefix = key + "=";
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  return "(missing)";
}

} // namespace testsupport
