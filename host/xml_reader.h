// XML into trees.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/forest.h"

namespace host {

// In Node::node_flags: of an element that carries an attribute other than a namespace declaration, of
// an identity value that names its namespace by a prefix, and of a filter's value outside its leaf's type.
inline constexpr uint32_t kCarriesAttributes = 0x100000;
inline constexpr uint32_t kPrefixedValue = 0x200000;
inline constexpr uint32_t kOutsideType = 0x400000;

struct Attribute {
  std::string prefix;
  std::string ns;
  std::string name;
  std::string value;
};

// Throws an RpcError for a document that is broken or that the host will not take. The attributes of
// the top element are known even then, if the parser got that far.
Node read_xml(std::istream& xml, Forest& forest, std::vector<Attribute>* top_attributes = nullptr);

std::string_view trimmed(std::string_view text);

}  // namespace host
