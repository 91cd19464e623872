// The bytes of a picture file through what the loader reads before it
// decodes: the header size of every type and its check, the walk that finds
// where a PNG's picture data begins, and the resolution readers that the
// file name selects (each name, and one that selects all).
#include "fuzz_support.h"

#include "image/loading/image_header_size.h"
#include "image/loading/resolution_readers.h"

#include <cmath>

namespace {

void CheckResolution(const image::ImageResolution& r) {
  // The preparation divides by these: they must be usable numbers.
  QLM_FUZZ_CHECK(std::isfinite(r.x) && r.x > 0 && std::isfinite(r.y) && r.y > 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const image::ByteSpan bytes(data, size);
  for (const auto type : {image::ImageFileType::Png, image::ImageFileType::Jpeg, image::ImageFileType::Gif,
                          image::ImageFileType::Tiff, image::ImageFileType::Bmp, image::ImageFileType::Psd}) {
    if (const auto s = image::ReadHeaderSize(type, bytes)) image::CheckImageSize(s->width, s->height);
    image::PictureDataPresent(type, bytes);
  }
  for (const char* name : {"a.png", "a.jpg", "a.gif", "a.tif", "a.bmp", "a.psd", "a.png.jpg.gif.tif.bmp.psd"})
    CheckResolution(image::ReadImageResolution(name, bytes));

  // The readers that open the file themselves.
  const auto file = fuzzsupport::Folders::Get().root() / "picture";
  fuzzsupport::WriteFile(file, data, size);
  float x = 300, y = 300;
  image::ReadPngResolution(file, x, y);
  image::ReadJpegResolution(file, x, y);
  image::ReadTiffResolution(file, x, y);
  image::ReadBmpResolution(file, x, y);
  image::ReadPsdResolution(file, x, y);
  return 0;
}
