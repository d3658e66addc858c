// Twins given values of their own, in both directions, so that a swap of source and destination, ingress
// and egress or two families shows; and names of which one begins the other, so that a comparison by
// prefix shows.
#include <algorithm>

#include "tests/bench.h"

namespace test {
namespace {

// The same configuration, written as a client gives it and reads it back, and as the router keeps it.
struct Twin {
  // Serves both as the request of an edit and as the expected reply of a read, so it has to spell
  // out what a reply contains, such as the config copies of the keys.
  std::string openconfig;  // below `acl`
  std::string native;
};

// Builds both sides of one access list with a single entry 10. The caller gives only the matches;
// the ACCEPT on one side and grant=permit on the other are added here and must stay in step. The
// name, type and sequence number are repeated under config because a read returns them there as
// well.
Twin entry(const Family& family, const std::string& name, const std::string& openconfig,
           const std::string& native) {
  // Without a grant, an entry is a remark line, which does not read back.
  const std::string keys = "name=" + name + " type=" + family.type;
  return {in_set(family,
                 "config{" + keys + "} acl-entries/acl-entry{sequence-id=10 config/sequence-id=10 " +
                     "actions/config/forwarding-action=ACCEPT " + openconfig + "}",
                 name),
          in_native_entry(family, "grant=permit " + native, name)};
}

// `gress` is "ingress" or "egress". The trailing space lets callers join several attachments with
// a plain +.
std::string attached(const std::string& gress, const std::string& name, const std::string& type) {
  const std::string keys = "set-name=" + name + " type=" + type;
  return gress + "-acl-set{" + keys + " config{" + keys + "}} ";
}

Twin interface(const std::string& id, const std::string& reference, const std::string& ingress,
               const std::string& egress, const std::string& native) {
  // A direction without sets yields no text, so its container is left out altogether instead of
  // appearing empty.
  const auto sets = [](const std::string& gress, const std::string& content) {
    return content.empty() ? "" : gress + "-acl-sets{" + content + "} ";
  };
  return {in_interface("config/id=" + id + " interface-ref/config{" + reference + "} " +
                           sets("ingress", ingress) + sets("egress", egress),
                       id),
          in_native_interface(native, id)};
}

// Instances of one list, such as "acl-sets/acl-set{...}", go into one container, as a reply has them.
std::string gathered(const std::vector<std::string>& instances) {
  std::vector<std::pair<std::string, std::string>> lists;  // where, and what is there
  for (const std::string& instance : instances) {
    // Splits at the last slash before the first brace: "acl-sets/acl-set{...}" gives the container
    // "acl-sets" and the content "acl-set{...}". An instance therefore needs a slash ahead of its
    // first brace.
    const size_t where = instance.rfind('/', instance.find('{'));
    const std::string list = instance.substr(0, where);
    auto found =
        std::find_if(lists.begin(), lists.end(), [&](const auto& each) { return each.first == list; });
    // The insertion returns the place of the new pair, so `found` stays usable even when the
    // vector has had to move its elements. Containers keep the order in which they first appear.
    if (found == lists.end()) found = lists.insert(lists.end(), {list, ""});
    found->second += instance.substr(where + 1);
  }
  std::string text;
  for (const auto& [list, content] : lists) text += list + "{" + content + "} ";
  return text;
}

// The two sides are gathered separately because their containers differ: sets of all families
// share acl-sets in OpenConfig, while each family has a tree of its own natively.
Twin joined(const std::vector<const Twin*>& twins) {
  std::vector<std::string> openconfig;
  std::vector<std::string> native;
  for (const Twin* twin : twins) {
    openconfig.push_back(twin->openconfig);
    native.push_back(twin->native);
  }
  return {gathered(openconfig), gathered(native)};
}

// Source and destination differ in address, prefix length and port range, and the DSCP and hop
// limit differ from those of kIpv6A, so a value that lands in the wrong place cannot look right.
const Twin kIpv4A = entry(
    kIpv4, "A",
    "ipv4/config{source-address=10.1.0.0/16 destination-address=10.2.3.0/24 dscp=10 hop-limit=7} "
    "transport/config{source-port=1000..2000 destination-port=3000..4000}",
    "source-network{source-address=10.1.0.0 source-prefix-length=16} "
    "destination-network{destination-address=10.2.3.0 destination-prefix-length=24} dscp/dscp-min=10 "
    "time-to-live{time-to-live-operator=equal time-to-live-min=7} "
    "source-port{source-operator=range first-source-port=1000 second-source-port=2000} "
    "destination-port{destination-operator=range first-destination-port=3000 second-destination-port=4000}");
// Two dscp-set values become a native range from 1 to 2, where the single dscp of kIpv4A needs
// only dscp-min. Single ports use the operator `equal`.
const Twin kIpv4AB = entry(kIpv4, "AB",
                           "ipv4/config{source-address=10.5.0.0/16 dscp-set=1 dscp-set=2} "
                           "transport/config{source-port=5 destination-port=6}",
                           "source-network{source-address=10.5.0.0 source-prefix-length=16} "
                           "dscp{dscp-min=1 dscp-max=2 dscp-operator=range} "
                           "source-port{source-operator=equal first-source-port=5} "
                           "destination-port{destination-operator=equal first-destination-port=6}");
// Here the prefix length goes into the wild-card-bits leaf as a plain number, 48 for the source
// and 64 for the destination, and a single DSCP is a leaf of its own.
const Twin kIpv6A = entry(
    kIpv6, "A",
    "ipv6/config{source-address=2001:db8:1::/48 destination-address=2001:db8:2::/64 dscp=20 hop-limit=8} "
    "transport/config{source-port=80 destination-port=8080..8081}",
    "source-network{source-address=2001:db8:1:: source-wild-card-bits=48} "
    "destination-network{destination-address=2001:db8:2:: destination-wild-card-bits=64} dscp=20 "
    "time-to-live{time-to-live-operator=equal time-to-live-min=8} "
    "source-port{source-operator=equal first-source-port=80} "
    "destination-port{destination-operator=range first-destination-port=8080 second-destination-port=8081}");
// The pair goes into DSCPValues with lower and upper, not into the dscp container with min and max
// that IPv4 uses.
const Twin kIpv6AB = entry(kIpv6, "AB", "ipv6/config{dscp-set=30 dscp-set=40}",
                           "DSCPValues{dscp-lower=30 dscp-upper=40 dscp-operator=range}");
// The digits are only regrouped, from six pairs to three groups of four: mask 00:00:00:00:ff:00 is
// kept as 0000.0000.ff00. The masks differ in one octet, so exchanging them shows.
const Twin kL2A = entry(
    kL2, "A",
    "l2/config{source-mac=00:00:00:00:00:01 source-mac-mask=00:00:00:00:00:ff "
    "destination-mac=00:00:00:00:00:02 "
    "destination-mac-mask=00:00:00:00:ff:00}",
    "source-network{source-address=0000.0000.0001 source-wild-card-bits=0000.0000.00ff} "
    "destination-network{destination-address=0000.0000.0002 destination-wild-card-bits=0000.0000.ff00}");
// On IPv4, A is inbound and AB outbound; IPv6 has only an inbound set and layer 2 only an outbound
// one. Mixing up directions or families thus changes the result.
const Twin kEth1 = interface(
    "eth1", "interface=eth1", attached("ingress", "A", "ACL_IPV4") + attached("ingress", "AB", "ACL_IPV6"),
    attached("egress", "AB", "ACL_IPV4") + attached("egress", "A", "ACL_L2"),
    "ipv4-packet-filter{inbound{acl-name-array=A is-common-array=false} "
    "outbound{acl-name-array=AB is-common-array=false}} "
    "ipv6-packet-filter/inbound{acl-name-array=AB is-common-array=false} es-packet-filter/outbound=A");
const Twin kEth10 = interface("eth10.5", "interface=eth10 subinterface=5",
                              attached("ingress", "AB", "ACL_IPV4"), attached("egress", "A", "ACL_IPV6"),
                              "ipv4-packet-filter/inbound{acl-name-array=AB is-common-array=false} "
                              "ipv6-packet-filter/outbound{acl-name-array=A is-common-array=false}");
// Its id begins with eth1 and so does that of kEth10, which gives a prefix match on eth1 two wrong
// candidates.
const Twin kEth1Sub = interface("eth1.5", "interface=eth1 subinterface=5", attached("ingress", "A", "ACL_L2"),
                                "", "es-packet-filter/inbound=A");

const std::vector<const Twin*> kAll = {&kIpv4A, &kIpv4AB, &kIpv6A,   &kIpv6AB,
                                       &kL2A,   &kEth1,   &kEth1Sub, &kEth10};

// The read starts from a second bench filled with the native text, not from what the edit wrote,
// so two errors that cancel each other out on the way there and back cannot hide.
TEST(Twins, EachKeepsItsOwnValueBothWays) {
  const Twin all = joined(kAll);
  Bench written;
  EXPECT_THAT(written.edit(all.openconfig), Succeeds());
  EXPECT_EQ(written.stored(), normal(all.native));
  EXPECT_EQ(Bench{all.native}.get_config().data, normal(all.openconfig));
}

TEST(Twins, AnEditOrReadOfOneNameLeavesTheNameItBeginsAlone) {
  struct Case {
    std::string request;
    std::vector<const Twin*> left;  // after an edit, or selected by a read
  };
  // Deleting an interface from the model takes its filters away but leaves the native interface in
  // place. The OpenConfig side stays empty because edits are compared by their native side alone.
  const Twin eth1_without_filters{"", in_native_interface("", "eth1")};
  // Deleting the IPv4 set A must spare AB, which it begins, and the sets called A in the other
  // families. kEth1 stays whole, still naming the deleted set as its inbound filter.
  const Case edits[] = {
      {"acl-sets/acl-set@delete{name=A type=ACL_IPV4}",
       {&kIpv4AB, &kIpv6A, &kIpv6AB, &kL2A, &kEth1, &kEth1Sub, &kEth10}},
      {"interfaces/interface@delete/id=eth1",
       {&kIpv4A, &kIpv4AB, &kIpv6A, &kIpv6AB, &kL2A, &eth1_without_filters, &kEth1Sub, &kEth10}},
  };
  for (const Case& edit : edits) {
    SCOPED_TRACE(edit.request);
    // Edits change the store, so each gets a bench of its own; the reads below share one.
    Bench bench{joined(kAll).native};
    EXPECT_THAT(bench.edit(edit.request), Succeeds());
    EXPECT_EQ(bench.stored(), normal(joined(edit.left).native));
  }

  const Case reads[] = {
      {"acl-sets/acl-set{name=A type=ACL_IPV4}", {&kIpv4A}},
      {"acl-sets/acl-set{name=AB type=ACL_IPV6}", {&kIpv6AB}},
      {"interfaces/interface/id=eth1", {&kEth1}},
  };
  Bench bench{joined(kAll).native};
  for (const Case& read : reads) {
    SCOPED_TRACE(read.request);
    // The reply is compared whole, so a neighbour returned along with the requested name fails the
    // check.
    EXPECT_EQ(bench.get_config(read.request).data, normal(joined(read.left).openconfig));
  }
}

}  // namespace
}  // namespace test
