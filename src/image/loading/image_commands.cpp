/*
 * Turns a drop of file names into the one path an open command uses. Shortcuts (symbolic links)
 * are replaced by their absolute targets, the names are joined with "|", and the first name is
 * taken; the extension check then decides whether the program opens it.
 */
#include "image/loading/image_commands.h"

#include "image/loading/image_file_types.h"

#include <system_error>

namespace image {

bool IsDroppableImageName(const std::filesystem::path& name) {
  const std::string ext = LowerExtension(name);
  return ext == ".tif" || ext == ".tiff" || ext == ".psd" || ext == ".png" || ext == ".gif" || ext == ".jpg" ||
         ext == ".bmp";
}

std::string ResolveShortcut(const std::filesystem::path& path, int what) {
  if (what == 2 || what == 3) return "";
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return "";
  // canonical follows the whole chain of links and makes the result absolute; a dangling link sets
  // ec, which gives "".
  const auto target = std::filesystem::canonical(path, ec);
  if (ec) return "";
  return target.string();
}

std::string JoinDroppedNames(const std::vector<std::filesystem::path>& names) {
  std::string joined;
  for (const auto& name : names) {
    std::error_code ec;
    if (std::filesystem::is_symlink(name, ec)) joined += ResolveShortcut(name, 1);
    else joined += name.string();
    joined += '|';
  }
  while (!joined.empty() && joined.back() == '|') joined.pop_back();
  return joined;
}

std::string FirstDroppedName(std::string_view joined) {
  return std::string(joined.substr(0, joined.find('|')));
}

std::string FirstDroppedFile(const std::vector<std::filesystem::path>& names) {
  if (names.empty()) return "";
  // "|" is a legal character of a Linux file name: such a name is taken
  // whole when that file exists, not cut at the "|".
  std::error_code ec;
  const std::string whole = std::filesystem::is_symlink(names[0], ec) ? ResolveShortcut(names[0], 1)
                                                                       : names[0].string();
  // An existing "x|y.png" is returned whole; if no such file exists, the joined list cuts it to
  // "x".
  if (whole.find('|') != std::string::npos && std::filesystem::exists(whole, ec)) return whole;
  return FirstDroppedName(JoinDroppedNames(names));
}

} // namespace image
