// Requests that the plug-in refuses, and what the client is told.
#include "tests/bench.h"

namespace test {
namespace {

// One row of a refusal table: a request in the bench's shorthand and what the reply to it must
// say. `message` is looked for inside the reply's message, so a row gives only the telling part,
// while the error tag is common to a whole table and is passed beside it. expect_refusals sends
// the rows as edits and compares the stored configuration after each; expect_refusals_unchecked
// hands them to the mapping alone.
struct Refusal {
  std::string request;
  std::string message;
  // Compared for equality, so a row that leaves it out demands a reply that names no element.
  std::string bad_element{};
};

// Each request first does some good, which must not last. Its pass and its interface entry also leave
// ERR lines and an error tag behind, which must not be taken for the reason.
void expect_refusals(const std::string& tag, std::initializer_list<Refusal> refusals) {
  // One bench serves all the rows, which works only because no row may change it. Some rows count
  // on what is stored here: creating TCP_SYN is refused because syn is set, and deleting TCP_FIN
  // because fin is not. With the DSCP pair 1 and 2 stored, deleting 1 while adding 3 and 4 would
  // leave 2, 3 and 4, one more than the two values allowed.
  Bench bench{in_native_entry(
                  kIpv4, "grant=permit tcp/tcp-bits=syn dscp{dscp-min=1 dscp-max=2 dscp-operator=range}") +
              in_native_entry(kIpv6, "grant=permit")};
  // Taken once, ahead of the loop, so a row that left something behind would make the rows after
  // it fail as well.
  const std::string before = bench.stored();
  // Sent in the same edit as the row and ahead of it, so work applied piece by piece would leave
  // its mark in the store before the refusal.
  const std::string prelude =
      "acl-sets/acl-set@replace{name=other type=ACL_IPV6} " + in_interface("", "eth2");
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.request);
    const Reply reply = bench.edit(prelude + refusal.request);
    EXPECT_EQ(reply.tag, tag);
    EXPECT_THAT(reply.message, HasSubstr(refusal.message));
    // Finding the reason is not enough: a message that carries it together with this other text
    // fails too.
    EXPECT_THAT(reply.message, Not(HasSubstr("Do not execute")));
    EXPECT_EQ(reply.bad_element, refusal.bad_element);
    EXPECT_EQ(bench.stored(), before);
  }
}

// A framework refuses a value outside its type in the published model before the plug-in sees it, so the
// plug-in's own refusal of such a value is met where the value reaches it unchecked. Nothing is applied
// there.
void expect_refusals_unchecked(const std::string& tag, std::initializer_list<Refusal> refusals) {
  // The rows go in alone, without the prelude that expect_refusals puts first. No layer-2 entry is
  // stored, so the rows of that family meet an empty place.
  Bench bench{in_native_entry(kIpv4, "grant=permit") + in_native_entry(kIpv6, "grant=permit")};
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.request);
    const Reply reply = bench.map_unchecked(refusal.request);
    EXPECT_EQ(reply.tag, tag);
    EXPECT_THAT(reply.message, HasSubstr(refusal.message));
    EXPECT_EQ(reply.bad_element, refusal.bad_element);
  }
}

TEST(Refusal, OfInvalidValues) {
  // A leaf that is fine in itself, for rows whose trouble lies in the set name or the sequence
  // number around it.
  const std::string flag = "transport/config/tcp-flags=TCP_SYN";
  // 4294967306 is 2^32 + 10, so cut to 32 bits it would pass for the stored entry 10. Three
  // interface rows pair an id with a reference that merely begins it: eth10 with eth1, eth1.100
  // with eth1, and eth1.100 with eth1 plus subinterface 10, which joined gives eth1.10. A
  // comparison by prefix would accept them. The set name with brackets would read as a second key
  // if it were pasted into a path unquoted.
  expect_refusals(
      "invalid-value",
      {
          {"acl-sets/acl-set{name=A type=ACL_MIXED}",
           "oc_to_ml_acl_type_set_condition: The ACL type is missing"},
          {in_interface("egress-acl-sets/egress-acl-set{set-name=A type=ACL_MIXED}"), "'ACL_MIXED'"},
          {in_set(kIpv4, "", "A][type=ACL_IPV6"), "'A][type=ACL_IPV6'"},
          {in_set(kIpv4, "config/name=B"), "leafref value check fail"},
          {in_entry(kIpv4, "ipv4@delete/config"), "Delete request with subtree present"},
          {in_entry(kIpv4, "ipv4/config@delete/dscp-set=1"), "Delete request with subtree present"},
          {in_entry(kIpv4, "transport/config/tcp-flags=TCP_ECE"),
           "value:'TCP_ECE'; Could not build TCP flags"},
          {in_entry(kIpv4, flag, "x/../A"), "'x/../A'"},
          {in_entry(kIpv4, flag, std::string(240, 'n')), "no Tessel path"},
          {in_set(kIpv4, "acl-entries/acl-entry{sequence-id=4294967306 " + flag + "}"), "'4294967306'",
           "sequence-id"},
          {in_interface("interface-ref/config/interface=eth2"), "are not matching"},
          {in_interface("interface-ref/config/interface=eth1", "eth10"), "are not matching"},
          {in_interface("interface-ref/config/interface=eth1", "eth1.100"), "are not matching"},
          {in_interface("interface-ref/config{interface=eth1 subinterface=10}", "eth1.100"),
           "are not matching"},
      });
  // Values just past a limit, or close to a good one. 1535 is one below 1536, where Ethernet types
  // begin; 67584 is 65536 + 2048, so cut to 16 bits it would become the valid 2048; 64 is one
  // above the largest six-bit DSCP. The second MAC address has six groups and the usual 17
  // characters, but its first colon is one place early, so counting groups or characters would not
  // catch it. ACL_IPV4_AND_MORE begins with a valid type name.
  expect_refusals_unchecked(
      "invalid-value",
      {
          {"acl-sets/acl-set@remove{name=A type=ACL_IPV4_AND_MORE}", "The ACL type is missing"},
          {in_entry(kL2, "l2/config/ethertype=1535"), "Invalid Ether type: '1535'"},
          {in_entry(kL2, "l2/config/ethertype=67584"), "Invalid Ether type: '67584'"},
          {in_entry(kL2, "l2/config/source-mac=00:11:22:33:44"), "'00:11:22:33:44'"},
          {in_entry(kL2, "l2/config/source-mac-mask=0:011:22:33:44:55"), "'0:011:22:33:44:55'"},
          {in_entry(kIpv4, "ipv4/config/dscp-set=64"), "'64'"},
          {in_entry(kIpv6, "ipv6/config/dscp-set=ef"), "'ef'"},
      });
}

TEST(Refusal, OfWhatTheRouterCannotDo) {
  const std::string both = "dscp and dscp-set cannot be configured together";
  const std::string three = "Only two values can be specified";
  // The two rows for `both` give dscp and dscp-set in opposite orders, since the refusal must not
  // depend on which leaf is met first. Port ranges and TCP flags are good values, refused here
  // because the entry is a layer-2 one. The container rows put a container of one family into a
  // set of another, once by merge and once by replace.
  expect_refusals(
      "operation-not-supported",
      {
          {in_entry(kIpv4, "colour=red"), "Unsupported tag is specified in the request.", "colour"},
          {in_entry(kIpv4, "actions/state"), "Unsupported tag is specified in the request.", "state"},
          {in_entry(kIpv6, "ipv6/config/source-flow-label=1"), "not supported", "source-flow-label"},
          {in_entry(kIpv4, "input-interface/interface-ref/config/interface=eth1"), "not supported",
           "interface"},
          {in_entry(kIpv6, "ipv4/config/dscp=1"), "withmismatching type. type1: ACL_IPV4, type2:ACL_IPV6"},
          {in_entry(kIpv4, "l2@replace/config/ethertype=2048"), "type1: ACL_L2, type2:ACL_IPV4"},
          {in_entry(kL2, "transport/config/source-port=1..2"), "'1..2'"},
          {in_entry(kL2, "transport/config/tcp-flags=TCP_SYN"), "'TCP_SYN'"},
          {in_entry(kIpv4, "ipv4/config/protocol=IP_IN_IP"), "'IP_IN_IP'"},
          {in_entry(kIpv4, "transport/config/tcp-flags@create=TCP_SYN"), "cannot be reset: flag:syn"},
          {in_entry(kIpv4, "transport/config/tcp-flags@delete=TCP_FIN"), "cannot be removed: flag:fin"},
          {in_entry(kIpv4, "ipv4/config{dscp=8 dscp-set=10}"), both},
          {in_entry(kIpv6, "ipv6/config{dscp-set=10 dscp=8}"), both},
          {in_entry(kIpv4, "ipv4/config{dscp-set=1 dscp-set=2 dscp-set=3}"), three},
          {in_entry(kIpv4, "ipv4/config{dscp-set@delete=1 dscp-set=3 dscp-set=4}"), three},
          {in_entry(kL2, "actions/config/log-action=LOG_NONE"), "The logging option provided 'LOG_NONE'"},
          {"acl-sets/acl-set{name@delete=A type=ACL_IPV4}", "The key node should not have delete operation."},
          {in_interface("interface-ref/config/interface@delete=eth1"),
           "Delete at interface/subinterface level"},
      });
  // ACCEPT is a real identity of the model, but a forwarding action: it must not pass as a
  // protocol or a TCP flag merely because it is known.
  expect_refusals_unchecked(
      "operation-not-supported",
      {
          {in_entry(kIpv4, "ipv4/config/protocol=oc-acl:ACCEPT"), "Identityref node validation failed!"},
          {in_entry(kIpv4, "transport/config/tcp-flags=oc-acl:ACCEPT"),
           "Identityref node validation failed!"},
          {in_entry(kIpv4, "actions/config/forwarding-action=PASS"), "'PASS' is unsupported"},
      });
}

TEST(Refusal, OfWrongKeys) {
  const std::string rule = "List key node error.";
  // The element named is the whole key of the list, not just the missing part: a set with its name
  // but no type still gives "name type". An `id` below config does not stand in for the key leaf
  // of the interface, and a sequence-id without a value does not count as a key. A list node with
  // no content at all gets a message of its own and names no element.
  expect_refusals("missing-element",
                  {
                      {"acl-sets/acl-set", "No keys specified with a list node."},
                      {"acl-sets/acl-set/name=A", rule, "name type"},
                      {"acl-sets/acl-set@delete/type=ACL_IPV4", rule, "name type"},
                      {in_set(kIpv4, "acl-entries/acl-entry@delete/sequence-id"), rule, "sequence-id"},
                      {"interfaces/interface/config/id=eth1", rule, "id"},
                      {in_interface("ingress-acl-sets/ingress-acl-set/set-name=A"), rule, "set-name type"},
                  });
}

TEST(Refusal, OfForeignAndMissingNodes) {
  // Remove normally tolerates a node that is not there, yet in a foreign namespace it is refused
  // just like the merge.
  expect_refusals("unknown-namespace", {{in_entry(kIpv4, "x:extra=1"), "another namespace", "extra"},
                                        {in_entry(kIpv4, "x:extra@remove"), "another namespace", "extra"}});
  // Directly under acl too: a foreign `interfaces` is none of this model's, whatever its name.
  Bench bench{in_native_entry(kIpv4, "grant=permit") +
              in_native_interface("ipv4-packet-filter/inbound/acl-name-array=A")};
  // The bench has a filter on an interface, so an `interfaces` matched by its local name alone
  // would take that filter away and show in this comparison.
  const std::string before = bench.stored();
  for (const char* const request : {"x:interfaces@delete", "x:interfaces@remove/x:interface/x:id=eth1"}) {
    SCOPED_TRACE(request);
    EXPECT_EQ(bench.edit(request).tag, "unknown-namespace");
    EXPECT_EQ(bench.stored(), before);
  }
  // Delete, unlike remove, demands that its target exists. The bench holds entry 10 of set A, so
  // entry 20 and set B are both absent.
  expect_refusals("data-missing", {{in_set(kIpv4, "acl-entries/acl-entry@delete/sequence-id=20"), "'20'"},
                                   {"acl-sets/acl-set@delete{name=B type=ACL_IPV4}", "'B'"}});
}

// The published model makes the forwarding action mandatory. The refusal names the entry, whichever
// node takes the action away, and nothing of the request is applied.
TEST(Refusal, OfAnEditThatLeavesAnEntryWithoutItsAction) {
  // The path a refusal must report for an entry of the IPv4 set A: each node has its prefix, and
  // the list keys stand as predicates.
  const auto entry_path = [](const std::string& sequence) {
    return "/oc-acl:acl/oc-acl:acl-sets/oc-acl:acl-set[oc-acl:name='A'][oc-acl:type='ACL_IPV4']"
           "/oc-acl:acl-entries/oc-acl:acl-entry[oc-acl:sequence-id='" +
           sequence + "']";
  };
  const std::string entry = "acl-entries/acl-entry";
  // This and `log` begin with a space so that they can be appended behind another node. Each is
  // valid by itself, and neither supplies the forwarding action.
  const std::string keep = " ipv4/config/protocol=IP_UDP";
  const std::string log = " actions/config/log-action=LOG_SYSLOG";
  // The action is lost in three ways: its leaf or a container around it is deleted or removed,
  // with or without a value; a replace of some level omits it; or a new entry comes without it.
  // The leaf given with no value counts as missing too. In the rows with `log`, actions/config is
  // present, so finding that container proves nothing.
  for (const std::string& request : {
           in_entry(kIpv4, "actions/config/forwarding-action@delete" + keep),
           in_entry(kIpv4, "actions/config/forwarding-action@remove"),
           in_entry(kIpv4, "actions/config/forwarding-action@delete=oc-acl:ACCEPT"),
           in_entry(kIpv4, "actions/config/forwarding-action@remove=ACCEPT"),
           in_entry(kIpv4, "actions/config@delete"),
           in_entry(kIpv4, "actions/config@remove"),
           in_entry(kIpv4, "actions@delete"),
           in_entry(kIpv4, "actions@remove" + keep),
           in_entry(kIpv4, "actions@replace/config/log-action=LOG_SYSLOG"),
           in_entry(kIpv4, "actions/config@replace/log-action=LOG_SYSLOG"),
           in_entry(kIpv4, "actions/config/forwarding-action"),
           in_set(kIpv4, entry + "@replace{sequence-id=10" + keep + log + "}"),
           in_set(kIpv4, entry + "@create{sequence-id=20" + keep + "}"),
           in_set(kIpv4, "acl-entries@replace/acl-entry{sequence-id=10" + keep + "}"),
       }) {
    SCOPED_TRACE(request);
    // A fresh bench for each request, so every one starts from an entry that has an action, a
    // protocol and a log option.
    Bench bench{in_native_entry(kIpv4, "grant=permit protocol=6 log-option=log")};
    const std::string before = bench.stored();
    // The interface comes first and is acceptable alone, so the comparison below also shows that
    // the good part was not kept.
    const Reply reply = bench.edit(in_interface("", "eth2") + request);
    EXPECT_EQ(reply.tag, "missing-element");
    EXPECT_EQ(reply.bad_element, "forwarding-action");
    // Just the @create row speaks of entry 20; the others concern the stored entry 10.
    EXPECT_EQ(reply.path, entry_path(request.find("sequence-id=20") != std::string::npos ? "20" : "10"));
    EXPECT_EQ(bench.stored(), before);
  }

  // The entries of a created set are created with it, and the refusal comes before any of the set.
  const std::string created = "acl-sets/acl-set@create{name=N type=ACL_IPV4 ";
  // In the first request entry 10 is complete and entry 20 is not, so one good entry does not
  // excuse the next. The message names the entry, but the path stops at the set, unlike in the
  // loop above.
  for (const std::string& request : {
           created + entry + "{sequence-id=10 actions/config/forwarding-action=DROP} " + entry +
               "{sequence-id=20" + keep + "}}",
           "acl-sets/acl-set{name=N type=ACL_IPV4 acl-entries@create/acl-entry{sequence-id=20" + keep + "}}",
       }) {
    SCOPED_TRACE(request);
    Bench bench;
    const Reply reply = bench.edit(request);
    EXPECT_EQ(reply.tag, "missing-element");
    EXPECT_THAT(reply.message, HasSubstr("'20'"));
    EXPECT_EQ(reply.path,
              "/oc-acl:acl/oc-acl:acl-sets/oc-acl:acl-set[oc-acl:name='N'][oc-acl:type='ACL_IPV4']");
    EXPECT_EQ(bench.stored(), Bench{}.stored());
  }
  // The same create with an action goes through, which shows that the refusals above come from the
  // missing action and not from creating a set with its entries.
  EXPECT_THAT(Bench{}.edit(created + entry + "{sequence-id=10 actions/config/forwarding-action=ACCEPT}}"),
              Succeeds());

  // What keeps or gives an action.
  for (const auto& [request, after] : std::initializer_list<std::pair<std::string, std::string>>{
           {in_entry(kIpv4, "actions/config/log-action@delete"), "grant=permit protocol=6"},
           {in_entry(kIpv4, "actions@replace/config/forwarding-action=REJECT"), "grant=deny protocol=6"},
           {in_set(kIpv4, entry + "@replace{sequence-id=10 actions/config/forwarding-action=ACCEPT}"),
            "grant=permit"},
           {in_set(kIpv4, entry + "@delete/sequence-id=10"), ""},
       }) {
    SCOPED_TRACE(request);
    Bench bench{in_native_entry(kIpv4, "grant=permit protocol=6 log-option=log")};
    EXPECT_THAT(bench.edit(request), Succeeds());
    // Deleting the only entry leaves its list behind with just a name, so that result is written
    // out instead of being built as an entry.
    const std::string stored = after.empty() ? "ipv4-acl-and-prefix-list/accesses/access/access-list-name=A"
                                             : in_native_entry(kIpv4, after);
    EXPECT_EQ(bench.stored(), normal(stored));
  }
  // A create of acl-sets or of acl creates every set and entry in it. A layer-2 entry is never read from
  // the database, so only the operation tells that it is made.
  const std::pair<const Family*, std::string> created_families[] = {{&kIpv4, keep},
                                                                    {&kL2, " l2/config/ethertype=2048"}};
  for (const auto& [family, match] : created_families) {
    // The set is left open here and created_entry closes both the entry and the set, so the first
    // two requests add one brace for acl. The third builds its own entry and closes all three.
    const std::string set = "acl-set{name=N type=" + family->type + " ";
    const std::string created_entry = entry + "{sequence-id=20" + match + "}}";
    for (const std::string& request : {
             "acl{acl-sets@create/" + set + created_entry + "}",
             "acl@create{acl-sets/" + set + created_entry + "}",
             "acl{acl-sets/" + set + entry + "@create{sequence-id=20" + match + "}}}",
         }) {
      SCOPED_TRACE(request);
      Bench bench;
      // The whole rpc is written out because the operation may sit on acl itself, while `edit`
      // takes what lies below acl.
      const Reply reply = bench.send(to_xml("rpc/edit-config/config/" + request));
      EXPECT_EQ(reply.tag, "missing-element");
      EXPECT_THAT(reply.message, HasSubstr("'20'"));
      EXPECT_EQ(bench.stored(), Bench{}.stored());
    }
  }

  // A merge makes an entry without one only where the stored entry cannot be read to tell it is new.
  Bench bench;
  // IP_UDP is merged into a list that does not exist, so the entry is known to be new and needs an
  // action.
  const Reply reply = bench.edit(in_entry(kIpv4, "ipv4/config/protocol=IP_UDP", "new"));
  EXPECT_EQ(reply.tag, "missing-element");
  EXPECT_EQ(reply.bad_element, "forwarding-action");
  EXPECT_EQ(bench.stored(), Bench{}.stored());
  // The same merge passes for a name with a slash in it: the protocol is stored as 17, and no
  // grant is made up for it.
  EXPECT_THAT(bench.edit(in_entry(kIpv4, "ipv4/config/protocol=IP_UDP", "cust/42")), Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kIpv4, "protocol=17", "cust/42")));
}

TEST(Refusal, SaysWhere) {
  // The path ends at the container of the refused leaf, not at the leaf, and carries the keys of
  // both lists on the way.
  EXPECT_EQ(
      Bench{in_native_entry(kIpv4, "grant=permit")}
          .edit(in_entry(kIpv4, "actions/config/log-action=LOG_NONE"))
          .path,
      "/oc-acl:acl/oc-acl:acl-sets/oc-acl:acl-set[oc-acl:name='A'][oc-acl:type='ACL_IPV4']/oc-acl:acl-entries"
      "/oc-acl:acl-entry[oc-acl:sequence-id='10']/oc-acl:actions/oc-acl:config");
}

TEST(Refusal, OfReads) {
  Bench bench;
  // Reads follow the same key rule as edits: a key left out and a key without a value both name
  // the full key.
  EXPECT_EQ(bench.get_config("acl-sets/acl-set/name=A").bad_element, "name type");
  EXPECT_EQ(bench.get_config("acl-sets/acl-set{name=A type}").bad_element, "name type");
  // The set above has no keys although the entry below has one, and the element reported is the
  // key of the entry.
  EXPECT_EQ(bench.get(in_interface("ingress-acl-sets/ingress-acl-set/acl-entries/acl-entry/sequence-id=1"))
                .bad_element,
            "sequence-id");

  // The unknown leaf comes first, yet the refusal must be about the second one, so a line logged
  // for the first may not end up as the reason.
  const Reply octets = bench.get(in_entry(kIpv4, "state{colour matched-octets}"));
  EXPECT_EQ(octets.bad_element, "matched-octets");
  EXPECT_THAT(octets.message, Not(HasSubstr("Unsupported tag"))) << "that line was about the unknown leaf";
  // A get-config covers configuration only, so the state leaf that a get refuses is no obstacle
  // here, and neither is the foreign one.
  EXPECT_THAT(bench.get_config(in_entry(kIpv4, "state/matched-octets x:extra")), Succeeds());
}

}  // namespace
}  // namespace test
