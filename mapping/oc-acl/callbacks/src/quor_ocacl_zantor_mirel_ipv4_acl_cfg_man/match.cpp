// The match fields of an IPv4 or IPv6 entry. Each is converted when the walk reaches its main leaf, and
// looks up the siblings that qualify it.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// OpenConfig has no other comparison for a single value.
bool tests_equality(const Call& call, const Leaf& operator_leaf) {
  // An entry without an operator leaf counts as a test for equality; with one, only the text
  // "equal" passes.
  const char* const comparison = look_up(call, operator_leaf);
  return comparison == nullptr || same_text(call, comparison, kEqual);
}

// Joins address and length, so "2001:db8::" and "32" give "2001:db8::/32". A null spelling or a
// result that does not fit is logged and costs only this leaf, since the result is still VSTAT_OK.
vstat write_prefix(const Call& call, const IpEnd& end, const AddressForm& form, const char* length) {
  AddressText spelling;
  // The result may point into spelling, so that buffer has to live until the prefix is put
  // together.
  const char* const address = form.spelled(call.node->value, spelling);
  // Cut short, a prefix would be another prefix.
  char prefix[sizeof "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"];
  if (address != nullptr && fitted(std::snprintf(prefix, sizeof prefix, "%s/%s", address, length), prefix)) {
    return write_reply(call, {{end.oc_address, prefix}});
  }
  OCACL_ERR(call, "Address '%s/%s' not supported in OC model", call.node->value, length);
  return VSTAT_OK;
}

}  // namespace

vstat read_address(const Call& call, const IpFamily& ip, End end, const AddressForm& form) {
  const IpEnd& paths = ip.ends[end];
  const char* const length = look_up(call, paths.prefix_length);
  const char* const wildcard = look_up(call, paths.wildcard);
  if (call.node->value == nullptr) return VSTAT_OK;
  // An explicit length wins over a wildcard, and an address with neither is written as a single
  // host.
  if (length != nullptr) return write_prefix(call, paths, form, length);
  if (wildcard == nullptr) return write_prefix(call, paths, form, ip.host_prefix_length);

  // A wildcard that amounts to no prefix length ends in the log line; falling back on the host
  // length would report a different match.
  if (const std::optional<unsigned> bits = form.prefix_length_of(wildcard)) {
    return write_prefix(call, paths, form, NumberText{*bits});
  }
  OCACL_ERR(call, "Wildcard '%s' not supported in OC model", wildcard);
  return VSTAT_OK;
}

vstat read_port(const Call& call, const IpFamily& ip, End end) {
  const IpEnd& paths = ip.ends[end];
  const char* const comparison = look_up(call, paths.port_operator);
  const char* const first = ml_port_name_to_number(look_up(call, paths.first_port));
  const char* const second = ml_port_name_to_number(look_up(call, paths.second_port));
  if (first == nullptr || comparison == nullptr) {
    OCACL_ERR(call, "Invalid %s port values. first:'%s', operator:'%s'", name_of(end),
              shown(look_up(call, paths.first_port)), shown(comparison));
    return VSTAT_OK;
  }

  // Starts empty so that a conversion that returns VSTAT_OK without writing a text is logged like
  // a failed one.
  char ports[kTextSize] = "";
  if (ml_port_to_oc_port(call.ctx, first, second, comparison, ports, sizeof ports) == VSTAT_OK &&
      *ports != '\0') {
    return write_reply(call, {{paths.oc_port, ports}});
  }
  OCACL_ERR(call, "Cannot map ports: '%s', '%s', operator: '%s'", first, shown(second), comparison);
  return VSTAT_OK;
}

vstat read_protocol(const Call& call, const IpFamily& ip) {
  const char* const protocol = call.node->value;
  // Both cases leave the leaf out without a log line. A null protocol equals nothing in same_text,
  // so it reaches the next check and is logged there.
  if (!tests_equality(call, ip.protocol_operator) || same_text(call, protocol, kNoProtocol)) return VSTAT_OK;
  if (!has_text(protocol)) {
    OCACL_ERR(call, "Protocol '%s' not supported in OC model", shown(protocol));
    return VSTAT_OK;
  }
  return write_reply(call, {{ip.oc_protocol, ml_protocol_name_to_number(protocol)}});
}

vstat read_hop_limit(const Call& call, const IpFamily& ip) {
  const char* const comparison = look_up(call, ip.ttl_operator);
  // Unlike for the protocol, a missing operator does not stand for equality: it is logged, and the
  // next test then returns because a null text equals nothing.
  if (comparison == nullptr) OCACL_ERR(call, "Invalid (NULL) operator");
  if (!same_text(call, comparison, kEqual)) return VSTAT_OK;
  if (!has_text(call.node->value)) {
    OCACL_ERR(call, "Hop limit '%s' not supported in OC model", shown(call.node->value));
    return VSTAT_OK;
  }
  return write_reply(call, {{ip.oc_hop_limit, call.node->value}});
}

vstat read_dscp(const Call& call, const IpFamily& ip) {
  // With dscp_is_lower_bound set, an entry whose operator is "range" stops here and is left to
  // read_dscp_set; without it the operator is not consulted.
  if (ip.dscp_is_lower_bound && !tests_equality(call, ip.dscp_operator)) return VSTAT_OK;
  if (!has_text(call.node->value)) return VSTAT_OK;
  return write_reply(call, {{ip.oc_dscp, ml_dscp_name_to_number(call.node->value)}});
}

vstat read_dscp_set(const Call& call, const IpFamily& ip) {
  const char* const lower = ml_dscp_name_to_number(look_up(call, ip.dscp_lower));
  const char* const upper = ml_dscp_name_to_number(look_up(call, ip.dscp_upper));
  if (!same_text(call, look_up(call, ip.dscp_operator), kRange)) return VSTAT_OK;
  // Equal bounds are written once: "10" and "10" give one value, "10" and "14" give two, the
  // bounds alone.
  if (same_text(call, lower, upper)) return write_reply(call, {{ip.oc_dscp_set, lower}}, kNewInstance);
  return write_reply(call, {{ip.oc_dscp_set, lower}, {ip.oc_dscp_set, upper}}, kNewInstance);
}

vstat handle_when(const Call& call) {
  // run_callback would refuse a null node, and the hooks pass no reply either, so the frame
  // without the argument check lets the body see the null.
  return run_traced(call, [&](const Call&) -> vstat {
    if (call.node != nullptr) return 0;
    OCACL_TRC(call, "No valid input to validate when statement ");
    return 1;
  });
}

}  // namespace ocacl
