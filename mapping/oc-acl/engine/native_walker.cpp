#include "engine/native_walker.h"

#include <optional>
#include <string_view>

#include "engine/scopes.h"

namespace ocacl {
namespace {

// The reply instance that a node of a private tree lies in. State joins the instances that the
// configuration reads back as and adds none, so an entry whose instance the reply lacks is left out:
// an entry of a remark line, or of a grant that has no forwarding action, has counters all the same.
// This relies on the framework's walking the configuration before the private trees.
struct Mirror {
  const Node* instance;   // of the innermost list entry around the node, or the top of the reply
  std::string_view path;  // of that instance, below the top of the private tree
  uint32_t* next;         // where the search for the instance of the node's next sibling begins
};

// By the text of the tag: a step cut from a path is no terminated string.
const Node* child_spelled(const Node& parent, std::string_view tag) {
  for (const Node& child : children_of(&parent)) {
    if (child.tag != nullptr && child.tag == tag) return &child;
  }
  return nullptr;
}

bool has_same_keys(const Row& row, const Node& entry, const Node& instance) {
  for (const char* const key : row.keys) {
    const Node* const ours = child_spelled(entry, key);
    const Node* const theirs = child_spelled(instance, key);
    if (ours == nullptr || theirs == nullptr || !matches(ours->value, theirs->value)) return false;
  }
  return true;
}

// The instance of the list entry `entry` in the reply, or null. The private tree lists its entries in the
// order of the configuration as a rule, so the search begins after the instance of the previous sibling.
const Node* joined_instance(const Row& row, const Node& entry, const Mirror& around) {
  std::string_view steps = std::string_view{row.path.below_top()}.substr(around.path.size());
  const Node* holder = around.instance;
  for (size_t slash = steps.find('/', 1); holder != nullptr && slash != std::string_view::npos;
       slash = steps.find('/', 1)) {
    holder = child_spelled(*holder, steps.substr(1, slash - 1));
    steps.remove_prefix(slash);
  }
  if (holder == nullptr) return nullptr;

  const std::span<const Node> instances = children_of(holder);
  const auto size = static_cast<uint32_t>(instances.size());
  const uint32_t hint = around.next != nullptr ? *around.next : 0;
  const uint32_t first = hint < size ? hint : 0;
  for (uint32_t looked = 0; looked < size; ++looked) {
    const uint32_t at = (first + looked) % size;
    const Node& instance = instances[at];
    if (instance.tag != nullptr && instance.tag == steps.substr(1) && has_same_keys(row, entry, instance)) {
      if (around.next != nullptr) *around.next = at + 1;
      return &instance;
    }
  }
  return nullptr;
}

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

vstat walk_node(const Row& row, const Call& call, const Mirror& around);

vstat walk_children(const Call& call, const Row& parent, const Mirror& around) {
  uint32_t next = 0;
  const Mirror below{around.instance, around.path, &next};
  return for_each(children_of(call.node), [&](Node& child) {
    if (child.tag == nullptr) return refuse_missing_tag(call);
    const Row* const row = row_for(call, parent, child);
    if (row == nullptr) return ignore_or_hand_over(call, parent, child, parent.augment_hook);
    if (row->is_key) mark_key(child);
    const vstat result = walk_node(*row, call.with(&child), below);
    return row->kind == Kind::List && result == TOLK_MAP_SKIP ? VSTAT_OK : result;
  });
}

vstat walk_container(const Call& call, const Row& row, const Mirror& around) {
  if (lacks_children(call.node)) return refuse_missing_children(call);
  const HierarchyScope entered{call.ctx, call.node, Level::Container};
  const auto count = static_cast<uint32_t>(children_of(call.node).size());
  return in_order([&] { return row.map.container(call.ctx, call.node, count, call.out); },
                  [&] { return walk_children(call, row, around); });
}

vstat walk_list_entry(const Call& call, const Row& row, const Mirror& around) {
  if (lacks_children(call.node)) return refuse_missing_children(call);
  if (children_of(call.node).empty()) OCACL_ERR(call, "No keys specified with a list node.");

  // Declared first because the entry leaves the hierarchy before it leaves the output list.
  std::optional<OutputListScope> paired;
  const HierarchyScope entered{call.ctx, call.node, Level::ListEntry};
  Mirror own = around;
  vstat result = tolk_map_update_current_list_node(call.ctx, row.path);
  if (result == VSTAT_OK) {
    for (Node& child : children_of(call.node)) {
      if (row.keys.index_of(child) < row.keys.size()) mark_key(child);
    }
    if (row.read_only) {
      own = {joined_instance(row, *call.node, around), row.path.below_top(), nullptr};
      if (own.instance == nullptr) {
        OCACL_TRC(call, "State of an entry that the configuration does not read back as. Ignoring.");
        return TOLK_MAP_SKIP;
      }
    }
    result = row.map.plain(call.ctx, call.node, call.out);
    if (result == TOLK_MAP_SKIP) return result;
  }
  paired.emplace(call);
  return result == VSTAT_OK ? walk_children(call, row, own) : result;
}

vstat walk_leaf(const Call& call, const Row& row, const Mirror& /*around*/) {
  if ((call.node->node_flags & DT_XPATH_ERROR) != 0 && call.node->error_kind == DT_ERR_KIND_XPATH) {
    OCACL_TRC(call, "got xpath error node ");
    call.state().req_flags |= REQ_XPATH_ERROR;
  }
  return row.map.plain(call.ctx, call.node, call.out);
}

vstat walk_node(const Row& row, const Call& call, const Mirror& around) {
  const Call own{row.name, row.frame, call.ctx, call.node, call.out};
  switch (row.kind) {
    case Kind::Container:
      return run_callback(own, walk_container, row, around);
    case Kind::List:
      return run_callback(own, walk_list_entry, row, around);
    default:
      return run_callback(own, walk_leaf, row, around);
  }
}

}  // namespace

vstat walk_native(const Row& row, tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return walk_node(row, {row.name, row.frame, ctx, node, reply}, {reply, {}, nullptr});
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
