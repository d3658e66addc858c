// What an edit of access lists and their entries does to the native configuration.
#include "host/database.h"
#include "tests/bench.h"

namespace test {
namespace {

// One row of an edit table, all in the notation. `family` is a reference, so a row must name an
// object that outlives the table; the namespace constants such as kIpv4 do.
struct Edit {
  const Family& family;
  std::string before;  // the native entry's content: a permit entry's, unless it names the grant
  std::string edit;    // the OpenConfig entry's
  std::string after;   // likewise
};

// An entry without a grant reads back as none, and an edit writes it afresh.
void expect_edits(std::initializer_list<Edit> edits) {
  // Rows do not build on one another: a fresh Bench is made for each, seeded with that row's own
  // native entry. The checks are EXPECTs, so a failing row is reported under its trace and the
  // rest still run.
  for (const Edit& each : edits) {
    SCOPED_TRACE(each.family.type + ": " + each.edit + " on " + each.before);
    // The choice looks at `before` alone, and the same prefix goes on both sides. A `before` of
    // "remark=old" becomes "grant=permit remark=old" and the expected result gets "grant=permit "
    // too. A row that names its grant in `before` must therefore spell out in `after` the grant it
    // expects, even an unchanged one.
    const std::string grant = each.before.find("grant=") == std::string::npos ? "grant=permit " : "";
    Bench bench{in_native_entry(each.family, grant + each.before)};
    EXPECT_THAT(bench.edit(in_entry(each.family, each.edit)), Succeeds());
    // normal() sorts the siblings, so `after` may list its leaves in any order. Tests that care
    // about the order in which leaves are written compare Reply::native instead.
    EXPECT_EQ(bench.stored(), normal(in_native_entry(each.family, grant + each.after)));
  }
}

// These compare the written tree as text, so a change in the order of leaves fails here even if
// the stored result would be the same.
TEST(EntryEdit, BecomesTheNativeTreeOfItsFamily) {
  EXPECT_EQ(
      Bench{}
          .edit(in_entry(kIpv4,
                         "config{sequence-id=10 description=web}"
                         "ipv4/config{source-address=10.0.0.0/8 protocol=IP_TCP}"
                         "transport/config/destination-port=80 actions/config/forwarding-action=ACCEPT"))
          .native,
      "ipv4-acl-and-prefix-list/accesses/access{access-list-name=A access-list-entries/access-list-entry{"
      "sequence-number=10 remark=web source-network{source-address=10.0.0.0 source-prefix-length=8} "
      "protocol=6 destination-port{destination-operator=equal first-destination-port=80} grant=permit}}");
  // In IPv6 the prefix length, 32, goes into the leaf named for wild-card bits. DROP needs two
  // leaves, the deny and `icmp-off`, which tell it apart from REJECT: that is a deny without
  // `icmp-off`.
  EXPECT_EQ(
      Bench{}
          .edit(in_entry(
              kIpv6, "ipv6/config/destination-address=2001:db8::/32 actions/config/forwarding-action=DROP"))
          .native,
      "ipv6-acl-and-prefix-list/accesses/access{name=A "
      "access-list-entries/access-list-entry{sequence-number=10 "
      "destination-network{destination-address=2001:db8:: destination-wild-card-bits=32} grant=deny "
      "icmp-off=true}}");
  // For an L2 entry DROP is a plain deny with no `icmp-off` beside it.
  EXPECT_EQ(
      Bench{}.edit(in_entry(kL2, "actions/config{forwarding-action=DROP log-action=LOG_SYSLOG}")).native,
      "es-acl/accesses/access{name=A access-list-entries/access-list-entry{sequence-number=10 grant=deny "
      "log-option=1}}");
}

TEST(EntryEdit, ConvertsValues) {
  // Worked values: six pairs of MAC digits become three dotted groups of four with their case
  // kept, so 00:1A:2b:3c:4d:5e gives 001A.2b3c.4d5e. An ethertype is written in hexadecimal
  // without a prefix: 1536 is 600, 65535 is ffff. The port ANY becomes the range 0 to 65535.
  // REJECT over a stored DROP must take `icmp-off` away, or the entry would go on reading as a
  // DROP. A `create` of the description over an existing remark is accepted and overwrites it.
  expect_edits({
      {kL2, "", "l2/config{source-mac=00:1A:2b:3c:4d:5e source-mac-mask=ff:ff:ff:00:00:00}",
       "source-network{source-address=001A.2b3c.4d5e source-wild-card-bits=ffff.ff00.0000}"},
      {kL2, "", "l2/config{destination-mac=01:02:03:04:05:06 destination-mac-mask=00:00:00:00:00:ff}",
       "destination-network{destination-address=0102.0304.0506 destination-wild-card-bits=0000.0000.00ff}"},
      {kL2, "", "l2/config/ethertype=ETHERTYPE_IPV6", "ether-type-number=86DD"},
      {kL2, "", "l2/config/ethertype=1536", "ether-type-number=600"},
      {kL2, "", "l2/config/ethertype=65535", "ether-type-number=ffff"},
      {kIpv4, "", "ipv4/config{destination-address=192.0.2.0/24 protocol=47 hop-limit=64}",
       "destination-network{destination-address=192.0.2.0 destination-prefix-length=24} protocol=47 "
       "time-to-live{time-to-live-operator=equal time-to-live-min=64}"},
      {kIpv6, "", "ipv6/config{source-address=::/0 protocol=IP_L2TP dscp=46}",
       "source-network{source-address=:: source-wild-card-bits=0} protocol=115 dscp=46"},
      {kIpv6, "", "transport/config{source-port=1000..2000 destination-port=ANY}",
       "source-port{source-operator=range first-source-port=1000 second-source-port=2000} "
       "destination-port{destination-operator=range first-destination-port=0 second-destination-port=65535}"},
      {kIpv4, "grant=deny icmp-off=true", "actions/config{forwarding-action=REJECT log-action=LOG_SYSLOG}",
       "grant=deny log-option=log"},
      {kIpv4, "remark=old", "config/description@create=new", "remark=new"},
  });
}

// The published model takes no hexadecimal ethertype, so only a value that reaches the plug-in unchecked
// shows that it is written as it stands.
TEST(EntryEdit, WritesAnUncheckedHexadecimalEthertypeAsItStands) {
  // Since map_unchecked applies nothing, the check is on the mapped tree and not on what is
  // stored. The 0x prefix stays, unlike in the converted decimal values.
  EXPECT_EQ(Bench{}.map_unchecked(in_entry(kL2, "l2/config/ethertype=0x88B5")).native,
            "es-acl/accesses/access{name=A access-list-entries/access-list-entry{sequence-number=10 "
            "ether-type-number=0x88B5}}");
}

TEST(EntryEdit, DeletesAndReplacesNoMoreThanItNames) {
  // Both port ranges are stored in the same leaves for IPv4 and IPv6, so one text serves both
  // families. The trailing space lets a row append further leaves.
  const std::string ports =
      "source-port{source-operator=range first-source-port=1 second-source-port=2} "
      "destination-port{destination-operator=range first-destination-port=3 second-destination-port=4} ";
  const std::string port_22 = "source-port{source-operator=equal first-source-port=22} ";
  const std::string port_80 = "destination-port{destination-operator=equal first-destination-port=80} ";
  for (const Family* family : {&kIpv4, &kIpv6}) {
    // Deleting the protocol writes `default` in its place and does not remove the leaf. A port's
    // delete goes by the leaf and not by the value it carries: `destination-port@delete=3` takes
    // away the stored range 3 to 4. Deleting one port must leave the other untouched, while a
    // delete or replace of `transport` or its config takes both ports and the TCP flags. The
    // entry's own `config@delete` takes the remark but not the grant.
    expect_edits({
        {*family, "grant=permit protocol=6", family->match + "/config/protocol@delete",
         "grant=permit protocol=default"},
        {*family, "grant=permit remark=r", "config@delete", "grant=permit"},
        {*family, ports, "transport/config{source-port@delete destination-port@delete=3}", ""},
        {*family, "source-port{source-operator=range first-source-port=1 second-source-port=2} " + port_80,
         "transport/config/source-port@delete", port_80},
        {*family,
         port_22 + "destination-port{destination-operator=range first-destination-port=3 "
                   "second-destination-port=4}",
         "transport/config/destination-port@delete=3..4", port_22},
        {*family, ports + "tcp/tcp-bits=syn grant=permit", "transport@delete", "grant=permit"},
        {*family, ports + "tcp/tcp-bits=syn", "transport/config@delete", ""},
        {*family, ports + "tcp/tcp-bits=syn", "transport@replace/config/source-port=22", port_22},
        {*family, ports + "tcp/tcp-bits=syn", "transport/config@replace/source-port=22", port_22},
        // The remove of a replace leaves `icmp-off`, which only the merge of REJECT takes away.
        {*family, "grant=deny icmp-off=true", "actions/config@replace/forwarding-action=REJECT",
         "grant=deny"},
        {*family, "grant=deny icmp-off=true", "actions@replace/config/forwarding-action=ACCEPT",
         "grant=permit"},
    });
  }
  // Deleting `l2` clears addresses and ethertype together and spares the grant. Removing ports,
  // flags or the whole of `transport` from an L2 entry is accepted and changes nothing.
  expect_edits({
      {kL2, "source-network/source-address=0000.0000.0001 ether-type-number=800 grant=deny", "l2@delete",
       "grant=deny"},
      {kL2, "grant=deny", "transport/config{source-port@remove=1 tcp-flags@remove=TCP_SYN}", "grant=deny"},
      {kL2, "grant=deny", "transport@remove", "grant=deny"},
  });
}

// Operators, masks and second bounds that OpenConfig cannot show go with the match they qualify.
TEST(EntryEdit, TakesAwayWhatQualifiesTheMatchItWritesOrDeletes) {
  // This is what remains once the match is gone. Because it names the grant, expect_edits adds
  // none of its own to these rows.
  const std::string no_match = "grant=permit";
  for (const Family* family : {&kIpv4, &kIpv6}) {
    const std::string config = family->match + "/config/";
    const bool is_ipv4 = family == &kIpv4;
    // The same leaf name means different things by family. In IPv4 `source-wild-card-bits` holds a
    // mask and the prefix length has its own leaf; in IPv6 `source-wild-card-bits` holds the
    // prefix length and `source-mask` the mask. Code that treats the two alike would clear the
    // wrong leaf.
    const std::string wildcard = is_ipv4 ? "source-wild-card-bits=0.0.0.255" : "source-mask='::ffff'";
    const std::string prefix = is_ipv4 ? "source-prefix-length=8" : "source-wild-card-bits=8";
    const std::string address = is_ipv4 ? "10.0.0.0" : "2001:db8::";
    const std::string ttl_range =
        "time-to-live{time-to-live-operator=range time-to-live-min=5 time-to-live-max=9} ";
    const std::string dscp_46 = is_ipv4 ? "dscp/dscp-min=46 " : "dscp=46 ";
    // An IPv4 range shares `dscp-min` with the single value, whereas the IPv6 range has a
    // container apart from the `dscp` leaf.
    const std::string dscp_range = is_ipv4 ? "dscp{dscp-operator=range dscp-min=10 dscp-max=20} "
                                           : "DSCPValues{dscp-operator=range dscp-lower=10 dscp-upper=20} ";
    const std::string precedence = "precedence=routine ";
    // A leftover qualifier would change the meaning of the new value: `not-equal` kept beside
    // protocol 6 would match everything but TCP. Stored flags that have a mask or match operator
    // are not merged with the new ones, so ack under a mask plus TCP_SYN gives syn alone. For the
    // precedence, 46 is 101110 in binary, whose top three bits are 5, while `routine` is 0. The
    // rows that replace the family's container or config also expect `protocol=default`, since
    // they clear the protocol as well.
    expect_edits({
        {*family, "protocol=17 protocol-operator=not-equal " + no_match, config + "protocol=IP_TCP",
         "protocol=6 " + no_match},
        {*family, "protocol=6 protocol-operator=range protocol2=17 " + no_match, config + "protocol@delete",
         "protocol=default " + no_match},
        {*family, "source-network{source-address=" + address + " " + wildcard + "} " + no_match,
         config + "source-address=" + address + "/8",
         "source-network{source-address=" + address + " " + prefix + "} " + no_match},
        {*family, "source-network{source-address=" + address + " " + wildcard + "} " + no_match,
         config + "source-address@delete", no_match},
        {*family, ttl_range + no_match, config + "hop-limit=64",
         "time-to-live{time-to-live-operator=equal time-to-live-min=64} " + no_match},
        {*family, ttl_range + no_match, config + "hop-limit@delete", no_match},
        {*family, "tcp{tcp-bits=ack tcp-bits-mask='ack syn'} " + no_match,
         "transport/config/tcp-flags=TCP_SYN", "tcp/tcp-bits='syn ' " + no_match},
        {*family, "tcp{tcp-bits=ack tcp-bits-match-operator=match-any} " + no_match,
         "transport/config/tcp-flags@create=TCP_ACK", "tcp/tcp-bits='ack ' " + no_match},
        {*family, "tcp{tcp-bits=ack tcp-bits-mask=ack} " + no_match, "transport@delete", no_match},
        // The precedence is DSCP's top three bits: beside another DSCP, it matches no packet.
        {*family, precedence + no_match, config + "dscp=46", dscp_46 + no_match},
        {*family, precedence + no_match, family->match + "/config{dscp-set=10 dscp-set=20}",
         dscp_range + no_match},
        {*family, precedence + no_match, family->match + "/config@replace/dscp=46",
         dscp_46 + "protocol=default " + no_match},
        {*family, precedence + no_match, family->match + "@replace/config/dscp=46",
         dscp_46 + "protocol=default " + no_match},
        {*family, precedence + dscp_46 + no_match, config + "dscp@delete", no_match},
        // Native leaves that hold the field in a form OpenConfig cannot show go with it likewise.
        {*family, "protocol=1 icmp/icmp-type-code=echo " + no_match, config + "protocol=IP_TCP",
         "protocol=6 " + no_match},
        {*family, "source-prefix-group=servers " + no_match, config + "source-address=" + address + "/8",
         "source-network{source-address=" + address + " " + prefix + "} " + no_match},
        {*family, "destination-prefix-group=servers " + no_match, config + "destination-address@delete",
         no_match},
        {*family, "source-port-group=web " + no_match, "transport/config/source-port=80",
         "source-port{source-operator=equal first-source-port=80} " + no_match},
        {*family, "destination-port-group=web " + no_match, "transport/config/destination-port@delete",
         no_match},
    });
  }
  // The IGMP message type qualifies protocol 2 in the IPv4 tree, so it has to go when the protocol
  // becomes 17. This row stands outside the loop because it is for IPv4 alone.
  expect_edits({{kIpv4, "protocol=2 igmp-message-type=query " + no_match, "ipv4/config/protocol=IP_UDP",
                 "protocol=17 " + no_match}});

  // Where the stored entry cannot be read, the second port of a range goes all the same.
  for (const Family* family : {&kIpv4, &kIpv6}) {
    SCOPED_TRACE(family->type);
    // The slash is also what separates the items of a database path, so this name yields no path
    // to the stored entry. The removal of the second port must therefore be written without
    // looking: the result is 22 with `equal`, and no 2000 left behind it.
    const std::string name = "cust/42";
    Bench bench{in_native_entry(
        *family, "source-port{source-operator=range first-source-port=1000 second-source-port=2000}", name)};
    EXPECT_THAT(bench.edit(in_entry(*family, "transport/config/source-port=22", name)), Succeeds());
    EXPECT_EQ(bench.stored(), normal(in_native_entry(
                                  *family, "source-port{source-operator=equal first-source-port=22}", name)));
  }
}

// Every edit of a port takes a stored range's second port along, whether the stored entry can tell that
// there is one or not: under names that make no item of the system database, and without its client.
TEST(EntryEdit, APortEditLeavesNoSecondPortWhereverTheEntryIsKept) {
  // One way of keeping the entry: its set's name, and whether the database client is there while
  // the edit runs. Rows that give the name alone leave the client installed.
  struct Where {
    std::string name;
    bool client_installed = true;
  };
  // In the first place the stored entry can be looked up. In the others it cannot, because of a
  // slash, a length of 240 characters, or a missing client. The expected results are the same for
  // all four.
  const Where places[] = {{"A"}, {"cust/42"}, {std::string(240, 'n')}, {"A", false}};
  for (const Where& where : places) {
    for (const Family* family : {&kIpv4, &kIpv6}) {
      for (const std::string end : {"source", "destination"}) {
        const std::string port = end + "-port";
        const auto native = [&](const std::string& port_operator, const std::string& ports) {
          return port + "{" + end + "-operator=" + port_operator + " " + ports + "}";
        };
        const std::string range = native("range", "first-" + port + "=1000 second-" + port + "=2000");
        const std::string port_80 = native("equal", "first-" + port + "=80");
        // Each pair is an edit and what is left of the port. Replaces at either level must end as
        // a plain `equal` 80, and deletes and removes must leave no part of the range, its
        // operator included.
        const std::pair<std::string, std::string> cases[] = {
            {"transport/config@replace/" + port + "=80", port_80},
            {"transport@replace/config/" + port + "=80", port_80},
            {"transport/config/" + port + "@delete", ""},
            {"transport/config/" + port + "@remove", ""},
            {"transport@remove", ""},
        };
        for (const auto& [edit, after] : cases) {
          SCOPED_TRACE(family->type + " " + where.name.substr(0, 8) +
                       (where.client_installed ? "" : " without the client") + ": " + edit);
          Bench bench{in_native_entry(*family, "grant=permit " + range, where.name)};
          // The switch is not part of the bench and outlasts it. It goes off just for the edit and
          // is set back before the checks, so that neither stored() nor a later test runs without
          // the client.
          host::set_database_client_installed(where.client_installed);
          const Reply reply = bench.edit(in_entry(*family, edit, where.name));
          host::set_database_client_installed(true);
          EXPECT_THAT(reply, Succeeds());
          EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, "grant=permit " + after, where.name)));
        }
      }
    }
  }
}

TEST(EntryEdit, MergesTcpFlagsWithTheStoredOnes) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    // Native flags are a single string of names with a space after each, the last one included,
    // which is why the expected texts end in a space.
    const std::string syn = "tcp/tcp-bits='syn '";
    // The flags come out in a fixed order, whatever order the request has: URG then FIN gives 'fin
    // urg '. A merge or `create` adds to the stored flags, so syn and ACK give 'syn ack '. A
    // `replace` of one value stands for the whole list, and RST leaves no syn. Removing a flag
    // that is not set changes nothing, and deleting the last one takes the leaf away, not just its
    // text.
    expect_edits({
        {*family, "", "transport/config{tcp-flags=TCP_URG tcp-flags=TCP_FIN}", "tcp/tcp-bits='fin urg '"},
        {*family, syn, "transport/config/tcp-flags@create=TCP_ACK", "tcp/tcp-bits='syn ack '"},
        {*family, syn, "transport/config/tcp-flags@replace=TCP_RST", "tcp/tcp-bits='rst '"},
        {*family, syn, "transport/config/tcp-flags@remove=TCP_PSH", syn},
        {*family, syn, "transport/config/tcp-flags@delete=TCP_SYN", ""},
        {*family, syn, "transport@replace/config/tcp-flags=TCP_ACK", "tcp/tcp-bits='ack '"},
        {*family, syn, "transport/config@replace/tcp-flags=TCP_ACK", "tcp/tcp-bits='ack '"},
    });
  }
}

TEST(EntryEdit, KeepsADscpSetAsARange) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    // Gives the same range in either family's leaves, so that the table below can be shared.
    const auto range = [&](const std::string& low, const std::string& high) {
      return family == &kIpv4
                 ? "dscp{dscp-operator=range dscp-min=" + low + " dscp-max=" + high + "}"
                 : "DSCPValues{dscp-operator=range dscp-lower=" + low + " dscp-upper=" + high + "}";
    };
    // The lower bound is given by name and the upper by number on purpose of the rows below: af11
    // is 10, so a delete of 10 has to match it.
    const std::string stored = range("af11", "20");
    const std::string config = family->match + "/config";
    // The native side holds a set as its lowest and highest value: 63 and 0 become 0 to 63, and a
    // lone 30 becomes 30 to 30. New values given alone take the place of the stored bounds. If the
    // edit also deletes a bound, the other one counts: from 10 to 20, deleting 10 and adding 5
    // leaves 20 and 5, hence 5 to 20. With both bounds deleted and none added, the range goes
    // altogether. Removing 15, which lies inside but is no bound, changes nothing.
    expect_edits({
        {*family, "", config + "{dscp-set=63 dscp-set=0}", range("0", "63")},
        {*family, stored, config + "/dscp-set=30", range("30", "30")},
        {*family, stored, config + "{dscp-set@delete=20 hop-limit@remove}", range("10", "10")},
        {*family, stored, config + "/dscp-set@delete=10", range("20", "20")},
        {*family, stored, config + "/dscp-set@remove=15", stored},
        {*family, stored, config + "{dscp-set@delete=10 dscp-set=5}", range("5", "20")},
        {*family, stored, config + "{dscp-set@delete=10 dscp-set@delete=20 dscp-set=1 dscp-set=2}",
         range("1", "2")},
        {*family, stored, config + "{dscp-set@delete=10 dscp-set@delete=20}", ""},
        {*family, stored, config + "/dscp-set@delete", ""},
        {*family, "", config + "/dscp-set@remove=10", ""},
        {*family, stored, config + "/dscp@remove", stored},
        {*family, stored, config + "@delete", "protocol=default"},
        {*family, stored, config + "@replace{dscp-set=1 dscp-set=2}", range("1", "2") + " protocol=default"},
        {*family, stored, config + "@replace/protocol=6", "protocol=6"},
    });
  }
  // In IPv6 the single value goes to a leaf of its own, so the replace must clear the range's
  // container explicitly. Otherwise both would stand in the entry.
  expect_edits({{kIpv6, "DSCPValues{dscp-operator=range dscp-lower=10 dscp-upper=20}",
                 "ipv6/config@replace/dscp=46", "dscp=46 protocol=default"}});
}

// A DSCP delete goes by what the stored entry reads back with: its range, as a dscp-set of its two bounds,
// and no single value. A `delete` of anything else is refused, a `remove` of it changes nothing; what
// the delete does take, the precedence goes with.
TEST(EntryEdit, ADscpDeleteTakesOnlyWhatTheStoredEntryReadsBackWith) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    const bool is_ipv4 = family == &kIpv4;
    const auto range = [&](const std::string& low, const std::string& high) {
      return is_ipv4 ? "dscp{dscp-operator=range dscp-min=" + low + " dscp-max=" + high + "} "
                     : "DSCPValues{dscp-operator=range dscp-lower=" + low + " dscp-upper=" + high + "} ";
    };
    const std::string precedence = "precedence=critical grant=permit";
    // The bounds are names for 10 and 46, so these are the two values that a delete of dscp-set
    // can take. The precedence beside them shows whether the edit took anything: it must vanish
    // with a bound and stay if nothing was taken.
    const std::string stored = range("af11", "ef") + precedence;
    const std::string single = (is_ipv4 ? "dscp/dscp-min=ef " : "dscp=ef ") + precedence;
    const std::string config = family->match + "/config";
    // An empty `tag` means that the edit must succeed; otherwise it is the error tag expected. 33
    // lies between 10 and 46 but is no bound, so its delete is refused. Where a remove that finds
    // nothing comes with a new value, as 33 does with 5, the new value alone makes the range, 5 to
    // 5.
    const struct {
      std::string before, edit, tag, after;
    } cases[] = {
        {stored, config + "/dscp-set@delete=33", "data-missing", stored},
        {stored, config + "/dscp-set@remove=33", "", stored},
        {stored, config + "{dscp-set@delete=10 dscp-set@delete=33}", "data-missing", stored},
        {stored, config + "/dscp@delete", "data-missing", stored},
        {stored, config + "/dscp@remove", "", stored},
        {single, config + "/dscp-set@delete=46", "data-missing", single},
        {single, config + "/dscp-set@delete", "data-missing", single},
        {stored, config + "{dscp-set@remove=33 dscp-set@remove=46}", "", range("10", "10") + "grant=permit"},
        {stored, config + "{dscp-set@remove=33 dscp-set=5}", "", range("5", "5") + "grant=permit"},
        {stored, config + "{dscp-set@delete=10 dscp-set@delete=46}", "", "grant=permit"},
        {stored, config + "/dscp-set@delete", "", "grant=permit"},
        {stored, config + "/dscp-set@remove", "", "grant=permit"},
    };
    for (const auto& each : cases) {
      SCOPED_TRACE(family->type + ": " + each.edit + " on " + each.before);
      Bench bench{in_native_entry(*family, each.before)};
      const Reply reply = bench.edit(in_entry(*family, each.edit));
      if (each.tag.empty()) {
        EXPECT_THAT(reply, Succeeds());
      } else {
        EXPECT_EQ(reply.tag, each.tag);
      }
      // Checked after refusals too: the row that deletes 10 and 33 fails because of 33, and then
      // 10 must still be there. A refused edit applies none of its parts.
      EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, each.after)));
    }
  }
}

// The IPv6 single value and range have leaves apart: setting one removes the other unread, which
// also serves names that have no item in the database, and a router without its client.
TEST(EntryEdit, SetsTheIpv6DscpWithoutTheStoredEntry) {
  const auto range = [](const std::string& low, const std::string& high) {
    return "DSCPValues{dscp-operator=range dscp-lower=" + low + " dscp-upper=" + high + "}";
  };
  // These are `remove` and not `delete`, because they are written without knowing what is stored.
  // A `delete` of a leaf that does not exist is an error in NETCONF, and the case with nothing
  // stored would fail.
  const std::string no_range = "DSCPValues{dscp-lower@remove dscp-upper@remove dscp-operator@remove}";
  // `written` is the tree sent, in its order, and `after` is what remains stored. Setting either
  // form names the other's leaves and the precedence for removal, even where there are none. The
  // bounds are sorted before they are written: 9 and 5 give a lower bound of 5 and an upper one of
  // 9.
  const struct {
    std::string before, edit, written, after;
  } cases[] = {
      {range("10", "20"), "ipv6/config/dscp=46", no_range + " dscp=46 precedence@remove", "dscp=46"},
      {"", "ipv6/config/dscp=46", no_range + " dscp=46 precedence@remove", "dscp=46"},
      {"dscp=46", "ipv6/config/dscp-set=30",
       "DSCPValues{dscp-lower=30 dscp-upper=30 dscp-operator=range} dscp@remove precedence@remove",
       range("30", "30")},
      {"", "ipv6/config{dscp-set=9 dscp-set=5}",
       "DSCPValues{dscp-lower=5 dscp-upper=9 dscp-operator=range} dscp@remove precedence@remove",
       range("5", "9")},
  };
  for (const std::string& name : {std::string{"a/b"}, std::string(240, 'n')}) {
    for (const bool client_installed : {true, false}) {
      for (const auto& each : cases) {
        SCOPED_TRACE(each.edit + " on " + each.before + (client_installed ? "" : " without the client"));
        // With an empty `before` the router starts with no entry at all, not with an empty one.
        Bench bench{each.before.empty() ? "" : in_native_entry(kIpv6, each.before, name)};
        host::set_database_client_installed(client_installed);
        const Reply reply = bench.edit(in_entry(kIpv6, each.edit, name));
        host::set_database_client_installed(true);
        EXPECT_THAT(reply, Succeeds());
        std::string written = in_native_entry(kIpv6, each.written, name);
        // The text from in_native_entry ends in one character that reply.native does not have, so
        // it is cut before the exact comparison. Comparisons through normal() need no such cut.
        written.pop_back();
        EXPECT_EQ(reply.native, written);
        EXPECT_EQ(bench.stored(), normal(in_native_entry(kIpv6, each.after, name)));
      }
    }
  }
}

// The database has no record of an entry that the request makes: its DSCP values to take away are none.
TEST(EntryEdit, DeletesTheDscpOfAnEntryThatIsNotStored) {
  for (const Family* family : {&kIpv4, &kIpv6}) {
    const std::string config = family->match + "/config";
    // On a stored entry such deletes are refused with data-missing if they name what is not there.
    // Here the same edit creates the entry, so they must pass as deletes of nothing.
    for (const std::string& edit : {config + "/dscp@delete", config + "/dscp-set@delete=10",
                                    config + "{dscp-set@delete=10 dscp-set@delete=20}"}) {
      SCOPED_TRACE(family->type + ": " + edit);
      Bench bench;
      // The action comes in the same edit because an entry needs one to be made; the grant is then
      // all that the entry holds.
      EXPECT_THAT(bench.edit(in_entry(*family, edit + " actions/config/forwarding-action=ACCEPT")),
                  Succeeds());
      EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, "grant=permit")));
    }
  }
}

TEST(EntryEdit, KeepsTheSingleIpv4DscpApartFromTheRangeThatSharesItsLeaf) {
  const std::string range = "dscp{dscp-operator=range dscp-min=10 dscp-max=20}";
  // In IPv4 `dscp-min` is the lower bound if the operator says range and the single value
  // otherwise. Changing form must therefore clear the operator and `dscp-max`, or 46 would read as
  // a bound. Deletes of the old form must not hit the value just written: with 46 set and 10 and
  // 20 deleted, `dscp-min` ends as 46. Likewise a dscp-set remove of 46 leaves a stored single 46
  // alone, although the leaf and the number are the same.
  expect_edits({
      {kIpv4, range, "ipv4/config/dscp=46", "dscp/dscp-min=46"},
      {kIpv4, range, "ipv4/config{dscp=46 dscp-set@delete=10 dscp-set@delete=20}", "dscp/dscp-min=46"},
      {kIpv4, "dscp/dscp-min=46", "ipv4/config{dscp-set=10 dscp-set=20 dscp@delete=46}", range},
      {kIpv4, "dscp/dscp-min=46", "ipv4/config/dscp-set@remove=46", "dscp/dscp-min=46"},
      {kIpv4, "dscp/dscp-min=46", "ipv4/config{dscp-set@remove=1 dscp@delete}", ""},
      // Its operator goes with it, as the hop limit's and the ports' do.
      {kIpv4, "dscp{dscp-operator=equal dscp-min=10}", "ipv4/config/dscp@delete", ""},
      {kIpv4, "dscp{dscp-operator=equal dscp-min=10}", "ipv4/config/dscp@remove=10", ""},
  });
}

// A string may be empty. The host, as a router's framework, hands on a leaf without text as one
// without a value, which it refuses to write.
TEST(EntryEdit, AnEmptyDescriptionIsAnEmptyRemark) {
  for (const Family* family : {&kIpv4, &kIpv6, &kL2}) {
    for (const std::string empty :
         {"<description/>", "<description></description>", "<description> </description>"}) {
      SCOPED_TRACE(family->type + ": " + empty);
      // Another leaf that the family does have, to show that the empty description touches the
      // remark and nothing else.
      const std::string matches = family == &kL2 ? "ether-type-number=800" : "protocol=6";
      Bench bench{in_native_entry(*family, "remark=old grant=permit " + matches)};
      // The request is first built with the text D, which is then swapped in the XML for the exact
      // spelling under test. This way the self-closing, empty and blank forms reach the host as
      // they are.
      std::string xml =
          to_xml("rpc/edit-config/config/acl{" + in_entry(*family, "config/description=D") + "}");
      const std::string given = "<description>D</description>";
      // If the element were not found, find() would give npos and replace() would throw, so the
      // test cannot pass by sending the unchanged text.
      xml.replace(xml.find(given), given.size(), empty);
      const Reply reply = bench.send(xml);
      EXPECT_THAT(reply, Succeeds());
      // A leaf without `=` is one that carries no value. The closing brace in the expected text
      // shows that it is the last leaf written to the entry.
      EXPECT_THAT(reply.native, HasSubstr("sequence-number=10 remark}"));  // merged, with the empty text
      // The host keeps no leaf of empty text.
      EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, "grant=permit " + matches)));
    }
  }
}

TEST(EntryEdit, ANestedReplaceLeavesTheOuterOneInForce) {
  Bench bench{in_native_entry(kIpv4, "tcp/tcp-bits=syn remark=old")};
  // The flags follow the inner replace of `actions` and must still fall under the replace of the
  // entry. The result has ACK without the stored syn, and the old remark is gone.
  EXPECT_THAT(
      bench.edit(in_set(
          kIpv4,
          "acl-entries/acl-entry@replace{sequence-id=10 actions@replace/config/forwarding-action=ACCEPT "
          "transport/config/tcp-flags=TCP_ACK}")),
      Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kIpv4, "grant=permit tcp/tcp-bits='ack '")));
}

// What is neither permit nor deny, such as a remark line, reads back as no entry, and is none: an entry
// made in its place starts afresh, and nothing of the native entry comes back with it.
TEST(EntryEdit, AnEntryMadeOverOneThatReadsBackAsNoneStartsAfresh) {
  const std::string accept = "actions/config/forwarding-action=ACCEPT";
  const std::string accepted = "config/sequence-id=10 " + accept;  // what it reads back as
  // `before` is native, but `after` is the OpenConfig content that a read returns, so one row
  // serves both families. `create` succeeds over such an entry since there is none as far as a
  // client can see.
  const struct {
    std::string before, entry, after;
  } cases[] = {
      {"remark=old", "acl-entry@create{sequence-id=10 " + accept + "}", accepted},
      {"remark=old", "acl-entry{sequence-id=10 " + accept + "}", accepted},
      {"remark=old tcp/tcp-bits=syn protocol=6",
       "acl-entry{sequence-id=10 transport/config/tcp-flags=TCP_ACK actions/config/forwarding-action=DROP}",
       "config/sequence-id=10 transport/config/tcp-flags=TCP_ACK actions/config/forwarding-action=DROP"},
      {"grant=mystery remark=old", "acl-entry{sequence-id=10 " + accept + "}", accepted},
      // A merge into an entry that reads back stays one.
      {"grant=deny remark=old", "acl-entry{sequence-id=10 " + accept + "}",
       "config{sequence-id=10 description=old} " + accept},
  };
  for (const Family* family : {&kIpv4, &kIpv6}) {
    for (const auto& each : cases) {
      SCOPED_TRACE(family->type + ": " + each.entry + " on " + each.before);
      Bench bench{in_native_entry(*family, each.before)};
      EXPECT_THAT(bench.edit(in_set(*family, "acl-entries/" + each.entry)), Succeeds());
      // The filter names just the key, so the reply holds all that reads back from the entry. A
      // leftover remark, flag or protocol would show up here; the third row expects ACK alone,
      // with no syn and no protocol.
      EXPECT_EQ(bench.get_config(in_set(*family, "acl-entries/acl-entry/sequence-id=10")).data,
                normal(in_set(*family, "acl-entries/acl-entry{sequence-id=10 " + each.after + "}")));
    }
    // Nor does a merge make it without an action.
    Bench bench{in_native_entry(*family, "remark=old")};
    // Starting afresh means that the old content does not count towards the new entry, so an edit
    // with a description and no action lacks what an entry must have. It is refused, and the
    // stored remark stays as it was.
    const Reply reply = bench.edit(in_entry(*family, "config/description=new"));
    EXPECT_EQ(reply.bad_element, "forwarding-action");
    EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, "remark=old")));
  }
}

// A database may keep permit and deny under codes of its own: an entry with either is still an entry, and
// an edit merges into it. Only a stored entry without a grant starts afresh.
TEST(EntryEdit, AGrantOfAnUndeclaredCodeIsStillAnEntry) {
  const std::string source[] = {"source-network{source-address=10.0.0.0 source-prefix-length=8}",
                                "source-network{source-address=2001:db8:: source-wild-card-bits=32}"};
  const std::string port = "source-port{source-operator=equal first-source-port=22}";
  // This setting is shared by all benches, so it holds for the whole loop and has to be set back
  // at the end. The checks between are non-fatal and do not leave the test early.
  host::set_grant_codes(host::GrantCodes::Undeclared);
  for (const Family* family : {&kIpv4, &kIpv6}) {
    // The comparison yields 0 or 1 and picks the IPv4 or the IPv6 form of the address.
    const std::string& address = source[family == &kIpv6];
    // In the first two rows the grant is present, so the edit merges: address and protocol
    // survive, and syn and ACK combine. The third has no grant, so neither its remark nor its syn
    // comes through and ACK stands alone.
    const struct {
      std::string before, edit, after;
    } cases[] = {
        {address + " protocol=6 grant=deny",
         "transport/config/source-port=22 actions/config/forwarding-action=REJECT",
         address + " protocol=6 " + port + " grant=deny"},
        {"tcp/tcp-bits=syn grant=permit", "transport/config/tcp-flags=TCP_ACK",
         "tcp/tcp-bits='syn ack ' grant=permit"},
        {"remark=old tcp/tcp-bits=syn",
         "transport/config/tcp-flags=TCP_ACK actions/config/forwarding-action=DROP",
         "tcp/tcp-bits='ack ' grant=deny icmp-off=true"},
    };
    for (const auto& each : cases) {
      SCOPED_TRACE(family->type + ": " + each.edit + " on " + each.before);
      Bench bench{in_native_entry(*family, each.before)};
      EXPECT_THAT(bench.edit(in_entry(*family, each.edit)), Succeeds());
      EXPECT_EQ(bench.stored(), normal(in_native_entry(*family, each.after)));
    }
  }
  host::set_grant_codes(host::GrantCodes::Declared);
}

TEST(EntryEdit, WithoutTheDatabaseClientOnlyMergesFail) {
  Bench bench{in_native_entry(kIpv4, "grant=permit source-port{source-operator=equal first-source-port=22}")};
  // The client stays away for all the edits that follow. Their replies are kept and checked once
  // it is back, so that a failing check cannot leave it switched off.
  host::set_database_client_installed(false);
  // Flags are merged with the stored ones, and a dscp-set remove depends on the stored bounds, so
  // this edit and the next cannot be worked out without a lookup. They fail rather than guess.
  const Reply flag = bench.edit(in_entry(kIpv4, "transport/config/tcp-flags=TCP_SYN"));
  const Reply dscp = bench.edit(in_entry(kIpv4, "ipv4/config/dscp-set@remove=1"));
  // Here the lookup that fails is for the interfaces: the error line names a path under
  // /cfg/if/act/, not one of the access lists.
  const Reply detach = bench.edit("interfaces@remove");
  // Port edits need no lookup, since the leaves to clear are written without asking.
  const Reply one_port = bench.edit(in_entry(kIpv4, "transport/config/source-port=22"));
  const Reply port = bench.edit(in_entry(kIpv4, "transport/config/source-port@delete"));
  // This makes an entry in the IPv6 set of the same name; its hop limit is what remains there
  // after the DSCP is deleted below.
  const Reply ipv6_dscp = bench.edit(in_entry(kIpv6, "ipv6/config{dscp=1 hop-limit=2}"));
  // Its delete would ask whether a range stands in its place; unanswered, it goes as written.
  const Reply ipv6_dscp_delete = bench.edit(in_entry(kIpv6, "ipv6/config/dscp@delete"));
  host::set_database_client_installed(true);

  EXPECT_THAT(flag.message, HasSubstr("Unable to bind to Tessel path:/cfg/gl/ipv4-acl/"));
  EXPECT_EQ(dscp.tag, "operation-failed");
  EXPECT_THAT(detach.message, HasSubstr("not installed"));
  EXPECT_THAT(detach.errors, HasSubstr("Unable to bind to Tessel: path:/cfg/if/act/"));
  EXPECT_THAT(port, Succeeds());
  EXPECT_THAT(one_port, Succeeds());
  EXPECT_THAT(ipv6_dscp, Succeeds());
  EXPECT_THAT(ipv6_dscp_delete, Succeeds());
  // The edit that was refused above passes unchanged once the client is back, so the failure left
  // nothing behind that blocks it.
  EXPECT_THAT(bench.edit(in_entry(kIpv4, "transport/config/tcp-flags=TCP_SYN")), Succeeds());
  // The result adds up the edits that went through: port 22 written and deleted, the flag set at
  // the end, and an IPv6 entry with its hop limit alone.
  EXPECT_EQ(bench.stored(),
            normal(in_native_entry(kIpv4, "grant=permit tcp/tcp-bits='syn '") +
                   in_native_entry(kIpv6, "time-to-live{time-to-live-operator=equal time-to-live-min=2}")));
}

TEST(SetEdit, DeletesAndReplacesAtEveryLevelWithinOneFamily) {
  for (const Family* family : {&kIpv4, &kIpv6, &kL2}) {
    // The other two families hold a set of the same name, A. A set is known by name and type
    // together, so an edit that goes by name alone would damage these.
    std::string others;
    for (const Family* other : {&kIpv4, &kIpv6, &kL2}) {
      if (other != family) others += in_native_entry(*other, "grant=permit");
    }
    const std::string keys = "name=A type=" + family->type;
    // Deleting the entries leaves the set itself, as a native node with nothing but its key. The
    // key leaf differs by family: `access-list-name` for IPv4 and `name` for the others.
    const std::string empty_set = family->top + "/accesses/access/" + family->name_key + "=A ";
    const std::string entry =
        "acl-entry{sequence-id=10 config/description=new actions/config/forwarding-action=REJECT}";
    const std::string renewed = in_native_entry(*family, "remark=new grant=deny");
    // Up to the level of a single set the other families must survive. The last two edits act on
    // `acl-sets`, which spans all types: its replace leaves just the renewed set, and its delete
    // leaves nothing.
    const std::pair<std::string, std::string> cases[] = {
        {in_set(*family, "acl-entries/acl-entry@delete/sequence-id=10"), others + empty_set},
        {in_set(*family, "acl-entries@delete"), others + empty_set},
        {in_set(*family, "acl-entries@replace/" + entry), others + renewed},
        {"acl-sets/acl-set@delete{" + keys + "}", others},
        {"acl-sets/acl-set@delete{" + keys + " config{" + keys + "}}", others},
        {"acl-sets/acl-set@replace{" + keys + " acl-entries/" + entry + "}", others + renewed},
        {"acl-sets@replace/acl-set{" + keys + " acl-entries/" + entry + "}", renewed},
        {"acl-sets@delete", ""},
    };
    for (const auto& [edit, after] : cases) {
      SCOPED_TRACE(edit);
      Bench bench{others + in_native_entry(*family, "grant=deny")};
      EXPECT_THAT(bench.edit(edit), Succeeds());
      EXPECT_EQ(bench.stored(), normal(after));
    }
  }
}

TEST(SetEdit, AReplaceIsARemoveFollowedByAMerge) {
  // The remove spells out the entry's leaves one by one and comes before a second element with the
  // same sequence number that carries the new content. In the other order the remove would take
  // away what had just been merged. As nothing is stored in this Bench, the operations have to be
  // `remove`, which tolerates absent data.
  EXPECT_EQ(Bench{}
                .edit(in_set(kL2,
                             "acl-entries/acl-entry@replace{sequence-id=10 config/description=new "
                             "actions/config/forwarding-action=ACCEPT}"))
                .native,
            "es-acl/accesses/access{name=A access-list-entries{access-list-entry@remove{sequence-number=10 "
            "remark@remove "
            "source-network{source-address@remove source-wild-card-bits@remove} "
            "destination-network{destination-address@remove destination-wild-card-bits@remove} "
            "ether-type-number@remove grant@remove log-option@remove} "
            "access-list-entry{sequence-number=10 remark=new grant=permit}}}");
}

TEST(SetEdit, ItsDescriptionNeverReachesAnEntry) {
  Bench bench{in_native_entry(kIpv4, "grant=permit remark=mine")};
  const std::string before = bench.stored();
  // The edit passes through entry 10 without changing it, so the request does hold a native entry
  // on which the set's description could wrongly land as a remark.
  const std::string entry = "acl-entries/acl-entry/sequence-id=10 ";
  // The description has no native leaf to go to; the plug-in reports that in its error lines.
  EXPECT_THAT(bench.edit(in_set(kIpv4, entry + "config/description=theirs")).errors, HasSubstr("not stored"));
  // Deletes and replaces of the set's config must not reach the entry either: a delete that was
  // mapped to the remark would take "mine" away.
  for (const char* config :
       {"config/description@delete", "config@delete", "config@replace/description=theirs"}) {
    EXPECT_THAT(bench.edit(in_set(kIpv4, entry + config)), Succeeds());
  }
  EXPECT_EQ(bench.stored(), before);
}

TEST(SetEdit, AwkwardNamesAllowWhatIsSafe) {
  // The names contain characters that have a meaning in paths: a closing bracket, a slash and an
  // equals sign.
  Bench bench{in_native_entry(kIpv4, "", "a]b") + in_native_entry(kIpv4, "grant=permit", "a/b=c")};
  // The set is addressed by its keys, and its neighbour with the other odd name has to stay.
  EXPECT_THAT(bench.edit("acl-sets/acl-set@delete{name=a]b type=ACL_IPV4}"), Succeeds());
  // A replace does not depend on the stored flags, so it works under a name whose slash keeps the
  // entry from being looked up.
  EXPECT_THAT(bench.edit(in_entry(kIpv4, "transport@replace/config/tcp-flags=TCP_SYN", "a/b=c")), Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kIpv4, "grant=permit tcp/tcp-bits='syn '", "a/b=c")));
  // Reading works under such a name as well: a filter for the flags gives back the flags alone,
  // with the name unchanged.
  EXPECT_EQ(bench.get_config(in_entry(kIpv4, "transport/config/tcp-flags", "a/b=c")).data,
            normal(in_entry(kIpv4, "transport/config/tcp-flags=TCP_SYN", "a/b=c")));
}

}  // namespace
}  // namespace test
