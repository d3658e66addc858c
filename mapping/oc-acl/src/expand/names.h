// How exported names are spelled. OCACL_MODULE, their common beginning, is set by each node table.
#pragma once

#include "engine/call.h"

#define OCACL_JOIN_TOKENS(a, b) a##_##b
#define OCACL_JOIN(a, b) OCACL_JOIN_TOKENS(a, b)
#define OCACL_QUOTE_TOKEN(name) #name
#define OCACL_QUOTE(name) OCACL_QUOTE_TOKEN(name)

// A map's shape is one of cont, list and leaf.
#define OCACL_NAME(tail) OCACL_JOIN(OCACL_MODULE, tail)
#define OCACL_MAP_NAME(shape, tail) OCACL_NAME(shape##_##tail)
#define OCACL_HOOK_NAME(tail) OCACL_NAME(tail##_parse_augments)

#define OCACL_SHARED_MAP_cont OCACL_NAME(duck_map_container)
#define OCACL_SHARED_MAP_list OCACL_NAME(duck_map_list)
#define OCACL_SHARED_MAP_leaf OCACL_NAME(duck_map_leaf)

#define OCACL_PARAMETERS (tolk_map_ctx * ctx, const Node* node, Node* out)
#define OCACL_PARAMETERS_list OCACL_PARAMETERS
#define OCACL_PARAMETERS_leaf OCACL_PARAMETERS
#define OCACL_PARAMETERS_cont (tolk_map_ctx * ctx, const Node* node, uint32_t child_count, Node* out)

#define OCACL_CALL (Call{OCACL_FUNCTION, ctx, node, out})
#define OCACL_CALL_list OCACL_CALL
#define OCACL_CALL_leaf OCACL_CALL
#define OCACL_CALL_cont (Call{OCACL_FUNCTION, ctx, node, out, child_count})
