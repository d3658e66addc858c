// What the host refuses of its own, as a router's framework would, before anything is applied.
#include "tests/bench.h"

namespace test {
namespace {

// "/a/b[k='v']" with the prefix of the OpenConfig namespace on every name, as replies write it.
std::string oc_path(std::string_view path) {
  std::string prefixed;
  for (size_t at = 0; at < path.size(); ++at) {
    prefixed += path[at];
    // A name follows a slash or an opening bracket: "/acl[name='A']" becomes
    // "/oc-acl:acl[oc-acl:name='A']". Text inside quotes is not told apart, so a key value with a
    // slash or bracket would gain a prefix as well. The test on the length keeps a trailing slash
    // from reading past the end.
    const bool starts_name =
        (path[at] == '/' || path[at] == '[') && at + 1 < path.size() && path[at + 1] != '/';
    if (starts_name) prefixed += "oc-acl:";
  }
  return prefixed;
}

// The entry that in_entry addresses for kIpv4 when no name is given. It is written without
// prefixes, since expect_refused adds them.
const std::string kEntryPath =
    "/acl/acl-sets/acl-set[name='A'][type='ACL_IPV4']/acl-entries/acl-entry[sequence-id='10']";

// What a refusal should report. The request labels the trace, and in several tables it is also the
// edit that is sent; the path is written without prefixes.
struct Refused {
  std::string request;  // below acl
  std::string path;
  std::string bad_element;
};

// Takes the XML apart from the label, because some requests are altered after to_xml or cannot be
// written in its notation. Comparing the saved state around the send shows that the refusal came
// before any part was applied. The state is left as it was, so many cases can share one Bench.
void expect_refused(Bench& bench, const std::string& tag, const Refused& refused, const std::string& xml) {
  SCOPED_TRACE(refused.request);
  const std::string before = bench.saved();
  const Reply reply = bench.send(xml);
  EXPECT_EQ(reply.tag, tag);
  EXPECT_EQ(reply.path, oc_path(refused.path));
  EXPECT_EQ(reply.bad_element, refused.bad_element);
  EXPECT_EQ(bench.saved(), before);
}

std::string edit_xml(const std::string& below_acl) {
  return to_xml("rpc/edit-config/config/acl{" + below_acl + "}");
}

TEST(HostRefusal, OfALeafWithoutAValue) {
  // Stores a port and a remark so that the deletes at the end have something to take away.
  Bench bench{in_native_entry(kIpv4,
                              "grant=permit protocol=17 destination-port{destination-operator=equal "
                              "first-destination-port=53} remark=r")};
  // White space alone is no value, and neither create nor replace excuses its absence. In the last
  // case the operation sits on the entry above, and the leaf inside is still checked.
  const Refused cases[] = {
      {in_entry(kIpv4, "transport/config/destination-port"),
       kEntryPath + "/transport/config/destination-port", "destination-port"},
      {in_entry(kIpv4, "transport/config/destination-port=' \n '"),
       kEntryPath + "/transport/config/destination-port", "destination-port"},
      {in_entry(kIpv4, "ipv4/config/hop-limit@create"), kEntryPath + "/ipv4/config/hop-limit", "hop-limit"},
      {in_entry(kIpv4, "ipv4/config{protocol=IP_UDP source-address@replace}"),
       kEntryPath + "/ipv4/config/source-address", "source-address"},
      {"acl-sets/acl-set{name=A type=ACL_IPV4 acl-entries/acl-entry@replace{sequence-id=10 "
       "transport/config/destination-port actions/config/forwarding-action=ACCEPT}}",
       kEntryPath + "/transport/config/destination-port", "destination-port"},
  };
  for (const Refused& refused : cases)
    expect_refused(bench, "invalid-value", refused, edit_xml(refused.request));

  // Deletes need no value, and the empty text is one.
  EXPECT_THAT(
      bench.edit(in_entry(kIpv4, "transport/config/destination-port@remove config/description@delete")),
      Succeeds());
  EXPECT_THAT(bench.edit(in_entry(kIpv4, "transport/config/tcp-flags=TCP_SYN")), Succeeds());
  EXPECT_THAT(bench.edit(in_entry(kIpv4, "transport/config/tcp-flags@delete=TCP_SYN")), Succeeds());
  // The stored port and remark are gone, and TCP_SYN was added and taken away again, so the grant
  // and the protocol are what remains.
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kIpv4, "grant=permit protocol=17")));
}

// Each fragment is a sibling below acl, written apart so that nothing folds them.
std::string edit_of(std::initializer_list<std::string> fragments) {
  std::string xml = R"(<rpc xmlns="urn:ietf:params:xml:ns:netconf:base:1.0" message-id="1"><edit-config>)"
                    R"(<target><running/></target><config><acl xmlns="http://openconfig.net/yang/acl">)";
  // One to_xml call for each fragment keeps them apart: two fragments that begin with acl-sets
  // give two acl-sets elements, which is the fault under test.
  for (const std::string& fragment : fragments) xml += to_xml(fragment);
  return xml + "</acl></config></edit-config></rpc>";
}

TEST(HostRefusal, OfANodeGivenTwice) {
  Bench bench{in_native_entry(kIpv4, "grant=permit")};
  const std::string set_b = "acl-sets/acl-set{name=B type=ACL_L2 config{name=B type=ACL_L2}}";
  const std::string set_a = "acl-sets/acl-set{name=A type=ACL_L2 config{name=A type=ACL_L2}}";
  // The first member of a pair is just the expectation with a label; the request itself is the
  // second. Where the key is doubled, the expected path carries the first value, A, and ends in
  // the key leaf.
  const std::pair<Refused, std::string> cases[] = {
      {{"acl-sets twice", "/acl/acl-sets", "acl-sets"}, edit_of({set_a, set_b})},
      {{"interfaces twice", "/acl/interfaces", "interfaces"},
       edit_of({in_interface(""), in_interface("", "eth2")})},
      {{"a port twice", kEntryPath + "/transport/config/destination-port", "destination-port"},
       edit_xml(in_entry(kIpv4, "transport/config{destination-port=443 destination-port=1..65535}"))},
      {{"a key twice", "/acl/acl-sets/acl-set[name='A'][type='ACL_IPV4']/name", "name"},
       edit_xml("acl-sets/acl-set{name=A name=B type=ACL_IPV4}")},
      {{"acl twice", "/acl", "acl"}, to_xml("rpc/edit-config/config{acl/" + set_a + " acl/" + set_b + "}")},
  };
  for (const auto& [refused, xml] : cases) expect_refused(bench, "bad-element", refused, xml);

  // List entries and leaf-list values may be many.
  EXPECT_THAT(bench.send(edit_of({"acl-sets{acl-set{name=B type=ACL_L2} acl-set{name=C type=ACL_L2}}"})),
              Succeeds());
  // Two dscp-set values and two entries with the numbers 10 and 20 share their parents here
  // without being duplicates.
  EXPECT_THAT(bench.edit(in_set(kIpv6,
                                "acl-entries{acl-entry{sequence-id=10 ipv6/config{dscp-set=4 "
                                "dscp-set=5} actions/config/forwarding-action=ACCEPT} "
                                "acl-entry{sequence-id=20 actions/config/forwarding-action=ACCEPT}}")),
              Succeeds());
}

// The second mention of an entry would be applied over the first, in part: SYN in one and ACK in the
// other would leave an entry that matches every ACK.
TEST(HostRefusal, OfAListEntryGivenTwice) {
  Bench bench{in_native_entry(kIpv4, "grant=permit") + in_native_interface("")};
  // Same key, different flags. Taken one after the other they would merge, so the pair shows why
  // the second mention is refused.
  const std::string entry = "acl-entry{sequence-id=10 transport/config/tcp-flags=TCP_SYN}";
  const std::string again = "acl-entry{sequence-id=10 transport/config/tcp-flags=TCP_ACK}";
  const std::string attachment = "ingress-acl-set{set-name=A type=ACL_IPV4}";
  const std::string interface = "/acl/interfaces/interface[id='eth1']";
  // The keys alone decide. A delete next to a merge, a bare interface next to one with config, and
  // two identical attachments are all refused, whatever operation or content comes with them.
  const Refused cases[] = {
      {in_set(kIpv4, "acl-entries{" + entry + " " + again + "}"), kEntryPath, "acl-entry"},
      {in_set(kIpv4, "acl-entries{acl-entry@delete/sequence-id=10 " + again + "}"), kEntryPath, "acl-entry"},
      {"acl-sets{acl-set{name=A type=ACL_IPV4} acl-set@remove{name=A type=ACL_IPV4}}",
       "/acl/acl-sets/acl-set[name='A'][type='ACL_IPV4']", "acl-set"},
      {"interfaces{interface/id=eth1 interface{id=eth1 config/id=eth1}}", interface, "interface"},
      {in_interface("ingress-acl-sets{" + attachment + " " + attachment + "}"),
       interface + "/ingress-acl-sets/ingress-acl-set[set-name='A'][type='ACL_IPV4']", "ingress-acl-set"},
  };
  for (const Refused& refused : cases)
    expect_refused(bench, "bad-element", refused, edit_xml(refused.request));

  // Entries differ by any of their keys, and each list is one parent's.
  EXPECT_THAT(bench.edit("acl-sets{acl-set{name=A type=ACL_IPV4} acl-set{name=A type=ACL_IPV6}} " +
                         in_interface("ingress-acl-sets{" + attachment +
                                      " ingress-acl-set{set-name=A type=ACL_IPV6}} "
                                      "egress-acl-sets/egress-acl-set{set-name=A type=ACL_IPV4}")),
              Succeeds());
  // Entry 10 occurs in both sets of one request, which is fine as the lists have different
  // parents. Cutting the closing brace off the second text lets an action be added inside that
  // entry, which is new to its set, while the IPv4 one is already stored with a grant.
  EXPECT_THAT(bench.edit(in_set(kIpv4, "acl-entries/" + entry) +
                         in_set(kIpv6, "acl-entries/" + again.substr(0, again.size() - 1) +
                                           " actions/config/forwarding-action=ACCEPT}")),
              Succeeds());
}

// Nothing augments the OpenConfig tree: an element of another namespace would be mapped as if it were
// OpenConfig, in a remove too. An identity is its name and its namespace: with a namespace that no model
// declares, there is no such identity.
TEST(HostRefusal, OfAnotherNamespace) {
  Bench bench{in_native_entry(kIpv4, "grant=permit protocol=6")};
  struct Foreign {
    Refused refused;
    std::string bad_namespace;
    std::string xml;
  };
  std::string foreign_config = edit_xml(in_entry(kIpv4, "ipv4/config/protocol=17"));
  // The 14 characters are the two start tags. A default namespace passes down to the children, so
  // protocol becomes foreign too, yet the error is expected to name config, the outermost foreign
  // element.
  foreign_config.replace(foreign_config.find("<ipv4><config>"), 14,
                         R"(<ipv4><config xmlns="http://example.com/x">)");
  // For a foreign element the path ends at its parent and bad_element names the element itself. A
  // refused value differs: there the path runs down to the leaf.
  const Foreign elements[] = {
      {{"a config of its own", kEntryPath + "/ipv4", "config"}, "http://example.com/x", foreign_config},
      {{"a leaf removed", kEntryPath + "/ipv4/config", "protocol"},
       "urn:example:foreign",
       edit_xml(in_entry(kIpv4, "ipv4/config/x:protocol@remove"))},
  };
  for (const auto& [refused, bad_namespace, xml] : elements) {
    expect_refused(bench, "unknown-namespace", refused, xml);
    // Sent a second time because expect_refused keeps its reply to itself. The first refusal
    // changed nothing, so the second meets the same state.
    EXPECT_THAT(bench.send(xml).xml, HasSubstr("<bad-namespace>" + bad_namespace + "</bad-namespace>"));
  }

  // Nor is there one where the prefix binds a loaded model that does not declare the name.
  const Refused identities[] = {
      {"acl-sets/acl-set{name=A type=x:ACL_IPV6}", "/acl/acl-sets/acl-set[name='A'][type='ACL_IPV6']/type",
       "type"},
      {in_entry(kIpv4, "ipv4/config/protocol=x:IP_UDP"), kEntryPath + "/ipv4/config/protocol", "protocol"},
      {in_entry(kIpv4, "actions/config/forwarding-action=x:DROP"),
       kEntryPath + "/actions/config/forwarding-action", "forwarding-action"},
      {in_entry(kIpv4, "actions/config/forwarding-action=m:ACCEPT"),
       kEntryPath + "/actions/config/forwarding-action", "forwarding-action"},
      {"acl-sets/acl-set@remove{name=A type=m:ACL_IPV4}",
       "/acl/acl-sets/acl-set[name='A'][type='ACL_IPV4']/type", "type"},
      {in_entry(kIpv4, "ipv4/config/protocol=oc-acl:IP_TCP"), kEntryPath + "/ipv4/config/protocol",
       "protocol"},
      {in_entry(kIpv4, "transport/config/tcp-flags=m:TCP_NS"), kEntryPath + "/transport/config/tcp-flags",
       "tcp-flags"},
  };
  // Right names with a wrong prefix are refused in both directions: m:ACCEPT, though ACCEPT
  // belongs to oc-acl, and oc-acl:IP_TCP, though IP_TCP does not. A key is checked like any other
  // leaf, even when the set is to be removed.
  for (const Refused& refused : identities)
    expect_refused(bench, "invalid-value", refused, edit_xml(refused.request));

  // A filter selects by the identity, namespace and all; the prefix of the acl model's own is no matter.
  for (const std::string type : {"ACL_IPV4", "oc-acl:ACL_IPV4"}) {
    EXPECT_THAT(bench.get_config("acl-sets/acl-set{name=A type=" + type + "}").data, HasSubstr("name=A"));
  }
  const std::string accepts = "acl-sets/acl-set/acl-entries/acl-entry/actions/config/forwarding-action=";
  EXPECT_THAT(bench.get_config(accepts + "oc-acl:ACCEPT").data, HasSubstr("ACCEPT"));
  for (const std::string& filter : std::initializer_list<std::string>{
           "acl-sets/acl-set{name=A type=x:ACL_IPV4}", "acl-sets/acl-set{name=A type=m:ACL_IPV4}",
           "acl-sets/acl-set/config/type=m:ACL_IPV4", accepts + "x:ACCEPT", accepts + "m:ACCEPT"}) {
    // A filter with a foreign identity is no error, unlike an edit. It succeeds and selects
    // nothing, because no stored value equals it.
    const Reply foreign = bench.get_config(filter);
    EXPECT_THAT(foreign, Succeeds());
    EXPECT_EQ(foreign.data, "") << filter;
  }
}

// A sequence-id is a number however it is written: "010" and "+10" are the entry 10, in the key and in its
// config copy alike. What is no uint32 is no entry that the router could number.
TEST(HostRefusal, OfASequenceIdThatIsNoNumber) {
  Bench bench{in_native_entry(kIpv4, "grant=permit")};
  // Has no sequence-id predicate, since a refused key shows up in the reported path just as it was
  // written, for instance '-1'.
  const std::string entries = "/acl/acl-sets/acl-set[name='A'][type='ACL_IPV4']/acl-entries/acl-entry";
  const auto entry = [](const std::string& key, const std::string& copy = "") {
    return in_set(kIpv4, "acl-entries/acl-entry{sequence-id=" + key +
                             (copy.empty() ? "" : " config/sequence-id=" + copy) +
                             " actions/config/forwarding-action=DROP}");
  };
  // 4294967296 is one more than a uint32 holds. The last case has a good key and the letter O in
  // its config copy, so the path names the copy below entry 10.
  const Refused numbers[] = {
      {entry("-1"), entries + "[sequence-id='-1']/sequence-id", "sequence-id"},
      {entry("4294967296"), entries + "[sequence-id='4294967296']/sequence-id", "sequence-id"},
      {entry("ten"), entries + "[sequence-id='ten']/sequence-id", "sequence-id"},
      {entry("10", "1O"), kEntryPath + "/config/sequence-id", "sequence-id"},
  };
  for (const Refused& refused : numbers)
    expect_refused(bench, "invalid-value", refused, edit_xml(refused.request));
  // Both keys are valid numbers, so the tag is that of a duplicate and not of a bad value: 010 is
  // worth 10.
  expect_refused(bench, "bad-element",
                 {in_set(kIpv4, "acl-entries{acl-entry/sequence-id=10 acl-entry/sequence-id=010}"),
                  kEntryPath, "acl-entry"},
                 edit_xml(in_set(kIpv4, "acl-entries{acl-entry/sequence-id=10 acl-entry/sequence-id=010}")));

  // Key and copy are spelled differently but are worth the same, so they agree. This edit meets
  // the stored entry 10 and turns its permit into a deny; the next one adds the largest number
  // that fits.
  EXPECT_THAT(bench.edit(entry("010", "+10")), Succeeds());
  EXPECT_THAT(bench.edit(entry("4294967295", "04294967295")), Succeeds());
  EXPECT_EQ(bench.stored(), normal("ipv4-acl-and-prefix-list/accesses/access{access-list-name=A "
                                   "access-list-entries{access-list-entry{sequence-number=10 grant=deny "
                                   "icmp-off=true} access-list-entry{sequence-number=4294967295 grant=deny "
                                   "icmp-off=true}}}"));

  const auto selected = [&](const std::string& key) {
    return bench.get_config(in_set(kIpv4, "acl-entries/acl-entry/sequence-id=" + key)).data;
  };
  // The space after the number keeps a longer one that starts with 10 from passing. The later
  // comparisons rest on this check, as two empty replies would be equal too.
  EXPECT_THAT(selected("10"), HasSubstr("sequence-id=10 "));
  EXPECT_EQ(selected("010"), selected("10"));
  EXPECT_EQ(selected("+10"), selected("10"));
  EXPECT_THAT(selected("ten"), Not(HasSubstr("acl-entry")));
}

// Values at and just beyond the bounds of each type, as the published modules declare it. A value of the
// type meets what the plug-in makes of it; one outside is refused before the plug-in sees it, the leaf named.
// A value that begins with "~" is written without the prefix that the notation gives an identity.
struct Bounds {
  std::string leaf;  // below the entry
  std::vector<std::string> fitting;
  std::vector<std::string> outside;
  // The host checks the type first, so a value that fits gets as far as the plug-in and fails
  // there, while one outside still gets invalid-value.
  std::string fitting_tag{};  // the plug-in's refusal of a leaf that it does not map; none where empty
};

std::string entry_path(const Family& family) {
  return "/acl/acl-sets/acl-set[name='A'][type='" + family.type +
         "']/acl-entries/acl-entry[sequence-id='10']";
}

std::string entry_edit(const Family& family, const std::string& leaf, const std::string& value) {
  const bool is_bare = value.starts_with('~');
  // The notation splits at spaces, so a value such as " 8 " needs quotes to arrive whole.
  const char* const quote = value.find(' ') != std::string::npos ? "'" : "";
  std::string xml = edit_xml(in_entry(family, leaf + "=" + quote + value.substr(is_bare ? 1 : 0) + quote));
  // Takes the two characters "m:" out behind the first ">m:", so that "~IP_TCP" is sent as plain
  // IP_TCP. The mark therefore belongs just before names to which the notation gives that prefix.
  if (is_bare) xml.replace(xml.find(">m:") + 1, 2, "");
  return xml;
}

void expect_bounds(const Family& family, std::initializer_list<Bounds> rows) {
  // One Bench serves all the rows. Accepted values pile up in the stored entry, which does not
  // disturb the refusals, as expect_refused takes a new snapshot for each.
  Bench bench{in_native_entry(family, "grant=permit")};
  for (const Bounds& row : rows) {
    // The last name of the path: "ipv4/config/dscp" gives dscp.
    const std::string tag = row.leaf.substr(row.leaf.rfind('/') + 1);
    for (const std::string& value : row.fitting) {
      SCOPED_TRACE(family.type + " " + row.leaf + "=" + value);
      const Reply reply = bench.send(entry_edit(family, row.leaf, value));
      EXPECT_EQ(reply.tag, row.fitting_tag) << reply.message;
    }
    for (const std::string& value : row.outside) {
      expect_refused(bench, "invalid-value",
                     {row.leaf + "=" + value, entry_path(family) + "/" + row.leaf, tag},
                     entry_edit(family, row.leaf, value));
    }
  }
}

TEST(HostRefusal, OfAValueOutsideItsType) {
  const std::string not_mapped = "operation-not-supported";
  // The type looks at spelling and size, not at the order of the bounds. So 00080..1 fits with its
  // five digits, while 000080..1 has one too many and 65536..1 a bound too large. ANY counts in
  // capitals alone.
  const std::vector<std::string> ports = {"0", "65535", "ANY", "0..65535", "65535..65535", "00080..1", "+22"};
  const std::vector<std::string> not_ports = {"65536", "-1",  "http",      "any",      "0..70000", "1..2..3",
                                              "..5",   "1..", "000080..1", "65536..1", "1 ..2"};
  for (const Family* family : {&kIpv4, &kIpv6}) {
    const std::string config = family->match + "/config/";
    // Numbers may have a plus sign, leading zeros or space around them, but no hexadecimal form
    // and no prefix. An identity must derive from the base that the leaf asks for: the base
    // itself, such as FORWARDING_ACTION, is refused, and so is LOG_SYSLOG as a forwarding action,
    // though the same module declares it.
    expect_bounds(*family,
                  {
                      {config + "dscp", {"0", "63", "+7", "007", " 8 "}, {"64", "-1", "abc", "6.3", "0x3"}},
                      {config + "dscp-set", {"0", "63"}, {"64", "-0x1"}},
                      {config + "hop-limit", {"0", "255"}, {"256", "-1"}},
                      {config + "protocol",
                       {"0", "254", "IP_TCP"},
                       {"255", "256", "~IP_TCP", "m:6", "IP_VRRP", "oc-acl:ACCEPT", "x:IP_TCP"}},
                      {"transport/config/source-port", ports, not_ports},
                      {"transport/config/destination-port", ports, not_ports},
                      {"transport/config/tcp-flags", {"TCP_SYN"}, {"~TCP_SYN", "TCP_FLAGS", "TCP_NS"}},
                      {"actions/config/forwarding-action",
                       {"ACCEPT", "oc-acl:DROP"},
                       {"PASS", "m:ACCEPT", "FORWARDING_ACTION", "LOG_SYSLOG"}},
                      {"actions/config/log-action",
                       {"LOG_SYSLOG", "oc-acl:LOG_SYSLOG"},
                       {"LOG_SYSLOGX", "oc-acl:LOG_SYSLOGX", "LOG_ACTION", "ACCEPT"}},
                  });
  }
  for (const std::string address : {"source-address", "destination-address"}) {
    // Stricter than the plain numbers: a leading zero in an octet or in the length is refused, and
    // so is space in front. The length must be given and be at most 32.
    expect_bounds(kIpv4, {{"ipv4/config/" + address,
                           {"0.0.0.0/0", "255.255.255.255/32", "10.0.0.0/8"},
                           {"10.0.0.300/24", "10.0.0.0/33", "256.0.0.0/8", "010.0.0.0/8", "10.0.0.0/08",
                            "10.0.0.0", "10.0.0/8", "10.0.0.0.0/8", "2001:db8::/32", " 10.0.0.0/8"}}});
    // The double colon may stand for a single group, as in 1:2:3:4:5:6:7::, but there must be one
    // left for it, so eight groups and a double colon are refused. Capitals fit; a dotted IPv4
    // tail does not.
    expect_bounds(kIpv6,
                  {{"ipv6/config/" + address,
                    {"::/0", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128", "1:2:3:4:5:6:7::/112",
                     "::1:2:3:4:5:6:7/128", "2001:DB8::/32"},
                    {"::/129", "::/01", "10.0.0.0/8", "::ffff:10.0.0.1/128", "1:2:3:4:5:6:7:8:9/128",
                     "1:2:3:4:5:6:7:8::/64", "12345::/16", "1::2::3/64", ":::/0", "1:/8", "2001:db8::"}}});
  }
  // A flow label has 20 bits, so 1048575 is the largest. The two tags show which side answers: the
  // plug-in for a label that fits, the host for one that does not.
  expect_bounds(kIpv6, {{"ipv6/config/source-flow-label", {"0", "1048575"}, {"1048576"}, not_mapped},
                        {"ipv6/config/destination-flow-label", {"1048575"}, {"1048576", "-1"}, not_mapped}});
  for (const std::string mac : {"source-mac", "source-mac-mask", "destination-mac", "destination-mac-mask"}) {
    // Six pairs of hexadecimal digits in either case, with colons between them. 0:011:22:33:44:55
    // has the right length and the right digits, but a colon out of place.
    expect_bounds(kL2, {{"l2/config/" + mac,
                         {"00:11:22:33:44:55", "fF:Ff:00:00:00:00"},
                         {"00:11:22:33:44", "00:11:22:33:44:55:66", "00-11-22-33-44-55", "0:011:22:33:44:55",
                          "00:11:22:33:44:5g", "001122334455"}}});
  }
  // Numbers start at 1536 and are decimal. An identity needs its prefix here too, and one of
  // another kind, such as IP_TCP, does not fit.
  expect_bounds(kL2, {{"l2/config/ethertype",
                       {"1536", "65535", "ETHERTYPE_IPV4", "ETHERTYPE_ROCE"},
                       {"1535", "65536", "xyz", "0x88B5", "~ETHERTYPE_IPV4", "ETHERTYPE_PPP", "IP_TCP"}}});
  // Label numbers start at 16; the names for special labels are matched with their case, so
  // implicit_null is refused.
  expect_bounds(kIpv4, {{"mpls/config/traffic-class", {"0", "7"}, {"8"}, not_mapped},
                        {"mpls/config/start-label-value",
                         {"16", "1048575", "IMPLICIT_NULL"},
                         {"15", "1048576", "implicit_null"},
                         not_mapped},
                        {"mpls/config/end-label-value", {"NO_LABEL"}, {"0"}, not_mapped},
                        {"mpls/config/ttl-value", {"255"}, {"256"}, not_mapped}});
}

// A number reaches the plug-in as what it is worth, however it is written, and a filter compares it so. A
// filter's value outside its type is none that the data can hold, and matches nothing.
TEST(HostRefusal, NumbersCountByWorthAndAFilterValueOutsideItsTypeMatchesNothing) {
  Bench bench{in_native_entry(kIpv4, "grant=permit")};
  // The spellings are gone by the time the native edit is made: ' +010 ' arrives as 10 and 007 as
  // 7.
  EXPECT_THAT(bench.edit(in_entry(kIpv4, "ipv4/config{dscp=' +010 ' hop-limit=007}")).native,
              HasSubstr("dscp{dscp-min=10 dscp-max@remove dscp-operator@remove} precedence@remove "
                        "time-to-live{time-to-live-operator=equal time-to-live-min=7 "));
  const std::string entry = "acl-entries/acl-entry/ipv4/config/";
  for (const std::string match : {"dscp=10", "dscp=010", "dscp=+10", "hop-limit=7"}) {
    // The match on hop-limit also brings dscp, because a content match selects its siblings in the
    // same container.
    EXPECT_THAT(bench.get_config(in_set(kIpv4, entry + match)).data, HasSubstr("dscp=10")) << match;
  }
  // Two of these would match if they were cut to size: 74 is 64 + 10 and 263 is 256 + 7, while the
  // entry holds 10 and 7. They must be compared whole.
  for (const std::string match :
       {"dscp=74", "dscp=ten", "hop-limit=263", "protocol=255", "source-address=10.0.0.0/33"}) {
    const Reply reply = bench.get_config(in_set(kIpv4, entry + match));
    EXPECT_THAT(reply, Succeeds());
    EXPECT_THAT(reply.data, Not(HasSubstr("acl-entry"))) << match;
  }
}

// RFC 6241 takes an attribute in a filter for a condition, which no node of these models meets.
TEST(HostRefusal, OfAFilterElementWithAnAttribute) {
  Bench bench{in_native_entry(kIpv4, "grant=permit") + in_native_entry(kL2, "grant=deny", "L")};
  const auto with_attribute = [](const std::string& filter, const std::string& element) {
    std::string xml = to_xml("rpc/get-config/filter/acl{" + filter + "}");
    // Inserts right behind the name in the first start tag that has it. Searching with the closing
    // bracket keeps acl-set from matching acl-sets.
    xml.insert(xml.find("<" + element + ">") + element.size() + 1, R"( foo="bar")");
    return xml;
  };
  // The same filter without an attribute does find the set L, so the empty replies below are owed
  // to the attribute.
  EXPECT_THAT(bench.get_config("acl-sets/acl-set").data, HasSubstr("name=L"));
  for (const auto& [filter, element] : {std::pair{"acl-sets/acl-set", "acl-set"},
                                        {"acl-sets/acl-set{name=A type=ACL_IPV4}", "acl-set"},
                                        {"acl-sets/acl-set{name=A type=ACL_IPV4}", "name"},
                                        {"acl-sets/acl-set/config/name=A", "name"}}) {
    const Reply reply = bench.send(with_attribute(filter, element));
    EXPECT_THAT(reply, Succeeds());
    EXPECT_EQ(reply.data, "") << filter << " " << element;
  }
}

// RFC 6241 asks these of every request: the client matches replies by the message-id, an edit names the
// datastore that it changes, and the parameters are NETCONF's.
TEST(HostRefusal, OfAnIncompleteEnvelope) {
  Bench bench{in_native_entry(kIpv4, "grant=permit")};
  const std::string edit = in_entry(kIpv4, "actions/config/forwarding-action=DROP");
  std::string without_id = to_xml("rpc/get-config/filter/acl");
  // The 15 characters are the attribute with the space before it.
  without_id.erase(without_id.find(R"( message-id="1")"), 15);
  std::string qualified_id = without_id;
  // An attribute with a prefix is a different one from the plain message-id, so the request still
  // counts as having none.
  qualified_id.insert(qualified_id.find('>'), R"( nc:message-id="1")");
  std::string without_target = edit_xml(edit);
  without_target.erase(without_target.find("<target><running/></target>"), 27);
  std::string foreign_config = edit_xml(edit);
  // The first plain config element is the parameter of the edit; those inside the entry come later
  // and keep their namespace.
  foreign_config.replace(foreign_config.find("<config>"), 8, R"(<config xmlns="http://example.com/x">)");

  // The error type tells the layer: rpc for a fault in the envelope, protocol for one in the
  // parameters of the operation.
  const struct {
    std::string xml, error_type, tag, bad_element, bad_attribute;
  } cases[] = {
      {without_id, "rpc", "missing-attribute", "rpc", "message-id"},
      {qualified_id, "rpc", "missing-attribute", "rpc", "message-id"},
      {without_target, "protocol", "missing-element", "target", ""},
      {foreign_config, "protocol", "unknown-namespace", "config", ""},
  };
  const std::string before = bench.saved();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.xml);
    const Reply reply = bench.send(each.xml);
    EXPECT_EQ(reply.tag, each.tag);
    EXPECT_EQ(reply.bad_element, each.bad_element);
    EXPECT_THAT(reply.xml, HasSubstr("<error-type>" + each.error_type + "</error-type>"));
    if (!each.bad_attribute.empty()) {
      EXPECT_THAT(reply.xml, HasSubstr("<bad-attribute>" + each.bad_attribute + "</bad-attribute>"));
    }
    EXPECT_EQ(bench.saved(), before);
  }
  // The same edit in a whole envelope goes through, so the refusals above were not due to its
  // content.
  EXPECT_THAT(bench.edit(edit), Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kIpv4, "grant=deny icmp-off=true")));
}

TEST(HostRefusal, OfADeleteOfAnAttachmentThatIsNotThere) {
  const std::string native = in_native_interface(
      "ipv4-packet-filter/inbound{acl-name-array=A acl-name-array=B} "
      "es-packet-filter/outbound=L");
  const auto detach = [](const std::string& op, const std::string& name, const std::string& type) {
    // The type alone picks the direction, to suit the stored data: ACL_L2 is attached outbound,
    // the rest inbound.
    const std::string gress = type == "ACL_L2" ? "egress" : "ingress";
    return in_interface(gress + "-acl-sets/" + gress + "-acl-set@" + op + "{set-name=" + name +
                        " type=" + type + "}");
  };
  Bench bench{native};
  // None of the three is attached, each for its own reason: C is not in the list, A is there for
  // IPv4 but not for IPv6, and the L2 filter is L and not M. A delete must report that, a remove
  // must pass it over, and neither may change anything.
  for (const auto& [name, type] : {std::pair{"C", "ACL_IPV4"}, {"A", "ACL_IPV6"}, {"M", "ACL_L2"}}) {
    const std::string before = bench.saved();
    SCOPED_TRACE(std::string{name} + " " + type);
    EXPECT_EQ(bench.edit(detach("delete", name, type)).tag, "data-missing");
    EXPECT_EQ(bench.saved(), before);
    EXPECT_THAT(bench.edit(detach("remove", name, type)), Succeeds());
    EXPECT_EQ(bench.saved(), before);
  }

  // The plug-in deletes a flag with every name, which is not there to be deleted.
  for (const auto& [name, type] : {std::pair{"B", "ACL_IPV4"}, {"A", "ACL_IPV4"}, {"L", "ACL_L2"}}) {
    // B leaves a list that still holds A, then A leaves as its last name, so both forms of the
    // detach are covered.
    EXPECT_THAT(bench.edit(detach("delete", name, type)), Succeeds()) << name;
  }
  // The interface itself stays, with nothing attached.
  EXPECT_EQ(bench.stored(), normal(in_native_interface("")));
}

}  // namespace
}  // namespace test
