// Grant, remark and log option of an entry of any family, and the TCP flags of an IP entry.
#include <cstring>

#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// The IP and layer-2 models spell the option differently, and both spellings give the same
// identity. Any other option is logged and leaves the action out, with VSTAT_OK.
vstat read_log_option(const Call& call) {
  const char* const option = call.node->value;
  if (same_text(call, option, log_action_map.ip) || same_text(call, option, log_action_map.l2)) {
    return write_reply(call, {{oc::kLogAction, log_action_map.identity}});
  }
  OCACL_ERR(call, "Unsupported log type in OC, log: '%s'", shown(option));
  return VSTAT_OK;
}

vstat write_tcp_flag(const Call& call, const TcpFlag& flag) {
  Node* value = nullptr;
  const vstat result =
      tolk_map_datatree_add_path_flagged(call.ctx, call.out, oc::kTcpFlags, yang::kOpenConfigAcl,
                                         flag.identity, nullptr, &value, kNewInstance.list, 0);
  // Success without a node leaves nothing to attach a namespace to, so the status is returned as
  // it is.
  if (result != VSTAT_OK || value == nullptr) return result;

  // The flag's identity comes from another module than the leaf that holds it, so the value needs
  // a namespace of its own. The node receives a heap copy, and the bit that announces it is set
  // only once the copy exists.
  value->value_ns = strdup(yang::kPacketMatchTypes);
  if (value->value_ns == nullptr) {
    OCACL_ERR(call, "Incufficient memory to allocate namespace");
    return TOLK_MAP_ERR_NO_MEMORY;
  }
  value->node_flags |= DT_VALUE_NS;
  return VSTAT_OK;
}

// OpenConfig's list of flags is a match of exactly these flags; a mask or an operator makes another.
bool is_plain_list_of_flags(const Call& call) {
  // IPv4 and IPv6 entries share this callback, so the namespace of the leaf decides whose mask and
  // operator paths to look up. A leaf of neither family counts as plain.
  for (const IpFamily* ip : kIpFamilies) {
    if (!matches(ip->acl.ns, call.node->ns)) continue;
    const char* const mask = look_up(call, ip->tcp_bits_mask);
    const char* const match_operator = look_up(call, ip->tcp_bits_operator);
    if (mask == nullptr && match_operator == nullptr) return true;
    OCACL_ERR(call, "TCP flags '%s' with mask '%s' and operator '%s' not supported in OC model",
              call.node->value, shown(mask), shown(match_operator));
    return false;
  }
  return true;
}

// The tests must come before the split: strtok_r writes terminators into the node's own value, and
// the message about masks prints that value whole. Afterwards the node holds just the first word.
vstat read_tcp_flags(const Call& call) {
  if (call.node->value == nullptr || !is_plain_list_of_flags(call)) return VSTAT_OK;
  uint8_t written = 0;  // the bits of the flags, each of which OpenConfig takes once
  char* rest = nullptr;
  for (char* word = strtok_r(call.node->value, " ", &rest); word != nullptr;
       word = strtok_r(nullptr, " ", &rest)) {
    const TcpFlag* const flag = find_by_prefix(tcp_flag_map, &TcpFlag::word, word);
    if (flag == nullptr) {
      OCACL_ERR(call, "%s: Invalid TCP flag value:'%s'", call.name, word);
      // An unknown word ends the loop, but the flags before it stay in the reply and the status is
      // VSTAT_OK.
      break;
    }
    // A repeated flag is passed over: its bit is already set, and another write would add the same
    // value again.
    if ((written & flag->bit) != 0) continue;
    written |= flag->bit;
    if (const vstat result = write_tcp_flag(call, *flag); result != VSTAT_OK) return result;
  }
  return VSTAT_OK;
}

}  // namespace

vstat read_grant(const Call& call, const acl_family& family) {
  if (!config_leaves_wanted(call)) return VSTAT_OK;
  // Only IP families have an icmp-off leaf to look up; for any other the grant is converted with a
  // null in its place.
  const IpFamily* const ip = as_ip(&family);
  // The conversion leaves this text alone when no row fits, so it must start empty: that is how
  // the test below recognises an unsupported grant.
  char action[kTextSize] = "";
  oc_acl_to_high_grant(call.ctx, call.node, call.out, action,
                       ip != nullptr ? look_up(call, ip->icmp_off) : nullptr);
  if (*action != '\0') return write_reply(call, {{oc::kForwardingAction, action}});
  OCACL_ERR(call, "Unsupported grant in OC, grant: '%s'", shown(call.node->value));
  return VSTAT_OK;
}

vstat read_remark(const Call& call) { return write_reply(call, {{oc::kDescription, call.node->value}}); }

vstat ml_to_oc_acl_log_action(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_log_option);
}

// Serves both IP models; the family is found from the node's namespace, not passed in as for the
// grant.
vstat ml_to_oc_acl_v4_v6_tcp_flags(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_tcp_flags);
}

}  // namespace ocacl
