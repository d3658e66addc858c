// What the callbacks of an acl-entry's leaves have in common.
#pragma once

#include <algorithm>

#include "callbacks/src/families.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "engine/call.h"

namespace ocacl {

// Writes native leaves with the op of the call's node, unless the request wants nothing of it. A delete
// names only where: a value given with it would be the client's old one, or one made up here.
inline vstat write_leaves(const Call& call, const acl_family& family, std::initializer_list<Write> writes) {
  switch (call.intent()) {
    case Intent::Nothing:
      return VSTAT_OK;
    case Intent::Delete:
      return for_each(
          writes, [&](const Write& write) { return add_paths(call, family.ns, call.node, {{write.path}}); });
    default:
      return add_paths(call, family.ns, call.node, writes);
  }
}

// Whether an edit may find a native leaf beside what it writes, one that it must remove: not in the merge
// of a replace, whose remove has taken the entry's leaves already, nor in an entry that is not stored.
inline bool may_hold_leaves(const Call& call) {
  return (call.state().req_flags & REQ_REPLACE_MERGE) == 0 && !is_new_entry(call);
}

// The qualifiers of the field (kQualifiers) go with the value that an edit writes or deletes in it.
// Their remove needs no reading, as the remove of what is not stored changes nothing.
inline vstat remove_qualifiers(const Call& call, const IpFamily& ip, Field field, End end = kSource) {
  const Intent intent = call.intent();
  if (intent != Intent::Edit && intent != Intent::Delete) return VSTAT_OK;
  if (intent == Intent::Edit && !may_hold_leaves(call)) return VSTAT_OK;
  return for_each(kQualifiers, [&](const Qualifier& row) {
    const Leaf* const leaf = row.field == field ? qualifier_leaf(row, ip, end) : nullptr;
    return leaf != nullptr ? remove_paths(call, ip.acl.ns, {{*leaf}}) : VSTAT_OK;
  });
}

inline vstat check_identity(const Call& call, const Node* leaf) {
  if (tolk_map_validate_data_ns(call.ctx, leaf, yang::kPacketMatchTypes, 0) == VSTAT_OK) return VSTAT_OK;
  OCACL_ERR(call, "Identityref node validation failed!");
  return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
}

// The values of a leaf-list are packed into one native value, so they are handled together, by the map
// of the container above `config`. These three look down from there.

inline std::span<Node> counted_children(const Call& call) {
  const std::span<Node> children = children_of(call.node);
  return children.first(std::min<size_t>(children.size(), call.child_count));
}

// A deleted `config` has no leaves to visit: its walker refuses it if it carries any.
template <class Visit>
vstat for_each_config_leaf(const Call& call, Visit visit) {
  return for_each(counted_children(call), [&](const Node& config) {
    if (config.tag == nullptr) return refuse_missing_tag(call);
    if (!matches(config.tag, "config") || is_deleted(&config)) return VSTAT_OK;
    return for_each(children_of(&config), [&](const Node& leaf) {
      return leaf.tag == nullptr ? refuse_missing_tag(call) : visit(leaf);
    });
  });
}

// `config` is all there is to configure, so a delete or replace of it is one of the container.
inline bool config_starts_afresh(const Call& call) {
  const std::span<Node> children = counted_children(call);
  return std::any_of(children.begin(), children.end(), [](const Node& config) {
    return is_tagged(config, "config") && (is_deleted(&config) || config.op == DT_OP_REPLACE);
  });
}

// What the database holds is about to go, and must not be merged back in.
inline bool discards_stored_values(const Call& call) {
  return (call.state().req_flags & REQ_REPLACE_MERGE) != 0 || config_starts_afresh(call);
}

}  // namespace ocacl
