// Every row of the tables of values that one side of the mapping writes and the other reads back, each
// way that exists. The expected values are written out here, never taken from the plug-in's own tables,
// so that a wrong or swapped row fails.
#include "platform/namespaces.h"
#include "tests/bench.h"

namespace test {
namespace {

using Rows = std::initializer_list<std::pair<std::string, std::string>>;

// The native edit that the OpenConfig content of the entry 10 of the set A becomes.
void expect_edit(const Family& family, const std::string& content, const std::string& native) {
  // The helpers serve many rows from the same few lines, so the trace has to name the family and
  // the content; without it a failure would not tell which row broke.
  SCOPED_TRACE(family.type + ": " + content);
  // Every call builds a bench of its own, so no row sees what an earlier one stored. The entry
  // starts out as a permit, yet the expected edit holds only what the content maps to: a dscp edit
  // would show no grant, while ACCEPT is expected to write grant=permit again although it is
  // already there.
  const Reply reply = Bench{in_native_entry(family, "grant=permit")}.edit(in_entry(family, content));
  EXPECT_THAT(reply, Succeeds());
  std::string expected = in_native_entry(family, native);
  expected.pop_back();  // the blank that would part it from a sibling
  // The whole edit is compared, so a superfluous, missing or misplaced node fails the row just as
  // a wrong value does.
  EXPECT_EQ(reply.native, expected);
}

// Takes only a fragment of the message, usually the quoted value, so that the row proves the
// refusal is about this value without fixing the rest of the wording.
void expect_refused(const Family& family, const std::string& content, const std::string& message) {
  SCOPED_TRACE(family.type + ": " + content);
  const Reply reply = Bench{in_native_entry(family, "grant=permit")}.edit(in_entry(family, content));
  EXPECT_FALSE(reply.ok);
  EXPECT_THAT(reply.message, HasSubstr(message));
}

// A framework refuses a value outside its type in the published model first, so the plug-in's own refusal of
// one is met where the value reaches it unchecked.
void expect_refused_unchecked(const Family& family, const std::string& content, const std::string& message) {
  // The suffix tells this helper's failures from those of expect_refused, which traces the same
  // family and content.
  SCOPED_TRACE(family.type + ": " + content + " unchecked");
  const Reply reply = Bench{in_native_entry(family, "grant=permit")}.map_unchecked(in_entry(family, content));
  EXPECT_FALSE(reply.ok);
  EXPECT_THAT(reply.message, HasSubstr(message));
}

// What the native content of the entry 10 of the set A reads back as; `logged` names what is left out.
void expect_read_of_entry(const Family& family, const std::string& native, const std::string& openconfig,
                          const std::string& logged = "") {
  // Stores the native content, reads it through get-config and checks both results: the data and
  // the errors.
  SCOPED_TRACE(family.type + ": " + native);
  // The filter asks for the config of the set and for the one entry with the key 10, which is why
  // the expected reply below holds the name and type of the set and the sequence-id twice, as key
  // and as config leaf.
  const Reply reply = Bench{in_native_entry(family, native)}.get_config(
      in_set(family, "config acl-entries/acl-entry/sequence-id=10"));
  const std::string keys = "config{name=A type=" + family.type + "} ";
  EXPECT_EQ(reply.data,
            normal(in_set(family, keys + "acl-entries/acl-entry{sequence-id=10 config/sequence-id=10 " +
                                      openconfig + "}")));
  // A row that names nothing left out must also log nothing, so a value that is mapped correctly
  // but reported as an error still fails. A row that names something checks the two halves
  // together: absent from the data above, mentioned in the errors here.
  if (logged.empty()) {
    EXPECT_EQ(reply.errors, "");
  } else {
    EXPECT_THAT(reply.errors, HasSubstr(logged));
  }
}

// An entry without a grant is a remark line, which has no OpenConfig form.
void expect_read(const Family& family, const std::string& native, const std::string& openconfig,
                 const std::string& logged = "") {
  // The grant is put in front here and its ACCEPT is added to the expectation, so rows state only
  // their own leaf. With an empty `openconfig` the entry has to read back with nothing but its
  // forwarding action.
  expect_read_of_entry(family, "grant=permit " + native,
                       "actions/config/forwarding-action=ACCEPT " + openconfig, logged);
}

// Pointers to the shared families rather than copies, because the protocol test recognises IPv4 by
// comparing addresses.
const Family* const kIpFamilies[] = {&kIpv4, &kIpv6};

TEST(Vocabulary, ProtocolIdentitiesAreWrittenAsNumbers) {
  const Rows identities = {
      {"IP_TCP", "6"},   {"IP_UDP", "17"}, {"IP_ICMP", "1"},  {"IP_IGMP", "2"},   {"IP_PIM", "103"},
      {"IP_RSVP", "46"}, {"IP_GRE", "47"}, {"IP_AUTH", "51"}, {"IP_L2TP", "115"},
  };
  for (const Family* family : kIpFamilies) {
    // The container that holds the protocol differs between the two families, so the path is put
    // together from the family instead of being spelled out.
    const std::string protocol = family->match + "/config/protocol=";
    // Setting a protocol also removes the nodes that qualified the previous one. Otherwise an
    // entry that held, say, an operator with a second protocol or an ICMP type would keep them
    // beside the new number. The IGMP message type is expected for IPv4 only.
    const std::string qualifiers = " protocol-operator@remove protocol2@remove icmp/icmp-type-code@remove" +
                                   std::string{family == &kIpv4 ? " igmp-message-type@remove" : ""};
    for (const auto& [identity, number] : identities) {
      // For IPv4, IP_TCP has to give protocol=6 followed by the four removals, in this order; for
      // IPv6 the last of them is absent.
      expect_edit(*family, protocol + identity, "protocol=" + number + qualifiers);
    }
    // Without a number the native entry would match every protocol.
    expect_refused(*family, protocol + "IP_IN_IP", "'IP_IN_IP'");
    // Begins with the name of a known identity, so a lookup that compared only the length of its
    // own row would take it for TCP.
    expect_refused(*family, protocol + "IP_TCPX", "'IP_TCPX'");
    // A well-formed identity, but one of another model, where it stands for a forwarding action;
    // the name alone must not be enough to pass as a protocol.
    expect_refused_unchecked(*family, protocol + "oc-acl:ACCEPT", "Identityref node validation failed!");
    // The model declares no IP_VRRP, so the host refuses it before the plug-in's row could serve it.
    expect_refused(*family, protocol + "IP_VRRP",
                   "'IP_VRRP' of " + std::string{yang::kPacketMatchTypes} + " is not");
  }
}

// Reading yields numbers even where an identity exists: IP_TCP is written as 6, and both the
// keyword tcp and what was written come back as 6, not as IP_TCP. The row 255 shows that a plain
// number passes through unchanged.
TEST(Vocabulary, NativeProtocolKeywordsReadBackAsNumbers) {
  const Rows keywords = {
      {"ahp", "51"},    {"eigrp", "88"}, {"esp", "50"},   {"gre", "47"},     {"icmp", "1"},
      {"icmpv6", "58"}, {"igmp", "2"},   {"igrp", "9"},   {"ip-in-ip", "4"}, {"ip", "0"},
      {"ospf", "89"},   {"pcp", "108"},  {"pim", "103"},  {"sctp", "132"},   {"tcp", "6"},
      {"udp", "17"},    {"rsvp", "46"},  {"vrrp", "112"}, {"255", "255"},
  };
  for (const Family* family : kIpFamilies) {
    for (const auto& [keyword, number] : keywords) {
      expect_read(*family, "protocol=" + keyword, family->match + "/config/protocol=" + number);
    }
  }
}

// This direction is tested alone, as the keywords exist only on the native side; OpenConfig
// receives the number.
TEST(Vocabulary, NativePortKeywordsReadBackAsNumbers) {
  const Rows keywords = {
      {"echo", "7"},         {"boot-ps", "67"},    {"net-bios-ns", "137"},  {"login-or-who", "513"},
      {"discard", "9"},      {"boot-pc", "68"},    {"net-bios-dgs", "138"}, {"cmd-or-syslog", "514"},
      {"daytime", "13"},     {"tftp", "69"},       {"net-bios-ss", "139"},  {"lpd", "515"},
      {"char-gen", "19"},    {"gopher", "70"},     {"snmp", "161"},         {"talk", "517"},
      {"ftp-data", "20"},    {"finger", "79"},     {"snmp-trap", "162"},    {"rip", "520"},
      {"ftp", "21"},         {"www", "80"},        {"xdmcp", "177"},        {"uucp", "540"},
      {"telnet", "23"},      {"host-name", "101"}, {"bgp", "179"},          {"klogin", "543"},
      {"smtp", "25"},        {"pop2", "109"},      {"irc", "194"},          {"kshell", "544"},
      {"time", "37"},        {"pop3", "110"},      {"dnsix", "195"},        {"ldp", "646"},
      {"name-server", "42"}, {"sun-rpc", "111"},   {"mobile-ip", "434"},    {"bfd", "3784"},
      {"who-is", "43"},      {"ident", "113"},     {"pim-auto-rp", "496"},  {"https", "443"},
      {"tacacs", "49"},      {"nntp", "119"},      {"isakmp", "500"},       {"radius", "1812"},
      {"dns", "53"},         {"ntp", "123"},       {"exec-or-biff", "512"}, {"radius-acct", "1813"},
  };
  // As the one port of an equal, and as the upper port of a range.
  for (const Family* family : kIpFamilies) {
    // The lower bound of the range is fixed at 1, below the smallest port in the table, which is
    // 7, and different from 0, so no row can turn into ANY. The row bgp, for example, has to read
    // as source-port=179 and destination-port=1..179.
    for (const auto& [keyword, number] : keywords) {
      expect_read(*family,
                  "source-port{source-operator=equal first-source-port=" + keyword +
                      "} destination-port{destination-operator=range first-destination-port=1 "
                      "second-destination-port=" +
                      keyword + "}",
                  "transport/config{source-port=" + number + " destination-port=1.." + number + "}");
    }
  }
}

// ANY has no native word of its own. It is written as the range 0 to 65535, and only that exact
// range reads back as ANY.
TEST(Vocabulary, AnyPortIsTheRangeFromNoneToAll) {
  // The same text is the expected edit and the stored content of the reads. The removal of the
  // port group belongs to it because a port written beside a group left in place would leave two
  // source matches in the entry.
  const auto range = [](const std::string& first, const std::string& second) {
    return "source-port{source-operator=range first-source-port=" + first + " second-source-port=" + second +
           "} source-port-group@remove";
  };
  for (const Family* family : kIpFamilies) {
    expect_edit(*family, "transport/config/source-port=ANY", range("0", "65535"));
    expect_edit(*family, "transport/config/destination-port=ANY",
                "destination-port{destination-operator=range first-destination-port=0 "
                "second-destination-port=65535} destination-port-group@remove");
    // The range spelled out gives the same native text as ANY, so the two cannot be told apart
    // afterwards; a client that wrote 0..65535 reads ANY.
    expect_edit(*family, "transport/config/source-port=0..65535", range("0", "65535"));

    const std::string reads = "transport/config/source-port=";
    expect_read(*family, range("0", "65535"), reads + "ANY");
    // One short at either end has to stay a plain range, which shows that both bounds are compared
    // and not just one of them.
    expect_read(*family, range("0", "65534"), reads + "0..65534");
    expect_read(*family, range("1", "65535"), reads + "1..65535");
    // The operator decides the form, not the bounds: a range from 0 to 0 stays a range, whereas
    // the operator equal gives the bare number 0 on the next line.
    expect_read(*family, range("0", "0"), reads + "0..0");
    expect_read(*family, "source-port{source-operator=equal first-source-port=0}", reads + "0");
  }
}

// The rows can be checked by hand: afXY is 8X + 2Y, so af43 is 32 + 6 = 38, and csN is 8N, so cs5
// is 40. The last row is a plain number, the largest that six bits hold.
TEST(Vocabulary, NativeDscpKeywordsReadBackAsCodePoints) {
  const Rows keywords = {
      {"default", "0"}, {"af11", "10"}, {"af12", "12"}, {"af13", "14"}, {"af21", "18"}, {"af22", "20"},
      {"af23", "22"},   {"af31", "26"}, {"af32", "28"}, {"af33", "30"}, {"af41", "34"}, {"af42", "36"},
      {"af43", "38"},   {"cs1", "8"},   {"cs2", "16"},  {"cs3", "24"},  {"cs4", "32"},  {"cs5", "40"},
      {"cs6", "48"},    {"cs7", "56"},  {"ef", "46"},   {"63", "63"},
  };
  for (const auto& [keyword, number] : keywords) {
    // The native leaf sits in a different place in each family, in a container for IPv4 and
    // directly in the entry for IPv6, so this table is not run through the loop over families.
    expect_read(kIpv4, "dscp/dscp-min=" + keyword, "ipv4/config/dscp=" + number);
    expect_read(kIpv6, "dscp=" + keyword, "ipv6/config/dscp=" + number);
  }
}

TEST(Vocabulary, EthertypesBothWays) {
  // The identity, the native text written for it, and the text in which routers hold it.
  const std::tuple<std::string, std::string, std::string> ethertypes[] = {
      {"ETHERTYPE_IPV4", "0800", "800"},  {"ETHERTYPE_ARP", "0806", "806"},
      {"ETHERTYPE_VLAN", "8100", "8100"}, {"ETHERTYPE_IPV6", "86DD", "86dd"},
      {"ETHERTYPE_MPLS", "8847", "8847"}, {"ETHERTYPE_LLDP", "88CC", "88cc"},
      {"ETHERTYPE_ROCE", "8915", "8915"},
  };
  const std::string ethertype = "l2/config/ethertype=";
  for (const auto& [identity, written, held] : ethertypes) {
    // Written with four digits and in capitals, but read in either form, so the reader has to
    // compare the number and not its text: 0800 and 800 are both ETHERTYPE_IPV4, 86DD and 86dd
    // both ETHERTYPE_IPV6.
    expect_edit(kL2, ethertype + identity, "ether-type-number=" + written);
    expect_read(kL2, "ether-type-number=" + written, ethertype + identity);
    expect_read(kL2, "ether-type-number=" + held, ethertype + identity);
  }

  // Below 1536 the field holds a frame's length, not its type.
  const Rows numbers = {{"1536", "600"}, {"2049", "801"}, {"34984", "88a8"}, {"65535", "ffff"}};
  // Numbers without an identity are written in lower case and without padding: 2049 becomes 801.
  // That row also lies directly beside IPv4's 0800, so a match that is off by one would show up as
  // an identity.
  for (const auto& [decimal, hexadecimal] : numbers) {
    expect_edit(kL2, ethertype + decimal, "ether-type-number=" + hexadecimal);
    expect_read(kL2, "ether-type-number=" + hexadecimal, ethertype + decimal);
  }
  // The values next to both limits, 1535 below 1536 and 65536 above what 16 bits hold, and zero.
  for (const std::string refused : {"1535", "0", "65536"}) {
    expect_refused_unchecked(kL2, ethertype + refused, "Invalid Ether type: '" + refused + "'");
  }
  expect_refused(kL2, ethertype + "ETHERTYPE_PPP",
                 "'ETHERTYPE_PPP' of " + std::string{yang::kPacketMatchTypes} + " is not");
  // The same limits seen from the native side, in hexadecimal: 5ff is 1535 and 10000 is 65536. A
  // read does not fail on them; the leaf is left out, the rest of the entry is returned and the
  // value is logged.
  for (const std::string left_out : {"5ff", "0", "10000"}) {
    expect_read(kL2, "ether-type-number=" + left_out, "", "Invalid Ether type: '" + left_out + "'");
  }
}

TEST(Vocabulary, TcpFlagsBothWays) {
  // Ends with the brace that closes the `tcp{` opened in the rows below. The mask and the match
  // operator are removed along with any write of the flags, since they would change what the new
  // bits match.
  const std::string kUnqualified = " tcp-bits-mask@remove tcp-bits-match-operator@remove}";
  const Rows flags = {{"TCP_FIN", "fin"}, {"TCP_SYN", "syn"}, {"TCP_RST", "rst"},
                      {"TCP_PSH", "psh"}, {"TCP_ACK", "ack"}, {"TCP_URG", "urg"}};
  for (const Family* family : kIpFamilies) {
    const std::string config = "transport/config/";
    for (const auto& [identity, word] : flags) {
      // The native text has a blank after every word, the last one included, hence the quotes. The
      // read on the next line gives the word without the blank, and both have to be understood.
      expect_edit(*family, config + "tcp-flags=" + identity, "tcp{tcp-bits='" + word + " '" + kUnqualified);
      expect_read(*family, "tcp/tcp-bits=" + word, config + "tcp-flags=" + identity);

      // The stored entry tells its flags by their bits, which must be the router's.
      SCOPED_TRACE(identity + " stored");
      Bench bench{in_native_entry(*family, "grant=permit tcp/tcp-bits='" + word + " '")};
      // Deleting the only flag goes through the stored entry, where the plug-in has to find the
      // flag again before it can take it away.
      EXPECT_THAT(bench.edit(in_entry(*family, config + "tcp-flags@delete=" + identity)), Succeeds());
      // Nothing of the tcp container may remain, so the entry has to equal one that never had a
      // flag.
      EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, "grant=permit")));
    }
    // Each word in the place of its bit.
    expect_edit(*family,
                "transport/config{tcp-flags=TCP_URG tcp-flags=TCP_ACK tcp-flags=TCP_PSH tcp-flags=TCP_RST "
                "tcp-flags=TCP_SYN tcp-flags=TCP_FIN}",
                "tcp{tcp-bits='fin syn rst psh ack urg '" + kUnqualified);
    // Both are real TCP flags, but the native side has no word for them in the table above, so the
    // edit fails instead of dropping the flag and matching more than was asked.
    for (const std::string refused : {"TCP_ECE", "TCP_CWR"}) {
      expect_refused(*family, config + "tcp-flags=" + refused, "Invalid TCP flag value:'" + refused + "'");
    }
  }
}

TEST(Vocabulary, ForwardingAndLogActionsBothWays) {
  const std::string actions = "actions/config/";
  for (const Family* family : kIpFamilies) {
    // REJECT and DROP differ only in icmp-off. REJECT therefore has to remove it: an entry changed
    // from DROP would otherwise keep icmp-off=true and read back as DROP.
    const Rows edits = {{"ACCEPT", "grant=permit icmp-off@remove"},
                        {"REJECT", "grant=deny icmp-off@remove"},
                        {"DROP", "grant=deny icmp-off=true"}};
    for (const auto& [action, native] : edits) {
      expect_edit(*family, actions + "forwarding-action=" + action, native);
    }
    // Under a permit icmp-off has no influence, and under a deny an explicit false counts the same
    // as an absent leaf.
    const Rows reads = {{"grant=permit", "ACCEPT"},
                        {"grant=permit icmp-off=true", "ACCEPT"},
                        {"grant=deny", "REJECT"},
                        {"grant=deny icmp-off=false", "REJECT"},
                        {"grant=deny icmp-off=true", "DROP"}};
    for (const auto& [native, action] : reads) {
      // Calls the inner helper directly, since expect_read would put a grant=permit in front of
      // the grant under test.
      expect_read_of_entry(*family, native, actions + "forwarding-action=" + action);
    }
    expect_edit(*family, actions + "log-action=LOG_SYSLOG", "log-option=log");
    expect_read_of_entry(*family, "grant=permit log-option=log",
                         "actions/config{forwarding-action=ACCEPT log-action=LOG_SYSLOG}");
  }

  // Layer 2 has no icmp-off, so DROP is stored, and reads back, as REJECT.
  const Rows edits = {{"ACCEPT", "grant=permit"}, {"REJECT", "grant=deny"}, {"DROP", "grant=deny"}};
  for (const auto& [action, native] : edits) {
    expect_edit(kL2, actions + "forwarding-action=" + action, native);
  }
  expect_read_of_entry(kL2, "grant=permit", actions + "forwarding-action=ACCEPT");
  expect_read_of_entry(kL2, "grant=deny", actions + "forwarding-action=REJECT");
  // Logging is a number in this family, where the IP families write the word log.
  expect_edit(kL2, actions + "log-action=LOG_SYSLOG", "log-option=1");
  expect_read_of_entry(kL2, "grant=permit log-option=1",
                       "actions/config{forwarding-action=ACCEPT log-action=LOG_SYSLOG}");

  // The second value starts with the name of a supported action, so comparing a prefix would let
  // it through as a permit.
  for (const std::string refused : {"PASS", "ACCEPT_ALL"}) {
    expect_refused_unchecked(kIpv4, actions + "forwarding-action=" + refused,
                             "'" + refused + "' is unsupported");
  }
  expect_refused(kL2, actions + "log-action=LOG_NONE", "'LOG_NONE' is not supported");
}

}  // namespace
}  // namespace test
