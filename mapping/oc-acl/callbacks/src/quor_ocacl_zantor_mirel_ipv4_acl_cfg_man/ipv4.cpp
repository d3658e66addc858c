// The callbacks of the IPv4 model: the shared conversions with its paths and its form of wildcard.
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "platform/inet.h"

namespace ocacl {
namespace {

// What the address library makes of wildcard bits that are no dotted address is its own: tolk-host makes
// no mask's complement of them, so they are left out; another library may make some prefix of them.
std::optional<unsigned> prefix_length_of(const char* wildcard) {
  const uint32_t mask = ~ml_inet_addr(wildcard);
  if (inet_contiguous(mask) == 0) return std::nullopt;
  return inet_get_mask_len(&mask, sizeof mask);
}

const char* as_it_is(const char* address, AddressText& /*spelling*/) { return address; }

constexpr AddressForm kIpv4Form{prefix_length_of, as_it_is};

}  // namespace

vstat ml_to_oc_acl_ipv4_type(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_name_and_type, kIpv4Acl);
}

vstat ml_to_oc_acl_ipv4_remark(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_remark);
}

vstat oc_acl_to_high_grant_callback_ipv4(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_grant, kIpv4Acl);
}

vstat ml_to_oc_acl_v4_protocol(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_protocol, kIpv4);
}

vstat ml_to_oc_acl_v4_source_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_address, kIpv4, kSource, kIpv4Form);
}

vstat ml_to_oc_acl_v4_destination_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_address, kIpv4, kDestination, kIpv4Form);
}

vstat ml_to_oc_v4_acl_source_port(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_port, kIpv4, kSource);
}

vstat ml_to_oc_v4_acl_destination_port(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_port, kIpv4, kDestination);
}

vstat ml_to_oc_acl_v4_ttl(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_hop_limit, kIpv4);
}

vstat ml_to_oc_acl_v4_dscp(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_dscp, kIpv4);
}

vstat ml_to_oc_acl_v4_dscp_set(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_dscp_set, kIpv4);
}

OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv4aclcfg_cont_lvla_ipv4aclandprefixlist_accesslistentry_sourceport)
OCACL_WHEN_HOOK(
    quor_mo_ocacl_zantormirelipv4aclcfg_cont_lvla_ipv4aclandprefixlist_accesslistentry_destinationport)
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv4aclcfg_cont_lvla_ipv4aclandprefixlist_accesslistentry_icmp)
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv4aclcfg_cont_lvla_ipv4aclandprefixlist_accesslistentry_tcp)

}  // namespace ocacl
