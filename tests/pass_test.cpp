// Whole-subtree passes: a refusal of a node that the client did not name is dropped, a failure of the
// framework never is.
#include "tests/bench.h"
#include "tests/faults.h"

namespace test {
namespace {

const std::string kNative = in_native_entry(kIpv6, "grant=permit protocol=6") +
                            in_native_interface("ipv6-packet-filter/inbound/acl-name-array=A");

TEST(Pass, DropsTheRefusalsOfWhatItMeetsButNotOfWhatIsNamed) {
  struct Case {
    std::string request;  // below the rpc
    std::string refusal;  // the error tag; empty where it succeeds
  };
  const std::string entry = in_entry(kIpv6, "");
  const Case cases[] = {
      // Flow labels, input-interface, matched-octets, the entries of an attached set and other families.
      {"get", ""},
      {"get/filter/acl{" + in_set(kIpv6, "acl-entries/acl-entry/sequence-id=10") + "}", ""},
      {"get/filter/acl{" + in_interface("ingress-acl-sets/ingress-acl-set{set-name=A type=ACL_IPV6}") + "}",
       ""},
      {"edit-config/config/acl{" + in_set(kIpv6, "acl-entries/acl-entry@delete/sequence-id=10") + "}", ""},
      {"edit-config/config/acl{" + in_entry(kIpv6, "ipv6@remove input-interface@delete") + "}", ""},
      {"get/filter/acl{" + in_entry(kIpv6, "ipv6/config/source-flow-label") + "}", "operation-not-supported"},
      {"get/filter/acl{" + in_entry(kIpv6, "state/matched-octets") + "}", "operation-not-supported"},
      {"edit-config/config/acl{" + in_entry(kIpv6, "input-interface/interface-ref/config/interface@delete") +
           "}",
       "operation-not-supported"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.request);
    const Reply reply = Bench{kNative}.send(to_xml("rpc/" + each.request));
    EXPECT_EQ(reply.tag, each.refusal) << reply.xml;
  }
}

// A read whose filter names an unsupported leaf: the leaf is refused, and then the pass over its siblings
// runs. Every failure of the framework, there too, must reach the client as such.
TEST(Pass, AFailureOfTheFrameworkOutranksAnEarlierRefusal) {
  const std::string request = to_xml(
      "rpc/get/filter/acl{" + in_entry(kIpv6, "ipv6/config{source-flow-label=1 protocol=IP_TCP}") + "}");
  EXPECT_EQ(Bench{kNative}.send(request).tag, "operation-not-supported");

  size_t writes_failed = 0;
  fail_calls_in_turn(kNative, request, [&](const std::string& function, const Reply& reply, Bench&) {
    if (function != "tolk_map_datatree_add_path_flagged") return;
    ++writes_failed;
    EXPECT_EQ(reply.tag, "operation-failed");
  });
  EXPECT_GT(writes_failed, 3U) << "the pass writes the siblings' paths";
}

}  // namespace
}  // namespace test
