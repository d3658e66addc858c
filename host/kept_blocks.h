// Memory for the arenas: blocks kept from one arena for the next, over memory in large pages.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace host {

// A large access list fills hundreds of megabytes exactly once, and in small pages a third of its time
// goes to page faults. This asks the kernel for large ones.
std::pmr::memory_resource* large_pages();

// Keeps the blocks that one arena gives back for the next, up to `cap` bytes in all, so that a request
// faults in new pages only where it needs more than those before it. An arena asks for blocks of a few
// sizes in the same order every time, so a block is given again only for its own size.
class KeptBlocks : public std::pmr::memory_resource {
 public:
  explicit KeptBlocks(size_t cap, std::pmr::memory_resource* upstream = large_pages())
      : cap_(cap), upstream_(upstream) {}
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks() override;

  size_t kept() const { return kept_; }

 private:
  struct Block {
    void* memory;
    size_t size;
    size_t alignment;
  };

  void* do_allocate(size_t size, size_t alignment) override;
  void do_deallocate(void* memory, size_t size, size_t alignment) override;
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  size_t cap_;
  std::pmr::memory_resource* upstream_;
  std::vector<Block> blocks_;
  size_t kept_ = 0;
};

}  // namespace host
