/*
 * Builds trees in a forest from slash-separated paths. A path is cut into steps once and cached,
 * and add(), add_read_path() and stitch() then walk these steps down from the root, finding or
 * adding a node for each. Inside a list they go on in the forest's current instance, so the order
 * of calls decides where a node lands. Names come from the forest's own table, which is why tags
 * can be compared by address.
 */
#include "host/tree_builder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace host {
namespace {

using schema::Role;

std::optional<std::string_view> optional_text(const char* text) {
  return text != nullptr ? std::optional<std::string_view>{text} : std::nullopt;
}

// A key that is written without a value counts: in a read it selects every instance. What is written into
// an instance before its keys is refused, so where it has a key, that is what it holds first.
bool has_key(const Node& instance) { return instance.n_children != 0 && instance.children[0].is_key != 0; }

}  // namespace

// The paths of one request differ most in their ends: the leaf, or the list below a common container.
size_t TreeBuilder::recent_slot(std::string_view path) {
  uint64_t tail = 0;
  // Up to eight bytes from the end of the path; a shorter one leaves the rest zero. Two paths that
  // share a slot cost only a slower lookup, as steps_of() compares the whole path.
  const size_t count = std::min(path.size(), sizeof tail);
  if (count != 0) std::memcpy(&tail, path.data() + path.size() - count, count);
  constexpr uint64_t kMixer = 0x9E3779B97F4A7C15;  // the golden ratio's fraction, an odd multiplier
  // The shift keeps the top 6 of 64 bits, a slot from 0 to 63.
  return static_cast<size_t>((tail ^ path.size()) * kMixer >> (64 - kRecentBits));
}

const std::vector<TreeBuilder::Step>& TreeBuilder::steps_of(const Node& tree, std::string_view path) {
  RecentPath& recent = recent_[recent_slot(path)];
  if (recent.steps != nullptr && recent.path == path) return *recent.steps;
  if (const auto known = paths_.find(path); known != paths_.end()) {
    // The view must be of the key in paths_, not of the caller's text, which may be gone at the
    // next call.
    recent = {known->first, &known->second};
    return known->second;
  }

  std::vector<Step> steps;
  std::string_view parent = tree.tag;
  for (size_t begin = 0; begin < path.size();) {
    // For /a/bc the first slash gives an empty step, which is skipped; then come a, ending at 2,
    // and bc, ending at 5. The part up to an end is the path of that step.
    const size_t end = std::min(path.find('/', begin), path.size());
    if (const std::string_view tag = path.substr(begin, end - begin); !tag.empty()) {
      steps.push_back({forest_.names(tag), schema::role_of(parent, tag), end});
      parent = tag;
    }
    begin = end + 1;
  }
  const auto added = paths_.emplace(path, std::move(steps)).first;
  recent = {added->first, &added->second};
  return added->second;
}

const char* TreeBuilder::namespace_named(const char* ns) {
  // The initial empty name is not from the forest's table, so an empty one is looked up each time.
  if (std::strcmp(ns, last_ns_) != 0 || *ns == '\0') last_ns_ = forest_.names(ns);
  return last_ns_;
}

Node& TreeBuilder::descend(Node& parent, const Step& step, const char* ns) {
  if (step.role == Role::List) {
    Node* const current = forest_.current_instance(parent);
    return current != nullptr ? *current : forest_.add_instance(parent, Forest::node(step.tag, ns));
  }
  for (Node& child : children_of(parent)) {
    if (child.tag == step.tag) return child;
  }
  return forest_.append(parent, Forest::node(step.tag, ns));
}

void TreeBuilder::set_key(Node& holder, Node& instance, Node& key, const Write& write) {
  // The first value written to a key stands.
  if (key.value != nullptr) return;
  forest_.set_value(key, optional_text(write.value));
  const schema::List* const list = schema::list_of(holder.tag, instance.tag, instance.ns);
  // As many children as keys means that the last key has just been written and nothing else: with
  // two keys, the first write returns here and the second goes on.
  if (!write.joins_instances || list == nullptr || instance.n_children != list->keys().count) return;
  if (const InstanceKey keys{*list, instance}; keys.complete) forest_.settle_instance(holder, keys);
}

Node* TreeBuilder::add(Node& tree, const Write& write) {
  const std::vector<Step>& steps = steps_of(tree, write.path);
  if (steps.empty()) return nullptr;
  const char* const ns = namespace_named(write.ns);

  const Step& last = steps.back();
  Node* holder = &tree;
  Node* parent = &tree;
  unkeyed_list_ = nullptr;
  // The holder trails one node behind the parent, so for a key it ends as the node that holds the
  // list instance.
  for (const Step& step : std::span{steps}.first(steps.size() - 1)) {
    holder = parent;
    parent = &descend(*parent, step, ns);
    // The keys of the instance itself are what is written first into it.
    const bool writes_its_key = &step == &steps[steps.size() - 2] && last.role == Role::Key;
    if (step.role == Role::List && unkeyed_list_ == nullptr && !writes_its_key && !has_key(*parent))
      unkeyed_list_ = step.tag;
  }

  added_a_leaf_ = last.role != Role::List && last.role != Role::Key;
  Node* node = nullptr;
  // Each write of these adds a node, while a plain leaf or a key is found again if it is there.
  if (last.role == Role::LeafList || last.role == Role::Attachment) {
    node = &forest_.append(*parent, Forest::node(last.tag, ns));
  } else if (last.role == Role::List && write.new_instance) {
    node = &forest_.add_instance(*parent, Forest::node(last.tag, ns));
  } else {
    node = &descend(*parent, last, ns);
  }

  if (last.role == Role::Key) {
    node->is_key = 1;
    set_key(*holder, *parent, *node, write);
    return node;
  }
  // Writing a plain node anew discards what was below it.
  if (last.role == Role::Plain) forest_.set_children(*node, {});
  forest_.set_value(*node, optional_text(write.value));
  node->op = write.op;
  return node;
}

Node TreeBuilder::keyed_instance(const schema::List& list, const Step& step, const char* ns,
                                 std::string_view path, const KeySource& keys) {
  Node instance = Forest::node(step.tag, ns);
  for (const std::string_view key : list.keys()) {
    if (const char* const value = keys(path.substr(0, step.end), key)) {
      Node& written = forest_.append(instance, Forest::node(forest_.names(key), ns));
      forest_.set_value(written, value);
      written.is_key = 1;
    }
  }
  return instance;
}

bool TreeBuilder::add_read_path(Node& tree, std::string_view path, const char* ns, const KeySource& keys) {
  ns = namespace_named(ns);
  Node* node = &tree;
  for (const Step& step : steps_of(tree, path)) {
    if (const schema::List* const list = schema::list_of(node->tag, step.tag, ns)) {
      const Node wanted = keyed_instance(*list, step, ns, path, keys);
      const Node* const current = forest_.current_instance(*node);
      // Paths that follow each other with equal keys share an instance. Only the current one is
      // compared, so a return to earlier keys adds another.
      if (current == nullptr || InstanceKey{*list, *current}.text != InstanceKey{*list, wanted}.text) {
        forest_.add_instance(*node, wanted);
      }
    }
    node = &descend(*node, step, ns);
  }
  return node != &tree;
}

InstanceKey TreeBuilder::wanted_key(const schema::List& list, const Step& step, const char* ns,
                                    std::string_view path, const KeySource& keys) {
  // Only looked at, so they stay on the stack and point at the source's texts.
  std::array<Node, 2> key_nodes{};
  // Two nodes are all there is room for, so no list may have more than two keys.
  uint32_t count = 0;
  for (const std::string_view key : list.keys()) {
    if (const char* const value = keys(path.substr(0, step.end), key)) {
      key_nodes[count] = Forest::node(forest_.names(key), ns);
      key_nodes[count++].value = const_cast<char*>(value);
    }
  }
  Node wanted = Forest::node(step.tag, ns);
  wanted.children = key_nodes.data();
  wanted.n_children = count;
  wanted.node_flags |= DT_HAS_CHILDREN;
  return {list, wanted};
}

Node* TreeBuilder::existing(Node& parent, const Step& step) {
  return step.role == Role::List ? forest_.current_instance(parent) : find_child(parent, step.tag);
}

bool TreeBuilder::stitch(Node& tree, std::string_view path, const char* ns, const KeySource& keys,
                         Stitch how) {
  ns = namespace_named(ns);
  Node* node = &tree;
  bool stitched = false;
  for (const Step& step : steps_of(tree, path)) {
    // Cleared at each step, so the result speaks of the last one only.
    stitched = false;
    if (step.role == Role::List) {
      const schema::List& list = *schema::list_of(node->tag, step.tag, ns);
      const InstanceKey key = wanted_key(list, step, ns, path, keys);
      stitched = key.complete;
      // Only the last list must have all its keys; one on the way without them is passed through
      // by its current instance.
      if (!stitched && step.end == path.size()) return false;
      if (stitched && how == Stitch::FindOrCreate) {
        forest_.add_instance(*node, keyed_instance(list, step, ns, path, keys));
        forest_.settle_instance(*node, key);
      } else if (stitched && forest_.select_instance(*node, key) == nullptr) {
        return false;
      }
    }
    node = how == Stitch::FindOrCreate ? &descend(*node, step, ns) : existing(*node, step);
    if (node == nullptr) return false;
  }
  return stitched;
}

}  // namespace host
