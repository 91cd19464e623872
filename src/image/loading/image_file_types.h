// The image formats the program opens, told by the file name's extension.
#pragma once

#include <filesystem>
#include <string>

namespace image {

enum class ImageFileType { Unknown, Png, Jpeg, Gif, Tiff, Bmp, Psd };

// The extension of the file name (never of a folder), lower-cased, with its
// dot; "" when the name has none.
std::string LowerExtension(const std::filesystem::path& name);

// Png for ".png", Jpeg for ".jpg" and ".jpeg", Tiff for ".tif" and ".tiff",
// and so on; Unknown for everything else. Only known types reach the decoder.
ImageFileType ImageFileTypeFromName(const std::filesystem::path& name);

} // namespace image
