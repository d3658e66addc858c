// The walkers and maps called directly, with trees and requests that no NETCONF client could send.
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "host/xml_reader.h"
#include "platform/namespaces.h"
#include "tests/bench.h"

namespace test {
namespace {

using host::Node;

// These are names of exported functions and have to be spelled as the plug-in exports them. Tests
// pass the constants themselves to run(), which compares addresses.
constexpr char kRequestRoot[] = "quor_om_ocacl_openconfigacl_lvla_acl";
constexpr char kIpv4Root[] = "quor_mo_ocacl_zantormirelipv4aclcfg_lvla_ipv4aclandprefixlist";
constexpr char kInterfaceRoot[] = "quor_mo_ocacl_zantormirelifmgrcfg_lvla_interfaceconfigurations";
constexpr char kIpv4StateRoot[] = "quor_mo_ocacl_zantormirelprivateocaclipv4oper_lvla_ocaclipv4";

// Sets up one direct call of a walker: the constructor parses the tree and connects the trace, a
// test may then spoil `top` or alter `exchange`, run() performs the walk, and written() and ring()
// show what came of it. Several runs on one object add to the same output and trace.
class Walk {
 public:
  // State joins the instances of the configuration, which `configuration` gives the reply first.
  Walk(uint32_t kind, const std::string& tree, const std::string& configuration = "")
      : exchange(kind, forest_, bench_.router.store) {
    // Runs before the trace is connected, so the lines of this preparatory walk do not appear in
    // ring(). What it puts into the reply does appear in written().
    if (!configuration.empty()) {
      const Node configured = parsed(configuration);
      exchange.call(exported<tolk_map_fn>(kIpv4Root), configured, exchange.reply);
    }
    top = parsed(tree);
    // The cast stores the address of the std::ostream part, which need not be that of the whole
    // std::ostringstream, so a reader that takes it for a std::ostream gets the right object.
    exchange.trace_ring = static_cast<std::ostream*>(&ring_);
    exchange.trace_ring_on = 1;
  }

  // Follows the path from `top`, one child per step. Every step has to exist, because the result
  // is dereferenced without a check.
  Node& at(std::initializer_list<std::string_view> path) {
    Node* node = &top;
    for (const std::string_view step : path) node = host::find_child(*node, step);
    return *node;
  }

  template <class Function>
  Function* exported(const char* name) {
    return bench_.plugin.exported<Function>(name);
  }

  // The request walker writes native nodes and the others write the reply. The choice rests on the
  // address of the constant, so an equal string from elsewhere would send a request into the
  // reply.
  vstat run(const char* root) {
    return exchange.call(exported<tolk_map_fn>(root), top,
                         root == kRequestRoot ? exchange.native : exchange.reply);
  }
  // Puts native and reply one after the other, so a test need not know which was used. The order
  // of the nodes is kept, as some tests check that keys come first.
  std::string written() const {
    return children_in_notation(exchange.native, Order::AsItIs) +
           children_in_notation(exchange.reply, Order::AsItIs);
  }
  std::string ring() const { return ring_.str(); }

 private:
  // Both trees of a walk are read into the same forest that the exchange was built on.
  Node parsed(const std::string& tree) {
    std::istringstream xml{to_xml(tree)};
    return host::read_xml(xml, forest_);
  }

  // Declared ahead of `exchange`, whose constructor takes the forest and the router's store.
  // Members are initialised in the order of their declaration, so moving these below it would hand
  // over objects that do not exist yet.
  Bench bench_;
  host::Forest forest_{bench_.router.names};
  std::ostringstream ring_;

 public:
  Node top{};
  host::Exchange exchange;
};

// Spoils one node at a time, in two ways, and expects the walk to report a bad tree wherever the
// damage lies, which covers the walkers at every depth.
TEST(Walker, RefusesMalformedTreesAtEveryNode) {
  struct Tree {
    const char* root;
    uint32_t kind;
    std::string notation;
    std::string configuration{};
  };
  const Tree trees[] = {
      {kRequestRoot, TOLK_REQUEST_EDIT_CONFIG,
       "acl{" +
           in_entry(kIpv4,
                    "ipv4/config/dscp=1 transport/config/source-port=1 "
                    "actions/config/forwarding-action=ACCEPT") +
           "}"},
      {kIpv4Root, TOLK_REQUEST_GET, in_native_entry(kIpv4, "grant=permit tcp/tcp-bits=syn")},
      {kInterfaceRoot, TOLK_REQUEST_GET, in_native_interface("ipv4-packet-filter/inbound/acl-name-array=A")},
      {kIpv4StateRoot, TOLK_REQUEST_GET, "ocacl-ipv4/acl{" + in_entry(kIpv4, "state/matched-packets=1") + "}",
       in_native_entry(kIpv4, "grant=permit")},
  };
  // Collects, parents first, the nodes that have children; a leaf has nothing to spoil here. It is
  // a std::function because the lambda calls itself by name.
  const std::function<void(Node&, std::vector<Node*>&)> parents = [&](Node& node, std::vector<Node*>& found) {
    if (node.n_children != 0) found.push_back(&node);
    for (Node& child : host::children_of(node)) parents(child, found);
  };

  for (const Tree& tree : trees) {
    // One walk serves all the nodes of a tree, which works only because each damage is undone
    // before the next is done.
    Walk walk{tree.kind, tree.notation, tree.configuration};
    std::vector<Node*> nodes;
    parents(walk.top, nodes);
    for (Node* node : nodes) {
      SCOPED_TRACE(std::string{tree.root} + " at " + node->tag);
      // The count stays as it was, so the node claims children that it has no pointer to.
      Node* const children = std::exchange(node->children, nullptr);
      EXPECT_EQ(walk.run(tree.root), TOLK_MAP_ERR_BAD_TREE);
      node->children = children;

      // The last child is chosen so that the walker has to look at all the siblings; a check of
      // only the first would pass over it.
      Node& last = children[node->n_children - 1];
      const char* const tag = std::exchange(last.tag, nullptr);
      EXPECT_EQ(walk.run(tree.root), TOLK_MAP_ERR_BAD_TREE);
      last.tag = tag;
    }
    EXPECT_THAT(walk.ring(), HasSubstr("Failed to get subtrees!"));
    EXPECT_THAT(walk.ring(), HasSubstr("Tag name is not available!"));
    // The restored tree has to walk cleanly, which proves that the refusals above came from the
    // damage and not from the tree itself.
    EXPECT_EQ(walk.run(tree.root), VSTAT_OK);
  }
}

TEST(Walker, EachKindOfFunctionHasItsTraceLinesAndArgumentCheck) {
  // Each of `lines` is a level of three letters, a blank and the text, cut apart at these fixed
  // positions below.
  struct Case {
    const char* name;
    vstat without_arguments;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> refusal = {"TRC Start", "ERR Invalid arguments passed!"};
  // The first six refuse missing nodes, after a Start line. The others accept them and return
  // success: three leave only an End line, and the last leaves no trace at all.
  const Case cases[] = {
      {kRequestRoot, TOLK_MAP_ERR_INVALID_ARGS, refusal},
      {kIpv4Root, TOLK_MAP_ERR_INVALID_ARGS, refusal},
      {"quor_om_ocacl_openconfigacl_leaf_lvla_acl_config_protocol", TOLK_MAP_ERR_INVALID_ARGS, refusal},
      {"quor_om_ocacl_openconfigacl_lvla_acl_parse_augments", TOLK_MAP_ERR_INVALID_ARGS, refusal},
      {"oc_to_ml_interface_delete", TOLK_MAP_ERR_INVALID_ARGS, refusal},
      {"quor_mo_ocacl_zantormirelprivateocacll2oper_leaf_lvla_ocacll2_state_ethertype",
       TOLK_MAP_ERR_INVALID_ARGS, refusal},
      {"quor_om_ocacl_openconfigacl_duck_map_list", VSTAT_OK, {"TRC End"}},
      {"quor_mo_ocacl_zantormirelesaclcfg_duck_map_leaf", VSTAT_OK, {"TRC End"}},
      {"ml_to_oc_acl_interface", VSTAT_OK, {"TRC End"}},
      {"quor_mo_ocacl_zantormirelprivateocacll2oper_lvla_ocacll2_parse_augments", VSTAT_OK, {}},
  };
  for (const Case& each : cases) {
    Walk walk{TOLK_REQUEST_GET, "acl"};
    walk.exchange.debug_filter.levels = 0;  // the trace buffer does not heed the filter
    // The function is called directly with a valid context but without either node, so only the
    // argument check is under test. The tree of the walk is there merely because the constructor
    // needs one.
    EXPECT_EQ(walk.exported<tolk_map_fn>(each.name)(&walk.exchange, nullptr, nullptr),
              each.without_arguments);
    std::string pattern;
    for (const std::string& line : each.lines) {
      // For "TRC End" this gives a number, then "TRC: ", the function's name with a line number,
      // the context's address and ",End".
      pattern += "#[0-9]+: " + line.substr(0, 3) + ": " + each.name + ":[0-9]+ ctx=0x[0-9a-f]+," +
                 line.substr(4) + "\n";
    }
    // MatchesRegex compares the whole text, so one unexpected trace line is enough to fail. The
    // dot added to both sides keeps them from being empty in the case without lines.
    EXPECT_THAT(walk.ring() + ".", testing::MatchesRegex(pattern + "."));
  }
}

// Every function writes its frame's lines through the same code, yet they must name where it stands.
TEST(Walker, StartAndEndNameTheFunctionsOwnLine) {
  const std::pair<const char*, std::string> trees[] = {
      {kRequestRoot, "acl{" +
                         in_entry(kIpv4,
                                  "ipv4/config/dscp=1 transport/config/source-port=1 "
                                  "actions/config/forwarding-action=ACCEPT") +
                         "}"},
      {kIpv4Root, in_native_entry(kIpv4, "tcp/tcp-bits=syn")},
  };
  for (const auto& [root, notation] : trees) {
    Walk walk{TOLK_REQUEST_EDIT_CONFIG, notation};
    ASSERT_EQ(walk.run(root), VSTAT_OK);
    std::map<std::string, std::set<std::string>> lines_of;
    std::set<std::string> lines;
    // Captures the function and its line number. Trace lines of other kinds do not match and are
    // skipped below.
    const std::regex frame_line{"#[0-9]+: TRC: ([^:]+):([0-9]+) ctx=0x[0-9a-f]+,(Start|End)"};
    std::istringstream ring{walk.ring()};
    for (std::string line; std::getline(ring, line);) {
      std::smatch found;
      if (!std::regex_match(line, found, frame_line)) continue;
      // A set, so a function that runs many times still counts once, provided its Start and End
      // give the same number every time.
      lines_of[found[1]].insert(found[2]);
      lines.insert(found[2]);
    }
    SCOPED_TRACE(walk.ring());
    // If the pattern matched nothing, the checks below would pass on empty maps; this makes sure
    // that enough functions were seen.
    ASSERT_GT(lines_of.size(), 5U);
    for (const auto& [function, its_lines] : lines_of) EXPECT_EQ(its_lines.size(), 1U) << function;
    // A walker and the map of its row may share the row's line, and nothing else does.
    EXPECT_GE(lines.size() * 2, lines_of.size());
  }
}

// Unlike a missing node, which is answered with an error code, a missing context ends the process,
// so the call is made in a child process. GoogleTest runs suites named in DeathTest before the
// others.
TEST(WalkerDeathTest, AMissingContextIsAFailedAssertion) {
  Walk walk{TOLK_REQUEST_GET, "acl"};
  EXPECT_DEATH(walk.exported<tolk_map_fn>(kRequestRoot)(nullptr, &walk.top, &walk.top), "!= ctx");
}

// The hook belongs to a tcp container but is handed the root of an unrelated tree: it answers 0
// for a node, whatever it is, and 1 for none.
TEST(Walker, WhenHooksAcceptAnyNode) {
  Walk walk{TOLK_REQUEST_GET, "acl"};
  auto* const hook = walk.exported<vstat(tolk_map_ctx*, const Node*)>(
      "quor_mo_ocacl_zantormirelipv6aclcfg_cont_lvla_ipv6aclandprefixlist_accesslistentry_tcp_handle_when");
  EXPECT_EQ(hook(&walk.exchange, &walk.top), 0U);
  EXPECT_EQ(hook(&walk.exchange, nullptr), 1U);
}

TEST(RequestWalker, MarksAReadAndAddsItsMissingKeys) {
  // The set comes without its keys. The ipv4 leaves carry values, which in a read are conditions
  // to match, whereas the empty ethertype is a plain selection.
  Walk walk{TOLK_REQUEST_GET_CONFIG,
            "acl/acl-sets/acl-set/acl-entries/acl-entry{sequence-id=10 ipv4/config{protocol=6 dscp-set=1} "
            "l2/config/ethertype}"};
  ASSERT_EQ(walk.run(kRequestRoot), VSTAT_OK);

  const Node& set = walk.at({"acl-sets", "acl-set"});
  const Node& entry = walk.at({"acl-sets", "acl-set", "acl-entries", "acl-entry"});
  // The index holds because sequence-id was sent first, so the walker has no key to add in front
  // of ipv4.
  const Node& config = entry.children[1].children[0];
  EXPECT_EQ(walk.top.node_kind, DT_KIND_CONTAINER);
  EXPECT_EQ(set.node_kind, DT_KIND_LIST);
  EXPECT_EQ(set.kind_flags, DT_KIND_SET);
  EXPECT_EQ(entry.children[0].node_kind, DT_KIND_LEAF);
  EXPECT_EQ(config.children[0].node_kind, DT_KIND_CONTENT_MATCH);
  EXPECT_EQ(config.children[1].node_kind, DT_KIND_LEAF_LIST);
  // The name and type were not sent, so finding them shows that the walker added them; the third
  // is the sequence-id from the request. Both marks of a key have to be set on all three.
  for (const Node* key : {host::find_child(set, "name"), host::find_child(set, "type"), entry.children}) {
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->is_key == 1 && (key->node_flags & DT_KEY) != 0);
  }
  EXPECT_NE(walk.exchange.state.filter_flags & FILTER_CONTENT_MATCH_SEEN, 0U);
  EXPECT_THAT(walk.written(), HasSubstr("time-to-live")) << "content matches alone select their siblings";
  EXPECT_THAT(
      walk.written(),
      HasSubstr("es-acl/accesses/access{name access-list-entries/access-list-entry{sequence-number=10 "
                "grant remark ether-type-number}}"))
      << "a selection leaf does not, and each instance takes a key before anything else";
}

TEST(RequestWalker, LeavesOperationsAsItFoundThem) {
  // Mixes a replace on the entry with deletes on a leaf and on a whole container, so that the walk
  // meets operations at several levels.
  Walk walk{
      TOLK_REQUEST_EDIT_CONFIG,
      "acl{" +
          in_set(kIpv4,
                 "acl-entries/acl-entry@replace{sequence-id=10 ipv4/config/protocol@delete transport@delete "
                 "actions/config/forwarding-action=ACCEPT}") +
          "}"};
  walk.top.op = DT_OP_REPLACE;
  // Taken after the operation on the root is set and before the walk. It covers what lies below
  // the root, which is why the root's own operation is checked separately.
  const std::string before = children_in_notation(walk.top, Order::AsItIs);
  ASSERT_EQ(walk.run(kRequestRoot), VSTAT_OK);
  EXPECT_EQ(walk.top.op, DT_OP_REPLACE);
  EXPECT_EQ(children_in_notation(walk.top, Order::AsItIs), before);

  Walk created{TOLK_REQUEST_EDIT_CONFIG, "acl/acl-sets/acl-set@create{name=A type=ACL_L2}"};
  ASSERT_EQ(created.run(kRequestRoot), VSTAT_OK);
  EXPECT_EQ(created.exchange.last_list_op, DT_OP_CREATE);
}

TEST(RequestWalker, OnlyTheEditKindsWriteValues) {
  // The last kind is none of the named ones. The walk still succeeds, but writes only as far as
  // the key of the entry.
  for (const uint32_t kind : {TOLK_REQUEST_EDIT_8, TOLK_REQUEST_EDIT_15, 5U}) {
    Walk walk{kind,
              "acl{" + in_entry(kL2, "l2/config/ethertype=2048 actions/config/forwarding-action=DROP") + "}"};
    EXPECT_EQ(walk.run(kRequestRoot), VSTAT_OK);
    // With an edit kind, 2048 appears as 800 in hexadecimal and DROP as deny, this being layer 2.
    // For the kind 5 the entry closes right after its sequence number.
    EXPECT_THAT(walk.written(),
                testing::EndsWith(kind == 5 ? "sequence-number=10}" : "ether-type-number=800 grant=deny}}"));
  }
}

// Holds what the replaced function below is to do. That function has C linkage and cannot capture
// anything, so a test hands its lambda over through this variable; while it is empty the function
// does nothing.
std::function<vstat(tolk_map_ctx*)> overriding_map;

}  // namespace

// Takes the place of the plug-in's weak no-op of this name, for the entries below an egress set.
extern "C" vstat quor_om_ocacl_openconfigacl_list_lvlc_acl_aclentries_aclentry(tolk_map_ctx* ctx,
                                                                               const Node* /*node*/,
                                                                               Node* /*out*/) {
  // Defined outside the unnamed namespace, where it would have internal linkage and could not take
  // the place of the weak function. The check for an empty std::function is needed, as calling one
  // throws.
  return overriding_map ? overriding_map(ctx) : VSTAT_OK;
}

namespace {

TEST(RequestWalker, WalksTheInstancesThatAnOverridingListMapPushes) {
  // The foreign node only stores the two instances to be pushed.
  Walk walk{TOLK_REQUEST_GET, "acl{" +
                                  in_interface("egress-acl-sets/egress-acl-set/acl-entries/acl-entry/state") +
                                  "x:pushed{acl-entry/state acl-entry/state}}"};
  Node& pushed = walk.at({"pushed"});
  overriding_map = [&](tolk_map_ctx* ctx) {
    // The count has to agree with the two entries under `pushed`, since the instances are passed
    // as a bare pointer.
    tolk_map_util_itree_stack_push(ctx, pushed.children, 2,
                                   [](tolk_map_ctx*, Node* instance, Node*, uint32_t) {
                                     // Serves as a mark that this callback was run for the
                                     // instance.
                                     instance->error_kind = 1;
                                     return VSTAT_OK;
                                   });
    return VSTAT_OK;
  };
  EXPECT_EQ(walk.run(kRequestRoot), VSTAT_OK);
  // The lambda refers to locals of this test, so it must not outlive them; later walks then get
  // the function that does nothing.
  overriding_map = nullptr;
  for (const Node& instance : host::children_of(pushed)) {
    EXPECT_EQ(instance.error_kind, 1U);
    // The walker sets this kind itself, so it shows that the walk went on below the pushed
    // instance after the callback.
    EXPECT_EQ(instance.children->node_kind, DT_KIND_CONTAINER);
  }
}

TEST(NativeWalker, MarksKeysAndNotesXpathErrors) {
  Walk walk{TOLK_REQUEST_GET, in_native_entry(kIpv4, "remark=r grant=permit tcp/tcp-bits=syn")};
  Node& entry = walk.at({"accesses", "access", "access-list-entries", "access-list-entry"});
  // Marks a leaf as one with an XPath error. The walk has to note this in the request's flags and
  // still succeed and map the remark.
  entry.children[1].node_flags |= DT_XPATH_ERROR;
  entry.children[1].error_kind = DT_ERR_KIND_XPATH;
  ASSERT_EQ(walk.run(kIpv4Root), VSTAT_OK);

  EXPECT_EQ(entry.children[0].is_key, 1);
  EXPECT_EQ(walk.exchange.state.req_flags, REQ_XPATH_ERROR);
  EXPECT_THAT(walk.written(), HasSubstr("description=r"));
  // Follows the last child down to the end of the reply. The TCP bits come last in the entry, so
  // this is the flag, whose identity has to carry the namespace of the model that defines it.
  const Node* flag = &walk.exchange.reply;
  while (flag->n_children != 0) flag = &flag->children[flag->n_children - 1];
  EXPECT_STREQ(flag->value_ns, yang::kPacketMatchTypes);
}

TEST(NativeWalker, ASelectionCanLeaveTheConfigLeavesOut) {
  using Select = void (*)(tolk_map_request&);
  // Each case alters the request and says whether the config leaves are wanted afterwards.
  const std::pair<Select, bool> cases[] = {
      {[](tolk_map_request& request) { request.select_bits5 = 0x20000; }, false},
      {[](tolk_map_request& request) { request.select_bits9 = 0x01; }, false},
      {[](tolk_map_request& request) { request.select_bits4 = 0x08; }, true},
      {[](tolk_map_request& request) { request.select_mode = request.select_bits1 = 3; }, true},
  };
  for (const auto& [select, wanted] : cases) {
    Walk entry{TOLK_REQUEST_GET, in_native_entry(kIpv4, "grant=permit")};
    // Set before the case is applied, because the last case replaces the mode as well.
    entry.exchange.request.select_mode = TOLK_SELECT_WITHOUT_CONFIG;
    select(entry.exchange.request);
    ASSERT_EQ(entry.run(kIpv4Root), VSTAT_OK);
    // Without config leaves exactly the keys remain; with them it is enough here that the text
    // differs.
    EXPECT_EQ(
        entry.written() == "acl/acl-sets/acl-set{name=A type=ACL_IPV4 acl-entries/acl-entry/sequence-id=10}",
        !wanted);

    Walk interface { TOLK_REQUEST_GET, in_native_interface("es-packet-filter/inbound=L") };
    // The same selection is tried on interfaces. The id has to be there in either case, while the
    // ingress sets appear only when config is wanted.
    interface.exchange.request = entry.exchange.request;
    ASSERT_EQ(interface.run(kInterfaceRoot), VSTAT_OK);
    EXPECT_THAT(interface.written(), HasSubstr("config/id=eth1"));
    EXPECT_EQ(interface.written().find("ingress") != std::string::npos, wanted);
  }
}

// A framework may hand the entries in any order: the widest sequence number decides whether a set with a
// long name has room for its entries, wherever that entry comes.
TEST(NativeWalker, TheWidestSequenceNumberDecidesWhereverItsEntryComes) {
  const std::string widest = "4294967295";
  // The length of the entry's path with an empty name, 90 characters, ten of them the digits of
  // the largest 32-bit number.
  const size_t fixed =
      ("/acl/acl-sets/acl-set[name=][type=ACL_IPV4]/acl-entries/acl-entry[sequence-id=" + widest + "]/")
          .size();
  for (const bool fits : {true, false}) {
    SCOPED_TRACE(fits ? "fits" : "one too long");
    // A name of 909 characters makes the path 999 long, which fits; 910 make it 1000, which does
    // not.
    const std::string name(999 - fixed + (fits ? 0 : 1), 'n');
    // The widest number comes first and 7 last, so a walker that measured only the last entry
    // would find room in both cases.
    Walk walk{TOLK_REQUEST_GET_CONFIG,
              "ipv4-acl-and-prefix-list/accesses/access{access-list-name=" + name +
                  " access-list-entries{access-list-entry{sequence-number=" + widest +
                  " grant=permit} access-list-entry{sequence-number=7 grant=permit}}}"};
    ASSERT_EQ(walk.run(kIpv4Root), VSTAT_OK);
    if (fits) {
      EXPECT_THAT(walk.written(), HasSubstr("sequence-id=" + widest));
      EXPECT_THAT(walk.written(), HasSubstr("sequence-id=7"));
    } else {
      // The whole set is left out, including the entry 7 whose own path would have fitted, and the
      // walk still reports success.
      EXPECT_EQ(walk.written(), "");
    }
  }
}

// A get-config asks for no state, so the tree is passed over with a trace line and is not treated
// as an error.
TEST(NativeWalker, StateIsWalkedOnlyWhenItIsAskedFor) {
  Walk walk{TOLK_REQUEST_GET_CONFIG, "ocacl-ipv4/acl/state/counter-capability=AGGREGATE_ONLY"};
  EXPECT_EQ(walk.run(kIpv4StateRoot), VSTAT_OK);
  EXPECT_EQ(walk.written(), "");
  EXPECT_THAT(walk.ring(), HasSubstr("Unsupported tag `acl`. Ignoring."));
}

TEST(NativeWalker, PassesOverWhatHasNoCounterpartButNotAnUnknownModel) {
  // The log settings and the prefix list are known but have no counterpart and are skipped. The
  // access list in a foreign namespace comes last, so the failure has to come from it and not from
  // them.
  Walk walk{
      TOLK_REQUEST_GET,
      "ipv4-acl-and-prefix-list{log-update/rate=1 prefixes/prefix{prefix-list-name=P "
      "prefix-list-entries/prefix-list-entry{sequence-number=1 grant=permit}} accesses/x:access/name=A}"};
  EXPECT_EQ(walk.run(kIpv4Root), TOLK_MAP_ERR_INVALID_ARGS);
  EXPECT_THAT(walk.ring(), HasSubstr("ml_to_oc_access_cb: Invalid ns:urn:example:foreign"));
  EXPECT_EQ(walk.written(), "");
}

}  // namespace
}  // namespace test
