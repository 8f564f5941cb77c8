#include "catalogue/MemoryReuse.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zv {

void AdviseLargePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (from + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (from + bytes) & ~(kLargePage - 1);
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

namespace {

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
// Grows the heap by that many bytes and gives them back at once: the heap keeps them, unused, for
// the allocations to come, and the advice to back them with large pages stays with them. The
// advice has to come before any allocation writes its bookkeeping into that stretch: a 2 MB piece
// of which a single 4 KiB page is in use can no longer be given a large page when it is first used.
void AdviseLargePagesForTheHeap(std::size_t bytes) {
    void* block = std::malloc(bytes);
    if (block == nullptr)
        return;
    AdviseLargePages(block, bytes);
    std::free(block);
}
#endif

} // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    constexpr int kOwnBlocksFrom = 64 << 20; // bytes
    constexpr int kHandBackFrom = 128 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnBlocksFrom);
    mallopt(M_TRIM_THRESHOLD, kHandBackFrom);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Below both thresholds: the block comes from the heap, and the heap keeps it when it is freed.
    AdviseLargePagesForTheHeap(std::size_t{48} << 20);
#endif
#endif
}

} // namespace zv
