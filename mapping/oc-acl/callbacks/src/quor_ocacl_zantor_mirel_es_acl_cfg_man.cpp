// The callbacks of the layer-2 model.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// Masks take this path as well as addresses: the digits are regrouped and no bits are inverted.
vstat read_mac(const Call& call, const MacLeaf& leaf) {
  const char* const text = has_value(*call.node) ? call.node->value : nullptr;
  char mac[kMacSize];
  // The conversion has to run first, because it empties `mac` even for a null text. A missing
  // value is thus written as an empty text, while a malformed one is logged below and writes no
  // leaf.
  if (convert_ml_es_mac_to_oc_mac(text, mac) || text == nullptr) return write_reply(call, {{leaf.oc, mac}});
  OCACL_ERR(call, "%s: Invalid MAC address: '%s'", call.name, text);
  return VSTAT_OK;
}

// The text is hexadecimal with or without the prefix: "0x0800" and "800" both give 2048.
std::optional<uint16_t> parse_ether_type(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  return parse_number<uint16_t>(text, 16);
}

vstat read_ethertype(const Call& call) {
  const auto write = [&](const char* value) { return write_reply(call, {{oc::kEthertype, value}}); };
  const char* const text = call.node->value;
  if (text == nullptr) return write(nullptr);

  const std::optional<uint16_t> number = parse_ether_type(text);
  // A number below the least Ether type is refused like a text that is no number: it is logged, no
  // leaf is written, and the status stays VSTAT_OK.
  if (!number || *number < kLeastEthertype) {
    OCACL_ERR(call, "%s: Invalid Ether type: '%s'", call.name, text);
    return VSTAT_OK;
  }
  for (const Ethertype& known : ethertype_map) {
    // The table's text goes through the same parser, so that numbers are compared and differences
    // in prefix, case or leading zeros do not matter.
    if (parse_ether_type(known.hexadecimal) == number) return write(known.identity);
  }
  // A valid type without an identity is written as its number: 0x9000 becomes 36864 if no row
  // holds it. The temporary text lives until the write returns.
  return write(NumberText{*number});
}

}  // namespace

vstat ml_to_oc_acl_es_type(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_name_and_type, kL2Acl);
}

// Remarks need no family, so the reader is the same one that the IPv4 callback uses.
vstat ml_to_oc_acl_es_remark(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_remark);
}

vstat oc_acl_to_high_grant_callback_es(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_grant, kL2Acl);
}

vstat ml_to_oc_acl_es_src_mac_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_mac, kSourceMac);
}

// This differs from the address callback only in the leaf that it hands over, which decides where
// the reply is written.
vstat ml_to_oc_acl_es_src_mac_mask(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_mac, kSourceMacMask);
}

vstat ml_to_oc_acl_es_dest_mac_address(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_mac, kDestinationMac);
}

vstat ml_to_oc_acl_es_dest_mac_mask(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_mac, kDestinationMacMask);
}

vstat ml_to_oc_acl_es_ethertype(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_ethertype);
}

}  // namespace ocacl
