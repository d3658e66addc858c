// The twins of this mapping as data: the three families of access lists, the two ends of a packet and
// the two directions of an interface. Both directions of the mapping take their paths from here.
#pragma once

#include <array>
#include <cstdint>

#include "callbacks/src/paths.h"
#include "platform/acl_records.h"
#include "platform/namespaces.h"
#include "platform/tessel.h"

namespace ocacl {

struct acl_family {
  const char* type;  // of the acl-set
  const char* ns;
  Path top;
  const char* name_key;
  const char* packet_filter_tag;
  bool attaches_several;     // to one direction of an interface
  const char* access_group;  // what the system database calls the family's packet filter

  Path prefix = top + "/";
  Path access = top / "accesses/access";
  Leaf name{access, name_key};
  Path entry = access / native::kEntriesTag / native::kEntryTag;
  Leaf sequence_number{entry, "sequence-number"};
  Leaf remark{entry, "remark"};
  Leaf grant{entry, "grant"};
  Path log_option = entry / "log-option";
  Path packet_filter = native::kInterface / packet_filter_tag;
};

inline constexpr acl_family kIpv4Acl{.type = "ACL_IPV4",
                                     .ns = yang::kIpv4AclCfg,
                                     .top = Path{"/ipv4-acl-and-prefix-list"},
                                     .name_key = "access-list-name",
                                     .packet_filter_tag = "ipv4-packet-filter",
                                     .attaches_several = true,
                                     .access_group = "ipv4-accessgroup"};
inline constexpr acl_family kIpv6Acl{.type = "ACL_IPV6",
                                     .ns = yang::kIpv6AclCfg,
                                     .top = Path{"/ipv6-acl-and-prefix-list"},
                                     .name_key = "name",
                                     .packet_filter_tag = "ipv6-packet-filter",
                                     .attaches_several = true,
                                     .access_group = "ipv6-accessgroup"};
inline constexpr acl_family kL2Acl{.type = "ACL_L2",
                                   .ns = yang::kEsAclCfg,
                                   .top = Path{"/es-acl"},
                                   .name_key = "name",
                                   .packet_filter_tag = "es-packet-filter",
                                   .attaches_several = false,
                                   .access_group = "es-accessgroup"};
inline constexpr std::array kFamilies{&kIpv4Acl, &kIpv6Acl, &kL2Acl};

enum End : uint8_t { kSource, kDestination };

constexpr const char* name_of(End end) { return end == kSource ? "source" : "destination"; }

constexpr Leaf network_leaf(const acl_family& family, End end, const char* suffix) {
  return {family.entry / name_of(end) + "-network", name_of(end), suffix};
}

// What an IP entry says about one end of a packet.
struct IpEnd {
  const acl_family& acl;
  End end;
  const char* prefix_length_suffix;
  const char* wildcard_suffix;
  const char* oc_container;
  uint64_t second_port_bit;  // in a stored entry's ConfigurationMask

  Leaf address = network_leaf(acl, end, "-address");
  Leaf prefix_length = network_leaf(acl, end, prefix_length_suffix);
  Leaf wildcard = network_leaf(acl, end, wildcard_suffix);
  Leaf port_operator{acl.entry / name_of(end) + "-port", name_of(end), "-operator"};
  Leaf first_port{port_operator.parent(), (Path{"first-"} + name_of(end)).view(), "-port"};
  Leaf second_port{port_operator.parent(), (Path{"second-"} + name_of(end)).view(), "-port"};
  Leaf prefix_group{acl.entry, name_of(end), "-prefix-group"};
  Leaf port_group{acl.entry, name_of(end), "-port-group"};

  Path oc_address = oc::kEntry / oc_container / "config" / name_of(end) + "-address";
  Path oc_port = oc::kTransportConfig / name_of(end) + "-port";
};

struct IpFamily {
  const acl_family& acl;
  const char* oc_container;
  const char* prefix_length_suffix;
  const char* wildcard_suffix;
  const char* host_prefix_length;
  Path dscp;
  Leaf dscp_lower;
  Leaf dscp_upper;
  const char* database_root;
  std::array<uint64_t, 2> second_port_bits;

  Leaf dscp_operator{dscp_lower.parent(), "dscp-operator"};
  // The single value and the range's lower bound are then one native leaf.
  bool dscp_is_lower_bound = dscp.view() == dscp_lower.path().view();
  Path protocol = acl.entry / "protocol";
  Leaf protocol_operator{acl.entry, "protocol-operator"};
  Leaf protocol2{acl.entry, "protocol2"};  // the second bound of a protocol range
  Leaf ttl_operator{acl.entry / "time-to-live", "time-to-live-operator"};
  Path ttl = ttl_operator.parent() / "time-to-live-min";
  Leaf ttl_max{ttl_operator.parent(), "time-to-live-max"};
  Leaf tcp_bits{acl.entry / "tcp", "tcp-bits"};
  Leaf tcp_bits_mask{tcp_bits.parent(), "tcp-bits-mask"};
  Leaf tcp_bits_operator{tcp_bits.parent(), "tcp-bits-match-operator"};
  Leaf icmp_off{acl.entry, "icmp-off"};
  Leaf icmp_type_code{acl.entry / "icmp", "icmp-type-code"};
  Leaf precedence{acl.entry, "precedence"};  // DSCP's top three bits
  IpEnd ends[2] = {
      {acl, kSource, prefix_length_suffix, wildcard_suffix, oc_container, second_port_bits[kSource]},
      {acl, kDestination, prefix_length_suffix, wildcard_suffix, oc_container,
       second_port_bits[kDestination]}};

  Path oc_config = oc::kEntry / oc_container / "config";
  Leaf oc_dscp{oc_config, "dscp"};
  Leaf oc_dscp_set{oc_config, "dscp-set"};
  Path oc_protocol = oc_config / "protocol";
  Path oc_hop_limit = oc_config / "hop-limit";
};

inline constexpr IpFamily kIpv4{
    .acl = kIpv4Acl,
    .oc_container = "ipv4",
    .prefix_length_suffix = "-prefix-length",
    .wildcard_suffix = "-wild-card-bits",
    .host_prefix_length = "32",
    .dscp = kIpv4Acl.entry / "dscp/dscp-min",
    .dscp_lower = {kIpv4Acl.entry / "dscp", "dscp-min"},
    .dscp_upper = {kIpv4Acl.entry / "dscp", "dscp-max"},
    .database_root = TESSEL_ROOT_IPV4_ACL,
    .second_port_bits = {IPV4_ACE_SECOND_SOURCE_PORT, IPV4_ACE_SECOND_DESTINATION_PORT}};

// The IPv6 model's names mislead: "wild-card-bits" holds the prefix length and "mask" the wildcard.
inline constexpr IpFamily kIpv6{
    .acl = kIpv6Acl,
    .oc_container = "ipv6",
    .prefix_length_suffix = "-wild-card-bits",
    .wildcard_suffix = "-mask",
    .host_prefix_length = "128",
    .dscp = kIpv6Acl.entry / "dscp",
    .dscp_lower = {kIpv6Acl.entry / "DSCPValues", "dscp-lower"},
    .dscp_upper = {kIpv6Acl.entry / "DSCPValues", "dscp-upper"},
    .database_root = TESSEL_ROOT_IPV6_ACL,
    .second_port_bits = {IPV6_ACE_SECOND_SOURCE_PORT, IPV6_ACE_SECOND_DESTINATION_PORT}};
inline constexpr std::array kIpFamilies{&kIpv4, &kIpv6};
inline constexpr Leaf kIgmpMessageType{kIpv4Acl.entry, "igmp-message-type"};

// The fields of an IP entry that an edit writes one OpenConfig leaf at a time.
enum class Field : uint8_t { Protocol, Address, Port, HopLimit, Dscp, TcpFlags };

// A native leaf beside a field's value that qualifies it (an operator, a mask, a second bound) or holds
// the field in a form that OpenConfig cannot show (an ICMP or IGMP type, a prefix or port group, the
// precedence that is DSCP's top three bits). It
// must not outlive the value that an edit writes or deletes in that field: the router would apply
// another rule than the one that reads back. A second port is no row: a range writes it.
struct Qualifier {
  Field field;
  Leaf IpFamily::*of_family = nullptr;
  Leaf IpEnd::*of_end = nullptr;
  const IpFamily* only = nullptr;  // the family of `leaf`, which the other has not
  const Leaf* leaf = nullptr;
};

inline constexpr Qualifier kQualifiers[] = {
    {Field::Protocol, &IpFamily::protocol_operator},
    {Field::Protocol, &IpFamily::protocol2},
    {Field::Protocol, &IpFamily::icmp_type_code},
    {Field::Protocol, nullptr, nullptr, &kIpv4, &kIgmpMessageType},
    {Field::Address, nullptr, &IpEnd::wildcard},
    {Field::Address, nullptr, &IpEnd::prefix_group},
    {Field::Port, nullptr, &IpEnd::port_group},
    {Field::HopLimit, &IpFamily::ttl_max},
    {Field::Dscp, &IpFamily::precedence},
    {Field::TcpFlags, &IpFamily::tcp_bits_mask},
    {Field::TcpFlags, &IpFamily::tcp_bits_operator},
};

// The row's leaf in that family and at that end; null where the family has none.
constexpr const Leaf* qualifier_leaf(const Qualifier& row, const IpFamily& ip, End end) {
  if (row.of_family != nullptr) return &(ip.*row.of_family);
  if (row.of_end != nullptr) return &(ip.ends[end].*row.of_end);
  return row.only == &ip ? row.leaf : nullptr;
}

constexpr const IpFamily* as_ip(const acl_family* family) {
  for (const IpFamily* ip : kIpFamilies) {
    if (&ip->acl == family) return ip;
  }
  return nullptr;
}

// What a read asks of the native trees beside the native form of what it names, which each conversion asks
// for as its edit writes it (a port with its operator and second port, a DSCP range with its bounds and
// operator): the leaves that the read-back looks up there to tell whether and how it reads back. A
// framework may answer a read path with the leaves that it names and nothing more, and the read-back would
// take a leaf that it is not given for one that is not there.
enum class Reading : uint8_t { Entry, Address, Protocol, TcpFlags, Interface };

struct AlsoRead {
  Reading reading;
  Leaf acl_family::*of_acl = nullptr;
  Leaf IpFamily::*of_family = nullptr;
  Leaf IpEnd::*of_end = nullptr;
  Path acl_family::*packet_filter = nullptr;  // a container of the interface
  const char* ns = nullptr;                   // that of the family's model where none is given
};

inline constexpr AlsoRead kAlsoRead[] = {
    // The stitch tells an entry from a remark line by the first two; the grant's read-back looks at the
    // third, which turns a deny into a drop. Whatever reads an entry reads these.
    {.reading = Reading::Entry, .of_acl = &acl_family::grant},
    {.reading = Reading::Entry, .of_acl = &acl_family::remark},
    {.reading = Reading::Entry, .of_family = &IpFamily::icmp_off},
    {.reading = Reading::Address, .of_end = &IpEnd::wildcard},
    {.reading = Reading::Protocol, .of_family = &IpFamily::protocol_operator},
    {.reading = Reading::TcpFlags, .of_family = &IpFamily::tcp_bits_mask},
    {.reading = Reading::TcpFlags, .of_family = &IpFamily::tcp_bits_operator},
    // An interface without any of them has no filter, and reads back as none.
    {.reading = Reading::Interface, .packet_filter = &acl_family::packet_filter, .ns = yang::kPfilterCfg},
};

// The row's path in that family and at that end; null where the family has none.
constexpr const char* also_read_path(const AlsoRead& row, const acl_family& family, End end) {
  if (row.of_acl != nullptr) return family.*row.of_acl;
  if (row.packet_filter != nullptr) return family.*row.packet_filter;
  const IpFamily* const ip = as_ip(&family);
  if (ip == nullptr) return nullptr;
  if (row.of_family != nullptr) return ip->*row.of_family;
  return row.of_end != nullptr ? static_cast<const char*>(ip->ends[end].*row.of_end) : nullptr;
}

struct MacLeaf {
  End end;
  bool is_mask;

  Path native = network_leaf(kL2Acl, end, is_mask ? "-wild-card-bits" : "-address").path();
  Path oc = oc::kL2Config / name_of(end) + (is_mask ? "-mac-mask" : "-mac");
};

inline constexpr MacLeaf kSourceMac{kSource, false};
inline constexpr MacLeaf kSourceMacMask{kSource, true};
inline constexpr MacLeaf kDestinationMac{kDestination, false};
inline constexpr MacLeaf kDestinationMacMask{kDestination, true};
inline constexpr Path kEtherTypeNumber = kL2Acl.entry / "ether-type-number";

// Where one direction of an interface names its access lists of one family.
struct Attachment {
  const acl_family& family;
  const char* bound;

  Path whole = family.packet_filter / bound;
  Leaf name = family.attaches_several ? Leaf{whole, "acl-name-array"} : Leaf{family.packet_filter, bound};
  Path is_common = whole / "is-common-array";  // only where several can be attached
};

struct Direction {
  const char* gress;
  const char* bound;

  Path list = oc::kInterface / gress + "-acl-sets" + "/" + gress + "-acl-set";
  Leaf set_name{list, "set-name"};
  Leaf type{list, "type"};
  Path config_set_name = list / "config/set-name";
  Path config_type = list / "config/type";
  Attachment attachments[3] = {{kIpv4Acl, bound}, {kIpv6Acl, bound}, {kL2Acl, bound}};
};

inline constexpr Direction kIngress{"ingress", "inbound"};
inline constexpr Direction kEgress{"egress", "outbound"};

}  // namespace ocacl
