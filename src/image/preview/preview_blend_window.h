// The blend of a window of consecutive elements (runs of copy pixels) that
// slides along a sequence, for several sequences side by side ("lanes")
// whose windows move together. Element t + 1 is drawn before element t, so
// the window lo..hi is element hi drawn first and element lo drawn last.
//
// The window is held in two parts: the elements added since the last turn
// (split..hi) as one blend, and the older ones (lo..split - 1) as the blends
// from each of them to split - 1. A turn, when lo passes split, works the
// older part out again from the newer one. Neither end ever moves back, so
// every element is joined a bounded number of times however far the window
// slides. Of the older part only every kBlock-th blend is kept, and the
// block holding lo is worked out again from the next one kept: a lane keeps
// about 2 sqrt(n) blends for n elements, not n.
#pragma once

#include "image/preview/preview_blend_functions.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace image {

class SlidingBlend {
public:
  static constexpr int kBlock = 32;

  // The runs it holds are kept alive in `joiner`.
  SlidingBlend(BlendJoiner& joiner, int lanes)
      : joiner_(joiner), lanes_(static_cast<std::size_t>(lanes)), newer_(lanes_), run_(lanes_) {
    for (std::vector<PixelBlend>* runs : {&newer_, &run_, &checkpoints_, &block_}) joiner_.KeepAlive(runs);
  }
  SlidingBlend(const SlidingBlend&) = delete;
  SlidingBlend& operator=(const SlidingBlend&) = delete;

  void Clear() { Restart(0); }

  // Moves the window to elements lo..hi. `element(t, lane)` gives element t
  // of a lane: a PixelBlend (a copy, never one held here) or a copy pixel.
  // A window that moves back or jumps past the old one is built afresh.
  template <class Element>
  void MoveTo(int lo, int hi, const Element& element) {
    if (hi_ < lo_ || lo > hi_ || lo < lo_ || hi < hi_) Restart(lo);
    for (; hi_ < hi; ++hi_) {
      for (std::size_t l = 0; l < lanes_; ++l) joiner_.Under(newer_[l], element(hi_ + 1, l));
      joiner_.Tidy();
    }
    if (lo > split_) Turn(lo, element); // at split the newer part is the window
    lo_ = lo;
    if (lo_ < split_) FindBlock(element);
  }

  // The blend of the window in `lane`.
  PixelBlend Blend(int lane) {
    const std::size_t l = static_cast<std::size_t>(lane);
    if (lo_ >= split_) return newer_[l];
    return joiner_.Join(newer_[l], block_[static_cast<std::size_t>(lo_ - blockFirst_) * lanes_ + l]);
  }

private:
  void Restart(int lo) {
    lo_ = split_ = lo;
    hi_ = lo - 1;
    std::fill(newer_.begin(), newer_.end(), PixelBlend{});
    blockFirst_ = -1;
  }

  // The newer part becomes the older one, from lo (earlier elements are
  // leaving the window) to hi.
  template <class Element>
  void Turn(int lo, const Element& element) {
    checkpoints_.assign(static_cast<std::size_t>((hi_ - lo) / kBlock + 1) * lanes_, PixelBlend{});
    std::fill(newer_.begin(), newer_.end(), PixelBlend{}); // used here as the running blend
    for (int t = hi_; t >= lo; --t) {
      const bool keep = (t - lo) % kBlock == 0;
      for (std::size_t l = 0; l < lanes_; ++l) {
        joiner_.Over(newer_[l], element(t, l));
        if (keep) checkpoints_[static_cast<std::size_t>((t - lo) / kBlock) * lanes_ + l] = newer_[l];
      }
      joiner_.Tidy();
    }
    std::fill(newer_.begin(), newer_.end(), PixelBlend{});
    older_ = lo;
    split_ = hi_ + 1;
    blockFirst_ = -1;
  }

  // The blends from each element of lo's block to split - 1.
  template <class Element>
  void FindBlock(const Element& element) {
    const int b = (lo_ - older_) / kBlock, first = older_ + b * kBlock;
    if (first == blockFirst_) return;
    const int last = std::min(first + kBlock, split_) - 1;
    block_.resize(static_cast<std::size_t>(kBlock) * lanes_);
    const bool seeded = first + kBlock < split_;
    for (std::size_t l = 0; l < lanes_; ++l) {
      run_[l] = seeded ? checkpoints_[static_cast<std::size_t>(b + 1) * lanes_ + l] : PixelBlend{};
    }
    for (int t = last; t >= first; --t) {
      for (std::size_t l = 0; l < lanes_; ++l) {
        joiner_.Over(run_[l], element(t, l));
        block_[static_cast<std::size_t>(t - first) * lanes_ + l] = run_[l];
      }
      joiner_.Tidy();
    }
    blockFirst_ = first;
  }

  BlendJoiner& joiner_;
  std::size_t lanes_;
  int lo_ = 0, hi_ = -1, split_ = 0; // window lo..hi; older part lo..split - 1
  int older_ = 0;                    // where the older part started at the last turn
  int blockFirst_ = -1;              // first element of block_, -1 when none
  std::vector<PixelBlend> newer_;       // per lane: elements split..hi
  std::vector<PixelBlend> run_;         // per lane: the running blend of a block
  std::vector<PixelBlend> checkpoints_; // per lane and block: blend from the block's first element to split - 1
  std::vector<PixelBlend> block_;       // per lane and element of lo's block: blend from it to split - 1
};

} // namespace image
