/*
 * Wraps DevIL: one-time start-up, texts for its error codes, popping its error stack, and
 * LibraryImage, which generates, binds and deletes one image name. TakeImageLibraryError reads one
 * code, then empties the rest of the stack.
 */
#include "image/loading/image_library.h"

#include <IL/il.h>

#include <cstdio>
#include <mutex>

namespace image {

void InitImageLibrary() {
  static std::once_flag once;
  // call_once makes concurrent first calls wait until ilInit has finished once.
  std::call_once(once, [] { ilInit(); });
}

std::string ImageLibraryErrorText(unsigned code) {
  switch (code) {
  case 0x0000: return "";
  case 0x0501: return "INVALID ENUM";
  case 0x0502: return "OUT OF MEMORY";
  case 0x0503: return "FORMAT NOT SUPPORTED";
  case 0x0504: return "INTERNAL ERROR";
  case 0x0505: return "INVALID VALUE";
  case 0x0506: return "ILLEGAL OPERATION";
  case 0x0507: return "ILLEGAL FILE VALUE";
  case 0x0508: return "INVALID FILE HEADER";
  case 0x0509: return "INVALID PARAMATER";
  case 0x050A: return "UNABLE TO OPEN FILE";
  case 0x050B: return "INVALID EXTENSION";
  case 0x050C: return "FILE ALREADY EXISTS";
  case 0x050D: return "OUT FORMAT SAME";
  case 0x050E: return "STACK OVERFLOW ";
  case 0x050F: return "STACK UNDERFLOW";
  case 0x0510: return "INVALID CONVERSION";
  case 0x0511: return "BAD DIMENSIONS";
  case 0x0512: return "FILE READ ERROR ";
  case 0x05E1: return "LIB GIF ERROR";
  case 0x05E2: return "LIB JPEG ERROR";
  case 0x05E3: return "LIB PNG ERROR";
  case 0x05E4: return "LIB TIFF ERROR";
  case 0x05E5: return "LIB MNG ERROR";
  case 0x05E6: return "LIB JP2 ERROR";
  case 0x05E7: return "LIB EXR ERROR";
  case 0x05FF: return "UNKNOWN ERROR";
  default: break;
  }
  char digits[16];
  // Codes without a text are shown in hexadecimal: 0x600 gives "Error 600".
  std::snprintf(digits, sizeof digits, "%X", code);
  return std::string("Error ") + digits;
}

void ClearImageLibraryErrors() {
  for (int i = 0; i < 200; ++i) {
    // Each ilGetError call pops one code; the bound of 200 ends the loop even if codes keep
    // coming.
    if (ilGetError() == IL_NO_ERROR) return;
  }
}

std::string GetImageLibraryErrorText() { return ImageLibraryErrorText(ilGetError()); }

std::string TakeImageLibraryError() {
  std::string text = GetImageLibraryErrorText();
  ClearImageLibraryErrors();
  return text;
}

LibraryImage::LibraryImage() {
  ILuint name = 0;
  ilGenImages(1, &name);
  name_ = name;
  // A failed generation leaves name_ at 0, so nothing is bound and Release does nothing.
  if (name_ != 0) ilBindImage(name_);
}

LibraryImage::~LibraryImage() { Release(); }

void LibraryImage::Release() {
  if (name_ == 0) return;
  ILuint name = name_;
  // The binding moves to image 0 first, and name_ is zeroed after the delete, so the destructor
  // after Release deletes nothing twice.
  ilBindImage(0);
  ilDeleteImages(1, &name);
  name_ = 0;
}

} // namespace image
