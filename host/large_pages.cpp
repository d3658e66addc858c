/*
 * Serves memory from the global heap, with blocks of 2 MiB and more aligned to 2 MiB and advised
 * for huge pages.
 */
#include "host/large_pages.h"

#include <sys/mman.h>

namespace host {
namespace {

class LargePages : public std::pmr::memory_resource {
  static constexpr size_t kPage = size_t{2} << 20U;

  // Deallocation must name the alignment that the allocation had: 3 MiB asked for at 16 gets 2 MiB
  // both times, and 1 MiB stays at 16.
  static size_t alignment_for(size_t size, size_t least) { return size >= kPage ? kPage : least; }

  void* do_allocate(size_t size, size_t alignment) override {
    void* const block = std::pmr::new_delete_resource()->allocate(size, alignment_for(size, alignment));
    // madvise() takes only a page-aligned start, which the alignment above ensures.
    if (size >= kPage) madvise(block, size, MADV_HUGEPAGE);  // only advice, so its result does not matter
    return block;
  }
  void do_deallocate(void* block, size_t size, size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(block, size, alignment_for(size, alignment));
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

std::pmr::memory_resource* large_pages() {
  static LargePages resource;
  return &resource;
}

}  // namespace host
