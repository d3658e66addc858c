/*
 * Keeps the trees of a request in one arena, where values and child arrays stay until the Forest
 * goes. A full child array is swapped for a larger one and retired, so a pointer into a parent's
 * children holds only until that parent grows. A list holder gets a slot in lists_ when an
 * instance is first settled, and add_instance() must come before settle_instance().
 */
#include "host/forest.h"

#include <algorithm>
#include <bit>
#include <utility>

#ifdef OCACL_POISONS_OUTGROWN
#include <sanitizer/asan_interface.h>
#endif

namespace host {

// The set keeps its strings in place when it rehashes, so the pointer holds as long as the Names
// object.
const char* Names::operator()(std::string_view name) {
  const auto known = names_.find(name);
  return (known != names_.end() ? known : names_.emplace(name).first)->c_str();
}

Node* find_child(std::span<Node> children, std::string_view tag) {
  for (Node& child : children) {
    if (child.tag != nullptr && child.tag == tag) return &child;
  }
  return nullptr;
}

char* value_of(const Node& parent, std::string_view tag) {
  const Node* const child = find_child(parent, tag);
  return child != nullptr ? child->value : nullptr;
}

InstanceKey::InstanceKey(const schema::List& list, const Node& instance) {
  for (const std::string_view tag : list.keys()) {
    const char* const value = value_of(instance, tag);
    (value != nullptr ? empty : complete) = false;
    text += part(value != nullptr ? value : "");
  }
}

std::string InstanceKey::part(std::string_view value) {
  constexpr size_t kRankOfTexts = 100;  // numbers rank by their length
  const bool is_number = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The first byte is the rank: "9" has 1 and "10" has 2, so 9 sorts before 10, while "ab" has 100
  // and follows both. The closing zero byte marks where one key ends and the next begins.
  std::string part(1, static_cast<char>(is_number ? std::min(value.size(), kRankOfTexts) : kRankOfTexts));
  part.append(value).push_back('\0');
  return part;
}

Node Forest::node(const char* tag, const char* ns) {
  Node node{};
  node.tag = tag;
  node.ns = ns;
  return node;
}

void Forest::set_value(Node& node, std::optional<std::string_view> value) {
  node.value = nullptr;
  node.node_flags &= ~DT_HAS_VALUE;
  if (!value) return;
  node.value = static_cast<char*>(arena_.allocate(value->size() + 1, 1));
  *std::copy(value->begin(), value->end(), node.value) = '\0';
  node.node_flags |= DT_HAS_VALUE;
}

Node* Forest::allocate(size_t count) {
  return static_cast<Node*>(arena_.allocate(count * sizeof(Node), alignof(Node)));
}

void Forest::reserve(Node& childless, size_t count) {
  childless.children = count != 0 ? allocate(count) : nullptr;
  childless.capacity = static_cast<uint32_t>(count);
}

// The capacity stays 0, so the array is never handed to another node: a walker may be inside it.
void Forest::set_children(Node& parent, std::span<const Node> children) {
  reserve(parent, children.size());
  std::copy(children.begin(), children.end(), parent.children);
  parent.n_children = std::exchange(parent.capacity, 0);
  // Positions filed for the former children would not fit the new array.
  parent.list_slot = 0;
  parent.node_flags &= ~DT_HAS_CHILDREN;
  if (!children.empty()) parent.node_flags |= DT_HAS_CHILDREN;
}

Forest::~Forest() {
#ifdef OCACL_POISONS_OUTGROWN
  // The arena's blocks go on to the next forest.
  for (const std::span<Node> poisoned : poisoned_)
    ASAN_UNPOISON_MEMORY_REGION(poisoned.data(), poisoned.size_bytes());
#endif
}

// Under AddressSanitizer no outgrown array goes to another node, and none can be read or written: a pointer
// that was kept into a tree while it grew is reported where it is used, rather than reading another node's
// children or stale ones.
void Forest::retire(const Node& parent) {
#ifdef OCACL_POISONS_OUTGROWN
  const std::span<Node> outgrown{parent.children, std::max(parent.capacity, parent.n_children)};
  if (outgrown.empty()) return;
  poisoned_.push_back(outgrown);
  ASAN_POISON_MEMORY_REGION(outgrown.data(), outgrown.size_bytes());
#else
  // An array for 5 nodes goes to slot 2, from which grow() takes arrays for 4, so a spare is never
  // too small.
  if (parent.capacity != 0)
    outgrown_[static_cast<size_t>(std::bit_width(parent.capacity) - 1)].push_back(parent.children);
#endif
}

void Forest::grow(Node& parent) {
  const auto spares_of = [&](uint32_t capacity) -> auto& {
    return outgrown_[static_cast<size_t>(std::bit_width(capacity) - 1)];
  };
  const uint32_t capacity = std::max(2U, std::bit_ceil(parent.n_children + 1));
  std::vector<Node*>& spares = spares_of(capacity);
  if (spares.empty()) spares.push_back(allocate(capacity));
  Node* const children = spares.back();
  spares.pop_back();

  // The copy comes first because retire() may poison the old array, and retire() must still find
  // that array and its capacity in the parent.
  std::copy_n(parent.children, parent.n_children, children);
  retire(parent);
  parent.children = children;
  parent.capacity = capacity;
}

Node& Forest::append(Node& parent, const Node& child) {
  if (parent.n_children >= parent.capacity) grow(parent);
  parent.node_flags |= DT_HAS_CHILDREN;
  return parent.children[parent.n_children++] = child;
}

Node* Forest::current_instance(const Node& holder) {
  if (holder.n_children == 0) return nullptr;
  return &holder
              .children[holder.list_slot != 0 ? lists_[holder.list_slot - 1].current : holder.n_children - 1];
}

Node& Forest::add_instance(Node& holder, const Node& instance) {
  // The count before the append is the index that the new instance will get.
  if (holder.list_slot != 0) lists_[holder.list_slot - 1].current = holder.n_children;
  return append(holder, instance);
}

void Forest::settle_instance(Node& holder, const InstanceKey& key) {
  if (holder.list_slot == 0) {
    lists_.emplace_back();
    holder.list_slot = static_cast<uint32_t>(lists_.size());
  }
  ListState& list = lists_[holder.list_slot - 1];
  const uint32_t last = holder.n_children - 1;
  // With three instances, the last repeating the keys of the settled first, try_emplace() gives
  // position 0: the first becomes current again and the count falls to 2, which frees the last
  // place for the next instance.
  list.current = list.positions.try_emplace(key.text, last).first->second;
  if (list.current != last) --holder.n_children;
}

Node* Forest::select_instance(const Node& holder, const InstanceKey& key) {
  if (holder.list_slot == 0) return nullptr;
  ListState& list = lists_[holder.list_slot - 1];
  const auto found = list.positions.find(key.text);
  if (found == list.positions.end()) return nullptr;
  // Positions are kept rather than pointers, since growth moves the instances. A failed search
  // leaves the current one as it was.
  list.current = found->second;
  return &holder.children[list.current];
}

}  // namespace host
