// The match leaves that map one by one: MAC addresses, ethertype, prefixes, protocol and hop limit.
#include <cstdlib>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/entry.h"
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/to_native.h"
#include "callbacks/src/vocabulary.h"
#include "engine/scopes.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// A mask is copied digit for digit, although the native leaf is called wild-card-bits.
vstat write_mac(const Call& call, const MacLeaf& leaf) {
  const char* const text = has_value(*call.node) ? call.node->value : nullptr;
  char mac[kMacSize];
  // The conversion empties mac before it looks at the text, so mac is a valid string even on
  // failure, and a delete or a read goes on with "". Only an edit that brings a text is refused.
  // "00:11:22:33:44:55" passes as "0011.2233.4455".
  if (!convert_oc_es_mac_to_ml_mac(text, mac) && text != nullptr && call.intent() == Intent::Edit) {
    OCACL_ERR(call, "%s: Invalid MAC address: '%s'", call.name, text);
    return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
  }
  return write_leaves(call, kL2Acl, {{leaf.native, mac}});
}

// Tries three readings of the text in turn: a name from ethertype_map, a text with an 'x', taken
// for hexadecimal, and a decimal number. Each ends in the same native leaf.
vstat write_ethertype(const Call& call) {
  const auto write = [&](const char* text) { return write_leaves(call, kL2Acl, {{kEtherTypeNumber, text}}); };
  const char* const text = call.node->value;
  if (const Ethertype* known = find_by_prefix(ethertype_map, &Ethertype::identity, text)) {
    return write(known->hexadecimal);
  }
  // The null test has to come first, since strchr and strtol need a string. A text such as
  // "0x0800" goes out as it stands.
  if (text == nullptr || std::strchr(text, 'x') != nullptr) return write(text);

  const long number = std::strtol(text, nullptr, 10);
  if (number >= kLeastEthertype && number <= UINT16_MAX) {
    // The digits are in base 16, so those of 2048 are 800. The temporary NumberText lives until
    // write has returned, and only the status leaves this statement.
    return write(NumberText{static_cast<unsigned>(number), 16});
  }
  const vstat result = refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
  OCACL_ERR(call, "%s: Invalid Ether type: '%s'", call.name, text);
  return result;
}

vstat write_prefix(const Call& call, const IpFamily& ip, End at) {
  const IpEnd& end = ip.ends[at];
  const auto [address, length] = cut(call.own_value(), "/");
  const vstat result = write_leaves(call, ip.acl, {{end.address, address}, {end.prefix_length, length}});
  if (result != VSTAT_OK) return result;
  return call.is_read() ? ask_for_also_read(call, ip.acl, Reading::Address, at)
                        : remove_qualifiers(call, ip, Field::Address, at);
}

vstat write_protocol(const Call& call, const IpFamily& ip) {
  const char* const text = call.own_value();
  const char* number = text;
  // strspn gives the index of the first character that is no digit. If the text ends there, it is
  // a number already and is kept, as "6" is. Otherwise it is an identity: "IP_TCP" is checked
  // first and then becomes "6".
  if (text != nullptr && text[std::strspn(text, "0123456789")] != '\0') {
    if (const vstat result = check_identity(call, call.node); result != VSTAT_OK) return result;
    number = oc_protocol_name_to_number(text);
  }

  if (call.is_read()) {
    const vstat result = write_leaves(call, ip.acl, {{ip.protocol, number}});
    return result != VSTAT_OK ? result : ask_for_also_read(call, ip.acl, Reading::Protocol);
  }
  const auto remove_operator = [&] { return remove_qualifiers(call, ip, Field::Protocol); };
  if (is_deleted(call.node)) {
    // A delete merges kNoProtocol into the native leaf. The scope object lasts until this lambda
    // returns, so its merge op covers add_paths and is over before remove_operator runs.
    const auto set_default = [&] {
      const OpScope merging{call.node, DT_OP_MERGE};
      return add_paths(call, ip.acl.ns, call.node, {{ip.protocol, kNoProtocol}});
    };
    return in_order(set_default, remove_operator);
  }
  // A null number beside a text can only come from the name lookup, since digits are kept as they
  // are. A read and a delete have returned before this point, so an unknown name does not stop
  // them here.
  if (call.is_edit() && text != nullptr && number == nullptr) {
    // Stored without a protocol, the entry would match every one.
    OCACL_ERR(call, "The protocol '%s' is not supported", text);
    return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
  }
  return in_order([&] { return write_leaves(call, ip.acl, {{ip.protocol, number}}); }, remove_operator);
}

// One OpenConfig leaf becomes two native ones: a limit of 64 is stored as the operator kEqual with
// the value 64. Without a limit both are null, so the operator never goes out without its number.
vstat write_hop_limit(const Call& call, const IpFamily& ip) {
  const char* const limit = call.own_value();
  return in_order(
      [&] {
        return write_leaves(call, ip.acl,
                            {{ip.ttl_operator, limit != nullptr ? kEqual : nullptr}, {ip.ttl, limit}});
      },
      [&] { return remove_qualifiers(call, ip, Field::HopLimit); });
}

}  // namespace

vstat oc_to_ml_acl_es_src_mac_address(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_mac, kSourceMac);
}

// A mask passes the same check and regrouping as an address: "ff:ff:ff:00:00:00" becomes
// "ffff.ff00.0000".
vstat oc_to_ml_acl_es_src_mac_mask(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_mac, kSourceMacMask);
}

vstat oc_to_ml_acl_es_dest_mac_address(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_mac, kDestinationMac);
}

vstat oc_to_ml_acl_es_dest_mac_mask(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_mac, kDestinationMacMask);
}

vstat oc_to_ml_acl_es_ethertype(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_ethertype);
}

vstat oc_to_ml_acl_v4_source_address(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_prefix, kIpv4, kSource);
}

vstat oc_to_ml_acl_v4_destination_address(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_prefix, kIpv4, kDestination);
}

vstat oc_to_ml_acl_v6_source_address(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_prefix, kIpv6, kSource);
}

vstat oc_to_ml_acl_v6_destination_address(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_prefix, kIpv6, kDestination);
}

vstat oc_to_ml_acl_v4_protocol(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_protocol, kIpv4);
}

vstat oc_to_ml_acl_v6_protocol(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_protocol, kIpv6);
}

vstat oc_to_ml_acl_v4_ttl(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_hop_limit, kIpv4);
}

// Shares write_hop_limit with IPv4; the family row alone decides which native leaves are written.
vstat oc_to_ml_acl_v6_ttl(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_hop_limit, kIpv6);
}

}  // namespace ocacl
