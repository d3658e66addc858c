// The walker of native data, configuration and state alike. It goes down the tree once and calls the
// map of every node that has a row; the maps write the reply.
#pragma once

#include "engine/row.h"

namespace ocacl {

vstat walk_native(const Row& row, tolk_map_ctx* ctx, const Node* node, Node* reply);

// The way into the container `row`, which augments a node of another module.
vstat walk_augment(const Call& call, const Row& row, MapFn* augment_hook);

// What a node does with children of other namespaces unless it has a hook of its own: nothing.
inline vstat config_augment_hook(const Call& call) { return run_callback(call, do_nothing); }
inline vstat state_augment_hook(const Call& /*call*/) { return VSTAT_OK; }

}  // namespace ocacl
