#include "catalogue/MemoryReuse.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zv {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    constexpr int kOwnBlocksFrom = 64 << 20; // bytes
    constexpr int kHandBackFrom = 128 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnBlocksFrom);
    mallopt(M_TRIM_THRESHOLD, kHandBackFrom);
#endif
}

} // namespace zv
