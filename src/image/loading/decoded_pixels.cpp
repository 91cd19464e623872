#include "image/loading/picture_decode.h"

#include <algorithm>
#include <utility>

#if !defined(_WIN32)
#include <sys/mman.h>
#endif

namespace image {

namespace {
std::chrono::milliseconds g_limitOverride{0};
}

DecodedPixels::DecodedPixels(void* mapped, std::size_t bytes)
    : data_(static_cast<const std::uint8_t*>(mapped)), size_(bytes), mapped_(true) {}

DecodedPixels::DecodedPixels(std::vector<std::uint8_t> owned) : owned_(std::move(owned)) {
  data_ = owned_.data();
  size_ = owned_.size();
}

DecodedPixels::DecodedPixels(DecodedPixels&& other) noexcept { *this = std::move(other); }

DecodedPixels& DecodedPixels::operator=(DecodedPixels&& other) noexcept {
  if (this == &other) return *this;
  Release();
  owned_ = std::move(other.owned_);
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  mapped_ = std::exchange(other.mapped_, false);
  return *this;
}

DecodedPixels::~DecodedPixels() { Release(); }

void DecodedPixels::Release() {
#if !defined(_WIN32)
  if (mapped_ && data_) munmap(const_cast<std::uint8_t*>(data_), size_);
#endif
  owned_ = {};
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
}

std::chrono::milliseconds DecodeTimeLimit(long long headerPixels) {
  if (g_limitOverride.count() > 0) return g_limitOverride;
  const long long byPixels = headerPixels > 0 ? headerPixels / 5000 : 0; // 200 ns a pixel, in ms
  return std::chrono::milliseconds(std::max(15'000LL, byPixels));
}

ScopedDecodeTimeLimit::ScopedDecodeTimeLimit(std::chrono::milliseconds limit)
    : previous_(std::exchange(g_limitOverride, limit)) {}

ScopedDecodeTimeLimit::~ScopedDecodeTimeLimit() { g_limitOverride = previous_; }

} // namespace image
