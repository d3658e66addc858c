// What an edit of /acl/interfaces does to the native configuration.
#include "tests/bench.h"

namespace test {
namespace {

struct Direction {
  std::string sets, set, bound, other_bound;
};
const Direction kDirections[] = {{"ingress-acl-sets", "ingress-acl-set", "inbound", "outbound"},
                                 {"egress-acl-sets", "egress-acl-set", "outbound", "inbound"}};

TEST(InterfaceEdit, AttachesToTheFilterOfTheSetsFamily) {
  for (const auto& [sets, set, bound, other_bound] : kDirections) {
    const std::string edit = sets + "{" + set + "{set-name=A type=ACL_IPV4} " + set +
                             "{set-name=B type=ACL_IPV6} " + set + "{set-name=C type=ACL_L2}}";
    EXPECT_EQ(
        Bench{}
            .edit(in_interface("interface-ref/config{interface=eth1 subinterface=100} " + edit, "eth1.100"))
            .native,
        "interface-configurations/interface-configuration{active=act interface-name=eth1.100 "
        "ipv4-packet-filter/" +
            bound + "{acl-name-array=A is-common-array=false} ipv6-packet-filter/" + bound +
            "{acl-name-array=B is-common-array=false} es-packet-filter/" + bound + "=C}");
  }
}

TEST(InterfaceEdit, DetachesOnlyWhatItNamesAndNeverDeletesTheInterface) {
  for (const Direction& way : kDirections) {
    const auto with = [&](const std::string& ipv4, const std::string& l2) {
      return "description=uplink ipv4-packet-filter{" + way.other_bound + "/acl-name-array=A " +
             (ipv4.empty() ? "" : way.bound + "{" + ipv4 + "}") + "} " +
             (l2.empty() ? "" : "es-packet-filter/" + way.bound + "=" + l2);
    };
    const std::string both = "acl-name-array=A acl-name-array=B";
    const std::string before = with(both, "L");
    const std::string one = way.sets + "/" + way.set;
    const std::pair<std::string, std::string> cases[] = {
        {in_interface(one + "@delete{set-name=A type=ACL_IPV4}"), with("acl-name-array=B", "L")},
        {in_interface(one + "@delete{set-name=L type=ACL_L2}"), with(both, "")},
        {in_interface(one + "@remove{set-name=M type=ACL_L2}"), before},
        {in_interface(one + "@remove{set-name=A type=ACL_MIXED}"), before},
        {in_interface(one + "{set-name=M type=ACL_L2}"), with(both, "M")},
        {in_interface(way.sets + "@delete"), with("", "")},
        {in_interface(way.sets + "@replace/" + way.set + "{set-name=M type=ACL_L2}"), with("", "M")},
        {in_interface("config@delete"), before},
        {in_interface("config/id@delete=eth1"), before},
        {in_interface("config@replace/id@replace=eth1"), before},
        {"interfaces/interface@delete/id=eth1", "description=uplink"},
        {"interfaces/interface@delete{id=eth1 config/id=eth1}", "description=uplink"},
        {"interfaces/interface@replace{id=eth1 " + one + "{set-name=M type=ACL_L2}}",
         "description=uplink es-packet-filter/" + way.bound + "=M"},
    };
    for (const auto& [edit, after] : cases) {
      SCOPED_TRACE(edit);
      Bench bench{in_native_interface(before)};
      EXPECT_THAT(bench.edit(edit), Succeeds());
      EXPECT_EQ(bench.stored(), normal(in_native_interface(after)));
    }
  }
}

TEST(InterfaceEdit, DeletingAllFindsTheFilteredInterfacesInTheDatabase) {
  Bench bench{in_native_interface("es-packet-filter/inbound=L shutdown", "port0/0%1") +
              in_native_interface("shutdown")};
  EXPECT_EQ(bench.edit("interfaces@delete").native,
            "interface-configurations/interface-configuration{active=act interface-name=port0/0%1 "
            "ipv4-packet-filter@remove ipv6-packet-filter@remove es-packet-filter@remove}");
  EXPECT_THAT(bench.stored(), Not(HasSubstr("packet-filter")));
  EXPECT_THAT(bench.edit("interfaces@delete"), Succeeds()) << "finding nothing is no failure";
}

TEST(InterfaceEdit, DeletingAllFailsRatherThanLeaveAFilterOn) {
  Bench bench{in_native_interface("es-packet-filter/inbound=L", std::string(64, 'e'))};
  const std::string before = bench.stored();
  EXPECT_EQ(bench.edit("interfaces@delete").tag, "operation-failed");
  EXPECT_EQ(bench.stored(), before);
}

}  // namespace
}  // namespace test
