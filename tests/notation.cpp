/*
 * Turns the short notation of the tests into XML and trees of the host back into the notation. On
 * the way in, Parser reads the text into Element trees, fold joins containers that are named
 * repeatedly below an OpenConfig acl, and only then is the XML written, since namespaces and
 * operations depend on the finished tree. On the way back, in_notation and children_in_notation
 * call each other down the tree. The elements hold views into the notation, so its text has to
 * outlive the parse.
 */
#include "tests/notation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/namespaces.h"

namespace test {
namespace {

const std::map<std::string_view, std::string_view> kNamespaces = {
    {"rpc", host::schema::kNetconf},
    {"data", host::schema::kNetconf},
    {"ipv4-acl-and-prefix-list", yang::kIpv4AclCfg},
    {"ipv6-acl-and-prefix-list", yang::kIpv6AclCfg},
    {"es-acl", yang::kEsAclCfg},
    {"interface-configurations", yang::kIfmgrCfg},
    {"ipv4-packet-filter", yang::kPfilterCfg},
    {"ipv6-packet-filter", yang::kPfilterCfg},
    {"es-packet-filter", yang::kPfilterCfg},
    {"ocacl-ipv4", yang::kIpv4Oper},
    {"ocacl-ipv6", yang::kIpv6Oper},
    {"ocacl-l2", yang::kL2Oper},
    {"ocacl-pfilter", yang::kPfilterOper},
};

// A request may name a container more than once, as "acl-sets/acl-set{...} acl-sets/acl-set{...}" does;
// NETCONF allows one. Such OpenConfig containers are folded into the first, list entries and leaf-list
// values are left as they are.
struct Element {
  std::string_view tag;
  std::string_view op;
  // No value and an empty one differ: "a" has none, "a=" has an empty one, and an element with
  // either kind of value is never folded.
  std::optional<std::string_view> value;
  bool quoted = false;
  std::vector<Element> children;
};

// Joins repeated siblings and then goes down. In "acl-sets/acl-set{...} acl-sets/acl-set{...}" the
// second acl-sets gives its child to the first, while the two acl-set stay apart as list entries.
// The role depends on the parent too, so that has to be passed along.
void fold(std::vector<Element>& siblings, std::string_view parent, bool is_openconfig) {
  std::vector<Element> folded;
  for (Element& element : siblings) {
    const host::schema::Role role = host::schema::role_of(parent, element.tag);
    const bool may_repeat = role == host::schema::Role::List || role == host::schema::Role::LeafList;
    const auto earlier = std::find_if(folded.begin(), folded.end(), [&](const Element& other) {
      return other.tag == element.tag && other.op == element.op;
    });
    const bool folds =
        is_openconfig && !may_repeat && !element.value && earlier != folded.end() && !earlier->value;
    if (!folds) {
      folded.push_back(std::move(element));
      continue;
    }
    for (Element& child : element.children) earlier->children.push_back(std::move(child));
  }
  // Only after the joining, since children that came together from two containers may need folding
  // themselves.
  for (Element& element : folded) {
    fold(element.children, element.tag,
         is_openconfig || (element.tag == "acl" && !parent.starts_with("ocacl-")));
  }
  siblings = std::move(folded);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : rest_(text) {}

  std::string parse() {
    std::vector<Element> top = siblings();
    // siblings() stops at a closing brace, so text left over at the top means one brace too many.
    if (!rest_.empty()) throw std::invalid_argument{"unbalanced notation at " + std::string{rest_}};
    fold(top, "", false);
    for (const Element& element : top) write(element, "");
    return xml_;
  }

 private:
  bool take(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view until(const char* stops) {
    // Without any of the stops the rest is taken whole, and a stop itself is left for the caller.
    const std::string_view taken = rest_.substr(0, rest_.find_first_of(stops));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::vector<Element> siblings() {
    std::vector<Element> elements;
    while (!rest_.empty() && !rest_.starts_with('}')) {
      if (!take(' ') && !take('\n')) elements.push_back(element());
    }
    return elements;
  }

  Element element() {
    Element element{.tag = until("@={}/ \n"), .op = {}, .value = {}, .quoted = false, .children = {}};
    if (take('@')) element.op = until("={}/ \n");
    // A slash takes exactly one child, so a space ends the whole path: in "a/b=1 c=2" the c is a
    // sibling of a, not of b.
    if (take('/')) {
      element.children.push_back(this->element());
    } else if (take('{')) {
      element.children = siblings();
      if (!take('}')) throw std::invalid_argument{"unclosed " + std::string{element.tag}};
    } else if (take('=')) {
      element.quoted = take('\'');
      element.value = until(element.quoted ? "'" : "} \n");
      if (element.quoted) take('\'');
    }
    return element;
  }

  void attribute(std::string_view name, std::string_view value) {
    xml_.append(" ").append(name).append("=\"").append(value).append("\"");
  }

  void write(const Element& element, std::string_view parent) {
    const std::string_view tag = element.tag;
    xml_.append("<").append(tag);
    if (const auto known = kNamespaces.find(tag); known != kNamespaces.end())
      attribute("xmlns", known->second);
    // Not in the table, as the tag alone does not decide: below an ocacl- root, acl stays in the
    // namespace of that root.
    if (tag == "acl" && !parent.starts_with("ocacl-")) attribute("xmlns", yang::kOpenConfigAcl);
    // Elements at the top have no common root, so each of them declares the prefixes that
    // operations and identities below it use.
    if (parent.empty()) {
      attribute("xmlns:nc", host::schema::kNetconf);
      attribute("xmlns:m", yang::kPacketMatchTypes);
      attribute("xmlns:oc-acl", yang::kOpenConfigAcl);
      attribute("xmlns:x", "urn:example:foreign");
    }
    if (!element.op.empty()) attribute("nc:operation", element.op);
    if (tag == "rpc") attribute("message-id", "1");
    xml_ += '>';
    const bool has_target = std::any_of(element.children.begin(), element.children.end(),
                                        [](const Element& child) { return child.tag == "target"; });
    // Written ahead of the children, as NETCONF wants the target first.
    if (tag == "edit-config" && !has_target) xml_ += "<target><running/></target>";
    for (const Element& child : element.children) write(child, tag);
    if (element.value) write_value(*element.value);
    xml_.append("</").append(tag).append(">");
  }

  void write_value(std::string_view text) {
    // Only a bare identity gets the prefix; one that is written with a prefix of its own does not
    // begin with these letters and goes out as it is.
    if (text.starts_with("IP_") || text.starts_with("TCP_") || text.starts_with("ETHERTYPE_")) xml_ += "m:";
    for (const char c : text) xml_ += c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string{c};
  }

  std::string_view rest_;
  std::string xml_;
};

std::string in_notation(const host::Node& node, Order order) {
  std::string text = node.tag;
  if (node.op != DT_OP_MERGE) text.append("@").append(host::kOperations[node.op]);
  if (node.value != nullptr) {
    // A value with a space, such as 'syn ack ', would otherwise end at it when it is read again.
    const char* const quote = std::string_view{node.value}.find(' ') != std::string_view::npos ? "'" : "";
    text.append("=").append(quote).append(node.value).append(quote);
  }
  const size_t count = host::children_of(node).size();
  if (count != 0) text.append(count == 1 ? "/" : "{").append(children_in_notation(node, order));
  return count > 1 ? text + "}" : text;
}

}  // namespace

std::string to_xml(std::string_view notation) { return Parser{notation}.parse(); }

std::string children_in_notation(const host::Node& parent, Order order) {
  std::vector<const host::Node*> children;
  for (const host::Node& child : host::children_of(parent)) children.push_back(&child);
  // The sort has to be stable, so that list entries and leaf-list values, which share a tag, keep
  // their order.
  if (order == Order::ByTag) {
    std::stable_sort(children.begin(), children.end(), [](const host::Node* a, const host::Node* b) {
      return std::string_view{a->tag} < b->tag;
    });
  }
  std::string text;
  for (const host::Node* child : children)
    text.append(text.empty() ? "" : " ").append(in_notation(*child, order));
  return text;
}

}  // namespace test
