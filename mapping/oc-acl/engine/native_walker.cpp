#include "engine/native_walker.h"

#include <optional>

#include "engine/scopes.h"

namespace ocacl {
namespace {

// Pairs a list entry with the reply. The framework may decline, which shows in the list's depth.
class OutputListScope : Scope {
 public:
  explicit OutputListScope(const Call& call) : call_(call) {
    const uint8_t before = call.state().output_list_depth;
    tolk_add_to_output_list_ctx(call.ctx, call.node, call.out);
    added_ = call.state().output_list_depth > before;
  }
  ~OutputListScope() {
    if (added_) tolk_remove_from_output_list_ctx(call_.ctx, call_.node, call_.out);
  }

 private:
  const Call& call_;
  bool added_;
};

vstat ignore_or_hand_over(const Call& call, const Row& row, const Node& node, MapFn* augment_hook) {
  if (!matches(row.ns, node.ns)) return augment_hook(call.ctx, &node, call.out);
  if (row.read_only) {
    OCACL_TRC(call, "Unsupported tag `%s`. Ignoring.", node.tag);
  } else {
    OCACL_TRC(call, "Unsupported tag. Ignoring.");
  }
  return VSTAT_OK;
}

vstat walk_children(const Call& call, const Row& parent) {
  return for_each(children_of(call.node), [&](Node& child) {
    if (child.tag == nullptr) return refuse_missing_tag(call);
    const Row* const row = row_for(call, parent, child);
    if (row == nullptr) return ignore_or_hand_over(call, parent, child, parent.augment_hook);
    if (row->is_key) mark_key(child);
    const vstat result = walk_native(*row, call.ctx, &child, call.out);
    return row->kind == Kind::List && result == TOLK_MAP_SKIP ? VSTAT_OK : result;
  });
}

vstat walk_container(const Call& call, const Row& row) {
  if (lacks_children(call.node)) return refuse_missing_children(call);
  const HierarchyScope entered{call.ctx, call.node, Level::Container};
  const auto count = static_cast<uint32_t>(children_of(call.node).size());
  return in_order([&] { return row.map.container(call.ctx, call.node, count, call.out); },
                  [&] { return walk_children(call, row); });
}

vstat walk_list_entry(const Call& call, const Row& row) {
  if (lacks_children(call.node)) return refuse_missing_children(call);
  if (children_of(call.node).empty()) OCACL_ERR(call, "No keys specified with a list node.");

  // Declared first because the entry leaves the hierarchy before it leaves the output list.
  std::optional<OutputListScope> paired;
  const HierarchyScope entered{call.ctx, call.node, Level::ListEntry};
  vstat result = tolk_map_update_current_list_node(call.ctx, row.path);
  if (result == VSTAT_OK) {
    for (Node& child : children_of(call.node)) {
      if (row.keys.holds(child)) mark_key(child);
    }
    result = row.map.plain(call.ctx, call.node, call.out);
    if (result == TOLK_MAP_SKIP) return result;
  }
  paired.emplace(call);
  return result == VSTAT_OK ? walk_children(call, row) : result;
}

vstat walk_leaf(const Call& call, const Row& row) {
  if ((call.node->node_flags & DT_XPATH_ERROR) != 0 && call.node->error_kind == DT_ERR_KIND_XPATH) {
    OCACL_TRC(call, "got xpath error node ");
    call.state().req_flags |= REQ_XPATH_ERROR;
  }
  return row.map.plain(call.ctx, call.node, call.out);
}

}  // namespace

vstat walk_native(const Row& row, tolk_map_ctx* ctx, const Node* node, Node* reply) {
  const Call call{row.name, row.frame, ctx, node, reply};
  switch (row.kind) {
    case Kind::Container:
      return run_callback(call, walk_container, row);
    case Kind::List:
      return run_callback(call, walk_list_entry, row);
    default:
      return run_callback(call, walk_leaf, row);
  }
}

vstat walk_augment(const Call& call, const Row& row, MapFn* augment_hook) {
  return run_callback(call, [&](const Call&) {
    if (lacks_children(call.node)) return refuse_missing_children(call);
    if (call.node->tag == nullptr) return refuse_missing_tag(call);
    OCACL_TRC(call, "Processing tag '%s'", call.node->tag);
    return matches(call.node->tag, row.tag) ? walk_native(row, call.ctx, call.node, call.out)
                                            : ignore_or_hand_over(call, row, *call.node, augment_hook);
  });
}

}  // namespace ocacl
