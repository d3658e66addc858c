#include "tests/notation.h"

#include <algorithm>
#include <map>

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

class Parser {
 public:
  explicit Parser(std::string_view text) : rest_(text) {}

  std::string parse() {
    siblings("");
    if (!rest_.empty()) throw std::invalid_argument{"unbalanced notation at " + std::string{rest_}};
    return xml_;
  }

 private:
  bool take(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view until(const char* stops) {
    const std::string_view taken = rest_.substr(0, rest_.find_first_of(stops));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  void attribute(std::string_view name, std::string_view value) {
    xml_.append(" ").append(name).append("=\"").append(value).append("\"");
  }

  void siblings(std::string_view parent) {
    while (!rest_.empty() && !rest_.starts_with('}')) {
      if (!take(' ') && !take('\n')) node(parent);
    }
  }

  void node(std::string_view parent) {
    const std::string_view tag = until("@={}/ \n");
    xml_.append("<").append(tag);
    if (const auto known = kNamespaces.find(tag); known != kNamespaces.end())
      attribute("xmlns", known->second);
    if (tag == "acl" && !parent.starts_with("ocacl-")) attribute("xmlns", yang::kOpenConfigAcl);
    if (parent.empty()) {
      attribute("xmlns:nc", host::schema::kNetconf);
      attribute("xmlns:m", yang::kPacketMatchTypes);
      attribute("xmlns:x", "urn:example:foreign");
    }
    if (take('@')) attribute("nc:operation", until("={}/ \n"));
    xml_ += '>';

    if (take('/')) {
      node(tag);
    } else if (take('{')) {
      siblings(tag);
      if (!take('}')) throw std::invalid_argument{"unclosed " + std::string{tag}};
    } else if (take('=')) {
      value();
    }
    xml_.append("</").append(tag).append(">");
  }

  void value() {
    const bool quoted = take('\'');
    const std::string_view text = until(quoted ? "'" : "} \n");
    if (quoted) take('\'');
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
