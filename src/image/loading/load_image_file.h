// Loading an image file: decoding through the image library into the
// program's picture, its resolution, then the preparation.
//
// The file is read once into memory and the library decodes those bytes, so
// no temporary copy is written anywhere and the header that was checked is
// the one that is decoded. The decoding itself runs apart from the program
// (picture_decode.h), so a file that crashes or hangs the library costs only
// a message.
#pragma once

#include "image/loading/image_messages.h"
#include "image/grids/image_state.h"
#include "image/loading/prepare_loaded_image.h"
#include "shell/page_setup/page_geometry.h"

#include <string>

namespace image {

struct LoadOutcome {
  // The path without its surrounding double quotes; empty when the load
  // failed. Callers judge success by this alone.
  std::string path;
  UserMessages messages;            // to show in this order
  bool loadDefaultSettings = false; // a profile could not be used: restore the defaults
  bool closeProgram = false;        // out of memory: the program closes
  bool damaged = false;             // the decoder crashed, hung or gave too little: the file is still there
  bool notStarted = false;          // no process could be started to read it: nothing changed, the file may be fine
  PrepareOutputs shown;             // window values, when the load succeeded
};

inline constexpr const char* kFailedToConvert = "Failed to Convert Image";

// Loads `path` into `state` (normally ImageState()) and `page` (normally
// shell::Page()). On any failure before the pixels are taken over, the
// previous picture stays exactly as it was (a decoder that crashed, hung or
// gave a short result included); a failure after that (only a lack of
// memory) leaves no picture at all. Either way the buffers and the
// recorded sizes agree. The caller writes [Active] "Crop" := "0" and sets
// XCopyEdit and YCopyEdit to "1" before calling.
LoadOutcome LoadImageFile(std::string path, const PrepareInputs& in, State& state,
                          shell::PageGeometry& page);
LoadOutcome LoadImageFile(std::string path, const PrepareInputs& in);

// The path without the double quotes around it, as a shell or a settings
// line may leave them: every leading and trailing quote when it has both.
std::string WithoutQuotes(std::string path);

// The message for a file the decoder crashed or hung on, or gave too little
// of: one text, then the file's name.
std::string DamagedFileMessage(const std::string& path);

// The message for a decode that could not start because the system would
// start no more processes: one text, then the file's name.
std::string NotStartedMessage(const std::string& path);

// Drops the picture: empty buffers, zero sizes, not loaded.
void ClearImage(State& state);

// The same, but the buffers keep their memory for the next picture.
void RecycleImage(State& state);

} // namespace image
