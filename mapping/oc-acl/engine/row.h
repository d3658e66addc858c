// A node table as the walkers see it: the rows of a schema in document order, with an End row after
// the children of each container and list.
#pragma once

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/call.h"
#include "engine/path.h"

namespace ocacl {

enum class Kind { Container, List, Leaf, LeafList, End };

enum class Trait {
  None,
  ReadOnly,       // holds state, and is walked only by a request that asks for state
  DeletedByKeys,  // a deleted entry counts as its keys alone, whatever else it carries; its native entry
                  // outlives it, so its list map is told in an edit what the entry asks below it
  RefusesDelete,  // its map refuses a delete of the node alone
};

class Keys {
 public:
  static constexpr size_t kMost = 2;

  template <class... Tags>
  constexpr explicit Keys(Tags... tags) : tags_{tags...}, count_(sizeof...(tags)) {}

  constexpr size_t size() const { return count_; }
  constexpr const char* operator[](size_t index) const { return tags_[index]; }
  constexpr auto begin() const { return tags_.begin(); }
  constexpr auto end() const { return tags_.begin() + count_; }

  // Which key the child is; size() when it is none.
  size_t index_of(const Node& child) const {
    size_t index = 0;
    while (index < count_ && !is_tagged(child, tags_[index])) ++index;
    return index;
  }
  bool holds(const Node& child) const { return index_of(child) != count_; }

 private:
  std::array<const char*, kMost> tags_;
  size_t count_;
};

struct Map {
  constexpr Map() = default;
  constexpr Map(MapFn* function) : plain(function) {}
  constexpr Map(ContainerMapFn* function) : container(function) {}

  MapFn* plain = nullptr;
  ContainerMapFn* container = nullptr;
};

struct Row {
  Kind kind = Kind::End;
  Trait trait = Trait::None;
  const char* tag = "";
  const char* name = "";  // of the node's walker
  Keys keys{};
  Map map{};
  MapFn* augment_hook = nullptr;
  FrameSites* frame = nullptr;  // of the node's walker

  // What follows from the row's place in its table; see link().
  const char* ns = nullptr;
  bool read_only = false;
  bool is_key = false;
  size_t extent = 1;  // rows from this one to its next sibling
  Path path{};

  class Children;
  Children children() const;
};

class Row::Children {
 public:
  struct Iterator {
    const Row* row;
    const Row& operator*() const { return *row; }
    void operator++() { row += row->extent; }
    bool operator==(const Iterator&) const = default;
  };

  explicit Children(const Row& parent) : parent_(&parent) {}
  Iterator begin() const { return {parent_ + 1}; }
  Iterator end() const { return {parent_ + parent_->extent - 1}; }

 private:
  const Row* parent_;
};

inline Row::Children Row::children() const { return Children{*this}; }

inline bool is_open(const Call& call, const Row& row) { return !row.read_only || call.wants_state(); }

// The row that walks a child in this request, or null.
inline const Row* row_for(const Call& call, const Row& parent, const Node& child) {
  for (const Row& row : parent.children()) {
    if (matches(child.tag, row.tag) && is_open(call, row)) return &row;
  }
  return nullptr;
}

// Completes the rows of a table. Calling std::abort() is what makes a wrong table a compile error.
template <size_t N>
constexpr std::array<Row, N> link(const Row (&listed)[N], const char* ns) {
  std::array<Row, N> rows{};
  std::array<size_t, N> open{};
  size_t depth = 0;
  const Row top{};
  for (size_t index = 0; index < N; ++index) {
    Row& row = rows[index] = listed[index];
    if (row.kind == Kind::End) {
      const size_t first = open[--depth];
      rows[first].extent = index - first + 1;
      continue;
    }
    const Row& parent = depth == 0 ? top : rows[open[depth - 1]];
    row.ns = ns;
    row.path = parent.path / row.tag;
    row.read_only = parent.read_only || row.trait == Trait::ReadOnly;
    for (const std::string_view key : parent.keys) row.is_key = row.is_key || key == row.tag;
    if (row.kind == Kind::Container || row.kind == Kind::List) open[depth++] = index;
  }
  if (depth != 0) std::abort();
  return rows;
}

constexpr const Row& row_named(std::span<const Row> rows, std::string_view name) {
  for (const Row& row : rows) {
    if (row.name == name) return row;
  }
  std::abort();
}

// For static_assert: the callbacks find a list's current entry only under the walker's very path.
template <class... Paths>
constexpr bool has_lists(std::span<const Row> rows, const Paths&... paths) {
  const auto has_list = [&](const Path& path) {
    bool found = false;
    for (const Row& row : rows) found = found || (row.kind == Kind::List && row.path.view() == path.view());
    return found;
  };
  return (has_list(paths) && ...);
}

}  // namespace ocacl
