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

}  // namespace host::schema
