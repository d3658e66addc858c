// The trees of one request: the request itself, the native tree that it becomes, the native data read,
// and the reply. They share one arena and go together.
#pragma once

#include <array>
#include <deque>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/kept_blocks.h"
#include "host/schema.h"
#include "platform/datatree.h"

// Under AddressSanitizer, an array that a node has outgrown is poisoned rather than handed on.
#if defined(__SANITIZE_ADDRESS__)
#define OCACL_POISONS_OUTGROWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OCACL_POISONS_OUTGROWN 1
#endif
#endif

namespace host {

using Node = vexa_tolk_datatree;

// NETCONF's names for the values of Node::op.
inline constexpr std::string_view kOperations[] = {"merge", "replace", "create", "delete", "remove"};

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// Every tag and namespace is kept once, so that two are equal exactly when their pointers are.
class Names {
 public:
  const char* operator()(std::string_view name);

 private:
  std::unordered_set<std::string, TextHash, std::equal_to<>> names_;
};

inline std::span<Node> children_of(const Node& node) {
  return {node.children,
          (node.node_flags & DT_HAS_CHILDREN) != 0 && node.children != nullptr ? node.n_children : 0};
}
inline bool is_deleted(const Node& node) { return node.op == DT_OP_DELETE || node.op == DT_OP_REMOVE; }

Node* find_child(std::span<Node> children, std::string_view tag);
inline Node* find_child(const Node& parent, std::string_view tag) {
  return find_child(children_of(parent), tag);
}
// Null when the child is missing or has no value.
char* value_of(const Node& parent, std::string_view tag);

// The keys of a list instance as one text, which sorts numbers by their value.
struct InstanceKey {
  InstanceKey(const schema::List& list, const Node& instance);
  static std::string part(std::string_view value);

  std::string text;
  bool complete = true;  // every key has a value
  bool empty = true;     // none has
};

class Forest {
 public:
  // The arena takes its blocks from `blocks`, and gives them back there when the forest goes.
  explicit Forest(Names& all_names, std::pmr::memory_resource* blocks = large_pages())
      : names(all_names), arena_(blocks) {}
  Forest(const Forest&) = delete;
  Forest& operator=(const Forest&) = delete;
  ~Forest();

  Names& names;

  // Tags and namespaces given to a Forest come from `names`.
  static Node node(const char* tag, const char* ns);
  void set_value(Node& node, std::optional<std::string_view> value);
  void set_children(Node& parent, std::span<const Node> children);
  void reserve(Node& childless, size_t count);
  // Moves the parent's other children when their array is full.
  Node& append(Node& parent, const Node& child);

  // The instance through which a path descends: the one added or stitched last. Null before the first.
  Node* current_instance(const Node& holder);
  Node& add_instance(Node& holder, const Node& instance);
  // Files the instance added last under its keys, or drops it for an earlier one that has them.
  void settle_instance(Node& holder, const InstanceKey& key);
  // Finds a settled instance and makes it the current one.
  Node* select_instance(const Node& holder, const InstanceKey& key);

 private:
  struct ListState {
    uint32_t current = 0;
    TextMap<uint32_t> positions;
  };

  Node* allocate(size_t count);
  void grow(Node& parent);
  // Keeps the array that the parent has outgrown for the next node that needs one of its capacity.
  void retire(const Node& parent);

  std::pmr::monotonic_buffer_resource arena_;
  std::array<std::vector<Node*>, 32> outgrown_;  // by the logarithm of their capacity
  std::vector<std::span<Node>> poisoned_;        // only under AddressSanitizer, in place of outgrown_
  std::deque<ListState> lists_;                  // by list_slot, which counts from 1
};

}  // namespace host
