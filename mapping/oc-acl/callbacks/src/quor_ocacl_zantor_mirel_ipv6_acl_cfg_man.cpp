// The callbacks of the IPv6 model: the shared conversions with its paths and its form of wildcard.
#include <array>
#include <charconv>
#include <cstring>

#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "platform/inet.h"

namespace ocacl {
namespace {

constexpr size_t kGroups = 8;
using Bytes = unsigned char[2 * kGroups];

// Inverts the wildcard into a mask and takes the mask's length: "::ffff" has its last 16 bits set,
// which leaves 112. Text that does not parse, or bits with a gap as in "::ff00", give no length,
// and read_address then logs the wildcard.
std::optional<unsigned> prefix_length_of(const char* wildcard) {
  Bytes mask = {};
  if (ml_inet_pton(ML_AF_INET6, wildcard, mask) != 1) return std::nullopt;
  acl_complement_addr(mask);
  if (is_mask_contiguous(mask) == 0) return std::nullopt;
  return inet_get_mask_len(mask, sizeof mask);
}

// The default first is 8, past the last group index, so a result without a run never matches a
// group in write_canonically.
struct ZeroRun {
  size_t first = kGroups;
  size_t length = 0;
};

// The longest run of two or more zero groups, the first of equally long ones.
ZeroRun longest_zero_run(const std::array<unsigned, kGroups>& groups) {
  ZeroRun longest;
  for (size_t first = 0; first < kGroups;) {
    size_t end = first;
    while (end < kGroups && groups[end] == 0) ++end;
    // The strict comparison keeps the earlier of equal runs: 2001:db8:0:0:1:0:0:1 has runs of two
    // at groups 2 and 5, and the one at 2 stays.
    if (end - first >= 2 && end - first > longest.length) longest = {first, end - first};
    // At a non-zero group end has not moved, so one is added; without that the loop would never
    // finish.
    first = end == first ? end + 1 : end;
  }
  return longest;
}

// As RFC 5952 says: lower-case groups without leading zeros, the longest run of zero groups as "::".
void write_canonically(const Bytes& bytes, AddressText& spelling) {
  std::array<unsigned, kGroups> groups{};
  for (size_t group = 0; group < kGroups; ++group) {
    // The high byte of a group comes first in memory: 0x20 and 0x01 make 0x2001.
    groups[group] = unsigned{bytes[2 * group]} << 8U | bytes[2 * group + 1];
  }
  const ZeroRun zeros = longest_zero_run(groups);

  char* next = spelling;
  // Keeps the last byte of the buffer back for the terminator.
  char* const end = spelling + sizeof spelling - 1;
  for (size_t group = 0; group < kGroups; ++group) {
    if (group == zeros.first) {
      *next++ = ':';
      *next++ = ':';
      // The loop's own increment steps over the last group of the run.
      group += zeros.length - 1;
      continue;
    }
    if (next != spelling && next[-1] != ':') *next++ = ':';
    next = std::to_chars(next, end, groups[group], 16).ptr;
  }
  *next = '\0';
}

// The pattern of an OpenConfig address has no room for a dotted quad at its end; other spellings pass.
const char* in_hexadecimal_groups(const char* address, AddressText& spelling) {
  // Text without a dot is returned as it stands, upper case included. The result thus points to
  // either address or spelling, and both have to outlive its use.
  if (std::strchr(address, '.') == nullptr) return address;
  Bytes bytes = {};
  // Null makes write_prefix log the address and leave the leaf out.
  if (ml_inet_pton(ML_AF_INET6, address, bytes) != 1) return nullptr;
  write_canonically(bytes, spelling);
  return spelling;
}

constexpr AddressForm kIpv6Form{prefix_length_of, in_hexadecimal_groups};

}  // namespace

// The definitions here get their C linkage and visibility from the declarations in
// to_openconfig.h, so names and signatures have to match those. run_callback turns away a null
// node or reply first, which lets read_name_and_type use call.node unchecked.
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
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_address, kIpv6, kSource, kIpv6Form);
}

vstat ml_to_oc_acl_v6_destination_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_address, kIpv6, kDestination, kIpv6Form);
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

// Both bounds come from sibling leaves, so the value of the node itself is not used.
vstat ml_to_oc_acl_v6_dscp_set(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_dscp_set, kIpv6);
}

// Each hook defines an exported function, the given name with _handle_when added, that passes the
// context and node to handle_when.
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_sourceport)
OCACL_WHEN_HOOK(
    quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_destinationport)
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_icmp)
OCACL_WHEN_HOOK(quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_tcp)

}  // namespace ocacl
