// What the plug-in tells the framework and the record codec when it is loaded.
#include <cstring>

#include "platform/namespaces.h"
#include "platform/parcel.h"
#include "tests/bench.h"
#include "tests/faults.h"

namespace test {
namespace {

TEST(Registration, NamesTheEightNativeTrees) {
  const host::Plugin plugin{PLUGIN_FILE};
  std::vector<std::string> trees;
  for (const tolk_map_reg_record& record : plugin.records()) {
    EXPECT_STREQ(record.oc_ns, "http://openconfig.net/yang/acl");
    EXPECT_STREQ(record.oc_top, "acl");
    EXPECT_EQ(record.oc_to_native_root, plugin.exported<tolk_map_fn>("quor_om_ocacl_openconfigacl_lvla_acl"));
    EXPECT_THAT(record.native_ns, testing::StartsWith("http://zantor.example/ns/yang/"));
    std::ostringstream tree;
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
  const auto disables = plugin.records().back().disable_capability_cb;
  EXPECT_EQ(disables(yang::kOpenConfigAcl), 0);
  EXPECT_EQ(disables(yang::kIpv4AclCfg), 1);
  faults.router_type = 8;
  EXPECT_EQ(disables(yang::kOpenConfigAcl), 1);
  faults = {};
}

TEST(Descriptors, AFailedRegistrationIsAborted) {
  faults.fail_registration = true;
  EXPECT_THROW(host::Plugin{FAULTY_PLUGIN_FILE}, std::runtime_error);
  faults = {};
  EXPECT_NO_THROW(host::Plugin{FAULTY_PLUGIN_FILE}) << "the codec refuses to start while one is open";
}

// The router's codec gets these texts as they are, so a slip in a field list must show here.
TEST(Descriptors, CarryTheSchemasOfTheStoredRecords) {
  const host::Plugin plugin{PLUGIN_FILE};
  const parcel_desc& ipv4 = *plugin.exported<const parcel_desc*()>("ipv4_acl_config_ace_parcel_getfn")();
  const parcel_desc& ipv6 = *plugin.exported<const parcel_desc*()>("ipv6_acl_config_ace_parcel_getfn")();
  EXPECT_STREQ(
      ipv4.compact_schema,
      "$14=HHCCIINNDNNDCIICIIDbCCCCCCDCCCCCCIICCCCICNNNsssssssssssssCIIa($12)IC$13.CC;$12=17xDD;$13=DeDe;");
  EXPECT_STREQ(
      ipv6.compact_schema,
      "$18=HHDDHHs4A(D)16x%ssDs4A(D)16x%ssDDDDDDDDIIDDDDCddCCCCDDDDDDdsIDs4A(D)s4A(D)s4A(D)sssDsssssssss"
      "a($12)I$13.CCC;$12=17xDD;$13=DeDe;");
  EXPECT_THAT(ipv4.named_schema,
              HasSubstr("{UDF}a($12){SetTTL}I{FragmentFlags}C{Police}$13{Priority}C{icmp_on}C;$12="));
  EXPECT_EQ(ipv4.layout->records[0].offsets[66], 261U);
  EXPECT_EQ(ipv6.layout->records[0].offsets[71], 470U);
}

}  // namespace
}  // namespace test
