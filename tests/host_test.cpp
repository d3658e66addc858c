// The host itself: bad input, replies, the store, the log, and the command line.
#include <libxml/xpath.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "host/exchange.h"
#include "host/kept_blocks.h"
#include "host/xml_reader.h"
#include "host/xml_writer.h"
#include "platform/namespaces.h"
#include "tests/bench.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Every case goes to the same bench, so a refusal must leave both the store and the host fit for
// the next request. Each pair gives a request and the error tag that its reply has to carry.
TEST(Host, AnswersBadInputWithAnError) {
  const std::string rpc = R"(<rpc xmlns="urn:ietf:params:xml:ns:netconf:base:1.0" message-id="1">)";
  std::string deep = rpc;
  // None of the 5000 elements is ever closed, so this request would also count as malformed at its
  // end. Expecting too-big shows that the depth is checked while reading, before the end is
  // reached.
  for (int level = 0; level < 5000; ++level) deep += "<a>";
  // The last three cases share this edit and differ only in the option beside it, so the expected
  // refusal answers for the option and not for the edit.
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
  // The store starts with an entry in it, since a request that wrongly emptied an empty store
  // would go unnoticed.
  Bench bench{in_native_entry(kL2, "grant=deny")};
  const std::string before = bench.saved();
  for (const auto& [request, tag] : cases) {
    // The deeply nested request is more than 15000 characters long, so a failure quotes only the
    // start of it.
    EXPECT_EQ(bench.send(request).tag, tag) << request.substr(0, 300);
    EXPECT_EQ(bench.saved(), before);
  }
}

// In the second check the 254 letters fill bytes 1 to 254, and of the two UTF-8 bytes of the last
// letter only the first still fits as byte 255. Half a character cannot stand in XML, so it has to
// come out as '?' and leave the reply readable.
TEST(Host, RepliesAreWellFormedWhateverTheyQuote) {
  Bench bench;
  // The value mixes markup characters with text that looks like an entity already, so escaping
  // once too often or once too seldom would change what is read back below.
  ASSERT_THAT(
      bench.edit(in_entry(kL2, "config/description='<a> & ]]&gt;' actions/config/forwarding-action=ACCEPT")),
      Succeeds());
  EXPECT_THAT(bench.get_config().data, HasSubstr("description='<a> & ]]&gt;'"));
  // The plug-in splits a copy of 255 bytes, which here ends in the middle of a character.
  EXPECT_THAT(Bench{in_native_interface("es-packet-filter", std::string(254, 'e') + "ä.1")}.get_config().data,
              HasSubstr("e?"));
  // The reply repeats the attributes of the request, and a prefixed one needs its namespace
  // declaration with it. The quote arrives as &quot; and leaves as &#34;, which is the same
  // character to a parser. Whether the lock itself succeeds plays no part here.
  EXPECT_THAT(
      bench
          .send(
              R"(<rpc xmlns="urn:ietf:params:xml:ns:netconf:base:1.0" xmlns:p="urn:p" message-id="a&amp;&quot;"
                                 p:q="r"><lock/></rpc>)")
          .xml,
      HasSubstr(R"(message-id="a&amp;&#34;" xmlns:p="urn:p" p:q="r")"));
}

// The entry's sequence-id follows its config, and the set's type and name follow its entries, so
// an instance can be identified only after its content has been read. The colon in m:n belongs to
// a plain string and must survive, while the prefix of ACL_L2 must go.
TEST(Host, OnlyIdentitiesLoseTheirPrefixAndKeysMayComeLast) {
  Bench bench;
  EXPECT_THAT(bench.edit("acl-sets/acl-set{acl-entries/acl-entry{config/description=m:n sequence-id=10} "
                         "type=oc-acl:ACL_L2 name=A}"),
              Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kL2, "remark=m:n")));
}

// The request never mentions the IPv4 entry that the store starts with. It has to vanish all the
// same, because under replace the config sent becomes the whole configuration.
TEST(Host, DefaultOperationReplaceReplacesAll) {
  Bench bench{in_native_entry(kIpv4, "grant=permit")};
  EXPECT_THAT(bench.send(to_xml("rpc/edit-config{default-operation=replace config/acl{" +
                                in_entry(kL2, "actions/config/forwarding-action=ACCEPT") + "}}")),
              Succeeds());
  EXPECT_EQ(bench.stored(), normal(in_native_entry(kL2, "grant=permit")));
}

TEST(Host, AFailedEditIsUndoneToTheLetter) {
  // The seed gives an undo something to get wrong: an entry with no leaves of its own choosing, a
  // node without a value, and a list that holds B before A, which a rebuild in sorted order would
  // turn round.
  Bench bench{in_native_entry(kIpv4, "grant=deny icmp-off=true remark=r tcp/tcp-bits=syn") +
              in_native_entry(kIpv6, "") +
              in_native_interface("ipv4-packet-filter/inbound{acl-name-array=B acl-name-array=A} shutdown") +
              in_native_interface("ipv6-packet-filter/outbound/acl-name-array=A", "eth2")};
  const std::string before = bench.saved();
  // The request mixes merges, removes, a replace and deletes over sets and interfaces. The set
  // called missing is not in the seed, and a delete, unlike a remove, fails when there is nothing
  // to delete, hence data-missing for the request as a whole.
  const Reply reply = bench.edit(
      "acl-sets{acl-set{name=A type=ACL_IPV4 acl-entries/acl-entry{sequence-id=10 "
      "actions/config/forwarding-action=ACCEPT transport@remove config/description=s}} "
      "acl-set{name=A type=ACL_L2 acl-entries/acl-entry/sequence-id=10} acl-set@replace{name=A "
      "type=ACL_IPV6} "
      "acl-set@delete{name=missing type=ACL_L2}} "
      "interfaces{interface{id=eth1 ingress-acl-sets/ingress-acl-set@delete{set-name=B type=ACL_IPV4}} "
      "interface@remove/id=eth2}");
  EXPECT_EQ(reply.tag, "data-missing");
  EXPECT_EQ(bench.saved(), before);
}

TEST(Host, KeepsNativeDataThatItDoesNotKnowAndSortsEntriesByNumber) {
  const std::string unknown = "x:addresses{address/ip=1 address/ip=2} shutdown";
  Bench bench{in_native_interface(unknown + " es-packet-filter/inbound=L") +
              "ocacl-l2/acl/state/counter-capability=X"};
  // The entries are sent as 100 and then 20. Sorting by number gives 20, 100, whereas comparing
  // them as text would leave 100 in front, so this pair tells the two orders apart.
  EXPECT_THAT(bench.edit("interfaces@remove " +
                         in_set(kL2, "acl-entries{acl-entry/sequence-id=100 acl-entry/sequence-id=20}")),
              Succeeds());
  // Removing the interfaces takes the filter off the native interface but not the interface
  // itself, since the nodes the host does not know still live in it.
  EXPECT_EQ(bench.stored(),
            normal(in_native_interface(unknown) +
                   "es-acl/accesses/access{name=A access-list-entries{"
                   "access-list-entry/sequence-number=20 access-list-entry/sequence-number=100}}"));
}

// A read path into an access-list entry or an interface configuration brings all of it, and with exact
// answers only what the path names and the keys on its way.
TEST(Host, AnswersAReadPathWholeOrExactly) {
  host::Names names;
  host::Forest forest{names};
  // Turns a notation into a tree by way of XML. The stored data and the read paths both go through
  // it into one forest, and so share one table of names.
  const auto tree = [&](const std::string& notation) {
    std::istringstream xml{to_xml("data{" + notation + "}")};
    return host::read_xml(xml, forest);
  };
  host::Store store;
  const std::string entry =
      "grant=deny protocol=6 source-network{source-address=10.0.0.0 source-prefix-length=8}";
  const std::string interface = "ipv4-packet-filter/inbound{acl-name-array=A is-common-array=false}";
  // List B is there to be left out: the paths below name the key A, so neither answer may contain
  // it.
  store.load(tree(in_native_entry(kIpv4, entry) + in_native_entry(kIpv4, "grant=permit", "B") +
                  in_native_interface(interface)));
  // The access is picked by its key, but the entry and the interface are named without one, which
  // leaves them open to whichever instances the store holds.
  const host::Node paths =
      tree(kIpv4.top +
           "/accesses/access{access-list-name=A access-list-entries/access-list-entry{protocol "
           "source-network/source-address}} " +
           "interface-configurations/interface-configuration/ipv4-packet-filter");
  const auto answer = [&](host::ReadAnswers answers) {
    // The scope is a named object so that it lasts until the read has returned; a temporary would
    // end with its own statement, before the read began.
    const ReadAnswersScope scope{answers};
    return children_in_notation(store.read(paths, forest), Order::ByTag);
  };
  // The paths name only protocol and source-address, yet grant and source-prefix-length come
  // along, as does the content of the packet filter.
  EXPECT_EQ(answer(host::ReadAnswers::WholeInstances),
            normal(in_native_entry(kIpv4, entry) + in_native_interface(interface)));
  // Now grant and source-prefix-length are gone. The packet filter comes back without children,
  // because the path stops at it and names nothing below.
  EXPECT_EQ(answer(host::ReadAnswers::Exact),
            normal(in_native_entry(kIpv4, "protocol=6 source-network/source-address=10.0.0.0") +
                   in_native_interface("ipv4-packet-filter")));
}

// What the root of each case writes into the native tree, in order: a path that ends in "/" is a new
// instance of its list, any other a node with a value.
const std::vector<std::string>* writes_of_the_case = nullptr;

// The signature leaves no room for a list of paths, so the list arrives through the pointer above,
// which must be set before this runs.
vstat write_the_case(tolk_map_ctx* ctx, const host::Node* /*top*/, host::Node* out) {
  for (const std::string& path : *writes_of_the_case) {
    // A path such as ".../access/" is passed on with its slash, with no value and with the flag
    // for a new instance. That is why a refusal of it names the path with the slash at its end.
    const bool is_instance = path.ends_with('/');
    const char* const ns = path.starts_with("/interface") ? yang::kIfmgrCfg : yang::kIpv4AclCfg;
    const vstat result = tolk_map_datatree_add_path_flagged(
        ctx, out, path.c_str(), ns, is_instance ? nullptr : "1", nullptr, nullptr, is_instance ? 1 : 0, 0);
    // Stops at the first write that fails, so the caller gets that status and not the one of a
    // later write.
    if (result != VSTAT_OK) return result;
  }
  return VSTAT_OK;
}

// A framework places a node under a list instance once a key of it is written, and may lose what comes
// before. Where the request fails anyway, its own reason is the one given.
TEST(Host, RefusesANativeNodeWrittenIntoAnInstanceBeforeAnyKeyOfIt) {
  const std::string access = "/ipv4-acl-and-prefix-list/accesses/access";
  const std::string entry = access + "/access-list-entries/access-list-entry";
  const std::string interface = "/interface-configurations/interface-configuration";
  struct Case {
    std::vector<std::string> writes;
    std::string refused{};  // the path named, or nothing where the writes stand
  };
  // In the second case grant comes while the entry still has no key, so grant is the path refused,
  // although the key follows. In the third and fourth the access itself lacks its key, so the
  // refusal names the access. In the fifth, active alone is enough for the interface, without
  // interface-name.
  const Case cases[] = {
      {{access + "/", access + "/access-list-name", entry + "/", entry + "/sequence-number",
        entry + "/grant"}},
      {{access + "/", access + "/access-list-name", entry + "/", entry + "/grant",
        entry + "/sequence-number"},
       entry + "/grant is written under an access-list-entry"},
      {{access + "/", entry + "/"}, entry + "/ is written under an access"},
      {{access + "/", entry + "/sequence-number"}, entry + "/sequence-number is written under an access"},
      {{interface + "/", interface + "/active", interface + "/ipv4-packet-filter"}},
      {{interface + "/", interface + "/ipv4-packet-filter", interface + "/interface-name"},
       interface + "/ipv4-packet-filter is written under an interface-configuration"},
  };
  host::Names names;
  host::Forest forest{names};
  const host::Store store;
  const host::Node top = host::Forest::node(names("acl"), names(yang::kOpenConfigAcl));
  for (const uint32_t kind : {TOLK_REQUEST_GET_CONFIG, TOLK_REQUEST_EDIT_CONFIG}) {
    for (const Case& each : cases) {
      SCOPED_TRACE(each.writes.back());
      writes_of_the_case = &each.writes;
      // Each case gets its own exchange, so that nothing written natively by one case can serve as
      // a key for the next.
      host::Exchange exchange{kind, forest, store};
      try {
        EXPECT_EQ(exchange.call(write_the_case, top, exchange.native), VSTAT_OK);
        // The path doubles as a flag. A case that ought to be refused but returns fails here; one
        // that ought to stand but throws fails in the handler, where the text check alone would
        // pass with an empty path.
        EXPECT_EQ(each.refused, "");
      } catch (const host::RpcError& error) {
        EXPECT_THAT(error.what(), HasSubstr("The native path " + each.refused));
        EXPECT_NE(each.refused, "");
      }

      // Makes the same writes, drops their result and then fails by itself. Outside any try block,
      // the call must hand back this status even for the writes that were refused above; a throw
      // would fail the test.
      const auto fails = [](tolk_map_ctx* ctx, const host::Node* in, host::Node* out) {
        static_cast<void>(write_the_case(ctx, in, out));
        return TOLK_MAP_ERR_UNSUPPORTED;
      };
      host::Exchange failed{kind, forest, store};
      EXPECT_EQ(failed.call(fails, top, failed.native), TOLK_MAP_ERR_UNSUPPORTED);
    }
  }
  // The lists belong to the cases, which end with this test, so the pointer must not outlive them.
  writes_of_the_case = nullptr;
}

TEST(Host, WritesErrorPathsThatParse) {
  // An XPath 1.0 literal has no escapes, so a name is put in whichever quotes it does not contain.
  // With both kinds in it, it is cut at each apostrophe: a'b"c becomes 'a', then "'", then 'b"c',
  // joined by concat. In the last case the name ends in an apostrophe, and no empty piece follows
  // it.
  const std::pair<std::string, std::string> names[] = {
      {"a'b", R"("a'b")"},
      {R"(a"b)", R"('a"b')"},
      {R"(a'b"c)", R"(concat('a', "'", 'b"c'))"},
      {R"(x'"')", R"(concat('x', "'", '"', "'"))"},
  };
  Bench bench;
  for (const auto& [name, literal] : names) {
    // A leaf given twice in one config is an error that points at the leaf, so the path reported
    // runs through the list key with the awkward name.
    const Reply reply = bench.edit(in_entry(kL2, "config{description=a description=b}", name));
    EXPECT_EQ(reply.path,
              "/oc-acl:acl/oc-acl:acl-sets/oc-acl:acl-set[oc-acl:name=" + literal +
                  "][oc-acl:type='ACL_L2']/oc-acl:acl-entries/oc-acl:acl-entry[oc-acl:sequence-id='10']"
                  "/oc-acl:config/oc-acl:description");
    // Compiling checks the syntax only and gives null for an expression that does not parse. The
    // result belongs to the caller, so the pointer frees it with the matching libxml2 function.
    const std::unique_ptr<xmlXPathCompExpr, decltype(&xmlXPathFreeCompExpr)> compiled{
        xmlXPathCompile(reinterpret_cast<const xmlChar*>(reply.path.c_str())), xmlXPathFreeCompExpr};
    EXPECT_NE(compiled, nullptr) << reply.path;
    // The prefixes are those in scope on rpc-error.
    EXPECT_THAT(reply.xml, HasSubstr(R"(<rpc-error xmlns:oc-acl="http://openconfig.net/yang/acl">)"));
    EXPECT_THAT(reply.xml, HasSubstr("<error-path>/oc-acl:acl/"));
  }
}

TEST(Host, AContentMatchTakesTheTextAsItIs) {
  // The names and remarks come in near pairs: with and without a leading space, and web beside
  // web-2. A filter that trimmed its text or matched a prefix would select too much.
  Bench bench{
      "es-acl/accesses{access{name=' AB' access-list-entries/access-list-entry{sequence-number=10 "
      "grant=deny}} "
      "access{name=AB access-list-entries{access-list-entry{sequence-number=10 grant=deny remark=' r'} "
      "access-list-entry{sequence-number=20 grant=deny remark=r}}} "
      "access{name=W access-list-entries{access-list-entry{sequence-number=10 grant=deny remark=web} "
      "access-list-entry{sequence-number=20 grant=deny remark=web-2}}}}"};
  // A match on description=r brings the rest of its config too, here sequence-id=20. A description
  // of nothing but a space is no match but a plain selection: it brings the description of both
  // entries, each with its key and without config/sequence-id.
  const std::pair<std::string, std::string> cases[] = {
      {"acl-sets/acl-set{name=' AB' type=ACL_L2 acl-entries/acl-entry/sequence-id}",
       "acl-sets/acl-set{name=' AB' type=ACL_L2 acl-entries/acl-entry/sequence-id=10}"},
      {"acl-sets/acl-set{name=AB type=ACL_L2 acl-entries/acl-entry/sequence-id}",
       "acl-sets/acl-set{name=AB type=ACL_L2 acl-entries{acl-entry/sequence-id=10 "
       "acl-entry/sequence-id=20}}"},
      {in_set(kL2, "acl-entries/acl-entry/config/description=' r'", "AB"),
       in_set(kL2, "acl-entries/acl-entry{sequence-id=10 config{sequence-id=10 description=' r'}}", "AB")},
      {in_set(kL2, "acl-entries/acl-entry/config/description=r", "AB"),
       in_set(kL2, "acl-entries/acl-entry{sequence-id=20 config{sequence-id=20 description=r}}", "AB")},
      {in_set(kL2, "acl-entries/acl-entry/config/description=' '", "AB"),
       in_set(kL2,
              "acl-entries{acl-entry{sequence-id=10 config/description=' r'} "
              "acl-entry{sequence-id=20 config/description=r}}",
              "AB")},
      {in_set(kL2, "acl-entries/acl-entry/config/description=web", "W"),
       in_set(kL2, "acl-entries/acl-entry{sequence-id=10 config{sequence-id=10 description=web}}", "W")},
  };
  for (const auto& [filter, selected] : cases) {
    const Reply reply = bench.get_config(filter);
    EXPECT_THAT(reply, Succeeds());
    EXPECT_EQ(reply.data, normal(selected)) << filter;
  }
}

// Served with no tap at all, as tolk-host serves without --log.
Reply send_untapped(Bench& bench, const std::string& xml) {
  std::istringstream in{xml};
  std::ostringstream out;
  Reply reply;
  // Only the outcome and the raw XML are filled in; the other fields of the reply keep their
  // defaults, so compare nothing else.
  reply.ok = bench.router.serve(in, out);
  reply.xml = out.str();
  return reply;
}

TEST(Host, ExplainsARefusalTheSameWithoutTheLog) {
  const std::string requests[] = {
      in_entry(kL2, "l2/config/ethertype=1535"),
      in_entry(kIpv4, "ipv4@delete/config"),
      in_set(kIpv4, "config/name=B"),
      in_interface("interface-ref/config/interface=eth2"),
  };
  for (const std::string& request : requests) {
    Bench bench;
    const std::string xml = to_xml("rpc/edit-config/config/acl{" + request + "}");
    const Reply untapped = send_untapped(bench, xml);
    // The second request meets the same store as the first only because the first was refused. The
    // bench is fresh for each request, so no case leans on another.
    const Reply logged = bench.send(xml);
    EXPECT_FALSE(logged.ok) << request;
    // The message must say more than the standard text of the status, or equal replies would prove
    // little.
    EXPECT_NE(logged.message, vstat_strerror(TOLK_MAP_ERR_INVALID_ARGS)) << request;
    EXPECT_EQ(untapped.xml, logged.xml);
  }
}

// A trace line that no one reads is not even formatted: here it would read memory that cannot be read.
TEST(HostDeathTest, FormatsNoTraceLineThatNoOneReads) {
  const auto serve = [](std::ostream* log, const char* argument) {
    Bench bench;
    host::Forest forest{bench.router.names};
    host::Exchange exchange{TOLK_REQUEST_EDIT_CONFIG, forest, bench.router.store, log};
    // Static, so that both calls below pass the same word, as repeated calls from one place in the
    // code would.
    static uint32_t site_word = ~0U;
    _kesh_dt_log_filter_adv(exchange.trc_log, 0, 0, 0, 0, 0, &site_word, "TRC: TOLK: ctx=%p,Processing '%s'",
                            &exchange, argument);
  };
  EXPECT_EXIT(
      {
        const long page = sysconf(_SC_PAGESIZE);
        void* const unreadable =
            mmap(nullptr, static_cast<size_t>(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        serve(nullptr, static_cast<const char*>(unreadable));
        // Told once what the site says, the host still formats its lines for a log.
        std::ostringstream log;
        serve(&log, "tag");
        std::exit(log.str().find(",Processing 'tag'") != std::string::npos ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A pointer kept into a tree while it grew is reported where it is used, and the next forest over the
// same blocks may use all of them again.
TEST(Host, PoisonsTheArraysThatATreeHasOutgrown) {
  host::Names names;
  host::KeptBlocks blocks{size_t{1} << 20U};
  const auto grown = [&](const auto& use_kept) {
    host::Forest forest{names, &blocks};
    host::Node parent = host::Forest::node(names("parent"), names("urn:x"));
    for (const char* tag : {"a", "b"}) forest.append(parent, host::Forest::node(names(tag), parent.ns));
    const host::Node* const kept = &parent.children[0];
    // The third child has to outgrow the array that held two. The parent then reads its children
    // from the new array, while the kept pointer still leads into the old one.
    forest.append(parent, host::Forest::node(names("c"), parent.ns));
    EXPECT_STREQ(parent.children[0].tag, "a");
    use_kept(kept);
  };
  grown([](const host::Node* kept) {
#ifdef OCACL_POISONS_OUTGROWN
    // The text is what AddressSanitizer reports for poisoned memory. The read happens in a child
    // process, so this one goes on to the second forest.
    EXPECT_DEATH(std::printf("%s", kept->tag), "use-after-poison");
#else
    static_cast<void>(kept);
#endif
  });
  // This forest is built over the blocks that the first gave back. It never touches its kept
  // pointer, so it passes only if the marks left in those blocks do not hinder new writes.
  grown([](const host::Node* /*kept*/) {});
}

// Text goes out as it came wherever markup gives it no meaning, and a character that XML cannot hold as
// a '?', whether the text is plain throughout or only in part.
TEST(Host, WritesTextEscapedWhereverItsCharactersStand) {
  // A bare carriage return would be turned into a line feed by any XML parser, so it goes out as
  // &#13; while line feed and tab stay. Byte 07 is not allowed in XML 1.0, but 7f is. The two
  // bytes c3 a9 form one valid character, whereas ff never occurs in UTF-8.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text 10.0.0.0/8", "plain text 10.0.0.0/8"},
      {"a<b>c&d", "a&lt;b&gt;c&amp;d"},
      {"<>&", "&lt;&gt;&amp;"},
      {"line\r\nnext\tcell", "line&#13;\nnext\tcell"},
      {"bell\x07 \"quoted\" ~\x7f", "bell? \"quoted\" ~\x7f"},
      {"caf\xc3\xa9 \xff end", "caf\xc3\xa9 ? end"},
  };
  host::Names names;
  host::Forest forest{names};
  for (const auto& [text, written] : cases) {
    host::Node leaf = host::Forest::node(names("description"), names("urn:t"));
    forest.set_value(leaf, text);
    std::ostringstream out;
    host::write_tree(out, leaf);
    // The end of the start tag and the whole end tag are part of the match, so nothing extra can
    // stand on either side of the text.
    EXPECT_THAT(out.str(), HasSubstr(">" + written + "</description>")) << text;
  }
}

TEST(Host, KeepsTheBlocksOfAnArenaUpToItsCap) {
  // Stands below the kept blocks and counts what gets through to the heap: the number of requests
  // made, and the bytes not yet given back.
  class Counted : public std::pmr::memory_resource {
   public:
    size_t allocations = 0;
    size_t held = 0;

   private:
    void* do_allocate(size_t size, size_t alignment) override {
      ++allocations;
      held += size;
      return std::pmr::new_delete_resource()->allocate(size, alignment);
    }
    void do_deallocate(void* memory, size_t size, size_t alignment) override {
      held -= size;
      std::pmr::new_delete_resource()->deallocate(memory, size, alignment);
    }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
  };
  Counted upstream;
  constexpr size_t kCap = size_t{1} << 20U;
  {
    host::KeptBlocks blocks{kCap, &upstream};
    const auto fill = [&](size_t bytes) {
      // The arena hands back its blocks when the lambda returns, so between two fills only the
      // kept blocks hold memory. Half the cap is 524288 bytes, which takes 525 steps of 1000.
      std::pmr::monotonic_buffer_resource arena{&blocks};
      for (size_t filled = 0; filled < bytes; filled += 1000) static_cast<void>(arena.allocate(1000));
    };
    fill(kCap / 2);
    const size_t first = upstream.allocations;
    // An arena asks for the same block sizes each time it is filled the same way, so the blocks
    // kept from the first can meet every request of the second.
    fill(kCap / 2);
    EXPECT_EQ(upstream.allocations, first) << "the second arena takes the first one's blocks";
    // Four times the cap cannot all be kept. What is over goes back upstream, so the bytes held
    // there must equal the bytes kept.
    fill(4 * kCap);
    EXPECT_LE(blocks.kept(), kCap);
    EXPECT_EQ(upstream.held, blocks.kept());
  }
  // The blocks are destroyed at the end of the inner scope and must return everything by then.
  EXPECT_EQ(upstream.held, 0U);
}

class CommandLine : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the host in the test's folder and gives its exit status. The examples are copied afresh
  // each time, while a file written by --save stays for the next run. The arguments reach the
  // shell unquoted, so a test can redirect standard input in them.
  int run(const std::string& arguments) {
    const std::string command = "cd '" + folder_.string() +
                                "' && cp '" EXAMPLES "'/* . && '" HOST_PROGRAM "' " + arguments +
                                " >out 2>err";
    return WEXITSTATUS(std::system(command.c_str()));
  }
  // A file that is missing or empty reads as an empty string.
  std::string file(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream{folder_ / name}.rdbuf();
    return text.str();
  }

  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path folder_ = fs::temp_directory_path() / ("ocacl-test-" + std::to_string(getpid()));
};

TEST_F(CommandLine, SavesAConfigurationThatReadsBack) {
  ASSERT_EQ(run("--native counters.xml --save saved edit.xml read.xml"), 0);
  // Both requests are answered in one output, with the NETCONF 1.0 end-of-message marker between
  // the replies.
  EXPECT_THAT(file("out"), HasSubstr("</rpc-reply>\n]]>]]>\n<rpc-reply"));
  EXPECT_THAT(file("out"), HasSubstr("<matched-packets>4711<"));
  EXPECT_EQ(file("err"), "");

  ASSERT_EQ(run("--native saved --show-native --log read.xml"), 0);
  EXPECT_THAT(file("out"), HasSubstr("<source-address>10.0.0.0/8<"));
  // The counters were loaded beside the configuration in the first run, but a save must leave them
  // out.
  EXPECT_THAT(file("out"), Not(HasSubstr("4711")));
  EXPECT_THAT(file("err"), HasSubstr("<ocacl-pfilter"));
  EXPECT_THAT(file("err"), HasSubstr("TRC: TOLK: ctx="));
}

TEST_F(CommandLine, LoadsEveryNativeFileAndReadsARequestFromStandardInput) {
  ASSERT_EQ(run("--save saved edit.xml"), 0);
  ASSERT_EQ(run("--native saved --native counters.xml - <read.xml"), 0);
  EXPECT_THAT(file("out"), HasSubstr("<source-address>10.0.0.0/8<"));
  EXPECT_THAT(file("out"), HasSubstr("<matched-packets>4711<"));
}

// The README walks through these files in this order, and quotes what they give. Their message ids
// count the steps.
TEST_F(CommandLine, RunsTheExamplesOfADaysWork) {
  // Loads and saves the same file, so each step builds on the one before and the order of the runs
  // matters.
  const std::string on_saved = "--native saved --save saved ";
  const auto replies_to = [](int step) { return HasSubstr("message-id=\"" + std::to_string(step) + "\">"); };
  ASSERT_EQ(run("--save saved edit.xml"), 0);
  EXPECT_THAT(file("out"), replies_to(1));
  ASSERT_EQ(run(on_saved + "attach.xml"), 0);
  EXPECT_THAT(file("out"), replies_to(2));
  ASSERT_EQ(run("--native saved filter.xml"), 0);
  EXPECT_THAT(file("out"), replies_to(3));
  EXPECT_THAT(file("out"), HasSubstr("<source-port>1024..65535<"));
  EXPECT_THAT(file("out"), HasSubstr("<destination-port>80<"));
  EXPECT_THAT(file("out"), Not(HasSubstr("<ipv4>")));
  ASSERT_EQ(run("--native saved --native counters.xml read.xml"), 0);
  EXPECT_THAT(file("out"), replies_to(4));
  EXPECT_THAT(file("out"), HasSubstr("<matched-packets>4711<"));
  EXPECT_THAT(file("out"), HasSubstr("<egress-acl-set>"));
  ASSERT_EQ(run(on_saved + "--show-native change.xml"), 0);
  EXPECT_THAT(file("out"), replies_to(5));
  EXPECT_THAT(file("err"), HasSubstr("<first-destination-port>443<"));
  ASSERT_EQ(run(on_saved + "delete.xml"), 0);
  EXPECT_THAT(file("out"), replies_to(6));
  EXPECT_THAT(file("saved"), Not(HasSubstr("web")));
  ASSERT_EQ(run("--native other-families.xml read.xml"), 0);
  EXPECT_THAT(file("out"), HasSubstr("<matched-packets>815<"));
  EXPECT_THAT(file("out"), HasSubstr("<matched-packets>42<"));
}

TEST_F(CommandLine, LabelsEachNativeTreeWithItsRequest) {
  ASSERT_EQ(run("--show-native edit.xml read.xml"), 0);
  EXPECT_THAT(file("err"),
              HasSubstr("<config xmlns=\"urn:ietf:params:xml:ns:netconf:base:1.0\" message-id=\"1\">"));
  EXPECT_THAT(file("err"),
              HasSubstr("<filter xmlns=\"urn:ietf:params:xml:ns:netconf:base:1.0\" message-id=\"4\">"));
}

TEST_F(CommandLine, TracesWithTheFunctionsAndTheirLines) {
  ASSERT_EQ(run("--trace edit.xml"), 0);
  EXPECT_THAT(file("out"), HasSubstr("<ok/>"));
  EXPECT_THAT(file("err"), testing::ContainsRegex("#[0-9]+: TRC: quor_om_ocacl_openconfigacl_lvla_acl:[0-9]+ "
                                                  "ctx=0x[0-9a-f]+,Start\n"));
  // The trace on its own must not bring in the lines of the log; the second run, with both
  // options, must show both kinds.
  EXPECT_THAT(file("err"), Not(HasSubstr("TOLK: ctx=")));
  ASSERT_EQ(run("--trace --log edit.xml"), 0);
  EXPECT_THAT(file("err"), HasSubstr(": TRC: oc_to_ml_"));
  EXPECT_THAT(file("err"), HasSubstr("TRC: TOLK: ctx="));
}

TEST_F(CommandLine, ExitStatusTellsARefusalFromAMistake) {
  // A file that is no request is refused with status 1, but it does not stop the request after it.
  // Standard error stays empty, because the refusal is a reply.
  EXPECT_EQ(run("counters.xml edit.xml"), 1);
  EXPECT_THAT(file("out"), HasSubstr("<ok/>")) << "the next request is served";
  EXPECT_EQ(file("err"), "");
  EXPECT_EQ(run("--help"), 0);
  // Each of these ends with status 2: nothing to serve, an option without its value or unknown, a
  // file that is missing or a directory, a file of the wrong kind, a folder to save in that does
  // not exist, and standard input named twice.
  for (const char* mistake :
       {"", "--save", "--colour read.xml", "missing.xml", ".", "--native edit.xml read.xml",
        "--plugin edit.xml read.xml", "--save missing/saved edit.xml", "- read.xml - <edit.xml"}) {
    EXPECT_EQ(run(mistake), 2) << mistake;
    EXPECT_THAT(file("err"), testing::StartsWith("tolk-host: "));
  }
}

}  // namespace
}  // namespace test
