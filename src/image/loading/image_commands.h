// The window-free parts of the image-opening commands: which dropped file
// is taken and whether it is one the program opens, and shortcut (symbolic
// link) resolution.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace image {

// A dropped file is opened only with one of ".tif", ".tiff", ".psd", ".png",
// ".gif", ".jpg", ".bmp" as its extension, compared lower-cased.
bool IsDroppableImageName(const std::filesystem::path& name);

// The dropped names joined by "|", each shortcut replaced by its target (an
// unresolvable one gives an empty name), trailing "|" removed.
std::string JoinDroppedNames(const std::vector<std::filesystem::path>& names);

// The first name of a joined list (the text up to the first "|").
std::string FirstDroppedName(std::string_view joined);

// The file a drop opens: the first name of the joined list, or the first
// dropped name whole when it contains "|" and names an existing file.
std::string FirstDroppedFile(const std::vector<std::filesystem::path>& names);

// what = 1 (or any value but 2 and 3): the target of a symbolic link chain,
// absolute; "" when the path is no link or the target cannot be found.
// 2 (working folder) and 3 (arguments) have no meaning for links and give "".
std::string ResolveShortcut(const std::filesystem::path& path, int what);

} // namespace image
