// The native edit that a request becomes, path by path. The host applies a wrong operation as readily as
// the right one, so the configuration after an edit cannot tell them apart.
#include "tests/bench.h"

namespace test {
namespace {

// One request and the native edit expected of it. The texts are only the content of an entry; the
// test wraps them with in_native_entry and in_entry.
struct NativeEdit {
  const Family& family;
  std::string stored;  // the native entry's content, which reads back with a grant; empty for no entry
  std::string edit;    // the OpenConfig entry's
  // The whole edit in its order, operations included. It is compared as one text, so a leaf that
  // moves or one @remove too many fails the case.
  std::string written;
};

// Cuts exactly one character off the end, so in_native_entry has to close its text with a single
// separator. The rest must equal reply.native to the letter.
std::string written_entry(const Family& family, const std::string& content) {
  const std::string entry = in_native_entry(family, content);
  return entry.substr(0, entry.size() - 1);
}

// In NETCONF a delete of a missing node is an error and a remove is not. Leaves that hold the
// deleted value therefore get @delete, and those that may or may not stand beside them get
// @remove: hop-limit@delete=5 becomes time-to-live-operator@delete and time-to-live-min@delete,
// but time-to-live-max@remove, and the 5 appears nowhere. Deleting a whole container, as
// transport@delete does, names no leaf, so everything below it is a remove.
TEST(NativeEdit, WritesEachPathWithItsOperationAndNoValueWithADelete) {
  // Only the source side holds a range here. Source port 22 therefore has to write
  // second-source-port@remove, or the old upper bound 2 would stay beside the new port, while
  // destination port 22 over the same entry mentions no second port at all.
  const std::string port_range =
      "grant=permit source-port{source-operator=range first-source-port=1 second-source-port=2}";
  // IPv6 keeps a single DSCP in dscp and a range in DSCPValues, so writing one form has to remove
  // the other: 46 over this range removes the three DSCPValues leaves. In the other direction
  // dscp-set 20 and 10 become lower 10 and upper 20, whatever their order, and dscp@remove.
  const std::string ipv6_range = "grant=permit DSCPValues{dscp-operator=range dscp-lower=10 dscp-upper=20}";
  // A merge that makes an entry gives it its action.
  const std::string accept = "actions/config/forwarding-action=ACCEPT";
  // Further rules that the rows pin down: a deleted protocol is written as protocol=default and
  // not as a delete. TCP flags are a list on one side and one text on the other, so a merge of
  // TCP_ACK onto a stored syn writes both, 'syn ack '. DROP writes grant=deny with icmp-off=true,
  // and ACCEPT over a stored entry removes icmp-off again.
  const NativeEdit cases[] = {
      {kIpv4, "grant=deny", "ipv4/config{source-address=10.1.0.0/16 protocol=IP_UDP hop-limit=9} " + accept,
       "source-network{source-address=10.1.0.0 source-prefix-length=16 source-wild-card-bits@remove} "
       "source-prefix-group@remove protocol=17 protocol-operator@remove protocol2@remove "
       "icmp/icmp-type-code@remove igmp-message-type@remove "
       "time-to-live{time-to-live-operator=equal time-to-live-min=9 time-to-live-max@remove} "
       "grant=permit icmp-off@remove"},
      {kIpv4, "grant=permit remark=r",
       "config/description@create=x ipv4/config{protocol@create=IP_TCP hop-limit@replace=9}",
       "remark@create=x protocol@create=6 protocol-operator@remove protocol2@remove "
       "icmp/icmp-type-code@remove igmp-message-type@remove time-to-live{time-to-live-operator@replace=equal "
       "time-to-live-min@replace=9 time-to-live-max@remove}"},
      {kIpv4, "grant=permit log-option=log",
       "ipv4/config{source-address@delete=10.0.0.0/8 hop-limit@delete=5 dscp@remove=4} "
       "actions/config/log-action@remove=LOG_SYSLOG",
       "dscp{dscp-min@remove dscp-max@remove dscp-operator@remove} source-network{source-address@delete "
       "source-prefix-length@delete source-wild-card-bits@remove} source-prefix-group@remove "
       "time-to-live{time-to-live-operator@delete time-to-live-min@delete time-to-live-max@remove} "
       "precedence@remove log-option@remove"},
      {kIpv6, "grant=permit protocol=6", "ipv6/config/protocol@delete=IP_TCP",
       "protocol=default protocol-operator@remove protocol2@remove icmp/icmp-type-code@remove"},
      // An entry that is not stored holds nothing to remove.
      {kIpv6, "", "actions/config/forwarding-action=ACCEPT", "grant=permit"},
      {kIpv6, "grant=deny icmp-off=true", "actions/config/forwarding-action=ACCEPT",
       "grant=permit icmp-off@remove"},
      {kIpv4, "", "ipv4/config/source-address=10.1.0.0/16 " + accept,
       "source-network{source-address=10.1.0.0 source-prefix-length=16} grant=permit"},
      {kIpv4, "", "actions/config/forwarding-action=DROP", "grant=deny icmp-off=true"},
      {kL2, "grant=deny", "l2/config{source-mac@delete=00:00:00:00:00:01 ethertype@delete=2048}",
       "source-network/source-address@delete ether-type-number@delete"},
      {kIpv4, port_range, "transport/config/source-port=22",
       "source-port{source-operator=equal first-source-port=22 second-source-port@remove} "
       "source-port-group@remove"},
      {kIpv6, port_range, "transport/config/destination-port=22",
       "destination-port{destination-operator=equal first-destination-port=22} "
       "destination-port-group@remove"},
      {kIpv6, port_range, "transport/config/source-port@delete=1..2",
       "source-port{source-operator@delete first-source-port@delete second-source-port@delete} "
       "source-port-group@remove"},
      {kIpv4, "grant=permit tcp/tcp-bits=syn", "transport/config/tcp-flags=TCP_ACK",
       "tcp{tcp-bits='syn ack ' tcp-bits-mask@remove tcp-bits-match-operator@remove}"},
      {kIpv4, "grant=permit tcp/tcp-bits=syn", "transport@delete",
       "tcp{tcp-bits@remove tcp-bits-mask@remove tcp-bits-match-operator@remove} "
       "source-port{source-operator@remove first-source-port@remove} source-port-group@remove "
       "destination-port{destination-operator@remove first-destination-port@remove} "
       "destination-port-group@remove"},
      {kIpv6, ipv6_range, "ipv6/config/dscp=46",
       "DSCPValues{dscp-lower@remove dscp-upper@remove dscp-operator@remove} dscp=46 precedence@remove"},
      {kIpv6, "grant=permit dscp=46", "ipv6/config{dscp-set=20 dscp-set=10}",
       "DSCPValues{dscp-lower=10 dscp-upper=20 dscp-operator=range} dscp@remove precedence@remove"},
      {kIpv6, "", "ipv6/config/dscp-set=10 " + accept,
       "DSCPValues{dscp-lower=10 dscp-upper=10 dscp-operator=range} dscp@remove grant=permit"},
      {kIpv6, "", "ipv6/config/dscp=46 " + accept,
       "DSCPValues{dscp-lower@remove dscp-upper@remove dscp-operator@remove} dscp=46 grant=permit"},
      {kIpv4, "grant=permit dscp/dscp-min=46", "ipv4/config/dscp-set=10",
       "dscp{dscp-min=10 dscp-max=10 dscp-operator=range} precedence@remove"},
      {kIpv4, "grant=permit dscp/dscp-min=46", "ipv4@delete",
       "dscp{dscp-min@remove dscp-max@remove dscp-operator@remove} "
       "source-network{source-address@remove source-prefix-length@remove source-wild-card-bits@remove} "
       "source-prefix-group@remove destination-network{destination-address@remove "
       "destination-prefix-length@remove destination-wild-card-bits@remove} destination-prefix-group@remove "
       "precedence@remove protocol=default protocol-operator@remove protocol2@remove "
       "icmp/icmp-type-code@remove "
       "igmp-message-type@remove time-to-live{time-to-live-operator@remove time-to-live-min@remove "
       "time-to-live-max@remove}"},
  };
  for (const NativeEdit& each : cases) {
    SCOPED_TRACE(each.family.type + ": " + each.edit + " on " + each.stored);
    // An empty stored text gives a router without native data, not an entry without content. The
    // two differ in what is written: over a stored entry a source address also removes
    // source-wild-card-bits and source-prefix-group, over none it does not.
    Bench bench{each.stored.empty() ? "" : in_native_entry(each.family, each.stored)};
    const Reply reply = bench.edit(in_entry(each.family, each.edit));
    EXPECT_THAT(reply, Succeeds());
    EXPECT_EQ(reply.native, written_entry(each.family, each.written));
  }
}

// A native entry that reads back as none goes whole before the entry made in its place is written, as in
// a replace. One that reads back is merged with.
TEST(NativeEdit, RemovesAnEntryThatReadsBackAsNoneBeforeMakingOneThere) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    // The brace of access stays open here. Each expected text below brings the one that closes it,
    // as its last character.
    const std::string access = family->top + "/accesses/access{" + family->name_key + "=A ";
    // Two entries below access-list-entries are written in braces, a single one after a slash,
    // which is why the two texts differ in shape as well. The remove has to come first, as after
    // the new entry it would take that away again.
    const std::pair<std::string, std::string> cases[] = {
        {"remark=old",
         "access-list-entries{access-list-entry@remove/sequence-number=10 "
         "access-list-entry{sequence-number=10 grant=permit}}}"},
        {"remark=old grant=deny",
         "access-list-entries/access-list-entry{sequence-number=10 grant=permit icmp-off@remove}}"},
    };
    for (const auto& [stored, written] : cases) {
      // Merge and create have to give the same native edit; the create does not show up in it.
      for (const std::string op : {"", "@create"}) {
        SCOPED_TRACE(family->type + op + " on " + stored);
        Bench bench{in_native_entry(*family, stored)};
        const Reply reply =
            bench.edit(in_set(*family, "acl-entries/acl-entry" + op +
                                           "{sequence-id=10 actions/config/forwarding-action=ACCEPT}"));
        EXPECT_THAT(reply, Succeeds());
        EXPECT_EQ(reply.native, access + written);
      }
    }
  }
}

// acl-name-array takes several values, so a delete has to say which one goes and keeps its value,
// unlike the deletes of plain leaves above. Deleting all of egress-acl-sets names no set, so the
// outbound filter of each of the three kinds is removed without a value, whether it is stored or
// not.
TEST(NativeEdit, OfAnInterfaceNamesTheSetAndItsFlagByTheirValues) {
  const std::pair<std::string, std::string> cases[] = {
      {"ingress-acl-sets/ingress-acl-set{set-name=A type=ACL_IPV4}",
       "ipv4-packet-filter/inbound{acl-name-array=A is-common-array=false}"},
      {"egress-acl-sets/egress-acl-set@delete{set-name=A type=ACL_IPV6}",
       "ipv6-packet-filter/outbound{acl-name-array@delete=A is-common-array@remove=false}"},
      {"ingress-acl-sets/ingress-acl-set@remove{set-name=L type=ACL_L2}",
       "es-packet-filter/inbound@remove=L"},
      {"egress-acl-sets@delete",
       "ipv4-packet-filter/outbound@remove ipv6-packet-filter/outbound@remove "
       "es-packet-filter/outbound@remove"},
  };
  for (const auto& [edit, written] : cases) {
    SCOPED_TRACE(edit);
    Bench bench{in_native_interface(
        "ipv6-packet-filter/outbound{acl-name-array=A is-common-array=false} es-packet-filter/inbound=L")};
    const Reply reply = bench.edit(in_interface(edit));
    EXPECT_THAT(reply, Succeeds());
    // As in written_entry, the last character is cut off before the comparison.
    const std::string interface = in_native_interface(written);
    EXPECT_EQ(reply.native, interface.substr(0, interface.size() - 1));
  }
}

}  // namespace
}  // namespace test
