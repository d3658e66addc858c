// Writing into an OpenConfig reply, and the read-back conversions that the families share.
#pragma once

#include <optional>

#include "callbacks/src/families.h"
#include "engine/call.h"

namespace ocacl {

// The framework puts each leaf under the list instances that were stitched or added last.
inline vstat write_reply(const Call& call, std::initializer_list<Write> writes, WriteFlags flags = {}) {
  return add_paths(call, yang::kOpenConfigAcl, nullptr, writes, flags);
}

// A native leaf that is there without a text has no OpenConfig value.
inline bool has_text(const char* value) { return value != nullptr && *value != '\0'; }

inline bool config_leaves_wanted(const Call& call) {
  const tolk_map_request& request = *call.state().request;
  const uint32_t selected =
      (request.select_bits1 & 0x0fU) | (request.select_bits2 & 0x03U) | (request.select_bits3 & 0x03U) |
      (request.select_bits4 & 0x07U) | (request.select_bits5 & 0x3ffffU) | (request.select_bits6 & 0x03U) |
      (request.select_bits7 & 0x0fU) | (request.select_bits8 & 0x07U) | (request.select_bits9 & 0x01U);
  return selected == 0 || request.select_mode != TOLK_SELECT_WITHOUT_CONFIG;
}

vstat read_name_and_type(const Call& call, const acl_family& family);
vstat read_grant(const Call& call, const acl_family& family);
vstat read_remark(const Call& call);

// Room for the longest address that OpenConfig spells, and its terminator.
using AddressText = char[sizeof "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"];

// How the native model of a family spells addresses and wildcards.
struct AddressForm {
  // The prefix length that wildcard bits amount to, if they do.
  std::optional<unsigned> (*prefix_length_of)(const char* wildcard);
  // The address as OpenConfig spells it: the text itself, or one written into `spelling`; null when the
  // address has no such spelling.
  const char* (*spelled)(const char* address, AddressText& spelling);
};
vstat read_address(const Call& call, const IpFamily& ip, End end, const AddressForm& form);
vstat read_port(const Call& call, const IpFamily& ip, End end);
vstat read_protocol(const Call& call, const IpFamily& ip);
vstat read_hop_limit(const Call& call, const IpFamily& ip);
vstat read_dscp(const Call& call, const IpFamily& ip);
vstat read_dscp_set(const Call& call, const IpFamily& ip);

// Evaluates the `when` statement of a container of an IP entry: 0 for any node, 1 for none.
vstat handle_when(const Call& call);

}  // namespace ocacl

#define OCACL_WHEN_HOOK(container_map)                                                  \
  OCACL_EXPORT vstat container_map##_handle_when(tolk_map_ctx* ctx, const Node* node) { \
    return handle_when({OCACL_FUNCTION, ctx, node});                                    \
  }
