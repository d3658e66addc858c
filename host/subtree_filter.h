// Subtree filtering by RFC 6241, section 6.2, with the keys of a list always kept.
#pragma once

#include "host/forest.h"

namespace host {

// Node::selection
inline constexpr uint8_t kNotSelected = 0;
inline constexpr uint8_t kSelectedInPart = 1;
inline constexpr uint8_t kSelectedWhole = 2;

// A copy without operations. Elements of no namespace, which match any, get `ns`.
Node copy_filter(const Node& filter, const char* ns, Forest& forest);

// Marks what the children of `filter` select among those of `data`.
void apply_filter(const Node& filter, Node& data, Forest& forest);

}  // namespace host
