// What an edit of /acl/interfaces does to the native configuration.
#include "host/database.h"
#include "host/store.h"
#include "tests/bench.h"

namespace test {
namespace {

// A database with or without an item for each attached name, which ends in the name or in a number, and
// a framework that takes a leaf's remove as its value's or as the leaf's whatever it holds. Items that
// end in a number show no more than those per filter.
struct Host {
  host::AccessGroupItems items;
  host::LeafRemoval removal;
  const char* name;

  bool shows_names() const { return items == host::AccessGroupItems::PerFilterAndName; }
  bool removes_by_value() const { return removal == host::LeafRemoval::ByValue; }
};
const Host kHosts[] = {
    {host::AccessGroupItems::PerFilterAndName, host::LeafRemoval::ByValue, "items per name, remove by value"},
    {host::AccessGroupItems::PerFilterAndName, host::LeafRemoval::WhateverValue,
     "items per name, remove whatever value"},
    {host::AccessGroupItems::PerFilter, host::LeafRemoval::ByValue, "items per filter, remove by value"},
    {host::AccessGroupItems::PerFilter, host::LeafRemoval::WhateverValue,
     "items per filter, remove whatever value"},
    {host::AccessGroupItems::PerFilterAndNumber, host::LeafRemoval::ByValue,
     "items per number, remove by value"},
    {host::AccessGroupItems::PerFilterAndNumber, host::LeafRemoval::WhateverValue,
     "items per number, remove whatever value"},
};

// Runs the body once on each host, which is left as it was found.
template <class Body>
void on_each_host(Body&& body) {
  for (const Host& each : kHosts) {
    SCOPED_TRACE(each.name);
    host::set_access_group_items(each.items);
    host::set_leaf_removal(each.removal);
    body(each);
  }
  host::set_access_group_items(host::AccessGroupItems::PerFilterAndName);
  host::set_leaf_removal(host::LeafRemoval::ByValue);
}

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
    const std::string unattached_remove = in_interface(one + "@remove{set-name=M type=ACL_L2}");
    on_each_host([&](const Host& host) {
      for (const auto& [edit, after] : cases) {
        SCOPED_TRACE(edit);
        // Neither the database nor the framework tells M from L there: the remove takes L.
        if (edit == unattached_remove && !host.shows_names() && !host.removes_by_value()) continue;
        Bench bench{in_native_interface(before)};
        EXPECT_THAT(bench.edit(edit), Succeeds());
        EXPECT_EQ(bench.stored(), normal(in_native_interface(after)));
      }
    });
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

// A framework may take away whatever value the leaf holds for the old name's remove or delete, so
// where the new name is written first, nothing of the old may follow it.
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
    on_each_host([&](const Host& host) {
      for (const bool delete_first : {false, true}) {
        SCOPED_TRACE(way.bound + (delete_first ? ", delete first" : ", attach first"));
        Bench bench{in_native_interface(stored)};
        EXPECT_THAT(bench.edit(swap("A", delete_first)), Succeeds());
        EXPECT_EQ(bench.stored(),
                  normal(in_native_interface("es-packet-filter/" + way.bound + "=B ipv4-packet-filter/" +
                                             way.other_bound + "{acl-name-array=C is-common-array=false}")));

        // Neither attached here before nor displaced by the request: attached on the other side, of
        // another name, of another family, or on another interface. Only the items per name show the
        // first two; where the database cannot tell, B takes the place of whatever was there, unless
        // the delete written first finds nothing to take.
        struct Missing {
          std::string native, name;
          bool shown_without_names, holds_another_here;
          std::string after;
        };
        const std::string l2 = "es-packet-filter/";
        const Missing missing[] = {
            {l2 + way.other_bound + "=A", "eth1", false, false,
             "es-packet-filter{" + way.bound + "=B " + way.other_bound + "=A}"},
            {l2 + way.bound + "=D", "eth1", false, true, l2 + way.bound + "=B"},
            {"ipv4-packet-filter/" + way.bound + "/acl-name-array=A " + l2 + way.other_bound + "=D", "eth1",
             false, false,
             "ipv4-packet-filter/" + way.bound + "/acl-name-array=A es-packet-filter{" + way.bound + "=B " +
                 way.other_bound + "=D}"},
            {"ipv4-packet-filter/" + way.bound + "/acl-name-array=A", "eth1", true, false, ""},
            {l2 + way.bound + "=A", "eth2", true, false, ""},
        };
        for (const Missing& each : missing) {
          SCOPED_TRACE(each.native + " on " + each.name);
          Bench refusing{in_native_interface(each.native, each.name) +
                         in_native_interface("description=uplink")};
          const std::string before = refusing.stored();
          const Reply reply = refusing.edit(swap("A", delete_first));
          if (host.shows_names() || each.shown_without_names ||
              (delete_first && (host.removes_by_value() || !each.holds_another_here))) {
            EXPECT_EQ(reply.tag, "data-missing");
            EXPECT_EQ(refusing.stored(), before);
          } else {
            EXPECT_THAT(reply, Succeeds());
            EXPECT_EQ(refusing.stored(), normal(in_native_interface("description=uplink " + each.after)));
          }
        }
      }
    });
  }
}

// The database keeps "/" and "%" of a name escaped, and must still be found to hold it.
TEST(InterfaceEdit, SwapsALayer2SetOfAnEscapedName) {
  on_each_host([](const Host&) {
    for (const std::string name : {"L/A", "L%2FA", "100%"}) {
      SCOPED_TRACE(name);
      Bench bench{in_native_interface("es-packet-filter/inbound='" + name + "'")};
      EXPECT_THAT(bench.edit(in_interface("ingress-acl-sets{ingress-acl-set{set-name=B type=ACL_L2} "
                                          "ingress-acl-set@delete{set-name='" +
                                          name + "' type=ACL_L2}}")),
                  Succeeds());
      EXPECT_EQ(bench.stored(), normal(in_native_interface("es-packet-filter/inbound=B")));
    }
  });
}

// The names, apart by blanks. The other direction holds a name of its own, and keeps its flag
// throughout. The flag of this one stays beside no name where the database cannot show that none is
// left.
std::string holding(const Direction& way, const std::string& family, const std::string& names,
                    bool flag_alone = false) {
  std::string filter =
      family + "-packet-filter{" + way.other_bound + "{acl-name-array=O is-common-array=false}";
  if (names.empty() && !flag_alone) return filter + "}";
  filter += " " + way.bound + "{";
  std::istringstream each{names};
  for (std::string name; each >> name;) filter += "acl-name-array=" + name + " ";
  return filter + "is-common-array=false}}";
}

TEST(InterfaceEdit, TheFlagOfANameArrayGoesWithItsLastName) {
  on_each_host([](const Host& host) {
    for (const Direction& way : kDirections) {
      for (const std::string family : {"ipv4", "ipv6"}) {
        const std::string type = family == "ipv4" ? "ACL_IPV4" : "ACL_IPV6";
        const auto set = [&](const std::string& name, const std::string& op = "") {
          return way.set + op + "{set-name=" + name + " type=" + type + "} ";
        };
        const auto after = [&](const std::string& names) {
          return normal(in_native_interface(holding(way, family, names, !host.shows_names())));
        };
        struct Case {
          std::string before, edit, after;
        };
        const Case cases[] = {
            {"A B", set("A", "@delete"), "B"},
            {"A B", set("B", "@remove") + set("A", "@delete"), ""},
            {"A", set("A", "@delete"), ""},
            {"A", set("A", "@delete") + set("C"), "C"},
            {"A", set("C") + set("A", "@delete"), "C"},
            {"A B", set("C") + set("A", "@delete") + set("B", "@delete"), "C"},
            // Of two names one of which begins the other, either stays when the other goes.
            {"A AB", set("AB", "@delete"), "A"},
            {"A AB", set("A", "@delete"), "AB"},
        };
        for (const Case& each : cases) {
          SCOPED_TRACE(family + " " + way.bound + ": " + each.before + ", " + each.edit);
          Bench bench{in_native_interface(holding(way, family, each.before))};
          EXPECT_THAT(bench.edit(in_interface(way.sets + "{" + each.edit + "}")), Succeeds());
          EXPECT_EQ(bench.stored(), after(each.after));
        }

        SCOPED_TRACE(family + " " + way.bound + ", one request after the other");
        Bench bench{in_native_interface(holding(way, family, "A B"))};
        const Reply first = bench.edit(in_interface(way.sets + "/" + set("A", "@delete")));
        EXPECT_THAT(first.native, Not(HasSubstr("is-common-array"))) << "B still needs it";
        const std::string last = bench.edit(in_interface(way.sets + "/" + set("B", "@delete"))).native;
        if (host.shows_names()) {
          EXPECT_THAT(last, HasSubstr(way.bound + "{acl-name-array@delete=B is-common-array@remove=false}"));
        } else {
          EXPECT_THAT(last, Not(HasSubstr("is-common-array")));
        }
        EXPECT_EQ(bench.stored(), after(""));
        EXPECT_THAT(bench.edit(in_interface(way.sets + "/" + set("B", "@delete"))).tag, "data-missing");
      }
    }
  });
}

// A flag beside no name loses nothing, and a detach of a name that is not there takes nothing.
TEST(InterfaceEdit, TheFlagBesideNoNameStays) {
  on_each_host([](const Host&) {
    for (const Direction& way : kDirections) {
      for (const std::string family : {"ipv4", "ipv6"}) {
        const auto set = [&](const std::string& op) {
          return way.sets + "/" + way.set + op +
                 "{set-name=A type=" + (family == "ipv4" ? "ACL_IPV4" : "ACL_IPV6") + "}";
        };
        // With the other direction's name and without it, the database shows no name here.
        for (const std::string& flag_alone :
             {holding(way, family, "", true),
              family + "-packet-filter/" + way.bound + "/is-common-array=false"}) {
          SCOPED_TRACE(family + " " + way.bound + ": " + flag_alone);
          Bench bench{in_native_interface(flag_alone)};
          const std::string before = bench.stored();
          EXPECT_THAT(bench.edit(in_interface(set("@remove"))), Succeeds());
          EXPECT_EQ(bench.stored(), before);
          EXPECT_EQ(bench.edit(in_interface(set("@delete"))).tag, "data-missing");
          EXPECT_EQ(bench.stored(), before);
        }
      }
    }
  });
}

// The database keeps "/" of a name as "%2F", and "%" as "%25": the items of "a%2Fb" are not those of "a/b".
TEST(InterfaceEdit, ADetachFindsTheFilterOfItsOwnInterfaceBesideOneOfTheSameEscapedName) {
  on_each_host([](const Host& host) {
    for (const auto& [own, other] : {std::pair{"a%2Fb", "a/b"}, std::pair{"a/b", "a%2Fb"}}) {
      SCOPED_TRACE(own);
      const std::string filters =
          "ipv4-packet-filter/inbound{acl-name-array=A is-common-array=false} "
          "es-packet-filter/inbound=L";
      Bench bench{in_native_interface(filters, own) + in_native_interface(filters, other)};
      EXPECT_THAT(bench.edit(in_interface("ingress-acl-sets{ingress-acl-set@delete{set-name=A type=ACL_IPV4} "
                                          "ingress-acl-set@delete{set-name=L type=ACL_L2}}",
                                          own)),
                  Succeeds());
      const std::string left = host.shows_names() ? "" : "ipv4-packet-filter/inbound/is-common-array=false";
      const auto entry = [](const std::string& content, const std::string& name) {
        return "interface-configuration{active=act interface-name=" + name + " " + content + "} ";
      };
      const std::string own_entry = entry(left, own);
      const std::string other_entry = entry(filters, other);
      EXPECT_EQ(
          bench.stored(),
          normal("interface-configurations{" +
                 (std::string_view{own} < other ? own_entry + other_entry : other_entry + own_entry) + "}"));
    }
  });
}

// An interface whose name holds "%" is found by the search of its own items, which alone shows its
// names where the database holds an interface whose name it cannot display: the search of every item
// cannot tell whose that one's items are.
TEST(InterfaceEdit, ANameWithPercentIsFoundBesideOneTheDatabaseCannotDisplay) {
  const std::string id = "a%b";
  const std::string filters =
      "ipv4-packet-filter/inbound{acl-name-array=A is-common-array=false} es-packet-filter/inbound=L";
  const std::string unnamed = in_native_interface(filters, std::string(64, 'e'));
  const auto detach = [&](const std::string& set) {
    return in_interface("ingress-acl-sets/ingress-acl-set@delete{" + set + "}", id);
  };
  on_each_host([&](const Host& host) {
    if (!host.shows_names()) return;
    Bench bench{unnamed + in_native_interface(filters, id)};
    EXPECT_THAT(bench.edit(detach("set-name=A type=ACL_IPV4")), Succeeds());
    const std::string l2_only = bench.stored();
    EXPECT_EQ(l2_only, Bench{unnamed + in_native_interface("es-packet-filter/inbound=L", id)}.stored());

    EXPECT_EQ(bench.edit(detach("set-name=M type=ACL_L2")).tag, "data-missing");
    EXPECT_EQ(bench.stored(), l2_only);
  });
}

// Without the database's client, or for an interface whose name it cannot display, nothing shows
// which names stay.
TEST(InterfaceEdit, TheFlagStaysWhereTheDatabaseCannotTellWhatStays) {
  const std::string unnamed(64, 'e');
  const auto delete_a = [](const std::string& id) {
    return in_interface("ingress-acl-sets/ingress-acl-set@delete{set-name=A type=ACL_IPV4}", id);
  };
  on_each_host([&](const Host&) {
    for (const bool installed : {false, true}) {
      SCOPED_TRACE(installed ? "an interface it cannot name" : "without the client");
      const std::string id = installed ? unnamed : "eth1";
      host::set_database_client_installed(installed);
      for (const auto& [names, left] : {std::pair{"A B", "B"}, std::pair{"A", ""}}) {
        SCOPED_TRACE(names);
        Bench bench{in_native_interface(holding(kDirections[0], "ipv4", names), id)};
        EXPECT_THAT(bench.edit(delete_a(id)), Succeeds());
        EXPECT_EQ(bench.stored(),
                  normal(in_native_interface(holding(kDirections[0], "ipv4", left, true), id)));
      }
      host::set_database_client_installed(true);
    }
  });
}

// The database shows L attached there, so LX is not, however the framework reads the delete.
TEST(InterfaceEdit, ALayer2DeleteOfANameThatBeginsWithTheAttachedOneIsMissing) {
  on_each_host([](const Host& host) {
    if (!host.shows_names()) return;
    for (const bool alone : {true, false}) {
      Bench bench{in_native_interface("es-packet-filter/inbound=L")};
      const std::string before = bench.stored();
      const std::string detach = "ingress-acl-set@delete{set-name=LX type=ACL_L2}";
      EXPECT_EQ(bench
                    .edit(in_interface("ingress-acl-sets{" + detach +
                                       (alone ? "" : " ingress-acl-set{set-name=M type=ACL_L2}") + "}"))
                    .tag,
                "data-missing");
      EXPECT_EQ(bench.stored(), before);
    }
  });
}

// A layer-2 direction holds one list, so an item there that ends in a number other than 1 counts no
// lists: it names the one attached, and a delete of another is missing, however the framework reads it.
// Where the items show no names, that is the framework's to tell.
TEST(InterfaceEdit, ALayer2DeleteBesideANumberedSetIsMissing) {
  struct Case {
    std::string attached, bound, deleted;
  };
  const Case cases[] = {{"100", "outbound", "200"}, {"8021", "inbound", "other"}, {"100", "outbound", "1"}};
  on_each_host([&](const Host& host) {
    for (const auto& [attached, bound, deleted] : cases) {
      SCOPED_TRACE(attached + " " + bound + ", delete of " + deleted);
      const Direction& way = bound == "inbound" ? kDirections[0] : kDirections[1];
      const auto detach = [&](const std::string& name) {
        return in_interface(way.sets + "/" + way.set + "@delete{set-name=" + name + " type=ACL_L2}", "eth3");
      };
      Bench bench{in_native_interface("es-packet-filter/" + bound + "=" + attached, "eth3")};
      const std::string before = bench.stored();
      const Reply reply = bench.edit(detach(deleted));
      if (host.shows_names() || host.removes_by_value()) {
        EXPECT_EQ(reply.tag, "data-missing");
        EXPECT_EQ(bench.stored(), before);
      } else {
        EXPECT_THAT(reply, Succeeds());
        EXPECT_THAT(bench.stored(), Not(HasSubstr("packet-filter")));
      }

      Bench attached_one{in_native_interface("es-packet-filter/" + bound + "=" + attached, "eth3")};
      EXPECT_THAT(attached_one.edit(detach(attached)), Succeeds());
      EXPECT_THAT(attached_one.stored(), Not(HasSubstr("packet-filter")));
    }
  });
}

// Whether the database reads the search of one interface's items as a basic expression, or fails it,
// its filters are found, and those of no other interface: "ab" is what "a+b" means to a basic one. So
// the flag goes with the last name, which only the items found can show.
TEST(InterfaceEdit, AnInterfaceIsFoundWhateverTheDatabaseMakesOfTheSearchOfItsItems) {
  const std::string other = in_native_interface("es-packet-filter/inbound=L", "ab");
  const std::string detach =
      "ingress-acl-sets/ingress-acl-set@delete{set-name=A type=ACL_IPV4} "
      "egress-acl-sets/egress-acl-set@delete{set-name=L type=ACL_L2}";
  for (const auto language : {host::PatternLanguage::Basic, host::PatternLanguage::Neither}) {
    host::set_pattern_language(language);
    for (const std::string id : {"Gi0(1", "a+b", "x|y?", "eth1.100"}) {
      SCOPED_TRACE(id + (language == host::PatternLanguage::Basic ? ", basic" : ", neither"));
      Bench bench{other +
                  in_native_interface("description=uplink ipv4-packet-filter/inbound{acl-name-array=A "
                                      "is-common-array=false} es-packet-filter/outbound=L",
                                      id)};
      Bench unfiltered{other + in_native_interface("description=uplink", id)};
      const std::string before = unfiltered.stored();
      EXPECT_THAT(bench.edit(in_interface(detach, id)), Succeeds());
      EXPECT_EQ(bench.stored(), before);

      EXPECT_EQ(unfiltered.edit(in_interface(detach, id)).tag, "data-missing");
      EXPECT_THAT(unfiltered.edit(in_interface("ingress-acl-sets@remove", id)), Succeeds());
      EXPECT_EQ(unfiltered.stored(), before);
    }
  }
  host::set_pattern_language(host::PatternLanguage::Extended);
}

// What the search of every item showed is the database of one request: after one that found every
// interface under the name that its own search looks for, an interface whose name is too long for that
// search is still found by the search of every item.
TEST(InterfaceEdit, WhatTheSearchOfEveryItemShowedHoldsForItsRequestAlone) {
  const std::string long_named(300, 'e');
  const std::string ipv4_a = "ingress-acl-sets/ingress-acl-set{set-name=A type=ACL_IPV4}";
  Bench bench{in_native_interface(holding(kDirections[0], "ipv4", "A"), "eth1")};
  EXPECT_THAT(bench.edit(in_interface("ingress-acl-sets@remove", "eth2")), Succeeds());
  EXPECT_THAT(bench.edit(in_interface(ipv4_a, long_named)), Succeeds());
  const std::string detach = "ingress-acl-sets/ingress-acl-set@delete{set-name=A type=ACL_IPV4}";
  EXPECT_THAT(bench.edit(in_interface(detach, long_named)), Succeeds());
  // The database cannot display the long name, so the flag stays, as it does wherever nothing shows what
  // stays; the name goes.
  EXPECT_EQ(
      bench.stored(),
      normal("interface-configurations{interface-configuration{active=act interface-name=" + long_named +
             " ipv4-packet-filter/inbound/is-common-array=false} interface-configuration{active=act "
             "interface-name=eth1 " +
             holding(kDirections[0], "ipv4", "A") + "}}"));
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
      // A reference's leaf that goes with its container is no delete of it alone.
      {in_interface("interface-ref@remove", "eth9.5"), false},
      {in_interface("interface-ref@remove/config@remove/interface@remove=eth9", "eth9.5"), false},
      {in_interface("interface-ref/config@remove/interface@delete=eth9", "eth9.5"), true},
      // Nor does a key's delete, which the walker refuses, ask for nothing.
      {"interfaces/interface{id@delete=eth9.5 ingress-acl-sets@remove}", true},
  };
  on_each_host([&](const Host&) {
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
  });
}

// A removal beside an attach, or inside the attached set, still leaves the interface its new filter.
TEST(InterfaceEdit, WhatAnEntryAddsBesideARemovalIsWritten) {
  const std::string attach = "ingress-acl-sets/ingress-acl-set{set-name=A type=ACL_L2";
  for (const std::string& content : {"egress-acl-sets@remove " + attach + "}", attach + " config@remove}",
                                     attach + "} interface-ref/config@remove"}) {
    SCOPED_TRACE(content);
    Bench bench;
    EXPECT_THAT(bench.edit(in_interface(content, "eth9.5")), Succeeds());
    EXPECT_EQ(bench.stored(), normal(in_native_interface("es-packet-filter/inbound=A", "eth9.5")));
  }
}

// However little the interface holds, a reference's leaf refuses its delete, and names why.
TEST(InterfaceEdit, AReferenceLeafRefusesItsDeleteWithOrWithoutAFilter) {
  for (const std::string& native :
       {std::string{}, in_native_interface("es-packet-filter/inbound=A", "eth9.5")}) {
    for (const char* leaf : {"interface", "subinterface"}) {
      for (const char* op : {"@delete", "@remove"}) {
        const std::string value = std::string_view{leaf} == "interface" ? "=eth9" : "=5";
        const std::string edit =
            in_interface("interface-ref/config/" + std::string{leaf} + op + value, "eth9.5");
        SCOPED_TRACE(native + ": " + edit);
        Bench bench{native};
        const std::string before = bench.stored();
        const Reply reply = bench.edit(edit);
        EXPECT_EQ(reply.tag, "operation-not-supported");
        EXPECT_THAT(reply.message, HasSubstr("Delete at interface/subinterface level is not allowed"));
        EXPECT_EQ(bench.stored(), before);
      }
    }
  }
}

// What the walker refuses below an interface is refused whatever the database holds of its filters.
TEST(InterfaceEdit, AnUnknownNodeTakenAwayIsRefusedWithOrWithoutAFilter) {
  for (const std::string& native :
       {std::string{}, in_native_interface("es-packet-filter/inbound=A", "eth9.5")}) {
    for (const char* op : {"@delete", "@remove"}) {
      const std::string edit = in_interface("interface-ref/config/mtu" + std::string{op} + "=1500", "eth9.5");
      SCOPED_TRACE(native + ": " + edit);
      Bench bench{native};
      const std::string before = bench.stored();
      const Reply reply = bench.edit(edit);
      EXPECT_EQ(reply.tag, "operation-not-supported");
      EXPECT_EQ(reply.bad_element, "mtu");
      EXPECT_EQ(bench.stored(), before);
    }
  }
}

// A leaf that a malformed request gives children is still a leaf to what the walker tells the list map.
TEST(InterfaceEdit, ALeafGivenChildrenIsRefusedAsALeaf) {
  Bench bench{in_native_interface("es-packet-filter/outbound=L")};
  const std::string before = bench.stored();
  const Reply reply = bench.edit(
      "interfaces/interface{id=eth1 egress-acl-sets@replace/egress-acl-set{set-name=C type/ACL_IPV6}}");
  EXPECT_NE(reply.tag, "") << reply.message;
  EXPECT_EQ(bench.stored(), before);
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
