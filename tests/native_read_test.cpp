// Native data in the forms that routers hold, beyond what the mapping itself writes, read back as
// OpenConfig that the published model accepts, or left out.
#include "tests/bench.h"

namespace test {
namespace {

// What grant=permit reads back as. The entry 20 of native_set has it in every test, so it also
// shows that reading goes on behind an entry 10 that is left out.
const std::string kAccept = "actions/config/forwarding-action=ACCEPT";

// The native set A with the entry 10 and an entry 20 that reads back in any case.
std::string native_set(const Family& family, const std::string& entry_10, const std::string& name = "A") {
  // The space at the end lets a further set follow directly, as the test of the instance paths
  // needs it.
  return family.top + "/accesses/access{" + family.name_key + "=" + name +
         " access-list-entries{access-list-entry{sequence-number=10 " + entry_10 +
         "} access-list-entry{sequence-number=20 grant=permit}}} ";
}

// The sequence-id stands twice, as the key of the list entry and as the leaf in its config; a
// reply has to give both.
std::string entry(const std::string& sequence, const std::string& content) {
  return "acl-entry{sequence-id=" + sequence + " config/sequence-id=" + sequence + " " + content + "} ";
}

std::string read_set(const Family& family, const std::string& entries, const std::string& name = "A") {
  return normal(in_set(
      family, "config{name=" + name + " type=" + family.type + "} acl-entries{" + entries + "}", name));
}

// Reads the set A, or the named one, with its entries 10 and 20.
Reply read(const std::string& native, const Family& family, const std::string& name = "A") {
  // Both entries are asked for by their keys, also where the entry 10 is expected to be missing,
  // so its absence comes from the mapping and not from the filter.
  return Bench{native}.get_config(
      in_set(family, "config acl-entries{acl-entry/sequence-id=10 acl-entry/sequence-id=20}", name));
}

struct Case {
  const Family& family;
  // Without its grant: expect_reads puts grant=permit in front, so the entry itself reads back and
  // only its other leaves are in question.
  std::string native;      // of the entry 10
  std::string openconfig;  // of the entry 10, after its sequence-id and forwarding action
  // Part of the expected message. Left empty, it demands that nothing is logged.
  std::string logged{};    // why something is left out
};

// Expected: the entry 10 with an ACCEPT and the given leaves, or left out when they are not given.
void expect_reads(std::initializer_list<Case> cases) {
  for (const Case& each : cases) {
    SCOPED_TRACE(each.family.type + ": " + each.native);
    const Reply reply = read(native_set(each.family, "grant=permit " + each.native), each.family);
    EXPECT_EQ(reply.data,
              read_set(each.family, entry("10", kAccept + " " + each.openconfig) + entry("20", kAccept)));
    // Every text contains the empty one, so this check alone would pass a case that logs something
    // unexpected. The next one closes that gap: errors are empty exactly when no message is
    // expected.
    EXPECT_THAT(reply.errors, HasSubstr(each.logged));
    EXPECT_EQ(reply.errors.empty(), each.logged.empty()) << reply.errors;
  }
}

TEST(NativeRead, LeavesOutEntriesWithoutAnAction) {
  // A remark alone is left out silently. Once a grant is there with an unknown value or with none,
  // or match leaves stand without a grant, the entry is left out with a message that quotes the
  // grant, '(none)' standing for a missing value.
  const std::pair<std::string, std::string> cases[] = {
      {"remark='permit web'", ""},  // a remark line, which is no fault
      {"remark=r grant=permitted", "grant: 'permitted'"},
      {"grant", "grant: '(none)'"},
      {"protocol=6 source-network/source-address=10.0.0.0", "grant: '(none)'"},
  };
  for (const Family* family : {&kIpv4, &kIpv6, &kL2}) {
    for (const auto& [native, logged] : cases) {
      SCOPED_TRACE(family->type + ": " + native);
      const Reply reply = read(native_set(*family, native), *family);
      EXPECT_EQ(reply.data, read_set(*family, entry("20", kAccept)));
      EXPECT_THAT(reply.errors, HasSubstr(logged));
      EXPECT_EQ(reply.errors.empty(), logged.empty()) << reply.errors;
    }
  }
}

// The entry with the widest sequence number that reads back has the longest instance path of a set.
TEST(NativeRead, LeavesOutASetWhoseEntriesHaveNoInstancePath) {
  struct Widest {
    std::string widest;    // the sequence number of the entry that reads back
    std::string beside{};  // further native entries, which do not read back
  };
  // The number that reads back sets the length: 4294967295 takes eight characters more than 10.
  // The last two cases put an entry with the wide number beside the 10 that is itself left out; if
  // it counted, the path would be eight characters too long and the set would be lost.
  const Widest cases[] = {
      {"4294967295"},
      {"10"},
      {"10", " access-list-entry{sequence-number=4294967295 remark=r}"},
      {"10", " access-list-entry{sequence-number=4294967295 grant=permitted}"},
  };
  for (const Family* family : {&kIpv4, &kIpv6, &kL2}) {
    for (const Widest& each : cases) {
      SCOPED_TRACE(family->type + ": " + each.widest + each.beside);
      const size_t fixed = ("/acl/acl-sets/acl-set[name=][type=" + family->type +
                            "]/acl-entries/acl-entry[sequence-id=" + each.widest + "]/")
                               .size();
      // Fills the path up to 999 characters, its last slash included. With the type ACL_IPV4 and
      // the entry 10 the fixed part has 82, which leaves a name of 917; with 4294967295 it has 90,
      // which leaves 909.
      const std::string longest(999 - fixed, 'n');
      const auto native = [&](const std::string& name) {
        return family->top + "/accesses/access{" + family->name_key + "=" + name +
               " access-list-entries{access-list-entry{sequence-number=" + each.widest + " grant=permit}" +
               each.beside + "}} ";
      };

      const Reply fits = Bench{native(longest)}.get_config();
      EXPECT_EQ(fits.data, read_set(*family, entry(each.widest, kAccept), longest));
      // Only this message is ruled out, as the entry with grant=permitted logs one of its own.
      EXPECT_THAT(fits.errors, Not(HasSubstr("instance path")));

      // One character more makes 1000, and the whole set goes, not just its entry. The set B
      // behind it has to read back all the same.
      const Reply too_long =
          Bench{native(longest + "n") + native_set(*family, "grant=deny", "B")}.get_config();
      EXPECT_EQ(too_long.data,
                read_set(*family,
                         entry("10", "actions/config/forwarding-action=REJECT") + entry("20", kAccept), "B"));
      // The log cuts a long line short.
      EXPECT_THAT(too_long.errors, HasSubstr("ml_to_oc_access_cb: The list entry with the key '" + longest));
    }
  }
}

// What is neither read nor written outlives a replace of a match container, but not one of the entry.
TEST(NativeRead, LeavesWithoutAMappingOutliveOnlyAReplaceBesideThem) {
  struct Unread {
    const Family& family;
    std::string native;
    std::string match;  // a replace of the match container
  };
  // Each replace names another leaf of the container that the native leaf would belong to, so the
  // replace has to clear its mapped neighbours without touching this one.
  const Unread cases[] = {
      {kIpv4, "fragments=true", "ipv4/config@replace/protocol=1"},
      {kIpv4, "packet-length{packet-length-operator=range packet-length-min=64 packet-length-max=128}",
       "ipv4/config@replace/dscp=1"},
      {kIpv6, "header-flags/routing=true", "ipv6/config@replace/dscp=1"},
      {kL2, "vlan1=100", "l2/config@replace/ethertype=ETHERTYPE_IPV6"},
  };
  for (const Unread& each : cases) {
    SCOPED_TRACE(each.family.type + ": " + each.native);
    const std::string native = in_native_entry(each.family, "grant=permit " + each.native);
    // Brought into the spelling of stored(), in which it is searched for.
    const std::string leaf = normal(each.native);
    Bench beside{native};
    EXPECT_THAT(beside.edit(in_entry(each.family, each.match)), Succeeds());
    EXPECT_THAT(beside.stored(), HasSubstr(leaf));

    // A second bench with the same data, since the first edit has already changed the other one.
    Bench whole{native};
    EXPECT_THAT(
        whole.edit(in_set(each.family, "acl-entries/acl-entry@replace{sequence-id=10 " + kAccept + "}")),
        Succeeds());
    // Shows that the entry was made anew and did not just disappear, which would satisfy the next
    // check too.
    EXPECT_THAT(whole.stored(), HasSubstr("grant=permit"));
    EXPECT_THAT(whole.stored(), Not(HasSubstr(leaf)));
  }
}

TEST(NativeRead, SpellsIpv6AddressesWithoutADottedQuad) {
  // Without source-wild-card-bits or with 128 of them an address is a host address; the
  // destination case below leaves them out.
  const auto source = [](const std::string& address, const std::string& length = "128") {
    return "source-network{source-address=" + address + " source-wild-card-bits=" + length + "}";
  };
  const std::string reads = "ipv6/config/source-address=";
  expect_reads({
      {kIpv6, source("::ffff:10.1.2.0", "120"), reads + "::ffff:a01:200/120"},
      {kIpv6, source("0:0:0:0:0:FFFF:10.1.2.3"), reads + "::ffff:a01:203/128"},
      {kIpv6, source("64:ff9b::1.2.3.4"), reads + "64:ff9b::102:304/128"},
      {kIpv6, source("1:0:0:2:0:0:0.0.0.3"), reads + "1:0:0:2::3/128"},
      {kIpv6, source("1:0:0:2:0:0:3.4.5.6"), reads + "1::2:0:0:304:506/128"},
      {kIpv6, source("1:2:3:4:5:0:7.8.9.10"), reads + "1:2:3:4:5:0:708:90a/128"},
      {kIpv6, source("::0.0.0.0", "0"), reads + "::/0"},
      {kIpv6, "destination-network/destination-address=::ffff:192.0.2.1",
       "ipv6/config/destination-address=::ffff:c000:201/128"},
      {kIpv6, source("2001:DB8:0:0::1", "64"), reads + "2001:DB8:0:0::1/64"},
      {kIpv6, source("::ffff:300.1.2.3"), "", "Address '::ffff:300.1.2.3/128' not supported"},
      {kIpv6, source("1:2:3:4:5:6:7:1.2.3.4"), "", "Address '1:2:3:4:5:6:7:1.2.3.4/128' not supported"},
  });
}

TEST(NativeRead, GivesEachTcpFlagOnceAndOnlyForAPlainListOfFlags) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    const std::string left_out = "not supported in OC model";
    // A flag named again is dropped and the order is that of the first mention. A mask or a match
    // operator changes what the flags mean, so with either of them the leaf is left out, even if
    // the flags themselves are known.
    expect_reads({
        {*family, "tcp/tcp-bits='syn syn '", "transport/config/tcp-flags=TCP_SYN"},
        {*family, "tcp/tcp-bits='ack synack syn ack'",
         "transport/config{tcp-flags=TCP_ACK tcp-flags=TCP_SYN}"},
        {*family, "tcp{tcp-bits='syn ' tcp-bits-mask='ack syn'}", "",
         "TCP flags 'syn ' with mask 'ack syn' and operator '(none)'"},
        {*family, "tcp{tcp-bits=syn tcp-bits-match-operator=match-any}", "",
         "TCP flags 'syn' with mask '(none)' and operator 'match-any'"},
    });
  }
}

TEST(NativeRead, LeavesOutLeavesWithoutAValue) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    // The host gives an empty text as no value at all.
    expect_reads({
        {*family, "protocol", "", "Protocol '(none)' not supported"},
        {*family, "time-to-live{time-to-live-min time-to-live-operator=equal}", "",
         "Hop limit '(none)' not supported"},
        {*family, "log-option", "", "Unsupported log type in OC, log: '(none)'"},
    });
  }
  expect_reads({{kL2, "log-option", "", "log: '(none)'"}});
}

// active is written beside the name, so one interface can appear twice, as preconfigured and as
// active.
std::string native_interface(const std::string& active, const std::string& filter) {
  return "interface-configurations/interface-configuration{active=" + active + " interface-name=eth1.100 " +
         filter + "} ";
}

TEST(NativeRead, OnlyActiveInterfacesCarryFilters) {
  const std::string ingress = "ingress-acl-set{set-name=A type=ACL_IPV4 config{set-name=A type=ACL_IPV4}}";
  const std::string interface =
      "config/id=eth1.100 interface-ref/config{interface=eth1 subinterface=100} ingress-acl-sets/" + ingress;
  // When both forms of eth1.100 are there, only what the active one holds may show: the set A, and
  // neither the B nor the L of the other.
  const std::pair<std::string, std::string> cases[] = {
      {native_interface("pre", "ipv4-packet-filter/inbound/acl-name-array=B"), ""},
      {native_interface("", "ipv4-packet-filter/inbound/acl-name-array=B"), ""},
      {native_interface("pre", "ipv4-packet-filter/inbound/acl-name-array=B") +
           native_interface("act", "ipv4-packet-filter/inbound/acl-name-array=A"),
       in_interface(interface, "eth1.100")},
      {native_interface("act", "ipv4-packet-filter/inbound/acl-name-array=A") +
           native_interface("pre", "es-packet-filter/outbound=L"),
       in_interface(interface, "eth1.100")},
  };
  for (const auto& [native, openconfig] : cases) {
    SCOPED_TRACE(native);
    EXPECT_EQ(Bench{native}.get_config().data, normal(openconfig));
  }
}

}  // namespace
}  // namespace test
