// The callbacks of the IPv6 model: the shared conversions with its paths and its form of wildcard.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "platform/inet.h"

namespace ocacl {
namespace {

std::optional<unsigned> prefix_length_of(const char* wildcard) {
  unsigned char mask[16] = {};
  if (ml_inet_pton(ML_AF_INET6, wildcard, mask) != 1) return std::nullopt;
  acl_complement_addr(mask);
  if (is_mask_contiguous(mask) == 0) return std::nullopt;
  return inet_get_mask_len(mask, sizeof mask);
}

}  // namespace

vstat ml_to_oc_acl_ipv6_type(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_name_and_type, kIpv6Acl);
}

vstat ml_to_oc_acl_ipv6_remark(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_remark);
}

vstat oc_acl_to_high_grant_callback_ipv6(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_grant, kIpv6Acl);
}

vstat ml_to_oc_acl_v6_protocol(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_protocol, kIpv6);
}

vstat ml_to_oc_acl_v6_source_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_address, kIpv6, kSource, prefix_length_of);
}

vstat ml_to_oc_acl_v6_destination_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_address, kIpv6, kDestination,
                      prefix_length_of);
}

vstat ml_to_oc_v6_acl_source_port(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_port, kIpv6, kSource);
}

vstat ml_to_oc_v6_acl_destination_port(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_port, kIpv6, kDestination);
}

vstat ml_to_oc_acl_v6_ttl(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_hop_limit, kIpv6);
}

vstat ml_to_oc_acl_v6_dscp(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_dscp, kIpv6);
}

vstat ml_to_oc_acl_v6_dscp_set(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_dscp_set, kIpv6);
}

OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_sourceport)
OCACL_WHEN_HOOK(
    quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_destinationport)
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_icmp)
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_tcp)

}  // namespace ocacl
