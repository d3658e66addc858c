#include "host/subtree_filter.h"

#include <algorithm>
#include <cstring>

#include "host/xml_reader.h"

namespace host {
namespace {

bool is_content_match(const Node& filter) { return filter.value != nullptr; }

// A value outside its leaf's type is none that the data can hold. An attribute is a condition too
// (RFC 6241, 6.2.2), and no node of these models has one.
bool matches(const Node& filter, const Node& data) {
  if (filter.tag != data.tag || filter.ns != data.ns ||
      (filter.node_flags & (kCarriesAttributes | kOutsideType)) != 0)
    return false;
  return !is_content_match(filter) || (data.value != nullptr && std::strcmp(filter.value, data.value) == 0);
}

// An instance that the filter names by its keys is looked up, not searched for.
std::span<Node> candidates(const Node& filter, const Node& parent, Forest& forest) {
  if (const schema::List* const list = schema::list_of(parent.tag, filter.tag, filter.ns)) {
    if (const InstanceKey key{*list, filter}; key.complete) {
      Node* const instance = forest.select_instance(parent, key);
      return {instance, instance != nullptr ? size_t{1} : size_t{0}};
    }
  }
  return children_of(parent);
}

bool select(const Node& filter, Node& data, Forest& forest);

bool select_children(const Node& filter, Node& data, Forest& forest) {
  bool selected = false;
  for (const Node& wanted : children_of(filter)) {
    for (Node& child : candidates(wanted, data, forest)) {
      if (matches(wanted, child) && select(wanted, child, forest)) selected = true;
    }
  }
  if (!selected) return false;

  data.selection = std::max(data.selection, kSelectedInPart);
  for (Node& child : children_of(data)) {
    if (schema::role_of(data.tag, child.tag) != schema::Role::Key) break;
    child.selection = kSelectedWhole;
  }
  return true;
}

bool select(const Node& filter, Node& data, Forest& forest) {
  const std::span<Node> wanted = children_of(filter);
  const std::span<Node> present = children_of(data);
  const auto fails = [&](const Node& condition) {
    return is_content_match(condition) && std::none_of(present.begin(), present.end(), [&](const Node& leaf) {
             return matches(condition, leaf);
           });
  };
  if (std::any_of(wanted.begin(), wanted.end(), fails)) return false;
  if (!std::all_of(wanted.begin(), wanted.end(), is_content_match))
    return select_children(filter, data, forest);
  data.selection = kSelectedWhole;
  return true;
}

}  // namespace

Node copy_filter(const Node& filter, const char* ns, Forest& forest) {
  Node copy = Forest::node(filter.tag, *filter.ns != '\0' ? filter.ns : ns);
  copy.value_ns = filter.value_ns;
  copy.node_flags = filter.node_flags & (DT_VALUE_NS | kCarriesAttributes | kPrefixedValue | kOutsideType);
  // A content match compares the text as it stands; the reader has already taken blanks for no text.
  if (filter.value != nullptr) forest.set_value(copy, filter.value);
  forest.set_children(copy, children_of(filter));
  for (Node& child : children_of(copy)) child = copy_filter(child, ns, forest);
  return copy;
}

void apply_filter(const Node& filter, Node& data, Forest& forest) { select_children(filter, data, forest); }

}  // namespace host
