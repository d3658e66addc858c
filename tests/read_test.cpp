// What a read asks of the native trees, and how their data reads back.
#include "tests/bench.h"

namespace test {
namespace {

// The entry 10 of the set A, with the twins of the keys that every reply has.
std::string whole_entry(const Family& family, const std::string& content) {
  return normal(in_set(family, "config{name=A type=" + family.type +
                                   "} acl-entries/acl-entry{sequence-id=10 config/sequence-id=10 " + content +
                                   "}"));
}

struct ReadBack {
  const Family& family;
  std::string native;
  std::string openconfig;
  std::string logged{};  // why a leaf is left out
};

// Only an entry with an action reads back. A case that is not about the action is given one.
void expect_read_backs(std::initializer_list<ReadBack> cases) {
  for (const ReadBack& each : cases) {
    SCOPED_TRACE(each.family.type + ": " + each.native);
    const bool has_grant = each.native.find("grant=") != std::string::npos;
    const Reply reply =
        Bench{in_native_entry(each.family, (has_grant ? "" : "grant=permit ") + each.native)}.get_config(
            in_set(each.family, "config acl-entries/acl-entry/sequence-id=10"));
    EXPECT_EQ(reply.data,
              whole_entry(each.family,
                          each.openconfig + (has_grant ? "" : " actions/config/forwarding-action=ACCEPT")));
    EXPECT_THAT(reply.errors, HasSubstr(each.logged));
    EXPECT_EQ(reply.errors.empty(), each.logged.empty()) << reply.errors;
  }
}

TEST(ReadBack, Addresses) {
  const std::string longest = "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
  const auto source = [](const std::string& leaves) {
    return "source-network{source-address=" + leaves + "}";
  };
  expect_read_backs({
      {kIpv4, source("10.1.1.0 source-prefix-length=24 source-wild-card-bits=0.0.0.1"),
       "ipv4/config/source-address=10.1.1.0/24"},
      {kIpv4, source("10.1.0.0 source-wild-card-bits=0.0.1.255"), "ipv4/config/source-address=10.1.0.0/23"},
      {kIpv4, source("0.0.0.0 source-wild-card-bits=255.255.255.255"),
       "ipv4/config/source-address=0.0.0.0/0"},
      {kIpv4, "destination-network/destination-address=10.1.1.1",
       "ipv4/config/destination-address=10.1.1.1/32"},
      {kIpv4, source("10.1.1.0 source-wild-card-bits=0.255.0.255"), "",
       "Wildcard '0.255.0.255' not supported"},
      {kIpv4, source("10.1.1.0 source-wild-card-bits=junk"), "", "Wildcard 'junk' not supported"},
      {kIpv6, source("2001:db8:: source-wild-card-bits=32"), "ipv6/config/source-address=2001:db8::/32"},
      {kIpv6, source("2001:db8:: source-mask=::1:ffff"), "ipv6/config/source-address=2001:db8::/111"},
      {kIpv6, "destination-network/destination-address=" + longest,
       "ipv6/config/destination-address=" + longest + "/128"},
      {kIpv6, source("2001:db8:: source-mask=::ff00:0:0:0"), "", "Wildcard '::ff00:0:0:0' not supported"},
      {kIpv6, source("2001:db8:: source-mask=junk"), "", "Wildcard 'junk' not supported"},
  });
}

TEST(ReadBack, Ports) {
  const auto port = [](const std::string& comparison, const std::string& first,
                       const std::string& second = "") {
    return "source-port{source-operator=" + comparison + " first-source-port=" + first +
           (second.empty() ? "" : " second-source-port=" + second) + "}";
  };
  const std::string reads = "transport/config/source-port=";
  const std::string left_out = "Cannot map ports";
  for (const Family* family : {&kIpv4, &kIpv6}) {
    expect_read_backs({
        {*family, port("equal", "www"), reads + "80"},
        {*family, port("range", "ftp", "bfd"), reads + "21..3784"},
        {*family, port("range", "0", "65535"), reads + "ANY"},
        {*family, port("less-than", "1024"), reads + "0..1023"},
        {*family, port("greater-than", "https"), reads + "444..65535"},
        {*family, "destination-port{destination-operator=equal first-destination-port=22}",
         "transport/config/destination-port=22"},
        {*family, port("less-than", "0"), "", left_out},
        {*family, port("greater-than", "65535"), "", left_out},
        {*family, port("less-than", "junk"), "", left_out},
        {*family, port("range", "1"), "", left_out},
        {*family, port("between", "1", "2"), "", left_out},
        {*family, port("not-equal", "1"), "", "ml_port_to_oc_port: Invalid operator: 'not-equal'"},
        {*family, "source-port/first-source-port=1", "", "Invalid source port values"},
    });
  }
}

TEST(ReadBack, ProtocolHopLimitFlagsAndActions) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    const std::string config = family->match + "/config/";
    expect_read_backs({
        {*family, "protocol=ip-in-ip", config + "protocol=4"},
        {*family, "protocol=112 protocol-operator=equal", config + "protocol=112"},
        {*family, "protocol=6 protocol-operator=range", ""},
        {*family, "protocol=default", ""},
        {*family, "time-to-live{time-to-live-min=5 time-to-live-operator=equal}", config + "hop-limit=5"},
        {*family, "time-to-live{time-to-live-min=5 time-to-live-operator=range}", ""},
        {*family, "time-to-live/time-to-live-min=5", "", "Invalid (NULL) operator"},
        {*family, "tcp/tcp-bits='ack  syn '", "transport/config{tcp-flags=TCP_ACK tcp-flags=TCP_SYN}"},
        {*family, "tcp/tcp-bits='syn xyz fin'", "transport/config/tcp-flags=TCP_SYN",
         "Invalid TCP flag value:'xyz'"},
        {*family, "grant=permit icmp-off=true log-option=log",
         "actions/config{forwarding-action=ACCEPT log-action=LOG_SYSLOG}"},
        {*family, "grant=deny icmp-off=true", "actions/config/forwarding-action=DROP"},
        {*family, "grant=deny icmp-off=false", "actions/config/forwarding-action=REJECT"},
        {*family, "log-option=log-input", "", "Unsupported log type in OC, log: 'log-input'"},
        {*family, "icmp/icmp-type-code=echo next-hop/next-hop-1/vrf-name=v precedence=1 x:extra/remark=no",
         ""},
    });
  }
}

TEST(ReadBack, Dscp) {
  expect_read_backs({
      {kIpv4, "dscp/dscp-min=af11", "ipv4/config/dscp=10"},
      {kIpv4, "dscp{dscp-max=ef dscp-min=cs1 dscp-operator=range}", "ipv4/config{dscp-set=8 dscp-set=46}"},
      {kIpv4, "dscp{dscp-min=af11 dscp-max=10 dscp-operator=range}", "ipv4/config/dscp-set=10"},
      {kIpv4, "dscp{dscp-max=5 dscp-operator=range}", "ipv4/config{dscp-set=0 dscp-set=5}"},
      {kIpv4, "dscp{dscp-min=5 dscp-operator=less-than}", ""},
      {kIpv6, "dscp=af41", "ipv6/config/dscp=34"},
      {kIpv6, "DSCPValues{dscp-lower=af11 dscp-upper=af13 dscp-operator=range}",
       "ipv6/config{dscp-set=10 dscp-set=14}"},
      {kIpv6, "DSCPValues{dscp-lower=af11 dscp-operator=equal}", ""},
  });
}

TEST(ReadBack, Layer2) {
  const std::string invalid = "Invalid Ether type";
  expect_read_backs({
      {kL2, "source-network{source-address=AABB.ccdd.0011 source-wild-card-bits=0000.0000.ffff}",
       "l2/config{source-mac=AA:BB:cc:dd:00:11 source-mac-mask=00:00:00:00:ff:ff}"},
      {kL2,
       "destination-network{destination-address=0102.0304.0506 destination-wild-card-bits=ff00.0000.0000}",
       "l2/config{destination-mac=01:02:03:04:05:06 destination-mac-mask=ff:00:00:00:00:00}"},
      {kL2, "source-network/source-address=1.2", "", "'1.2'"},
      {kL2, "grant=deny icmp-off=true log-option=1 vlan1=7",
       "actions/config{forwarding-action=REJECT log-action=LOG_SYSLOG}"},
      {kL2, "ether-type-number=0800", "l2/config/ethertype=ETHERTYPE_IPV4"},
      {kL2, "ether-type-number=0X86dD", "l2/config/ethertype=ETHERTYPE_IPV6"},
      {kL2, "ether-type-number=8001", "l2/config/ethertype=32769"},
      {kL2, "ether-type-number=600", "l2/config/ethertype=1536"},
      {kL2, "ether-type-number=5ff", "", invalid},
      {kL2, "ether-type-number=10800", "", invalid},
      {kL2, "ether-type-number=800z", "", invalid},
  });
}

TEST(ReadBack, SkipsOnlyTheListsThatHaveNoInstancePath) {
  Bench bench{
      in_native_entry(kIpv4, "remark=intruder", "A][type=ACL_IPV6") +
      in_native_entry(kL2, "", std::string(1000, 'n')) +
      "ipv6-acl-and-prefix-list{prefixes/prefix/name=P log-update/rate=1 accesses{access/access-list-entries "
      "access{name=A access-list-entries{access-list-entry{remark=keyless grant=permit} "
      "access-list-entry{sequence-number=10 grant=permit}}}}}"};
  const Reply reply = bench.get_config();
  EXPECT_EQ(reply.data, whole_entry(kIpv6, "actions/config/forwarding-action=ACCEPT"));
  EXPECT_THAT(reply.errors, HasSubstr("'A][type=ACL_IPV6'"));
}

std::string attached(const std::string& gress, const std::string& name, const std::string& type) {
  const std::string keys = "set-name=" + name + " type=" + type;
  return gress + "-acl-set{" + keys + " config{" + keys + "}} ";
}

TEST(ReadBack, EachAttachmentOnceUnderItsOwnType) {
  Bench bench{in_native_interface("mtus/mtu/owner=x", "eth0") +
              in_native_interface(
                  "ipv4-packet-filter{inbound{acl-name-array=B acl-name-array=A is-common-array=false} "
                  "outbound/acl-name-array=C} x:other/inbound=no "
                  "ipv6-packet-filter{inbound/acl-name-array=A outbound/acl-name-array=D} "
                  "es-packet-filter{inbound=E outbound=F}",
                  "eth1.100")};
  EXPECT_EQ(bench.get_config().data,
            normal(in_interface(
                "config/id=eth1.100 interface-ref/config{interface=eth1 subinterface=100} ingress-acl-sets{" +
                    attached("ingress", "B", "ACL_IPV4") + attached("ingress", "A", "ACL_IPV4") +
                    attached("ingress", "A", "ACL_IPV6") + attached("ingress", "E", "ACL_L2") +
                    "} egress-acl-sets{" + attached("egress", "C", "ACL_IPV4") +
                    attached("egress", "D", "ACL_IPV6") + attached("egress", "F", "ACL_L2") + "}",
                "eth1.100")));
}

TEST(ReadBack, InterfaceReferences) {
  const std::pair<std::string, std::string> cases[] = {{"eth1", "interface=eth1"},
                                                       {"eth1.", "interface=eth1"},
                                                       {"eth1..7.9", "interface=eth1 subinterface=7"}};
  for (const auto& [name, reference] : cases) {
    Bench bench{in_native_interface("es-packet-filter", name)};
    EXPECT_EQ(bench.get_config(in_interface("interface-ref/config{interface subinterface}", name)).data,
              normal(in_interface("interface-ref/config{" + reference + "}", name)));
  }
}

// Every leaf of the private trees, so that each read path and each copy is held against the other.
TEST(ReadBack, StateJoinsConfigurationInTheSameInstances) {
  const std::string common = "state{sequence-id=10 description=d matched-packets=7} ";
  const auto actions = [](const std::string& config) {
    return "actions{" + config + " state{forwarding-action=DROP log-action=LOG_SYSLOG}} ";
  };
  const std::string ip =
      "/state{source-address=s destination-address=d dscp=1 dscp-set=2 dscp-set=3 protocol=IP_TCP "
      "hop-limit=4} ";
  const std::string l2 =
      "l2/state{source-mac=a source-mac-mask=b destination-mac=c destination-mac-mask=d ethertype=0800} ";
  const auto transport = [](const std::string& flags) {
    return "transport/state{source-port=1 destination-port=2 " + flags + "=TCP_SYN " + flags + "=TCP_ACK} ";
  };

  for (const Family* family : {&kIpv4, &kIpv6, &kL2}) {
    SCOPED_TRACE(family->type);
    const auto leaves = [&](const std::string& flags, const std::string& config = "") {
      return common + actions(config) + (family == &kL2 ? l2 : family->match + ip + transport(flags));
    };
    const std::string keys = "{name=A type=" + family->type + "} ";
    const std::string capability = "state/counter-capability=AGGREGATE_ONLY ";
    Bench bench{in_native_entry(*family, "grant=deny remark=r") + "ocacl-" + family->match + "/acl{" +
                capability +
                in_set(*family, (family == &kIpv4 ? "" : "acl-sets-state" + keys) +
                                    "acl-entries/acl-entry{sequence-id=10 " + leaves("tcp-flag") + "}") +
                "}"};
    EXPECT_EQ(bench.get().data,
              normal(capability +
                     in_set(*family,
                            "config" + keys + "state" + keys +
                                "acl-entries/acl-entry{sequence-id=10 config{sequence-id=10 description=r} " +
                                leaves("tcp-flags", "config/forwarding-action=REJECT") + "}")));
    EXPECT_EQ(bench.get(in_set(*family, "state/name")).data, normal(in_set(*family, "state/name=A")));
    EXPECT_THAT(bench.get_config().data, Not(HasSubstr("state")));
  }
}

// State joins the entries, sets and interfaces that the configuration reads back as, and adds none.
TEST(ReadBack, StateAddsNoEntryOfItsOwn) {
  for (const Family* family : {&kIpv4, &kIpv6, &kL2}) {
    SCOPED_TRACE(family->type);
    // A set of the same name in another family, which is not configured.
    const Family& other = family == &kIpv4 ? kIpv6 : kIpv4;
    const auto counted = [&](const std::string& sequence) {
      return "acl-entry{sequence-id=" + sequence + " state/matched-packets=" + sequence + "} ";
    };
    const std::string entries =
        "access-list-entries{access-list-entry{sequence-number=10 remark=r} "
        "access-list-entry{sequence-number=20 grant=permitted} "
        "access-list-entry{sequence-number=30 grant=permit}}";
    Bench bench{family->top + "/accesses/access{" + family->name_key + "=A " + entries + "} " + "ocacl-" +
                family->match + "/acl{" +
                in_set(*family, "acl-entries{" + counted("10") + counted("20") + counted("30") + "}") + " " +
                in_set(*family, "acl-entries{" + counted("30") + "}", "B") + "} " + "ocacl-" + other.match +
                "/acl{" + in_set(other, "acl-entries{acl-entry{sequence-id=30 state/matched-packets=99}}") +
                "}"};
    const std::string entry_30 = "acl-entries/acl-entry{sequence-id=30 ";
    EXPECT_EQ(bench.get("acl-sets/acl-set/acl-entries/acl-entry/state/matched-packets").data,
              normal(in_set(*family, entry_30 + "state/matched-packets=30}")));
    // Only the IPv4 tree gives a set's keys as its state.
    const std::string keys = "{name=A type=" + family->type + "} ";
    EXPECT_EQ(bench.get().data,
              normal(in_set(*family, "config" + keys + (family == &kIpv4 ? "state" + keys : "") + entry_30 +
                                         "config/sequence-id=30 actions/config/forwarding-action=ACCEPT "
                                         "state/matched-packets=30}")));
  }
}

TEST(ReadBack, AttachmentStateJoinsItsConfiguration) {
  const std::string keys = "set-name=L type=ACL_L2";
  // Neither the egress set M nor the interface eth2 is configured.
  const std::string egress =
      "egress-acl-sets/egress-acl-set{set-name=M type=ACL_IPV6 state{set-name=M type=ACL_IPV6}}";
  Bench bench{in_native_interface("es-packet-filter/inbound=L") + "ocacl-pfilter/acl{" +
              in_interface("state/id=eth1 interface-ref/state{interface=eth1 subinterface=0} "
                           "ingress-acl-sets/ingress-acl-set{" +
                           keys + " state{" + keys + "}} " + egress) +
              " " + in_interface("state/id=eth2 " + egress, "eth2") + "}"};
  EXPECT_EQ(bench.get().data,
            normal(in_interface(
                "config/id=eth1 state/id=eth1 interface-ref{config/interface=eth1 state{interface=eth1 "
                "subinterface=0}} ingress-acl-sets/ingress-acl-set{" +
                keys + " config{" + keys + "} state{" + keys + "}}")));
}

// Each interface has one set attached, and the reply grows by each one's state as it is read.
TEST(ReadBack, AttachmentStateOfEveryInterface) {
  for (const int count : {2, 3, 5}) {
    SCOPED_TRACE(count);
    std::string native;
    std::string state;
    std::string expected;
    for (int each = 1; each <= count; ++each) {
      const std::string id = "eth" + std::to_string(each);
      const std::string name = "in-" + std::to_string(each);
      const std::string keys = "set-name=" + name + " type=ACL_IPV4";
      const std::string attached = "ingress-acl-sets/ingress-acl-set{" + keys + " state{" + keys + "}";
      native += in_native_interface("ipv4-packet-filter/inbound/acl-name-array=" + name, id);
      state += "interface{id=" + id + " state/id=" + id + " " + attached + "}} ";
      expected += "interface{id=" + id + " config/id=" + id + " state/id=" + id +
                  " interface-ref/config/interface=" + id + " " + attached + " config{" + keys + "}}} ";
    }
    Bench bench{native + "ocacl-pfilter/acl/interfaces{" + state + "}"};
    EXPECT_EQ(bench.get().data, normal("interfaces{" + expected + "}"));
  }
}

// The private list need not keep the configuration's order.
TEST(ReadBack, CountersWhateverTheOrderOfTheirEntries) {
  std::vector<int> configured(50);
  for (size_t at = 0; at < configured.size(); ++at) configured[at] = static_cast<int>(at + 1) * 10;
  std::vector<int> reversed{configured.rbegin(), configured.rend()};
  std::vector<int> interleaved;
  for (size_t at = 0; at < configured.size() / 2; ++at) {
    interleaved.push_back(configured[at]);
    interleaved.push_back(reversed[at]);
  }
  const auto counted = [](int sequence) {
    return "acl-entry{sequence-id=" + std::to_string(sequence) +
           " state/matched-packets=" + std::to_string(sequence * 3 + 1) + "} ";
  };

  std::string native;
  std::string expected;
  for (const int sequence : configured) {
    native += "access-list-entry{sequence-number=" + std::to_string(sequence) + " grant=permit} ";
    expected += counted(sequence);
  }
  for (const std::vector<int>* order : {&configured, &reversed, &interleaved}) {
    SCOPED_TRACE(order - &configured);
    std::string state;
    for (const int sequence : *order) state += counted(sequence);
    Bench bench{kIpv4.top + "/accesses/access{access-list-name=A access-list-entries{" + native + "}} " +
                "ocacl-ipv4/acl{" + in_set(kIpv4, "acl-entries{" + state + "}") + "}"};
    EXPECT_EQ(bench.get("acl-sets/acl-set/acl-entries/acl-entry/state/matched-packets").data,
              normal(in_set(kIpv4, "acl-entries{" + expected + "}")));
  }
}

// The framework walks the configuration trees before the private ones, whatever order the records are in.
TEST(ReadBack, StateJoinsWhicheverTreeIsRegisteredFirst) {
  Bench bench{in_native_entry(kIpv4, "grant=permit") + "ocacl-ipv4/acl{" +
              in_entry(kIpv4, "state/matched-packets=7") + "}"};
  const std::string expected = bench.get().data;
  EXPECT_THAT(expected, HasSubstr("matched-packets"));
  // The plug-in registers the configuration trees first; the test turns that round.
  auto& records = const_cast<std::vector<tolk_map_reg_record>&>(bench.plugin.records());
  std::reverse(records.begin(), records.end());
  EXPECT_EQ(bench.get().data, expected);
}

// A framework may answer a read path with what it names alone. A read that names a few leaves then reads
// back as one that is answered whole only where it also asks for what the read-back looks up there.
TEST(ReadBack, ANarrowReadAsksForWhatItsReadBackLooksUp) {
  struct Case {
    std::string native;
    std::string filter;
    std::string selected;
  };
  const auto entry = [](const Family& family, const std::string& content) {
    return in_native_entry(family, "grant=permit " + content);
  };
  const std::string entry_only = "acl-entries/acl-entry/sequence-id=10";
  const Case cases[] = {
      {in_native_entry(kIpv4, "grant=deny icmp-off=true"), "",
       whole_entry(kIpv4, "actions/config/forwarding-action=DROP")},
      {in_native_entry(kIpv6, "grant=deny icmp-off=true"), in_entry(kIpv6, "actions"),
       in_entry(kIpv6, "actions/config/forwarding-action=DROP")},
      {entry(kIpv4, "protocol=6"), in_entry(kIpv4, "ipv4/config/protocol"),
       in_entry(kIpv4, "ipv4/config/protocol=6")},
      {entry(kIpv6, "protocol=6 protocol-operator=range"), in_entry(kIpv6, "ipv6/config/protocol"),
       in_set(kIpv6, entry_only)},
      {entry(kL2, "ether-type-number=0800"), in_entry(kL2, "l2/config/ethertype"),
       in_entry(kL2, "l2/config/ethertype=ETHERTYPE_IPV4")},
      // A filter that names the lists without their keys.
      {in_native_entry(kIpv4, "grant=deny icmp-off=true"), "acl-sets/acl-set/acl-entries/acl-entry/actions",
       in_entry(kIpv4, "actions/config/forwarding-action=DROP")},
      {entry(kL2, "ether-type-number=0800"), "acl-sets/acl-set/acl-entries/acl-entry/l2",
       in_entry(kL2, "l2/config/ethertype=ETHERTYPE_IPV4")},
      {entry(kIpv4, "destination-network{destination-address=10.0.0.0 destination-wild-card-bits=0.0.0.255}"),
       in_entry(kIpv4, "ipv4/config/destination-address"),
       in_entry(kIpv4, "ipv4/config/destination-address=10.0.0.0/24")},
      {entry(kIpv4, "dscp{dscp-min=cs1 dscp-max=ef dscp-operator=range}"),
       in_entry(kIpv4, "ipv4/config/dscp-set"), in_entry(kIpv4, "ipv4/config{dscp-set=8 dscp-set=46}")},
      {entry(kIpv4, "dscp{dscp-min=5 dscp-operator=less-than}"), in_entry(kIpv4, "ipv4/config/dscp"),
       in_set(kIpv4, entry_only)},
      {entry(kIpv6, "tcp{tcp-bits=syn tcp-bits-match-operator=match-any}"),
       in_entry(kIpv6, "transport/config/tcp-flags"), in_set(kIpv6, entry_only)},
      {entry(kIpv4, "tcp{tcp-bits=syn tcp-bits-mask=ack}"), in_entry(kIpv4, "transport"),
       in_set(kIpv4, entry_only)},
      // Without its remark, a remark line would be logged as an entry with a grant of no action.
      {in_native_entry(kIpv4, "remark=r protocol=6"), in_entry(kIpv4, "ipv4/config/protocol"),
       in_set(kIpv4, "")},
      {in_native_interface("ipv4-packet-filter/inbound/acl-name-array=A"), "interfaces/interface/config",
       in_interface("config/id=eth1")},
      {in_native_interface("ipv6-packet-filter/outbound/acl-name-array=A"), "interfaces/interface/config",
       in_interface("config/id=eth1")},
      {in_native_interface("es-packet-filter/outbound=L"), "interfaces/interface/config",
       in_interface("config/id=eth1")},
  };
  on_each_read_answer([&] {
    for (const auto& [native, filter, selected] : cases) {
      SCOPED_TRACE(native + " read by " + filter);
      const Reply reply = Bench{native}.get_config(filter);
      EXPECT_EQ(reply.data, normal(selected));
      EXPECT_THAT(reply.errors, Not(HasSubstr("Unsupported grant")));
    }
  });
}

TEST(ReadPaths, GoToTheFamilyOfTheSet) {
  Bench bench;
  EXPECT_EQ(
      bench.get_config(in_entry(kIpv4, "ipv4/config/source-address")).native,
      "ipv4-acl-and-prefix-list/accesses/access{access-list-name=A access-list-entries/access-list-entry{"
      "sequence-number=10 grant remark icmp-off dscp{dscp-min dscp-max dscp-operator} "
      "source-network{source-address source-prefix-length source-wild-card-bits}}}");
  EXPECT_EQ(bench.get(in_entry(kIpv6, "ipv6/config/protocol state/matched-packets")).native,
            "ipv6-acl-and-prefix-list/accesses/access{name=A "
            "access-list-entries/access-list-entry{sequence-number=10 grant remark icmp-off "
            "DSCPValues{dscp-lower dscp-upper dscp-operator=range} protocol protocol-operator}} "
            "ocacl-ipv6/acl/acl-sets/acl-set{name=A type=ACL_IPV6 acl-entries/acl-entry{sequence-id=10 "
            "state/matched-packets}}");
  EXPECT_EQ(bench.get_config(in_entry(kL2, "l2/config/ethertype")).native,
            "es-acl/accesses/access{name=A access-list-entries/access-list-entry{sequence-number=10 grant "
            "remark ether-type-number}}");
  EXPECT_THAT(bench.get_config(in_interface("config")).native,
              HasSubstr("interface-configuration{active interface-name ipv4-packet-filter ipv6-packet-filter "
                        "es-packet-filter}"));
  EXPECT_THAT(
      bench.get_config(in_interface("ingress-acl-sets/ingress-acl-set{set-name=B type=ACL_IPV6}")).native,
      HasSubstr("ipv6-packet-filter/inbound{acl-name-array=B is-common-array}}"));
  EXPECT_THAT(
      bench.get_config(in_interface("egress-acl-sets")).native,
      HasSubstr(
          "ipv4-packet-filter/outbound{acl-name-array is-common-array=false} "
          "ipv6-packet-filter/outbound{acl-name-array is-common-array=false} es-packet-filter/outbound}"));
}

// In a filter a leaf-list's value is a content match and a leaf-list without one a selection, as with a
// leaf. The host reads a native entry whole, so only the read paths show what the configuration asks.
TEST(ReadPaths, OfALeafListAsOfALeaf) {
  Bench bench;
  for (const Family* family : {&kIpv4, &kIpv6}) {
    SCOPED_TRACE(family->type);
    const std::string ip = family->match + "/config";
    const auto reads = [&](const std::string& filter) {
      return bench.get_config(in_entry(*family, filter)).native;
    };
    EXPECT_THAT(reads("transport/config/tcp-flags=TCP_SYN"),
                testing::AllOf(HasSubstr("first-source-port"), HasSubstr("first-destination-port")));
    EXPECT_THAT(reads(ip + "/dscp-set=10"), testing::AllOf(HasSubstr("protocol"), HasSubstr("time-to-live")));
    EXPECT_THAT(reads("transport/config{source-port=80 tcp-flags}"),
                testing::AllOf(HasSubstr("tcp-bits"), Not(HasSubstr("destination-port"))));
    EXPECT_THAT(reads(ip + "{protocol=6 dscp-set}"), Not(HasSubstr("time-to-live")));
  }
}

// The selection of one set's state is no selection of the other set's.
TEST(Filter, SelectsOneSetsStateBesideAnotherSet) {
  Bench bench{in_native_entry(kIpv4, "grant=permit", "a1") + in_native_entry(kIpv6, "grant=deny", "c6") +
              "ocacl-ipv4/acl{" + in_entry(kIpv4, "state/matched-packets=4", "a1") + "} ocacl-ipv6/acl{" +
              in_set(kIpv6,
                     "acl-sets-state{name=c6 type=ACL_IPV6} "
                     "acl-entries/acl-entry{sequence-id=10 state/matched-packets=6}",
                     "c6") +
              "}"};
  const std::string a1 = "acl-set{name=a1 type=ACL_IPV4";
  const std::string c6 = "acl-set{name=c6 type=ACL_IPV6";
  EXPECT_EQ(bench.get("acl-sets{" + c6 + " state} " + a1 + "}}").data,
            normal("acl-sets{" + a1 + " config{name=a1 type=ACL_IPV4} state{name=a1 type=ACL_IPV4} " +
                   "acl-entries/acl-entry{sequence-id=10 config/sequence-id=10 "
                   "actions/config/forwarding-action=ACCEPT state/matched-packets=4}} " +
                   c6 + " state{name=c6 type=ACL_IPV6}}}"));
}

TEST(Filter, SelectsAsRfc6241Says) {
  Bench bench{
      in_native_entry(
          kIpv4, "grant=permit source-network{source-address=10.0.0.0 source-prefix-length=8} protocol=6") +
      in_native_entry(kL2, "grant=deny", "B") + "ocacl-l2/acl{" +
      in_entry(kL2, "state/matched-packets=7", "B") + "}"};
  const std::string a = "acl-set{name=A type=ACL_IPV4";
  const std::string b = "acl-set{name=B type=ACL_L2";
  const std::pair<std::string, std::string> cases[] = {
      {"acl-sets/acl-set{name type}", "acl-sets{" + a + "} " + b + "}}"},
      {"acl-sets/acl-set/acl-entries/acl-entry/state/matched-packets",
       in_entry(kL2, "state/matched-packets=7", "B")},
      {"acl-sets/acl-set/acl-entries/acl-entry/actions/config/forwarding-action=REJECT",
       in_entry(kL2, "actions/config/forwarding-action=REJECT", "B")},
      {in_entry(kIpv4, "ipv4/config/source-address=' 10.0.0.0/8 '"), in_entry(kIpv4, "")},
      {in_entry(kIpv4, "ipv4/config/source-address=10.0.0.0/9"), in_entry(kIpv4, "")},
      {in_entry(kIpv4, "ipv6 ipv4 l2"), in_entry(kIpv4, "ipv4/config{source-address=10.0.0.0/8 protocol=6}")},
      {"acl-sets{" + a + " config/name} " + a + " config/type}}",
       in_set(kIpv4, "config{name=A type=ACL_IPV4}")},
      {in_set(kIpv6, ""), ""},
  };
  for (const auto& [filter, selected] : cases) {
    const Reply reply = bench.get(filter);
    EXPECT_THAT(reply, Succeeds());
    EXPECT_EQ(reply.data, normal(selected)) << filter;
  }
}

// A value of a leaf-list is a content match: it selects the entries that hold it, with all of the
// container that holds the value, in configuration as in state.
TEST(Filter, SelectsALeafListValuesContainerWhole) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    SCOPED_TRACE(family->type);
    const auto dscp = [&](const std::string& low, const std::string& high) {
      return family == &kIpv4
                 ? "dscp{dscp-operator=range dscp-min=" + low + " dscp-max=" + high + "}"
                 : "DSCPValues{dscp-operator=range dscp-lower=" + low + " dscp-upper=" + high + "}";
    };
    const auto native = [&](const std::string& sequence, const std::string& leaves) {
      return "access-list-entry{sequence-number=" + sequence + " grant=permit " + leaves + "} ";
    };
    const std::string ip = family->match;
    // The private trees call a TCP flag `tcp-flag`.
    const auto syn = [](const std::string& flag) {
      return "source-port=80 " + flag + "=TCP_SYN " + flag + "=TCP_ACK";
    };
    const auto fin = [](const std::string& flag) { return "source-port=53 " + flag + "=TCP_FIN"; };
    const std::string low = "dscp-set=10 dscp-set=20";
    const std::string high = "dscp-set=30 dscp-set=40";
    Bench bench{family->top + "/accesses/access{" + family->name_key + "=A access-list-entries{" +
                native("10", "protocol=6 tcp/tcp-bits='syn ack ' " + dscp("10", "20") +
                                 " source-port{source-operator=equal first-source-port=80}") +
                native("20", "protocol=17 tcp/tcp-bits='fin ' " + dscp("30", "40") +
                                 " source-port{source-operator=equal first-source-port=53}") +
                "}} ocacl-" + ip + "/acl{" +
                in_set(*family, "acl-entries{acl-entry{sequence-id=10 transport/state{" + syn("tcp-flag") +
                                    "} " + ip + "/state{protocol=IP_TCP " + low +
                                    "}} acl-entry{sequence-id=20 transport/state{" + fin("tcp-flag") + "} " +
                                    ip + "/state{protocol=IP_UDP " + high + "}}}") +
                "}"};
    const auto entry = [&](const std::string& sequence, const std::string& container) {
      return in_set(*family, "acl-entries/acl-entry{sequence-id=" + sequence + " " + container + "}");
    };
    const std::pair<std::string, std::string> cases[] = {
        {"transport/state/tcp-flags=TCP_SYN", entry("10", "transport/state{" + syn("tcp-flags") + "}")},
        {"transport/config/tcp-flags=TCP_FIN", entry("20", "transport/config{" + fin("tcp-flags") + "}")},
        {ip + "/state/dscp-set=20", entry("10", ip + "/state{protocol=IP_TCP " + low + "}")},
        {ip + "/config/dscp-set=30", entry("20", ip + "/config{protocol=17 " + high + "}")},
        {"transport/state{tcp-flags=TCP_SYN tcp-flags=TCP_ACK}",
         entry("10", "transport/state{" + syn("tcp-flags") + "}")},
    };
    for (const auto& [filter, selected] : cases) {
      const Reply reply = bench.get(in_set(*family, "acl-entries/acl-entry/" + filter));
      EXPECT_THAT(reply, Succeeds());
      EXPECT_EQ(reply.data, normal(selected)) << filter;
    }
  }
}

}  // namespace
}  // namespace test
