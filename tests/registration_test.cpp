// What the plug-in tells the framework and the record codec when it is loaded.
#include <cstring>

#include "platform/namespaces.h"
#include "platform/parcel.h"
#include "tests/bench.h"
#include "tests/faults.h"

namespace test {
namespace {

// Loads the plug-in and checks every record it registered. What all records share, including the
// one mapping function, is checked field by field; what sets them apart is joined into one line of
// text for each. The final comparison is exact in number and order, so a tree that is added,
// dropped or moved has to be changed here too.
TEST(Registration, NamesTheEightNativeTrees) {
  const host::Plugin plugin{PLUGIN_FILE};
  std::vector<std::string> trees;
  for (const tolk_map_reg_record& record : plugin.records()) {
    EXPECT_STREQ(record.oc_ns, "http://openconfig.net/yang/acl");
    EXPECT_STREQ(record.oc_top, "acl");
    // Compares addresses: each record must point at the very function the library exports,
    // whichever native tree it is for.
    EXPECT_EQ(record.oc_to_native_root, plugin.exported<tolk_map_fn>("quor_om_ocacl_openconfigacl_lvla_acl"));
    EXPECT_THAT(record.native_ns, testing::StartsWith("http://zantor.example/ns/yang/"));
    std::ostringstream tree;
    // strrchr returns a pointer to the last slash itself, so the module name arrives with its
    // separator. The two flag words follow with nothing between them: 0 and 1 make the "01" of the
    // first tree, and the other trees end in "00".
    tree << record.description << std::strrchr(record.native_ns, '/') << '/' << record.native_top << '/'
         << record.flag_word0 << record.flag_word1;
    trees.push_back(tree.str());
  }
  EXPECT_THAT(trees,
              testing::ElementsAre(
                  "IPV4 ACL config tree/Zantor-MIREL-ipv4-acl-cfg/ipv4-acl-and-prefix-list/01",
                  "IPV6 ACL config tree/Zantor-MIREL-ipv6-acl-cfg/ipv6-acl-and-prefix-list/00",
                  "ES ACL config tree/Zantor-MIREL-es-acl-cfg/es-acl/00",
                  "IP PFILTER config tree/Zantor-MIREL-ifmgr-cfg/interface-configurations/00",
                  "IPV4 ACL private oper tree/Zantor-MIREL-PRIVATE-ocacl-ipv4-oper/ocacl-ipv4/00",
                  "IPV6 ACL private oper tree/Zantor-MIREL-PRIVATE-ocacl-ipv6-oper/ocacl-ipv6/00",
                  "ES ACL private oper tree/Zantor-MIREL-PRIVATE-ocacl-l2-oper/ocacl-l2/00",
                  "pfilter ACL private oper tree/Zantor-MIREL-PRIVATE-ocacl-pfilter-oper/ocacl-pfilter/00"));
}

TEST(Registration, OffersOnlyOpenConfigAndOnlyOnOneRouterType) {
  const host::Plugin plugin{FAULTY_PLUGIN_FILE};
  // The callback answers 1 to disable a capability and 0 to leave it offered. It is taken from the
  // last record.
  const auto disables = plugin.records().back().disable_capability_cb;
  EXPECT_EQ(disables(yang::kOpenConfigAcl), 0);
  EXPECT_EQ(disables(yang::kIpv4AclCfg), 1);
  // Set after the plug-in is loaded, and the answer for the same model still changes, so the
  // router type is looked up when the callback runs and not kept from loading.
  faults.router_type = 8;
  EXPECT_EQ(disables(yang::kOpenConfigAcl), 1);
  // `faults` is shared between tests and would otherwise carry the router type over. The checks
  // above are EXPECTs, which do not leave the test early, so this line is reached when one fails.
  faults = {};
}

TEST(Descriptors, AFailedRegistrationIsAborted) {
  // Has to be set before the plug-in is constructed, because registration happens while it loads.
  faults.fail_registration = true;
  EXPECT_THROW(host::Plugin{FAULTY_PLUGIN_FILE}, std::runtime_error);
  // Cleared before the second load, which would otherwise fail for the same cause and prove
  // nothing about the abort.
  faults = {};
  EXPECT_NO_THROW(host::Plugin{FAULTY_PLUGIN_FILE}) << "the codec refuses to start while one is open";
}

struct Descriptor {
  // Names of exports, looked up in the loaded library: `getter` is a function that returns the
  // descriptor, `object` the descriptor itself.
  const char* getter;
  const char* object;
  const char* name;
  uint64_t revision;
  const char* library;
  uint64_t size;
  // An index into the offsets of the first record. The IPv4 record has 66 fields, of which UDF is
  // the array, so there are 67 offsets and the last has index 66. Checking that one offset catches
  // a field added or lost anywhere before it.
  size_t last_offset;  // its field count; an array field takes two
  uint64_t last_offset_value;
  // Gives each field its name in braces ahead of its type code. The compact form keeps the codes
  // and drops the names: {UDFName}17x{UDFValue}D{UDFMask}D becomes 17xDD. A change to a field
  // therefore has to be made in both.
  const char* named_schema;
  const char* compact_schema;
};

// The router's codec gets every word as it is, so a slip in any of them, or in a field list, must show here.
TEST(Descriptors, CarryTheWordsAndSchemasOfTheStoredRecords) {
  const Descriptor descriptors[] = {
      {"ipv4_acl_config_ace_parcel_getfn", "ipv4_acl_config_ace_parcel", "ipv4_acl_config_ace", 6,
       "ipv4_acl_parcel_desc.dll", 264, 66, 261,
       "$14={ConfigurationMask}H{ConfigurationMask2}H{grant}C{proto_oper}C{protocol}I{protocol2}I{saddr}N"
       "{smask}N{spfx_len}D{daddr}N{dmask}N{dpfx_len}D{sopr}C{sport1}I{sport2}I{dopr}C{dport1}I{dport2}I"
       "{log}D{capture}b{dscp_op}C{dscp}C{dscp2}C{dscp_bitmask}C{prec}C{tos_byte}C{icmp_type_code}D"
       "{tcpflagsopr}C{tcpflags}C{tcpflags_mask}C{frags}C{igmp_type}C{plenopr}C{plen1}I{plen2}I{ttloper}C"
       "{ttl1}C{ttl2}C{icmp_off}C{qos_group}I{nexthop}C{nexthop1}N{nexthop2}N{nexthop3}N{vrf1}s{vrf2}s"
       "{vrf3}s{track1}s{track2}s{track3}s{net_src_obj}s{net_dst_obj}s{port_src_obj}s{port_dst_obj}s"
       "{counter_name}s{remark}s{SequenceStr}s{frag_offset_oper}C{frag_offset1}I{frag_offset2}I{UDF}a($12)"
       "{SetTTL}I{FragmentFlags}C{Police}$13{Priority}C{icmp_on}C;$12={UDFName}17x{UDFValue}D{UDFMask}D;"
       "$13={PoliceValue}D{PoliceUnit}[parcel_acl_rate_unit]e{PolicePeakValue}D"
       "{PolicePeakUnit}[parcel_acl_rate_unit]e;",
       "$14=HHCCIINNDNNDCIICIIDbCCCCCCDCCCCCCIICCCCICNNNsssssssssssssCIIa($12)IC$13.CC;$12=17xDD;$13=DeDe;"},
      {"ipv6_acl_config_ace_parcel_getfn", "ipv6_acl_config_ace_parcel", "ipv6_acl_config_ace", 4,
       "ipv6_acl_parcel_desc.dll", 472, 71, 470,
       "$18={ConfigurationMask}H{ConfigurationMask2}H{Grant}D{ProtocolOperator}D{Protocol}H{Protocol2}H"
       "{SourceAddressString}s{SourceAddress}4A(D){SourceMask}16x%s{SourceMaskString}s{SourceWildCardBits}D"
       "{DestinationAddressString}s{DestinationAddress}4A(D){DestinationMask}16x%s{DestinationMaskString}s"
       "{DestinationWildCardBits}D{SourceOperator}D{SourcePort1}D{SourcePort2}D{DestinationOperator}D"
       "{DestinationPort1}D{DestinationPort2}D{PacketLengthOperator}D{PacketLengthMin}I{PacketLengthMax}I"
       "{LogOption}D{TCPBitsMatchOperator}D{TCPBits}D{TCPBitsMask}D{TrafficClassByte}C{Capture}d"
       "{UndeterminedTransport}d{DscpOperator}C{DSCP}C{DSCP2}C{DSCPBitmask}C{Precedence}D{ICMPTypeCode}D"
       "{HeaderFlags}D{TTLOperator}D{TTLMinimum}D{TTLMaximum}D{IsICMPOff}d{Remark}s{QosGroup}I{NextHop}D"
       "{NextHop1String}s{NextHop1Address}4A(D){NextHop2String}s{NextHop2Address}4A(D){NextHop3String}s"
       "{NextHop3Address}4A(D){VRF1String}s{VRF2String}s{VRF3String}s{FlowID}D{net_src_obj}s{net_dst_obj}s"
       "{port_src_obj}s{port_dst_obj}s{counter_name}s{Track1String}s{Track2String}s{Track3String}s"
       "{SequenceStr}s{UDF}a($12){SetTTL}I{Police}$13{Priority}C{FragmentFlags}C{icmp_on}C;"
       "$12={UDFName}17x{UDFValue}D{UDFMask}D;$13={PoliceValue}D{PoliceUnit}[parcel_acl_rate_unit]e"
       "{PolicePeakValue}D{PolicePeakUnit}[parcel_acl_rate_unit]e;",
       "$18=HHDDHHs4A(D)16x%ssDs4A(D)16x%ssDDDDDDDDIIDDDDCddCCCCDDDDDDdsIDs4A(D)s4A(D)s4A(D)sssDsssssssss"
       "a($12)I$13.CCC;$12=17xDD;$13=DeDe;"},
  };
  const host::Plugin plugin{PLUGIN_FILE};
  for (const Descriptor& expected : descriptors) {
    SCOPED_TRACE(expected.name);
    const parcel_desc& descriptor = *plugin.exported<const parcel_desc*()>(expected.getter)();
    // The getter must hand out the exported object itself, not a copy with equal contents.
    EXPECT_EQ(&descriptor, plugin.exported<const parcel_desc>(expected.object));
    EXPECT_EQ(descriptor.format, 1U);
    EXPECT_STREQ(descriptor.name, expected.name);
    EXPECT_EQ(descriptor.revision, expected.revision);
    EXPECT_STREQ(descriptor.library, expected.library);
    const auto& records = descriptor.layout->records;
    EXPECT_EQ(records[0].number, 2U);
    EXPECT_EQ(records[0].size, expected.size);
    EXPECT_EQ(records[0].offsets[expected.last_offset], expected.last_offset_value);
    // The numbers 12 and 13 are those by which the schemas refer to the nested records, as $12 and
    // $13.
    EXPECT_EQ(records[1].number, 12U);
    EXPECT_EQ(records[1].size, 28U);
    // The 17-byte name is padded to 20, and two four-byte words at 20 and 24 bring the record to
    // its 28 bytes.
    EXPECT_THAT(std::vector(records[1].offsets, records[1].offsets + 3), testing::ElementsAre(0, 20, 24));
    EXPECT_EQ(records[2].number, 13U);
    EXPECT_EQ(records[2].size, 16U);
    // Four words of four bytes each, 16 bytes in all, without padding.
    EXPECT_THAT(std::vector(records[2].offsets, records[2].offsets + 4), testing::ElementsAre(0, 4, 8, 12));
    EXPECT_STREQ(descriptor.named_schema, expected.named_schema);
    EXPECT_STREQ(descriptor.compact_schema, expected.compact_schema);
  }
}

}  // namespace
}  // namespace test
