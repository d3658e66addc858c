// What an edit of /acl/interfaces does to the native configuration.
#include "host/database.h"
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

TEST(InterfaceEdit, SwapsALayer2SetInOneRequestInEitherOrder) {
  for (const Direction& way : kDirections) {
    const std::string stored = "es-packet-filter/" + way.bound + "=A ipv4-packet-filter/" + way.other_bound +
                               "{acl-name-array=C is-common-array=false}";
    const auto swap = [&](const std::string& gone, bool delete_first) {
      const std::string attach = way.set + "{set-name=B type=ACL_L2}";
      const std::string detach = way.set + "@delete{set-name=" + gone + " type=ACL_L2}";
      return in_interface(way.sets + "{" + (delete_first ? detach + " " + attach : attach + " " + detach) +
                          "}");
    };
    for (const bool delete_first : {false, true}) {
      SCOPED_TRACE(way.bound + (delete_first ? ", delete first" : ", attach first"));
      Bench bench{in_native_interface(stored)};
      EXPECT_THAT(bench.edit(swap("A", delete_first)), Succeeds());
      EXPECT_EQ(bench.stored(),
                normal(in_native_interface("es-packet-filter/" + way.bound + "=B ipv4-packet-filter/" +
                                           way.other_bound + "{acl-name-array=C is-common-array=false}")));
      // Neither attached here before nor displaced by the request: attached on the other side, on
      // another interface, of another family, or nowhere.
      const std::pair<std::string, std::string> missing[] = {
          {"es-packet-filter/" + way.other_bound + "=A", "eth1"},
          {"es-packet-filter/" + way.bound + "=A", "eth2"},
          {"ipv4-packet-filter/" + way.bound + "/acl-name-array=A", "eth1"},
          {"es-packet-filter/" + way.bound + "=D", "eth1"},
      };
      for (const auto& [native, name] : missing) {
        SCOPED_TRACE(native + " on " + name);
        Bench refusing{in_native_interface(native, name) + in_native_interface("description=uplink")};
        const std::string before = refusing.stored();
        EXPECT_EQ(refusing.edit(swap("A", delete_first)).tag, "data-missing");
        EXPECT_EQ(refusing.stored(), before);
      }
    }
  }
}

// The database keeps "/" and "%" of a name escaped, and must still be found to hold it.
TEST(InterfaceEdit, SwapsALayer2SetOfAnEscapedName) {
  for (const std::string name : {"L/A", "L%2FA", "100%"}) {
    SCOPED_TRACE(name);
    Bench bench{in_native_interface("es-packet-filter/inbound='" + name + "'")};
    EXPECT_THAT(bench.edit(in_interface("ingress-acl-sets{ingress-acl-set{set-name=B type=ACL_L2} "
                                        "ingress-acl-set@delete{set-name='" +
                                        name + "' type=ACL_L2}}")),
                Succeeds());
    EXPECT_EQ(bench.stored(), normal(in_native_interface("es-packet-filter/inbound=B")));
  }
}

TEST(InterfaceEdit, TheFlagOfANameArrayGoesWithItsLastName) {
  for (const Direction& way : kDirections) {
    for (const std::string family : {"ipv4", "ipv6"}) {
      const std::string type = family == "ipv4" ? "ACL_IPV4" : "ACL_IPV6";
      const auto set = [&](const std::string& name, const std::string& op = "") {
        return way.set + op + "{set-name=" + name + " type=" + type + "} ";
      };
      // The other direction holds a name of its own, and keeps its flag throughout.
      const auto holding = [&](const std::string& names) {
        std::string filter =
            family + "-packet-filter{" + way.other_bound + "{acl-name-array=O is-common-array=false}";
        if (!names.empty()) filter += " " + way.bound + "{";
        for (const char name : names) filter += std::string{"acl-name-array="} + name + " ";
        return filter + (names.empty() ? "}" : "is-common-array=false}}");
      };
      struct Case {
        std::string before, edit, after;
      };
      const Case cases[] = {
          {"AB", set("A", "@delete"), "B"},
          {"AB", set("B", "@remove") + set("A", "@delete"), ""},
          {"A", set("A", "@delete"), ""},
          {"A", set("A", "@delete") + set("C"), "C"},
          {"A", set("C") + set("A", "@delete"), "C"},
          {"AB", set("C") + set("A", "@delete") + set("B", "@delete"), "C"},
      };
      for (const Case& each : cases) {
        SCOPED_TRACE(family + " " + way.bound + ": " + each.before + ", " + each.edit);
        Bench bench{in_native_interface(holding(each.before))};
        EXPECT_THAT(bench.edit(in_interface(way.sets + "{" + each.edit + "}")), Succeeds());
        EXPECT_EQ(bench.stored(), normal(in_native_interface(holding(each.after))));
      }

      SCOPED_TRACE(family + " " + way.bound + ", one request after the other");
      Bench bench{in_native_interface(holding("AB"))};
      const Reply first = bench.edit(in_interface(way.sets + "/" + set("A", "@delete")));
      EXPECT_THAT(first.native, Not(HasSubstr("is-common-array"))) << "B still needs it";
      EXPECT_THAT(bench.edit(in_interface(way.sets + "/" + set("B", "@delete"))).native,
                  HasSubstr(way.bound + "{acl-name-array@delete=B is-common-array@remove=false}"));
      EXPECT_EQ(bench.stored(), normal(in_native_interface(holding(""))));
      EXPECT_THAT(bench.edit(in_interface(way.sets + "/" + set("B", "@delete"))).tag, "data-missing");
    }
  }
}

TEST(InterfaceEdit, TakingAwayFromAnInterfaceWithoutAFilterCreatesNone) {
  const std::string one = "ingress-acl-sets/ingress-acl-set";
  const std::pair<std::string, bool> cases[] = {
      {"interfaces/interface@delete/id=eth9.5", true},
      {"interfaces/interface@remove/id=eth9.5", false},
      {"interfaces/interface@delete{id=eth9.5 config/id=eth9.5}", true},
      {in_interface("egress-acl-sets@delete", "eth9.5"), true},
      {in_interface("ingress-acl-sets@remove", "eth9.5"), false},
      {in_interface(one + "@delete{set-name=A type=ACL_IPV4}", "eth9.5"), true},
      {in_interface(one + "@remove{set-name=A type=ACL_IPV6}", "eth9.5"), false},
      {in_interface(one + "@delete{set-name=A type=ACL_L2}", "eth9.5"), true},
      {in_interface("egress-acl-sets{egress-acl-set@remove{set-name=A type=ACL_L2} "
                    "egress-acl-set@remove{set-name=B type=ACL_IPV4}}",
                    "eth9.5"),
       false},
      // What asks for the interface besides does not make a missing filter deletable.
      {in_interface("config/id=eth9.5 ingress-acl-sets@delete", "eth9.5"), true},
      {in_interface("interface-ref@delete", "eth9.5"), true},
      {in_interface("interface-ref/config@remove", "eth9.5"), false},
  };
  // Nothing of eth9.5, or only what has no filter; and a filter on another interface.
  for (const std::string& native : {std::string{}, in_native_interface("description=uplink", "eth9.5")}) {
    for (const auto& [edit, deletes] : cases) {
      SCOPED_TRACE(native + ": " + edit);
      Bench bench{native + in_native_interface("es-packet-filter/inbound=A", "eth9")};
      const std::string before = bench.stored();
      const Reply reply = bench.edit(edit);
      if (deletes) {
        EXPECT_EQ(reply.tag, "data-missing");
      } else {
        EXPECT_THAT(reply, Succeeds());
        EXPECT_EQ(reply.native, "");
      }
      EXPECT_EQ(bench.stored(), before);
    }
  }

  const std::string unnamed(64, 'e');  // the database has no display name of that size
  Bench bench{in_native_interface("es-packet-filter/inbound=A", unnamed)};
  EXPECT_THAT(bench.edit(in_interface(one + "@delete{set-name=A type=ACL_L2}", unnamed)), Succeeds());
  EXPECT_THAT(bench.stored(), Not(HasSubstr("packet-filter")));
}

// Every interface is then taken to have a filter, which can still go.
TEST(InterfaceEdit, WithoutTheDatabaseClientFiltersStillGo) {
  host::set_database_client_installed(false);
  Bench without{in_native_interface("es-packet-filter/inbound=A")};
  EXPECT_THAT(without.edit("interfaces/interface@delete/id=eth1"), Succeeds());
  host::set_database_client_installed(true);
  EXPECT_THAT(without.stored(), Not(HasSubstr("packet-filter")));
}

}  // namespace
}  // namespace test
