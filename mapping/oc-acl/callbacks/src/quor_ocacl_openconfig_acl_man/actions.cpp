// The forwarding and log actions of an entry.
#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/entry.h"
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
    return action->icmp_off ? write_leaves(call, *family, {{ip->icmp_off, "true"}})
                            : remove_paths(call, family->ns, {{ip->icmp_off}});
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

}  // namespace

vstat oc_acl_to_low_grant_callback(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_grant);
}

vstat oc_to_ml_acl_log_action(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_log_option);
}

}  // namespace ocacl
