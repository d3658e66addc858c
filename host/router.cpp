#include "host/router.h"

#include <algorithm>
#include <unordered_set>

#include "host/subtree_filter.h"
#include "host/xml_reader.h"
#include "host/xml_writer.h"

namespace host {
namespace {

bool is_netconf(const Node& node, std::string_view tag) {
  return node.tag == tag && node.ns == std::string_view{schema::kNetconf};
}

const Attribute* message_id_of(std::span<const Attribute> attributes) {
  const auto id = std::find_if(attributes.begin(), attributes.end(), [](const Attribute& attribute) {
    return attribute.name == "message-id" && attribute.ns.empty();
  });
  return id != attributes.end() ? &*id : nullptr;
}

// The client matches replies to requests by the message-id, which every reply repeats.
const Node& operation_of(const Node& rpc, std::span<const Attribute> attributes) {
  if (!is_netconf(rpc, "rpc"))
    throw RpcError{"rpc", "unknown-element", "A request is one NETCONF rpc", rpc.tag};
  if (message_id_of(attributes) == nullptr) {
    RpcError error{"rpc", "missing-attribute", "The rpc has no message-id", rpc.tag};
    error.bad_attribute = "message-id";
    throw RpcError{error};
  }
  const std::span<Node> operations = children_of(rpc);
  if (operations.empty()) throw RpcError{"rpc", "missing-element", "The rpc has no operation"};
  if (operations.size() > 1)
    throw RpcError{"rpc", "unknown-element", "An rpc has one operation", operations[1].tag};
  return operations.front();
}

struct Parameter {
  std::string_view tag;
  std::vector<std::string_view> choices{};  // any content, when there are none
};

// A parameter that was passed over, such as test-only, would have the request do what it did not ask.
void check_parameters(const Node& operation, std::initializer_list<Parameter> parameters) {
  for (const Node& given : children_of(operation)) {
    if (given.ns != operation.ns) {
      RpcError error{"protocol", "unknown-namespace", "The parameter is not NETCONF's", given.tag};
      error.bad_namespace = given.ns;
      throw RpcError{error};
    }
    const auto* const known =
        std::find_if(parameters.begin(), parameters.end(),
                     [&](const Parameter& parameter) { return given.tag == parameter.tag; });
    if (known == parameters.end() || find_child(operation, given.tag) != &given) {
      throw RpcError{"protocol", "unknown-element", "The parameter is unknown or repeated", given.tag};
    }
    const std::string_view choice =
        children_of(given).empty() ? trimmed(given.value != nullptr ? given.value : "") : given.children->tag;
    if (!known->choices.empty() && std::count(known->choices.begin(), known->choices.end(), choice) == 0) {
      throw RpcError{"protocol", "operation-not-supported",
                     std::string{given.tag} + " '" + std::string{choice} + "' is not supported", given.tag};
    }
  }
}

// The place is a copy: a refusal is rare, and the caller's place stays as it was.
RpcError refusal_at(Diagnosis::Place place, const Node& node, RpcError error) {
  place.push_back(&node);
  error.path = xpath_of(place);
  return error;
}

// Inside the OpenConfig tree, which no loaded model augments, every element is of its parent's namespace.
// Whatever else the element were taken for, it would be mapped as if it were OpenConfig.
void refuse_foreign_node(const Node& parent, const Node& child, Diagnosis::Place& place) {
  if (child.ns == parent.ns) return;
  RpcError error{"application", "unknown-namespace",
                 std::string{child.tag} + " is in another namespace than " + parent.tag, child.tag};
  error.bad_namespace = child.ns;
  error.path = xpath_of(place);
  throw RpcError{error};
}

// What a refusal says of the value: an identity's namespace is part of it.
std::string described(const Node& leaf, const schema::Value& value, const schema::Type& type) {
  std::string text = std::string{leaf.tag} + " '" + std::string{value.text} + "'";
  if (schema::holds_identity(leaf.tag) && !value.ns.empty()) {
    text += schema::is_loaded(value.ns)
                ? " of " + std::string{value.ns}
                : " of '" + std::string{value.ns} + "', which no loaded model declares,";
  }
  return text + " is not " + std::string{description_of(type)};
}

// A framework parses every value by its leaf's type before it maps any of it. A number is its value however
// it is written, so that "010", "+10" and "10" are one entry, and the key and its config copy agree. An
// identity is its name and its namespace together: one that its model does not declare, or that derives from
// another base, is none. In an edit a value outside its type is refused; in a filter it is marked, and
// matches nothing. `holder` is the container whose config or state the node is in, or the list whose key
// it is.
void read_values(Node& node, const char* holder, Forest& forest, Diagnosis::Place& place,
                 schema::Types& types, bool refuses) {
  for (Node& child : children_of(node)) {
    const schema::Type* const type = child.value != nullptr && children_of(child).empty()
                                         ? types.of(holder, child.tag, child.ns)
                                         : nullptr;
    if (type != nullptr) {
      const bool has_ns = (child.node_flags & DT_VALUE_NS) != 0;
      const schema::Value value{child.value, has_ns ? child.value_ns : "",
                                (child.node_flags & kPrefixedValue) != 0};
      if (const schema::Fit fit = schema::fit(*type, value); !fit.fits) {
        if (refuses) {
          throw refusal_at(place, child,
                           {"application", "invalid-value", described(child, value, *type), child.tag});
        }
        child.node_flags |= kOutsideType;
      } else if (fit.number) {
        if (const std::string text = std::to_string(*fit.number); text != child.value)
          forest.set_value(child, text);
      }
    }
    const std::string_view tag = child.tag;
    place.push_back(&child);
    read_values(child, tag == "config" || tag == "state" ? holder : child.tag, forest, place, types, refuses);
    place.pop_back();
  }
}

void read_values(Node& top, Forest& forest, bool refuses) {
  Diagnosis::Place place;
  schema::Types types;
  read_values(top, top.tag, forest, place, types, refuses);
}

struct Seen {
  const char* tag;
  const char* ns;
  bool may_repeat;
};

// A list entry is one per key: the second mention of one would be applied over the first, in part.
class EntriesSeen {
 public:
  bool is_new(const schema::List* list, const Node& entry) {
    if (list == nullptr) return true;
    const InstanceKey key{*list, entry};
    return !key.complete || keys_.insert(std::string{entry.tag} + '\0' + key.text).second;
  }

 private:
  std::unordered_set<std::string> keys_;
};

// Only list entries and leaf-list values may be many, and an entry only once with its keys. Siblings are few
// but for the entries of a list, which are all of one tag, so each parent keeps the tags that it has met so
// far, above those of its ancestors.
void refuse_repeated_node(const Node& node, const Node& child, EntriesSeen& entries, Diagnosis::Place& place,
                          std::vector<Seen>& seen, size_t first, schema::Kinds& kinds) {
  const auto known =
      std::find_if(seen.begin() + static_cast<std::ptrdiff_t>(first), seen.end(),
                   [&](const Seen& other) { return other.tag == child.tag && other.ns == child.ns; });
  const bool is_repeated = known != seen.end() && !known->may_repeat;
  const schema::Kinds::Kind& kind = kinds.of(node.tag, child.tag, child.ns);
  if (known == seen.end()) {
    seen.push_back(
        {child.tag, child.ns, kind.role == schema::Role::List || kind.role == schema::Role::LeafList});
  }
  if (is_repeated || !entries.is_new(kind.list, child)) {
    throw refusal_at(
        place, child,
        {"application", "bad-element", std::string{child.tag} + " is given more than once", child.tag});
  }
}

// What a framework refuses of an edit before it maps any of it. `place` leads to the node, from below config.
void refuse_malformed_nodes(const Node& node, Diagnosis::Place& place, std::vector<Seen>& seen,
                            schema::Kinds& kinds) {
  const size_t first = seen.size();
  const std::span<const Node> children = children_of(node);
  EntriesSeen entries;
  for (const Node& child : children) {
    if (!place.empty()) refuse_foreign_node(node, child, place);
    if (children.size() > 1) refuse_repeated_node(node, child, entries, place, seen, first, kinds);
  }
  seen.resize(first);
  for (const Node& child : children) {
    place.push_back(&child);
    refuse_malformed_nodes(child, place, seen, kinds);
    place.pop_back();
  }
}

}  // namespace

void Router::load(std::istream& xml) {
  Forest forest{names, &blocks_};
  const Node data = read_xml(xml, forest);
  if (!is_netconf(data, "data"))
    throw RpcError{"rpc", "unknown-element", "The top element is not NETCONF's data"};
  store.load(data);
}

void Router::save(std::ostream& out) {
  Forest forest{names, &blocks_};
  write_tree(out, store.configuration(forest));
}

bool Router::serve(std::istream& request, std::ostream& out) {
  Forest forest{names, &blocks_};
  std::vector<Attribute> attributes;
  try {
    const Node rpc = read_xml(request, forest, &attributes);
    const Node& operation = operation_of(rpc, attributes);
    const std::string_view message_id = message_id_of(attributes)->value;
    if (is_netconf(operation, "edit-config")) {
      edit(operation, forest, message_id);
      write_ok_reply(out, attributes);
    } else if (is_netconf(operation, "get-config") || is_netconf(operation, "get")) {
      Exchange exchange{is_netconf(operation, "get") ? TOLK_REQUEST_GET : TOLK_REQUEST_GET_CONFIG, forest,
                        store, taps.log, taps.trace};
      read(operation, exchange, forest, message_id);
      write_data_reply(out, attributes, exchange.reply);
    } else {
      throw RpcError{"protocol", "operation-not-supported", "The operation is not supported", operation.tag};
    }
    return true;
  } catch (const RpcError& error) {
    write_error_reply(out, attributes, error);
    return false;
  }
}

const tolk_map_reg_record* Router::record_serving(const Node& top) const {
  for (const tolk_map_reg_record& record : plugin_.records()) {
    if (record.oc_top == std::string_view{top.tag} && record.oc_ns == std::string_view{top.ns} &&
        record.disable_capability_cb(record.oc_ns) == 0) {
      return &record;
    }
  }
  return nullptr;
}

void Router::translate(Exchange& exchange, const Node& tops, std::string_view message_id) const {
  for (const Node& top : children_of(tops)) {
    const tolk_map_reg_record* const record = record_serving(top);
    if (record == nullptr) continue;
    const vstat result = exchange.call(record->oc_to_native_root, top, exchange.native);
    if (result != VSTAT_OK) throw exchange.diagnosis.explain(result);
  }
  if (taps.native != nullptr) write_tree(*taps.native, exchange.native, message_id);
}

void Router::edit(const Node& operation, Forest& forest, std::string_view message_id) {
  check_parameters(operation, {{"target", {"running"}},
                               {"default-operation", {"merge", "replace"}},
                               {"test-option", {"test-then-set", "set"}},
                               {"error-option", {"stop-on-error", "rollback-on-error"}},
                               {"config"}});
  if (find_child(operation, "target") == nullptr) {
    throw RpcError{"protocol", "missing-element", "The edit has no target", "target"};
  }
  Node* const config = find_child(operation, "config");
  if (config == nullptr) throw RpcError{"protocol", "missing-element", "The edit has no config", "config"};
  const char* const default_operation = value_of(operation, "default-operation");

  for (Node& top : children_of(*config)) {
    if (record_serving(top) == nullptr) {
      throw RpcError{"application", "unknown-element", "No model has this top element", top.tag};
    }
  }
  read_values(*config, forest, true);
  Diagnosis::Place place;
  std::vector<Seen> seen;
  schema::Kinds kinds;
  refuse_malformed_nodes(*config, place, seen, kinds);
  for (Node& top : children_of(*config)) {
    if (default_operation != nullptr && trimmed(default_operation) == "replace" &&
        (top.node_flags & DT_OP_SET) == 0) {
      top.op = DT_OP_REPLACE;
      top.node_flags |= DT_OP_SET;
    }
  }
  Exchange exchange{TOLK_REQUEST_EDIT_CONFIG, forest, store, taps.log, taps.trace};
  translate(exchange, *config, message_id);
  store.apply(exchange.native);
}

void Router::read(const Node& operation, Exchange& exchange, Forest& forest,
                  std::string_view message_id) const {
  check_parameters(operation, {{"source", {"running"}}, {"filter"}});
  const tolk_map_reg_record& any = plugin_.records().front();
  const char* const oc_ns = forest.names(any.oc_ns);
  Node filter = Forest::node("filter", schema::kNetconf);
  if (const Node* const given = find_child(operation, "filter")) {
    filter = copy_filter(*given, oc_ns, forest);
    read_values(filter, forest, false);
  } else {
    forest.append(filter, Forest::node(forest.names(any.oc_top), oc_ns));
  }

  // The plug-in cuts values and adds keys in the tree that it is given.
  translate(exchange, copy_filter(filter, oc_ns, forest), message_id);

  // The configuration trees are walked before the operational ones, whatever the order of the records:
  // state joins the instances that the configuration wrote, and the auto-stitch finds them there.
  const Node data = store.read(exchange.native, forest);
  for (const bool operational : {false, true}) {
    for (const tolk_map_reg_record& record : plugin_.records()) {
      for (const Node& top : children_of(data)) {
        if (record.native_top != std::string_view{top.tag} || record.native_ns != std::string_view{top.ns} ||
            schema::is_operational(top.ns) != operational)
          continue;
        const vstat result = exchange.call(record.native_to_oc_root, top, exchange.reply);
        if (result == VSTAT_OK) continue;
        RpcError error = exchange.diagnosis.explain(result);
        error.path.clear();  // it leads into a native tree, which the client does not see
        throw RpcError{error};
      }
    }
  }
  apply_filter(filter, exchange.reply, forest);
}

}  // namespace host
