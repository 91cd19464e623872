#include "image/loading/jpeg_colour_markers.h"

#include "image/loading/byte_reader.h"

#include <algorithm>
#include <cstring>

namespace image {

namespace {

constexpr std::uint8_t kApp2 = 0xE2, kApp14 = 0xEE;
constexpr char kIccSignature[] = "ICC_PROFILE"; // with its terminating zero: 12 bytes
constexpr std::size_t kIccHeader = sizeof(kIccSignature) + 2; // signature, chunk number, chunk count

bool StartsWith(ByteSpan payload, const char* text, std::size_t n) {
  return payload.size() >= n && std::memcmp(payload.data(), text, n) == 0;
}

// The chunks of the profile as they were found, in any order.
class IccChunks {
public:
  void Add(ByteSpan payload) {
    const int number = payload[kIccHeader - 2], count = payload[kIccHeader - 1];
    if (number == 0 || number > count || (count_ != 0 && count != count_)) broken_ = true;
    count_ = count;
    chunks_.push_back({number, payload.subspan(kIccHeader)});
  }

  // The whole profile: every chunk from 1 to the count exactly once, else
  // nothing (a partial profile would be misread).
  std::vector<std::uint8_t> Join() {
    if (broken_ || chunks_.empty() || chunks_.size() != static_cast<std::size_t>(count_)) return {};
    std::sort(chunks_.begin(), chunks_.end(), [](const Chunk& a, const Chunk& b) { return a.number < b.number; });
    std::vector<std::uint8_t> profile;
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
      if (chunks_[i].number != static_cast<int>(i) + 1) return {};
      profile.insert(profile.end(), chunks_[i].data.begin(), chunks_[i].data.end());
    }
    return profile;
  }

private:
  struct Chunk {
    int number;
    ByteSpan data;
  };
  std::vector<Chunk> chunks_;
  int count_ = 0;
  bool broken_ = false;
};

void ReadSegment(std::uint8_t marker, ByteSpan payload, JpegColourMarkers& out, IccChunks& icc) {
  if (marker == kApp14 && StartsWith(payload, "Adobe", 5)) {
    out.adobe = true;
  } else if (marker == kApp2 && payload.size() >= kIccHeader &&
             StartsWith(payload, kIccSignature, sizeof(kIccSignature))) {
    icc.Add(payload);
  }
}

} // namespace

JpegColourMarkers ReadJpegColourMarkers(ByteSpan f) {
  JpegColourMarkers out;
  IccChunks icc;
  const ByteReader in{f, true};
  if (f.size() < 4 || f[0] != 0xFF || f[1] != 0xD8) return out;
  std::uint64_t at = 2;
  while (in.Has(at, 2)) {
    // Stray bytes between segments are skipped up to the next marker, as
    // the decoder does; 0xFF 0x00 is no marker.
    if (f[at] != 0xFF) { ++at; continue; }
    const std::uint8_t marker = f[at + 1];
    if (marker == 0xFF) { ++at; continue; } // fill byte
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { at += 2; continue; }
    if (marker == 0xD9 || marker == 0xDA) break; // the data (or the end) begins
    const auto length = in.U16(at + 2);
    if (!length || *length < 2 || !in.Has(at + 4, *length - 2u)) break; // cut short or nonsense: stop here
    ReadSegment(marker, f.subspan(at + 4, *length - 2u), out, icc);
    at += 2 + static_cast<std::uint64_t>(*length);
  }
  out.iccProfile = icc.Join();
  return out;
}

} // namespace image
