// The walker of a client's request. It goes down the request in tree order and calls the map of every
// node. Where the request reads or deletes a subtree without spelling it out, a whole-subtree pass
// calls every map below with the node at which the pass started.
#pragma once

#include "engine/row.h"

namespace ocacl {

vstat walk_request(const Row& row, tolk_map_ctx* ctx, const Node* node, Node* out);

// Gets the children of other namespaces, and refuses those that the request adds.
vstat request_augment_hook(const Call& call);

}  // namespace ocacl
