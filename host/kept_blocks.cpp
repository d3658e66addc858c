/*
 * Keeps freed blocks in a list and hands one out again when its size and alignment both match
 * exactly. Requests without a match, and blocks that would take the list over its cap, go to the
 * upstream resource. kept_ is the sum of the listed sizes, so it must change whenever the list
 * does.
 */
#include "host/kept_blocks.h"

#include <sys/mman.h>

#include <algorithm>

namespace host {
namespace {

class LargePages : public std::pmr::memory_resource {
  static constexpr size_t kPage = size_t{2} << 20U;

  // Both calls take the alignment from here, because new_delete_resource() must be given the same
  // one back.
  static size_t alignment_for(size_t size, size_t least) { return size >= kPage ? kPage : least; }

  void* do_allocate(size_t size, size_t alignment) override {
    void* const block = std::pmr::new_delete_resource()->allocate(size, alignment_for(size, alignment));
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

KeptBlocks::~KeptBlocks() {
  for (const Block& block : blocks_) upstream_->deallocate(block.memory, block.size, block.alignment);
}

void* KeptBlocks::do_allocate(size_t size, size_t alignment) {
  const auto kept = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& block) {
    return block.size == size && block.alignment == alignment;
  });
  if (kept == blocks_.end()) return upstream_->allocate(size, alignment);
  // Read before erase(), which invalidates the iterator.
  void* const memory = kept->memory;
  kept_ -= size;
  blocks_.erase(kept);
  return memory;
}

void KeptBlocks::do_deallocate(void* memory, size_t size, size_t alignment) {
  // With a cap of 100 and 60 kept, a block of 40 is kept and one of 41 goes upstream.
  if (kept_ + size > cap_) return upstream_->deallocate(memory, size, alignment);
  blocks_.push_back({memory, size, alignment});
  kept_ += size;
}

}  // namespace host
