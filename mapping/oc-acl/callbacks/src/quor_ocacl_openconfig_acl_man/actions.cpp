// The forwarding and log actions of an entry.
#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/entry.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "callbacks/src/to_native.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// Leaves `action` alone when the node has no value.
vstat oc_acl_to_low_grant(const Call& caller, const ForwardingAction*& action) {
  return run_traced(caller.named(OCACL_FUNCTION), [&](const Call& call) {
    const char* const identity = call.own_value();
    if (identity == nullptr) return VSTAT_OK;
    for (const ForwardingAction& known : forwarding_action_map) {
      if (same_text(call, identity, known.identity)) action = &known;
    }
    if (action != nullptr) return VSTAT_OK;
    OCACL_ERR(call, "'%s' is unsupported", identity);
    return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
  });
}

vstat write_grant(const Call& call) {
  const ForwardingAction* action = nullptr;
  if (const vstat result = oc_acl_to_low_grant(call, action); result != VSTAT_OK) return result;

  return for_each(families_meant(call), [&](const acl_family* family) {
    const vstat result =
        write_leaves(call, *family, {{family->grant, action != nullptr ? action->grant : ""}});
    const IpFamily* const ip = as_ip(family);
    if (result != VSTAT_OK || ip == nullptr || action == nullptr || call.intent() != Intent::Edit)
      return result;
    if (action->icmp_off) return write_leaves(call, *family, {{ip->icmp_off, "true"}});
    // The remove of a replace leaves `icmp-off` alone, so only an entry that is not stored lacks it.
    return is_new_entry(call) ? VSTAT_OK : remove_paths(call, family->ns, {{ip->icmp_off}});
  });
}

vstat write_log_option(const Call& call) {
  const char* const identity = stored_type(call) != nullptr ? call.own_value() : nullptr;
  if (identity != nullptr && !starts_with(identity, log_action_map.identity)) {
    const vstat result = refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
    OCACL_ERR(call, "The logging option provided '%s' is not supported", identity);
    return result;
  }
  return for_each(families_meant(call), [&](const acl_family* family) {
    const char* const option = family == &kL2Acl ? log_action_map.l2 : log_action_map.ip;
    return write_leaves(call, *family, {{family->log_option, identity != nullptr ? option : nullptr}});
  });
}

// Whether the entry comes out of the edit without a forwarding action, or with an empty one. An entry
// `made_whole` by the edit, as below a set that is created, has nothing else to keep.
bool loses_action(const Call& call, const Node& entry, bool made_whole) {
  const Node* const actions = child_tagged(&entry, oc::kActions.name());
  const Node* const config = child_tagged(actions, oc::kActionsConfig.name());
  const Node* const action = child_tagged(config, oc::kForwardingAction.name());
  for (const Node* const node : {actions, config, action}) {
    if (node != nullptr && is_deleted(node)) return true;
  }
  if (action != nullptr) return action->value == nullptr;
  // What the edit does not name is kept, unless the entry or the container starts afresh.
  return made_whole || entry.op == DT_OP_CREATE || (call.state().req_flags & REQ_REPLACE_MERGE) != 0 ||
         (actions != nullptr && actions->op == DT_OP_REPLACE) ||
         (config != nullptr && config->op == DT_OP_REPLACE);
}

// Whether the request gives the entry a forwarding action, or takes it away.
bool names_action(const Node& entry) {
  const Node* const config =
      child_tagged(child_tagged(&entry, oc::kActions.name()), oc::kActionsConfig.name());
  return child_tagged(config, oc::kForwardingAction.name()) != nullptr;
}

// Visits each entry `steps` below the node, and tells whether a node on the way, the first included and
// the entry not, is created by the edit: the entry is then created with it.
template <class Visit>
vstat for_each_entry_below(const Node& node, std::span<const char* const> steps, bool created, Visit visit) {
  if (steps.empty()) return visit(node, created);
  const bool creates = created || node.op == DT_OP_CREATE;
  return for_each(children_of(&node), [&](const Node& child) {
    return is_tagged(child, steps.front()) ? for_each_entry_below(child, steps.subspan(1), creates, visit)
                                           : VSTAT_OK;
  });
}

vstat refuse_entry_without_action(const Call& call, const char* sequence_id) {
  OCACL_ERR(call, "The ACL entry '%s' would have no %s", shown(sequence_id), oc::kForwardingAction.name());
  const vstat result = refuse(call, TOLK_MAP_ERR_BAD_TREE);
  set_error_tag(call, oc::kForwardingAction.name());
  return result;
}

}  // namespace

// The published model makes the forwarding action mandatory: a native entry without a grant keeps its
// matches and reads back as nothing, and where the stored entry cannot be read, it lends them to the
// next entry created under its number. Checked where the entry is entered, so that the refusal names it
// and comes before any of it is written. A merge that names no action is refused where it would make the
// entry, as far as the stored entry tells.
vstat check_entry_keeps_action(const Call& call) {
  if (call.intent() != Intent::Edit || call.stands_for_subtree()) return VSTAT_OK;
  if (!loses_action(call, *call.node, false) && (names_action(*call.node) || !is_new_entry(call))) {
    return VSTAT_OK;
  }
  return refuse_entry_without_action(call, look_up(call, oc::kSequenceId));
}

vstat check_created_entries_keep_action(const Call& call, std::span<const char* const> steps) {
  if (call.intent() != Intent::Edit || call.stands_for_subtree()) return VSTAT_OK;
  return for_each_entry_below(*call.node, steps, false, [&](const Node& entry, bool created) {
    if (!created || !loses_action(call, entry, true)) return VSTAT_OK;
    return refuse_entry_without_action(call, value_of(child_tagged(&entry, oc::kSequenceId.name())));
  });
}

vstat oc_acl_to_low_grant_callback(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_grant);
}

vstat oc_to_ml_acl_log_action(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_log_option);
}

}  // namespace ocacl
