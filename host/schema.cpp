#include "host/schema.h"

#include <algorithm>
#include <span>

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
constexpr std::string_view kAclIdentities[] = {"type", "forwarding-action", "log-action",
                                               "counter-capability"};
constexpr std::string_view kOperational[] = {yang::kIpv4Oper, yang::kIpv6Oper, yang::kL2Oper,
                                             yang::kPfilterOper};
constexpr std::string_view kLoaded[] = {yang::kOpenConfigAcl, yang::kPacketMatchTypes, yang::kIpv4AclCfg,
                                        yang::kIpv6AclCfg,    yang::kEsAclCfg,         yang::kIfmgrCfg,
                                        yang::kPfilterCfg,    yang::kIpv4Oper,         yang::kIpv6Oper,
                                        yang::kL2Oper,        yang::kPfilterOper};

// As openconfig-acl 1.2.0 and its packet-match-types declare them; the native models declare none.
constexpr std::string_view kAclIdentityNames[] = {"ACL_TYPE",
                                                  "ACL_IPV4",
                                                  "ACL_IPV6",
                                                  "ACL_L2",
                                                  "ACL_MIXED",
                                                  "ACL_MPLS",
                                                  "FORWARDING_ACTION",
                                                  "ACCEPT",
                                                  "DROP",
                                                  "REJECT",
                                                  "LOG_ACTION",
                                                  "LOG_SYSLOG",
                                                  "LOG_NONE",
                                                  "ACL_COUNTER_CAPABILITY",
                                                  "INTERFACE_ONLY",
                                                  "AGGREGATE_ONLY",
                                                  "INTERFACE_AGGREGATE"};
constexpr std::string_view kPacketMatchIdentityNames[] = {
    "ETHERTYPE",      "ETHERTYPE_IPV4", "ETHERTYPE_ARP", "ETHERTYPE_VLAN", "ETHERTYPE_IPV6", "ETHERTYPE_MPLS",
    "ETHERTYPE_LLDP", "ETHERTYPE_ROCE", "IP_PROTOCOL",   "IP_TCP",         "IP_UDP",         "IP_ICMP",
    "IP_IGMP",        "IP_PIM",         "IP_RSVP",       "IP_GRE",         "IP_AUTH",        "IP_L2TP",
    "IP_IN_IP",       "TCP_FLAGS",      "TCP_SYN",       "TCP_FIN",        "TCP_RST",        "TCP_PSH",
    "TCP_ACK",        "TCP_URG",        "TCP_ECE",       "TCP_CWR"};
struct Declared {
  std::string_view ns;
  std::span<const std::string_view> identities;
};
constexpr Declared kDeclared[] = {{yang::kOpenConfigAcl, kAclIdentityNames},
                                  {yang::kPacketMatchTypes, kPacketMatchIdentityNames}};
constexpr std::string_view kNumbersOrIdentities[] = {"protocol", "ethertype"};

bool is_among(std::span<const std::string_view> texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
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

bool holds_identity(std::string_view tag) {
  return is_among(kPacketMatchIdentities, tag) || is_among(kAclIdentities, tag);
}

// Protocols and ethertypes may also be numbers, and state may hold anything.
bool is_packet_match_identity(std::string_view tag, std::string_view value) {
  return is_among(kPacketMatchIdentities, tag) &&
         (value.starts_with("IP_") || value.starts_with("ETHERTYPE_") || value.starts_with("TCP_"));
}

bool is_operational(std::string_view ns) { return is_among(kOperational, ns); }

bool is_loaded(std::string_view ns) { return is_among(kLoaded, ns); }

bool is_declared_identity(std::string_view tag, std::string_view ns, std::string_view name) {
  const bool is_number =
      !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (is_number && is_among(kNumbersOrIdentities, tag)) return true;
  return std::any_of(std::begin(kDeclared), std::end(kDeclared), [&](const Declared& model) {
    return model.ns == ns && is_among(model.identities, name);
  });
}

bool holds_uint32(std::string_view tag, std::string_view ns) {
  return tag == "sequence-id" && ns == yang::kOpenConfigAcl;
}

}  // namespace host::schema
