// Picture-sized buffers are hundreds of megabytes; faulting them in 4 KiB
// pages costs more than the work done on them. Asking for transparent huge
// pages (where the system offers them on request) cuts that cost.
#pragma once

#include <cstddef>
#include <vector>

namespace image {

// Advises the kernel to back [data, data + bytes) with huge pages. Harmless
// where unsupported; does nothing for small buffers.
void AdviseHugePages(void* data, std::size_t bytes);

// Reserves room for `count` elements and advises huge pages for it.
template <class T, class Allocator>
void ReserveLarge(std::vector<T, Allocator>& v, std::size_t count) {
  v.reserve(count);
  AdviseHugePages(v.data(), v.capacity() * sizeof(T));
}

} // namespace image
