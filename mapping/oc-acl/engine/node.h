// Reading the framework's nodes, and the few things that a plug-in may write into them.
#pragma once

#include <span>

#include "platform/datatree.h"
#include "platform/tolk_map.h"

namespace ocacl {

using Node = vexa_tolk_datatree;

// Nodes cross the border as const, yet the framework expects marks on them and lets their op change.
inline Node& writable(const Node* node) { return *const_cast<Node*>(node); }

inline bool matches(const char* a, const char* b) { return tolk_map_do_these_match(a, b) != 0; }
inline bool is_tagged(const Node& node, const char* tag) {
  return node.tag != nullptr && matches(node.tag, tag);
}
inline bool is_deleted(const Node* node) { return tolk_map_is_request_delete(node) != 0; }
// The text of a node, or null; none for a null node.
inline const char* value_of(const Node* node) { return node != nullptr ? node->value : nullptr; }
inline bool has_value(const Node& node) { return (node.node_flags & DT_HAS_VALUE) != 0; }

// The node announces children that are not there.
inline bool lacks_children(const Node* node) {
  return (node->node_flags & DT_HAS_CHILDREN) != 0 && node->children == nullptr && node->n_children != 0;
}

inline std::span<Node> children_of(const Node* node) {
  if ((node->node_flags & DT_HAS_CHILDREN) == 0 || node->children == nullptr) return {};
  return {node->children, node->n_children};
}

// The first child of that tag, or null; none for a null parent.
inline const Node* child_tagged(const Node* parent, const char* tag) {
  if (parent == nullptr) return nullptr;
  for (const Node& child : children_of(parent)) {
    if (is_tagged(child, tag)) return &child;
  }
  return nullptr;
}

inline void set_op(const Node* node, uint32_t op) {
  writable(node).op = op;
  writable(node).node_flags |= DT_OP_SET;
}

inline void mark_kind(const Node* node, uint32_t kind) {
  writable(node).node_kind = kind;
  writable(node).kind_flags |= DT_KIND_SET;
}

inline void mark_key(Node& node) {
  node.is_key = 1;
  node.node_flags |= DT_KEY;
}

}  // namespace ocacl
