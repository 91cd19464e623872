// The image library (DevIL): start-up, its error codes and texts, and an
// owner for one library image name.
#pragma once

#include <string>

namespace image {

// ilInit, once per process; later calls do nothing.
void InitImageLibrary();

// The text shown for one library error code ("" for 0).
std::string ImageLibraryErrorText(unsigned code);

// Pops library error codes until none is left (at most 200).
void ClearImageLibraryErrors();

// Pops one error code and returns its text.
std::string GetImageLibraryErrorText();

// The most recent pending error's text ("" when none); the rest of the
// library's error stack is cleared either way so older errors never surface.
std::string TakeImageLibraryError();

// Owns one generated library image and binds it; deleting it on every path
// keeps repeated loads from leaking decoded pictures.
class LibraryImage {
public:
  LibraryImage();
  ~LibraryImage();
  LibraryImage(const LibraryImage&) = delete;
  LibraryImage& operator=(const LibraryImage&) = delete;

  unsigned name() const { return name_; }
  void Release(); // deletes the image now

private:
  unsigned name_ = 0;
};

} // namespace image
