#include "host/schema.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "host/xml_reader.h"
#include "platform/namespaces.h"

namespace host::schema {
namespace {

constexpr List kLists[] = {
    {"acl-sets", "acl-set", "name", "type"},
    {"acl-entries", "acl-entry", "sequence-id"},
    {"interfaces", "interface", "id"},
    {"ingress-acl-sets", "ingress-acl-set", "set-name", "type"},
    {"egress-acl-sets", "egress-acl-set", "set-name", "type"},

    {.parent = "accesses", .tag = "access", .key1 = "access-list-name", .only_in_ns = yang::kIpv4AclCfg},
    {"accesses", "access", "name"},
    {.parent = "access-list-entries",
     .tag = "access-list-entry",
     .key1 = "sequence-number",
     .read_whole = true},
    {"interface-configurations", "interface-configuration", "active", "interface-name", true},
};

constexpr std::string_view kLeafLists[] = {"dscp-set", "tcp-flags", "tcp-flag", "acl-name-array",
                                           "is-common-array"};
constexpr std::string_view kPacketMatchIdentities[] = {"protocol", "ethertype", "tcp-flags", "tcp-flag"};
constexpr std::string_view kOperational[] = {yang::kIpv4Oper, yang::kIpv6Oper, yang::kL2Oper,
                                             yang::kPfilterOper};
constexpr std::string_view kLoaded[] = {yang::kOpenConfigAcl, yang::kPacketMatchTypes, yang::kIpv4AclCfg,
                                        yang::kIpv6AclCfg,    yang::kEsAclCfg,         yang::kIfmgrCfg,
                                        yang::kPfilterCfg,    yang::kIpv4Oper,         yang::kIpv6Oper,
                                        yang::kL2Oper,        yang::kPfilterOper};

constexpr bool is_among(std::span<const std::string_view> texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The identities of openconfig-acl 1.2.0 and of the packet-match-types that goes with it, each with its
// base in the same model; the native models declare none. An identityref takes what derives from its base,
// never the base itself.
struct Identity {
  std::string_view ns;
  std::string_view name;
  std::string_view base{};
};
constexpr Identity acl(std::string_view name, std::string_view base = {}) {
  return {yang::kOpenConfigAcl, name, base};
}
constexpr Identity match(std::string_view name, std::string_view base = {}) {
  return {yang::kPacketMatchTypes, name, base};
}
constexpr Identity kIdentities[] = {
    acl("ACL_TYPE"),
    acl("ACL_IPV4", "ACL_TYPE"),
    acl("ACL_IPV6", "ACL_TYPE"),
    acl("ACL_L2", "ACL_TYPE"),
    acl("ACL_MIXED", "ACL_TYPE"),
    acl("ACL_MPLS", "ACL_TYPE"),
    acl("FORWARDING_ACTION"),
    acl("ACCEPT", "FORWARDING_ACTION"),
    acl("DROP", "FORWARDING_ACTION"),
    acl("REJECT", "FORWARDING_ACTION"),
    acl("LOG_ACTION"),
    acl("LOG_SYSLOG", "LOG_ACTION"),
    acl("LOG_NONE", "LOG_ACTION"),
    acl("ACL_COUNTER_CAPABILITY"),
    acl("INTERFACE_ONLY", "ACL_COUNTER_CAPABILITY"),
    acl("AGGREGATE_ONLY", "ACL_COUNTER_CAPABILITY"),
    acl("INTERFACE_AGGREGATE", "ACL_COUNTER_CAPABILITY"),
    match("ETHERTYPE"),
    match("ETHERTYPE_IPV4", "ETHERTYPE"),
    match("ETHERTYPE_ARP", "ETHERTYPE"),
    match("ETHERTYPE_VLAN", "ETHERTYPE"),
    match("ETHERTYPE_IPV6", "ETHERTYPE"),
    match("ETHERTYPE_MPLS", "ETHERTYPE"),
    match("ETHERTYPE_LLDP", "ETHERTYPE"),
    match("ETHERTYPE_ROCE", "ETHERTYPE"),
    match("IP_PROTOCOL"),
    match("IP_TCP", "IP_PROTOCOL"),
    match("IP_UDP", "IP_PROTOCOL"),
    match("IP_ICMP", "IP_PROTOCOL"),
    match("IP_IGMP", "IP_PROTOCOL"),
    match("IP_PIM", "IP_PROTOCOL"),
    match("IP_RSVP", "IP_PROTOCOL"),
    match("IP_GRE", "IP_PROTOCOL"),
    match("IP_AUTH", "IP_PROTOCOL"),
    match("IP_L2TP", "IP_PROTOCOL"),
    match("IP_IN_IP", "IP_PROTOCOL"),
    match("TCP_FLAGS"),
    match("TCP_SYN", "TCP_FLAGS"),
    match("TCP_FIN", "TCP_FLAGS"),
    match("TCP_RST", "TCP_FLAGS"),
    match("TCP_PSH", "TCP_FLAGS"),
    match("TCP_ACK", "TCP_FLAGS"),
    match("TCP_URG", "TCP_FLAGS"),
    match("TCP_ECE", "TCP_FLAGS"),
    match("TCP_CWR", "TCP_FLAGS"),
};

const Identity* identity(std::string_view ns, std::string_view name) {
  const auto* const found =
      std::find_if(std::begin(kIdentities), std::end(kIdentities),
                   [&](const Identity& each) { return each.ns == ns && each.name == name; });
  return found != std::end(kIdentities) ? found : nullptr;
}

bool derives_from(const Identity& base, std::string_view ns, std::string_view name) {
  for (const Identity* each = identity(ns, name); each != nullptr && !each->base.empty();
       each = identity(each->ns, each->base)) {
    if (each->ns == base.ns && each->base == base.name) return true;
  }
  return false;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits alone, at most `most`: the bounds of a port range, leading zeros and all.
bool is_digits_to(std::string_view text, size_t longest, unsigned most) {
  if (text.empty() || text.size() > longest || !std::all_of(text.begin(), text.end(), is_digit)) return false;
  unsigned number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number <= most;
}

// A decimal without leading zeros, as the octets and prefix lengths of the inet-types patterns are.
bool is_decimal_to(std::string_view text, unsigned most) {
  return (text.size() == 1 || (text.size() > 1 && text.front() != '0')) && is_digits_to(text, 3, most);
}

bool is_ipv4_address(std::string_view text) {
  for (int octet = 0; octet < 4; ++octet) {
    const size_t dot = octet < 3 ? text.find('.') : text.size();
    if (dot == std::string_view::npos || !is_decimal_to(text.substr(0, dot), 255)) return false;
    text.remove_prefix(octet < 3 ? dot + 1 : dot);
  }
  return true;
}

// Groups of one to four hexadecimal digits, each after a colon but the first. None in the empty text.
std::optional<size_t> hex_groups(std::string_view text) {
  if (text.empty()) return 0;
  size_t count = 0;
  for (size_t start = 0;; ++count) {
    const size_t colon = std::min(text.find(':', start), text.size());
    const std::string_view group = text.substr(start, colon - start);
    if (group.empty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), is_hex_digit))
      return std::nullopt;
    if (colon == text.size()) return count + 1;
    start = colon + 1;
  }
}

// Eight groups, or fewer around one "::"; the pattern takes no dotted quad at the end.
bool is_ipv6_address(std::string_view text) {
  const size_t gap = text.find("::");
  if (gap == std::string_view::npos) return hex_groups(text) == 8;
  const std::optional<size_t> before = hex_groups(text.substr(0, gap));
  const std::optional<size_t> after = hex_groups(text.substr(gap + 2));
  return before && after && *before + *after <= 7;
}

template <bool (*Address)(std::string_view), unsigned Longest>
bool is_prefix(std::string_view text) {
  const size_t slash = text.find('/');
  return slash != std::string_view::npos && Address(text.substr(0, slash)) &&
         is_decimal_to(text.substr(slash + 1), Longest);
}

bool is_mac_address(std::string_view text) {
  if (text.size() != 17) return false;
  for (size_t at = 0; at < text.size(); ++at) {
    if (at % 3 == 2 ? text[at] != ':' : !is_hex_digit(text[at])) return false;
  }
  return true;
}

bool is_port_range(std::string_view text) {
  const size_t dots = text.find("..");
  return dots != std::string_view::npos && is_digits_to(text.substr(0, dots), 5, UINT16_MAX) &&
         is_digits_to(text.substr(dots + 2), 5, UINT16_MAX);
}

// An integer is written as an optional sign and decimal digits, blanks around them aside.
std::optional<uint64_t> unsigned_of(std::string_view text) {
  text = trimmed(text);
  const bool is_negative = text.starts_with('-');
  if (is_negative || text.starts_with('+')) text.remove_prefix(1);
  uint64_t number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc{} || stop != end || (is_negative && number != 0))
    return std::nullopt;
  return number;
}

// One type of a union, or the whole of a type that is none.
struct Member {
  enum class Kind : uint8_t { Text, Number, Pattern, Enumeration, Identity };
  Kind kind = Kind::Text;
  uint64_t least = 0;
  uint64_t most = 0;
  bool (*matches)(std::string_view) = nullptr;
  std::span<const std::string_view> names{};  // of an enumeration
  Identity base{};                            // of an identityref
};
constexpr Member text() { return {Member::Kind::Text}; }
constexpr Member number(uint64_t least, uint64_t most) { return {Member::Kind::Number, least, most}; }
constexpr Member pattern(bool (*matches)(std::string_view)) {
  return {.kind = Member::Kind::Pattern, .matches = matches};
}
constexpr Member enumeration(std::span<const std::string_view> names) {
  return {.kind = Member::Kind::Enumeration, .names = names};
}
constexpr Member identityref(Identity base) { return {.kind = Member::Kind::Identity, .base = base}; }

}  // namespace

// A union tries its members in order, and the value is of the first that takes it.
struct Type {
  constexpr Type(std::string_view text, std::initializer_list<Member> given)
      : description(text), count(given.size()) {
    std::copy(given.begin(), given.end(), all.begin());
  }
  constexpr std::span<const Member> members() const { return {all.data(), count}; }

  std::string_view description;
  std::array<Member, 3> all{};
  size_t count;
};

namespace {

constexpr std::string_view kAny[] = {"ANY"};
constexpr std::string_view kLabels[] = {"IPV4_EXPLICIT_NULL",      "ROUTER_ALERT",
                                        "IPV6_EXPLICIT_NULL",      "IMPLICIT_NULL",
                                        "ENTROPY_LABEL_INDICATOR", "NO_LABEL"};

// The types as the modules name them.
constexpr Type kString{"a string", {text()}};
constexpr Type kUint8{"a number from 0 to 255", {number(0, UINT8_MAX)}};
constexpr Type kUint32{"a number from 0 to 4294967295", {number(0, UINT32_MAX)}};
constexpr Type kCounter64{"a counter64, a number from 0 to 18446744073709551615", {number(0, UINT64_MAX)}};
constexpr Type kDscp{"a dscp, a number from 0 to 63", {number(0, 63)}};
constexpr Type kFlowLabel{"an ipv6-flow-label, a number from 0 to 1048575", {number(0, 1048575)}};
constexpr Type kMplsTc{"an mpls-tc, a number from 0 to 7", {number(0, 7)}};
constexpr Type kMplsLabel{"an mpls-label, a number from 16 to 1048575 or a reserved label's name",
                          {number(16, 1048575), enumeration(kLabels)}};
constexpr Type kIpProtocol{"an ip-protocol-type, a number from 0 to 254 or an IP_PROTOCOL identity",
                           {number(0, 254), identityref(match("IP_PROTOCOL"))}};
constexpr Type kEthertype{"an ethertype-type, a number from 1536 to 65535 or an ETHERTYPE identity",
                          {number(1536, UINT16_MAX), identityref(match("ETHERTYPE"))}};
constexpr Type kPortRange{"a port-num-range: a number from 0 to 65535, two joined by '..', or ANY",
                          {pattern(is_port_range), number(0, UINT16_MAX), enumeration(kAny)}};
constexpr Type kIpv4Prefix{"an ipv4-prefix", {pattern(is_prefix<is_ipv4_address, 32>)}};
constexpr Type kIpv6Prefix{"an ipv6-prefix", {pattern(is_prefix<is_ipv6_address, 128>)}};
constexpr Type kMacAddress{"a mac-address", {pattern(is_mac_address)}};
constexpr Type kAclType{"an ACL_TYPE identity", {identityref(acl("ACL_TYPE"))}};
constexpr Type kForwardingAction{"a FORWARDING_ACTION identity", {identityref(acl("FORWARDING_ACTION"))}};
constexpr Type kLogAction{"a LOG_ACTION identity", {identityref(acl("LOG_ACTION"))}};
constexpr Type kCounterCapability{"an ACL_COUNTER_CAPABILITY identity",
                                  {identityref(acl("ACL_COUNTER_CAPABILITY"))}};
constexpr Type kTcpFlags{"a TCP_FLAGS identity", {identityref(match("TCP_FLAGS"))}};

struct Leaf {
  std::string_view tag;
  const Type* type;
  std::string_view holder{};  // any, where empty
};

// Every leaf below /acl, keys, state and MPLS too, as the modules type it; a leafref as the leaf it refers
// to.
constexpr Leaf kLeaves[] = {
    {"name", &kString},
    {"description", &kString},
    {"set-name", &kString},
    {"id", &kString},
    {"interface", &kString},
    {"subinterface", &kUint32},
    {"sequence-id", &kUint32},
    {"type", &kAclType},
    {"counter-capability", &kCounterCapability},
    {"matched-packets", &kCounter64},
    {"matched-octets", &kCounter64},
    {"source-mac", &kMacAddress},
    {"source-mac-mask", &kMacAddress},
    {"destination-mac", &kMacAddress},
    {"destination-mac-mask", &kMacAddress},
    {"ethertype", &kEthertype},
    {"source-address", &kIpv4Prefix, "ipv4"},
    {"destination-address", &kIpv4Prefix, "ipv4"},
    {"source-address", &kIpv6Prefix, "ipv6"},
    {"destination-address", &kIpv6Prefix, "ipv6"},
    {"source-flow-label", &kFlowLabel},
    {"destination-flow-label", &kFlowLabel},
    {"dscp", &kDscp},
    {"dscp-set", &kDscp},
    {"protocol", &kIpProtocol},
    {"hop-limit", &kUint8},
    {"traffic-class", &kMplsTc},
    {"start-label-value", &kMplsLabel},
    {"end-label-value", &kMplsLabel},
    {"ttl-value", &kUint8},
    {"source-port", &kPortRange},
    {"destination-port", &kPortRange},
    {"tcp-flags", &kTcpFlags},
    {"forwarding-action", &kForwardingAction},
    {"log-action", &kLogAction},
};

// The leaves that may hold an identity, whose prefix the XML reader resolves, found once.
struct IdentityTags {
  std::array<std::string_view, std::size(kLeaves)> tags{};
  size_t count = 0;
};
constexpr IdentityTags identity_tags() {
  IdentityTags found;
  for (const Leaf& leaf : kLeaves) {
    const std::span<const Member> members = leaf.type->members();
    const bool is_identity = std::any_of(members.begin(), members.end(), [](const Member& member) {
      return member.kind == Member::Kind::Identity;
    });
    if (is_identity && !is_among({found.tags.data(), found.count}, leaf.tag))
      found.tags[found.count++] = leaf.tag;
  }
  return found;
}

// A prefix makes the value an identity's, whatever follows it.
Fit fit(const Member& member, const Value& value) {
  switch (member.kind) {
    case Member::Kind::Text:
      return {true, {}};
    case Member::Kind::Pattern:
      return {member.matches(value.text), {}};
    case Member::Kind::Enumeration:
      return {is_among(member.names, value.text), {}};
    case Member::Kind::Identity:
      return {derives_from(member.base, value.ns, value.text), {}};
    case Member::Kind::Number:
      break;
  }
  const std::optional<uint64_t> number = value.is_prefixed ? std::nullopt : unsigned_of(value.text);
  if (!number || *number < member.least || *number > member.most) return {false, {}};
  return {true, number};
}

}  // namespace

Role role_of(std::string_view parent, std::string_view tag) {
  for (const List& list : kLists) {
    if (list.parent == parent && list.tag == tag) return Role::List;
    if (list.tag == parent && (list.key1 == tag || list.key2 == tag)) return Role::Key;
  }
  if (is_among(kLeafLists, tag)) return Role::LeafList;
  return parent == "es-packet-filter" ? Role::Attachment : Role::Plain;
}

const List* list_of(std::string_view parent, std::string_view tag, std::string_view ns) {
  for (const List& list : kLists) {
    if (list.parent == parent && list.tag == tag && (list.only_in_ns.empty() || list.only_in_ns == ns))
      return &list;
  }
  return nullptr;
}

bool holds_list(std::string_view tag) {
  return std::any_of(std::begin(kLists), std::end(kLists),
                     [&](const List& list) { return list.parent == tag; });
}

// Beside the typed leaves, the private trees' `tcp-flag`, which mirrors `tcp-flags`: the prefix of its
// values is resolved alike.
bool holds_identity(std::string_view tag) {
  static constexpr auto kTags = identity_tags();
  return tag == "tcp-flag" || is_among({kTags.tags.data(), kTags.count}, tag);
}

// Protocols and ethertypes may also be numbers, and state may hold anything.
bool is_packet_match_identity(std::string_view tag, std::string_view value) {
  return is_among(kPacketMatchIdentities, tag) &&
         (value.starts_with("IP_") || value.starts_with("ETHERTYPE_") || value.starts_with("TCP_"));
}

bool is_operational(std::string_view ns) { return is_among(kOperational, ns); }

bool is_loaded(std::string_view ns) { return is_among(kLoaded, ns); }

const Type* type_of(std::string_view holder, std::string_view tag, std::string_view ns) {
  if (ns != yang::kOpenConfigAcl) return nullptr;
  const auto* const leaf = std::find_if(std::begin(kLeaves), std::end(kLeaves), [&](const Leaf& each) {
    return each.tag == tag && (each.holder.empty() || each.holder == holder);
  });
  return leaf != std::end(kLeaves) ? leaf->type : nullptr;
}

Fit fit(const Type& type, const Value& value) {
  for (const Member& member : type.members()) {
    if (const Fit found = fit(member, value); found.fits) return found;
  }
  return {false, {}};
}

std::string_view description_of(const Type& type) { return type.description; }

}  // namespace host::schema
