// The host itself: bad input, the store, and the command line.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "tests/bench.h"

namespace test {
namespace {

namespace fs = std::filesystem;

TEST(Host, AnswersBadInputWithAnError) {
  const std::string rpc = R"(<rpc xmlns="urn:ietf:params:xml:ns:netconf:base:1.0">)";
  std::string deep = rpc;
  for (int level = 0; level < 5000; ++level) deep += "<a>";
  const std::string edit = "config/acl/acl-sets@remove";
  const std::pair<std::string, std::string> cases[] = {
      {"", "malformed-message"},
      {rpc + "<get>", "malformed-message"},
      {rpc + "<get/></rpc><more/>", "malformed-message"},
      {rpc + "<p:get/></rpc>", "malformed-message"},
      {"<rpc undeclared:message-id='1'/>", "malformed-message"},
      {rpc + "<get>\xff</get></rpc>", "malformed-message"},
      {"<!DOCTYPE rpc>" + rpc + "<get/></rpc>", "malformed-message"},
      {"<!DOCTYPE rpc [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>" + rpc + "<get>&e;</get></rpc>",
       "malformed-message"},
      {deep, "too-big"},
      {rpc + "<get>text<filter/></get></rpc>", "bad-element"},
      {rpc + "<get><filter type='xpath'/></get></rpc>", "bad-attribute"},
      {rpc + "<edit-config><config><acl operation='delete'/></config></edit-config></rpc>",
       "unknown-attribute"},
      {to_xml("rpc/edit-config/config/acl@erase"), "bad-attribute"},
      {to_xml("data"), "unknown-element"},
      {to_xml("rpc"), "missing-element"},
      {to_xml("rpc/commit"), "operation-not-supported"},
      {to_xml("rpc/edit-config/target/running"), "missing-element"},
      {to_xml("rpc/edit-config/config/es-acl@remove"), "unknown-element"},
      {to_xml("rpc/edit-config{target/candidate " + edit + "}"), "operation-not-supported"},
      {to_xml("rpc/edit-config{default-operation=none " + edit + "}"), "operation-not-supported"},
      {to_xml("rpc/edit-config{test-option=test-only " + edit + "}"), "operation-not-supported"},
  };
  Bench bench{in_native_entry(kL2, "grant=deny")};
  const std::string before = bench.saved();
  for (const auto& [request, tag] : cases) {
    EXPECT_EQ(bench.send(request).tag, tag) << request.substr(0, 300);
    EXPECT_EQ(bench.saved(), before);
  }
}

TEST(Host, RepliesAreWellFormedWhateverTheyQuote) {
  Bench bench;
  ASSERT_THAT(
      bench.edit(in_entry(kL2, "config/description='<a> & ]]&gt;' actions/config/forwarding-action=ACCEPT")),
      Succeeds());
  EXPECT_THAT(bench.get_config().data, HasSubstr("description='<a> & ]]&gt;'"));
  // The plug-in splits a copy of 255 bytes, which here ends in the middle of a character.
  EXPECT_THAT(Bench{in_native_interface("es-packet-filter", std::string(254, 'e') + "ä.1")}.get_config().data,
              HasSubstr("e?"));
  EXPECT_THAT(
      bench
          .send(
              R"(<rpc xmlns="urn:ietf:params:xml:ns:netconf:base:1.0" xmlns:p="urn:p" message-id="a&amp;&quot;"
                                 p:q="r"><lock/></rpc>)")
          .xml,
      HasSubstr(R"(message-id="a&amp;&#34;" xmlns:p="urn:p" p:q="r")"));
}

TEST(Host, OnlyIdentitiesLoseTheirPrefixAndKeysMayComeLast) {
  Bench bench;
  EXPECT_THAT(bench.edit("acl-sets/acl-set{acl-entries/acl-entry{config/description=m:n sequence-id=10} "
                         "type=x:ACL_L2 name=A}"),
              Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kL2, "remark=m:n")));
}

TEST(Host, DefaultOperationReplaceReplacesAll) {
  Bench bench{in_native_entry(kIpv4, "grant=permit")};
  EXPECT_THAT(
      bench.send(to_xml("rpc/edit-config{default-operation=replace config/acl{" + in_entry(kL2, "") + "}}")),
      Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kL2, "")));
}

TEST(Host, AFailedEditIsUndoneToTheLetter) {
  Bench bench{in_native_entry(kIpv4, "grant=deny icmp-off=true remark=r tcp/tcp-bits=syn") +
              in_native_entry(kIpv6, "") +
              in_native_interface("ipv4-packet-filter/inbound{acl-name-array=B acl-name-array=A} shutdown")};
  const std::string before = bench.saved();
  const Reply reply = bench.edit(
      in_entry(kIpv4, "actions/config/forwarding-action=ACCEPT transport@remove config/description=s") +
      in_interface("ingress-acl-sets/ingress-acl-set@delete{set-name=B type=ACL_IPV4}") +
      "interfaces@remove " + in_entry(kL2, "") + "acl-sets/acl-set@replace{name=A type=ACL_IPV6} " +
      "acl-sets/acl-set@delete{name=missing type=ACL_L2}");
  EXPECT_EQ(reply.tag, "data-missing");
  EXPECT_EQ(bench.saved(), before);
}

TEST(Host, KeepsNativeDataThatItDoesNotKnowAndSortsEntriesByNumber) {
  const std::string unknown = "x:addresses{address/ip=1 address/ip=2} shutdown";
  Bench bench{in_native_interface(unknown + " es-packet-filter/inbound=L") +
              "ocacl-l2/acl/state/counter-capability=X"};
  EXPECT_THAT(bench.edit("interfaces@remove " +
                         in_set(kL2, "acl-entries{acl-entry/sequence-id=100 acl-entry/sequence-id=20}")),
              Succeeds());
  EXPECT_EQ(bench.stored(),
            normal(in_native_interface(unknown) +
                   "es-acl/accesses/access{name=A access-list-entries{"
                   "access-list-entry/sequence-number=20 access-list-entry/sequence-number=100}}"));
}

class CommandLine : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  int run(const std::string& arguments) {
    const std::string command = "cd '" + folder_.string() +
                                "' && cp '" EXAMPLES "'/* . && '" HOST_PROGRAM "' " + arguments +
                                " >out 2>err";
    return WEXITSTATUS(std::system(command.c_str()));
  }
  std::string file(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream{folder_ / name}.rdbuf();
    return text.str();
  }

  const fs::path folder_ = fs::temp_directory_path() / ("ocacl-test-" + std::to_string(getpid()));
};

TEST_F(CommandLine, SavesAConfigurationThatReadsBack) {
  ASSERT_EQ(run("--native counters.xml --save saved edit.xml read.xml"), 0);
  EXPECT_THAT(file("out"), HasSubstr("</rpc-reply>\n]]>]]>\n<rpc-reply"));
  EXPECT_THAT(file("out"), HasSubstr("<matched-packets>4711<"));
  EXPECT_EQ(file("err"), "");

  ASSERT_EQ(run("--native saved --show-native --log read.xml"), 0);
  EXPECT_THAT(file("out"), HasSubstr("<source-address>10.0.0.0/8<"));
  EXPECT_THAT(file("out"), Not(HasSubstr("4711")));
  EXPECT_THAT(file("err"), HasSubstr("<ocacl-pfilter"));
  EXPECT_THAT(file("err"), HasSubstr("TRC: TOLK: ctx="));
}

TEST_F(CommandLine, ExitStatusTellsARefusalFromAMistake) {
  EXPECT_EQ(run("counters.xml edit.xml"), 1);
  EXPECT_THAT(file("out"), HasSubstr("<ok/>")) << "the next request is served";
  EXPECT_EQ(file("err"), "");
  EXPECT_EQ(run("--help"), 0);
  for (const char* mistake :
       {"", "--save", "--colour read.xml", "missing.xml", ".", "--native edit.xml read.xml",
        "--plugin edit.xml read.xml", "--save missing/saved edit.xml"}) {
    EXPECT_EQ(run(mistake), 2) << mistake;
    EXPECT_THAT(file("err"), testing::StartsWith("tolk-host: "));
  }
}

}  // namespace
}  // namespace test
