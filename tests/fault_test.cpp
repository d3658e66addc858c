// Fails the plug-in's first fallible call, then its second, and so on, and asks the same of every outcome.
// The host itself throws when the walk leaves anything open; leaks show in the sanitizer build.
#include <set>

#include "tests/bench.h"
#include "tests/faults.h"

namespace test {
namespace {

// Both IP families share these fields. The trailing space is needed because kNative appends the
// DSCP group straight to this text; the group is left out here as its names differ, dscp-min for
// IPv4 and dscp-lower for IPv6.
const std::string kIpEntry =
    "grant=deny icmp-off=true remark=r protocol=6 tcp/tcp-bits='syn ack' "
    "source-port{source-operator=range first-source-port=1 second-source-port=2} ";
// The requests below lean on this data: the detach must find A on eth1.100 in both directions, the
// merge needs stored ranges to cut, and the two ocacl trees hold state for the get.
const std::string kNative =
    in_native_entry(kIpv4, kIpEntry + "dscp{dscp-min=1 dscp-max=2 dscp-operator=range}") +
    in_native_entry(kIpv6, kIpEntry + "DSCPValues{dscp-lower=1 dscp-upper=2 dscp-operator=range}") +
    in_native_entry(kL2, "grant=permit ether-type-number=800 source-network/source-address=0000.0000.0001") +
    in_native_interface("ipv4-packet-filter/inbound/acl-name-array=A es-packet-filter/outbound=A",
                        "eth1.100") +
    in_native_interface("ipv6-packet-filter/outbound/acl-name-array=A") + "ocacl-ipv4/acl{" +
    in_entry(kIpv4, "state/matched-packets=7") + "} ocacl-pfilter/acl{" + in_interface("state/id=eth1") + "}";

// One entry in each of the three families and one ingress attachment, all under the same name.
// With "B" the sets are new to kNative, with "A" they meet the stored ones.
std::string everything(const std::string& name) {
  const std::string rest =
      "transport/config{source-port=22 destination-port=1..9 tcp-flags=TCP_FIN} config/description=d "
      "actions/config{forwarding-action=ACCEPT log-action=LOG_SYSLOG}";
  return in_entry(kIpv4, "ipv4/config{source-address=10.0.0.0/8 protocol=IP_UDP dscp=4 hop-limit=3} " + rest,
                  name) +
         in_entry(kIpv6, "ipv6/config{dscp-set=4 dscp-set=5} " + rest, name) +
         in_entry(kL2,
                  "l2/config{source-mac=00:00:00:00:00:02 ethertype=2054} "
                  "actions/config/forwarding-action=REJECT",
                  name) +
         in_interface("config/id=eth1 ingress-acl-sets/ingress-acl-set{set-name=" + name + " type=ACL_IPV4}");
}

// Gives the functions that were made to fail.
std::set<std::string> fail_each_call(const std::string& operation) {
  const std::string request = to_xml("rpc/" + operation);
  // This run without a failure gives the reference. The state is saved ahead of the send, because
  // a failed run is compared with what was there before it.
  Bench undisturbed{kNative};
  const std::string before = undisturbed.saved();
  const Reply expected = undisturbed.send(request);
  EXPECT_THAT(expected, Succeeds());
  const std::string after = undisturbed.get_config().data;

  std::set<std::string> failed;
  // Each run gets a new Bench with the same kNative, so its outcome can be compared with the
  // undisturbed one: either the full result or no change at all.
  fail_calls_in_turn(kNative, request, [&](const std::string& function, const Reply& reply, Bench& bench) {
    failed.insert(function);
    if (reply.ok) {
      // Only an error tag may be lost, a port's delete may do without the stored entry, and a detach
      // without the items that show what stays attached.
      EXPECT_THAT(function, testing::AnyOf("tolk_strdup", "_tessel_bind", "tessel_item_get", "parcel_decode",
                                           "tessel_find", "tessel_list_next"));
      EXPECT_EQ(reply.xml, expected.xml);
      EXPECT_EQ(bench.get_config().data, after);
    } else {
      EXPECT_EQ(bench.saved(), before);
    }
  });
  // Repeated failures of one function fold into one name. Callers use the set to check that the
  // walk reached the calls they care about.
  return failed;
}

using testing::IsSupersetOf;

TEST(EveryFault, InACreate) {
  EXPECT_THAT(fail_each_call("edit-config/config/acl{" + everything("B") + "}"),
              IsSupersetOf({"tolk_map_datatree_add_path_flagged", "tolk_map_update_current_list_node",
                            "tolk_map_check_oc_leafref", "tolk_map_validate_data_ns", "calloc"}));
}

TEST(EveryFault, InAMergeWithStoredEntries) {
  // The result depends on stored records: taking DSCP 1 out of the stored range 1 to 2 leaves 2.
  // Hence reads and decodes are expected among the failures.
  EXPECT_THAT(
      fail_each_call(
          "edit-config/config/acl{" +
          in_entry(kIpv4,
                   "ipv4/config/dscp-set@delete=1 transport/config{source-port@delete tcp-flags=TCP_FIN}") +
          in_entry(kIpv6, "ipv6@replace/config/dscp=1 transport/config@replace/source-port=5") +
          "interfaces/interface@delete/id=eth1}"),
      IsSupersetOf({"_tessel_bind", "tessel_item_get", "parcel_decode"}));
}

TEST(EveryFault, InAReplace) {
  EXPECT_THAT(fail_each_call("edit-config/config/acl@replace{" + everything("A") + "}"),
              IsSupersetOf({"tessel_find", "tolk_strdup"}));
}

TEST(EveryFault, InADetach) {
  EXPECT_THAT(fail_each_call("edit-config/config/acl{" +
                             in_interface("ingress-acl-sets/ingress-acl-set@delete{set-name=A type=ACL_IPV4} "
                                          "egress-acl-sets/egress-acl-set@delete{set-name=A type=ACL_L2}",
                                          "eth1.100") +
                             "}"),
              IsSupersetOf(
                  {"_tessel_bind", "tessel_find", "tessel_list_next", "tolk_map_datatree_add_path_flagged"}));
}

TEST(EveryFault, InADeleteOfAll) {
  // The request names no set or interface, so what is stored has to be listed.
  EXPECT_THAT(fail_each_call("edit-config/config/acl@delete"),
              IsSupersetOf({"_tessel_bind", "tessel_find", "tessel_list_next"}));
}

TEST(EveryFault, InAReadWithState) {
  EXPECT_THAT(fail_each_call("get"),
              IsSupersetOf({"tolk_map_add_leaf_from_xpath", "tolk_map_stitch_list_to_list",
                            "tolk_map_auto_stitch_list_to_list", "strdup"}));
}

TEST(EveryFault, InAReadWithoutKeys) {
  // An empty set would mean that the walk ended at its first step and tested nothing.
  EXPECT_FALSE(fail_each_call("get/filter/acl{acl-sets/acl-set/config interfaces/interface/config}").empty());
}

TEST(Allocations, AMergeMakesOneForEachSetAndNoneForItsEntries) {
  Bench bench{kNative, FAULTY_PLUGIN_FILE};
  // Cleared once the Bench is built, so that loading does not count. A fail_call of 0 fails
  // nothing, as the counter is already 1 at the first comparison.
  faults = {};
  EXPECT_THAT(bench.edit(everything("A")), Succeeds());
  // Three acl-set elements and one ingress-acl-set make four.
  EXPECT_EQ(faults.allocations, 4U);
}

}  // namespace
}  // namespace test
