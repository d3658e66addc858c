/*
 * Translates single values between the OpenConfig and the native ACL model, and ties native list
 * entries to OpenConfig ones. Names of protocols, ports and DSCP values become numbers through one
 * table scan, number_of, whose last argument decides what an unknown name gives. MAC addresses go
 * both ways through regroup_mac, which checks the form before it moves digits. Grants and port
 * operators are turned into OpenConfig texts in the caller's buffer, and stitching builds an
 * instance path from a native key, skipping the entry where the key does not fit. No state is kept
 * between calls.
 */
#include "callbacks/src/quor_ocacl_util.h"

#include <span>

#include "callbacks/src/vocabulary.h"
#include "engine/text.h"
#include "platform/namespaces.h"
#include "platform/tolk_strings.h"

namespace ocacl {
namespace {

// The number is kept as text because it is handed on as text. It points to a literal, so a result
// from a table outlives the call and is not to be freed.
struct Keyword {
  std::string_view name;
  const char* number;
};

constexpr Keyword kProtocolIdentities[] = {
    {"IP_TCP", "6"},   {"IP_UDP", "17"}, {"IP_ICMP", "1"},  {"IP_IGMP", "2"},   {"IP_PIM", "103"},
    {"IP_RSVP", "46"}, {"IP_GRE", "47"}, {"IP_AUTH", "51"}, {"IP_VRRP", "112"}, {"IP_L2TP", "115"},
};

// Whole names are compared, so the order of the rows is free: "ip" is not mistaken for "ip-in-ip".
constexpr Keyword ml_protocol_table[] = {
    {"ahp", "51"},  {"eigrp", "88"}, {"esp", "50"},     {"gre", "47"}, {"icmp", "1"},  {"icmpv6", "58"},
    {"igmp", "2"},  {"igrp", "9"},   {"ip-in-ip", "4"}, {"ip", "0"},   {"ospf", "89"}, {"pcp", "108"},
    {"pim", "103"}, {"sctp", "132"}, {"tcp", "6"},      {"udp", "17"}, {"rsvp", "46"}, {"vrrp", "112"},
};

constexpr Keyword kPortKeywords[] = {
    {"echo", "7"},           {"discard", "9"},         {"daytime", "13"},
    {"char-gen", "19"},      {"ftp-data", "20"},       {"ftp", "21"},
    {"telnet", "23"},        {"smtp", "25"},           {"time", "37"},
    {"name-server", "42"},   {"who-is", "43"},         {"tacacs", "49"},
    {"dns", "53"},           {"boot-ps", "67"},        {"boot-pc", "68"},
    {"tftp", "69"},          {"gopher", "70"},         {"finger", "79"},
    {"www", "80"},           {"host-name", "101"},     {"pop2", "109"},
    {"pop3", "110"},         {"sun-rpc", "111"},       {"ident", "113"},
    {"nntp", "119"},         {"ntp", "123"},           {"net-bios-ns", "137"},
    {"net-bios-dgs", "138"}, {"net-bios-ss", "139"},   {"snmp", "161"},
    {"snmp-trap", "162"},    {"xdmcp", "177"},         {"bgp", "179"},
    {"irc", "194"},          {"dnsix", "195"},         {"mobile-ip", "434"},
    {"pim-auto-rp", "496"},  {"isakmp", "500"},        {"exec-or-biff", "512"},
    {"login-or-who", "513"}, {"cmd-or-syslog", "514"}, {"lpd", "515"},
    {"talk", "517"},         {"rip", "520"},           {"uucp", "540"},
    {"klogin", "543"},       {"kshell", "544"},        {"ldp", "646"},
    {"bfd", "3784"},         {"https", "443"},         {"radius", "1812"},
    {"radius-acct", "1813"},
};

// The assured forwarding names follow 8 * class + 2 * drop precedence, so af42 is 32 + 4 = 36; a
// class selector is 8 times its digit, so cs6 is 48.
constexpr Keyword kDscpKeywords[] = {
    {"default", "0"}, {"af11", "10"}, {"af12", "12"}, {"af13", "14"}, {"af21", "18"}, {"af22", "20"},
    {"af23", "22"},   {"af31", "26"}, {"af32", "28"}, {"af33", "30"}, {"af41", "34"}, {"af42", "36"},
    {"af43", "38"},   {"cs1", "8"},   {"cs2", "16"},  {"cs3", "24"},  {"cs4", "32"},  {"cs5", "40"},
    {"cs6", "48"},    {"cs7", "56"},  {"ef", "46"},
};

// A null text gives null whatever otherwise is. Callers that pass the text itself as otherwise let
// numbers through, so "8080" stays "8080", but the result may then point into their own text and
// lives no longer than it.
const char* number_of(std::span<const Keyword> keywords, const char* text, const char* otherwise) {
  if (text == nullptr) return nullptr;
  const std::string_view name = text;
  for (const Keyword& keyword : keywords) {
    if (keyword.name == name) return keyword.number;
  }
  return otherwise;
}

constexpr size_t kMacDigits = 12;
constexpr size_t kIpv6Bytes = 16;

struct MacForm {
  size_t group;  // digits between two separators
  const char* separator;
};
constexpr MacForm kOpenConfigMac{2, ":"};
constexpr MacForm kNativeMac{4, "."};

bool has_form(std::string_view text, MacForm form) {
  // Twelve digits and one separator fewer than there are groups: 12 + 6 - 1 = 17 characters with
  // colons, 12 + 3 - 1 = 14 with dots.
  if (text.size() != kMacDigits + kMacDigits / form.group - 1) return false;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool is_between_groups = at % (form.group + 1) == form.group;
    if (is_between_groups ? text[at] != *form.separator : !parse_number<uint8_t>(text.substr(at, 1), 16)) {
      return false;
    }
  }
  return true;
}

// Leaves an empty string in out on failure. Digits move in pairs, which works because both group
// sizes are even: no pair spans a separator.
bool regroup_mac(const char* caller, const char* text, MacForm from, MacForm to, char (&out)[kMacSize]) {
  tolk_strcpy_s(caller, out, kMacSize, "");
  if (text == nullptr || !has_form(text, from)) return false;
  for (size_t digit = 0; digit < kMacDigits; digit += 2) {
    if (digit != 0 && digit % to.group == 0) tolk_strcat_s(caller, out, kMacSize, to.separator);
    // digit / from.group counts the separators already passed: with colons, digit 4 stands at 4 +
    // 2 = 6.
    tolk_strncat_s(caller, out, kMacSize, text + digit + digit / from.group, 2);
  }
  return true;
}

}  // namespace

// The action buffer needs room for kTextSize characters. Where no row fits, it keeps what it held.
void oc_acl_to_high_grant(tolk_map_ctx* ctx, const Node* grant, Node* /*reply*/, char* action,
                          const char* icmp_off) {
  const Call call{OCACL_FUNCTION, ctx};
  for (const ForwardingAction& known : forwarding_action_map) {
    // The rows run from general to particular, so the last that fits is the answer.
    if (same_text(call, grant->value, known.grant) && (!known.icmp_off || starts_with(icmp_off, "true"))) {
      tolk_strncpy_s(call.name, action, kTextSize, known.identity, kTextSize);
    }
  }
}

// Success does not mean that out was written: an unknown operator, a range without a second port
// or a comparison that no port can meet leaves it as it was. The caller has to set it beforehand.
vstat ml_port_to_oc_port(tolk_map_ctx* ctx, const char* port1, const char* port2, const char* port_operator,
                         char* out, uint32_t size) {
  const Call call{OCACL_FUNCTION, ctx};
  const auto is = [&](const char* name) { return same_text(call, port_operator, name); };
  const auto write_range = [&](const char* low, const char* high) {
    std::snprintf(out, size, "%s..%s", low, high);
  };
  // An OpenConfig range includes its ends; the native comparisons exclude the port that they name.
  const std::optional<uint16_t> port = parse_number<uint16_t>(port1);

  if (is(kEqual)) {
    std::snprintf(out, size, "%s", port1);
  } else if (is("less-than")) {
    // Less than 1024 gives a range that ends at 1023. Nothing lies below 0, and the test also
    // keeps the subtraction from wrapping.
    if (port && *port > 0) write_range(kLeastPort, NumberText{*port - 1U});
  } else if (is("greater-than")) {
    if (port && *port < UINT16_MAX) write_range(NumberText{*port + 1U}, kGreatestPort);
  } else if (is(kRange) && same_text(call, port1, kLeastPort) && same_text(call, port2, kGreatestPort)) {
    // Has to come before the general range, or the full range would read back as its two bounds.
    // parse_ports makes the same pair of bounds from kAnyPort.
    std::snprintf(out, size, "%s", kAnyPort);
  } else if (is(kRange) && port2 != nullptr) {
    write_range(port1, port2);
  } else if (is("not-equal")) {
    // Leaving out one port in the middle takes two ranges, and the reply holds one.
    require_context(ctx);
    OCACL_ERR(call, "%s: Invalid operator: '%s'", call.name, port_operator);
    return TOLK_MAP_ERR_INVALID_ARGS;
  }
  return VSTAT_OK;
}

// Null for an unknown name, not the name itself: write_protocol tells by it that an edit must be
// refused.
const char* oc_protocol_name_to_number(const char* identity) {
  return number_of(kProtocolIdentities, identity, nullptr);
}

const char* ml_protocol_name_to_number(const char* text) { return number_of(ml_protocol_table, text, text); }

const char* ml_port_name_to_number(const char* text) { return number_of(kPortKeywords, text, text); }

// A missing value counts as "default", whose number is 0.
const char* ml_dscp_name_to_number(const char* text) {
  return text != nullptr ? number_of(kDscpKeywords, text, text) : "0";
}

// Flips 16 bytes in place, so the buffer must be that long even if an address in it is shorter.
void acl_complement_addr(unsigned char* bytes) {
  for (unsigned char& byte : std::span{bytes, kIpv6Bytes}) byte = static_cast<unsigned char>(~byte);
}

int is_mask_contiguous(const void* mask) {
  bool in_zeros = false;
  for (const uint8_t byte : std::span{static_cast<const uint8_t*>(mask), kIpv6Bytes}) {
    const unsigned zeros = ~byte & 0xffU;
    // Inside a byte the zeros must be the low bits: 0xf0 gives zeros 0x0f, and 0x0f & 0x10 is 0,
    // while 0xf5 gives 0x0a, and 0x0a & 0x0b is not. After the first byte with a zero bit, the
    // others must be 0. Masks of all ones and of all zeros both pass.
    if (in_zeros ? byte != 0 : (zeros & (zeros + 1)) != 0) return 0;
    in_zeros = zeros != 0;
  }
  return 1;
}

bool convert_oc_es_mac_to_ml_mac(const char* text, char (&out)[kMacSize]) {
  return regroup_mac(__func__, text, kOpenConfigMac, kNativeMac, out);
}

bool convert_ml_es_mac_to_oc_mac(const char* text, char (&out)[kMacSize]) {
  return regroup_mac(__func__, text, kNativeMac, kOpenConfigMac, out);
}

// The key is put unescaped between the brackets of a path predicate, where a bracket of its own
// would change how the path is read.
bool fits_in_predicate(const char* key) { return key != nullptr && std::strpbrk(key, "[]") == nullptr; }

vstat skip_unstitchable(const Call& call, const char* key) {
  OCACL_ERR(call, "%s: The list entry with the key '%s' has no OC instance path", call.name, shown(key));
  return TOLK_MAP_SKIP;
}

vstat stitch_zantor_list_to_list_under_ocacl(tolk_map_ctx* ctx, Node* reply, const char* native_list,
                                             const char* native_key, const char* oc_list, const char* oc_key,
                                             const char* type, const char* target) {
  const Call call{OCACL_FUNCTION, ctx};
  char* key = nullptr;
  if (const vstat result = tolk_map_get_node_info(ctx, native_list, native_key, &key); result != VSTAT_OK) {
    return result;
  }
  if (!fits_in_predicate(key)) return skip_unstitchable(call, key);

  tolk_map_stitch_req request{};
  auto& path = request.instance_path;
  const int length = type != nullptr
                         ? std::snprintf(path, sizeof path, "%s[%s=%s][type=%s]/", oc_list, oc_key, key, type)
                         : std::snprintf(path, sizeof path, "%s[%s=%s]/", oc_list, oc_key, key);
  // A path that was cut short could name another entry or none, so the entry is skipped instead.
  if (!fitted(length, path)) return skip_unstitchable(call, key);

  request.dst = reply;
  request.word1 = 1;
  request.word2 = 2;
  copy_text(call.name, request.stitch_ns, yang::kOpenConfigAcl);
  copy_text(call.name, request.target_path, target);
  return tolk_map_stitch_list_to_list(ctx, &request);
}

}  // namespace ocacl
