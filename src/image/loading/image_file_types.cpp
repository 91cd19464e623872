/*
 * Maps a file name's extension, lower-cased, to the image format the loader treats it as.
 */
#include "image/loading/image_file_types.h"

namespace image {

std::string LowerExtension(const std::filesystem::path& name) {
  std::string ext = name.filename().extension().string();
  for (char& ch : ext) {
    // Only ASCII A to Z are lowered, so "Photo.JPG" gives ".jpg" and every other byte stays as it
    // is.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return ext;
}

ImageFileType ImageFileTypeFromName(const std::filesystem::path& name) {
  const std::string ext = LowerExtension(name);
  if (ext == ".png") return ImageFileType::Png;
  if (ext == ".jpg" || ext == ".jpeg") return ImageFileType::Jpeg;
  if (ext == ".gif") return ImageFileType::Gif;
  if (ext == ".tif" || ext == ".tiff") return ImageFileType::Tiff;
  if (ext == ".bmp") return ImageFileType::Bmp;
  if (ext == ".psd") return ImageFileType::Psd;
  return ImageFileType::Unknown;
}

} // namespace image
