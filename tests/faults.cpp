/*
 * Stands in for platform and C library functions that can fail, counting the calls and making a
 * chosen one fail. A call enters a __wrap_ function, which asks fails() or allocation_fails() and
 * then either reports failure or forwards its arguments unchanged. All share the one global
 * faults, which a test must reset before each run. The forwarding uses the plain names, so they
 * must still mean the real functions where this is linked; otherwise a wrapper would call itself.
 */
#include "tests/faults.h"

#include <cstdlib>
#include <cstring>

#include "platform/parcel.h"
#include "platform/tessel.h"
#include "platform/tolk_map.h"
#include "platform/tolk_strings.h"

namespace {

using Node = vexa_tolk_datatree;
using test::faults;

// One status serves all the injected failures, so the function that failed is told by
// faults.failed and not by this value.
constexpr vstat kInjected = 0x40ff0200;

// Counts first and compares then, so calls are numbered from 1. With fail_call 3, calls 1 and 2
// pass, 3 fails and 4 passes again: one failure for each reset.
bool fails(const char* function) {
  if (++faults.calls != faults.fail_call) return false;
  faults.failed = function;
  return true;
}

// Allocations share the numbering of the other calls and have a count of their own besides, which
// includes the one that fails.
bool allocation_fails(const char* function) {
  ++faults.allocations;
  return fails(function);
}

}  // namespace

// On an injected failure the real function is not called, so output parameters stay as the caller
// left them.
#define FALLIBLE(function, parameters, arguments) \
  extern "C" vstat __wrap_##function parameters { return fails(#function) ? kInjected : function arguments; }
#define ALLOCATING(function, parameters, arguments)                    \
  extern "C" void* __wrap_##function parameters {                      \
    return allocation_fails(#function) ? nullptr : function arguments; \
  }

// clang-format off
FALLIBLE(tolk_map_datatree_add_path_flagged,
         (tolk_map_ctx* ctx, Node* tree, const char* path, const char* ns, const char* value,
          const Node* source, Node** added, uint32_t list, uint32_t row),
         (ctx, tree, path, ns, value, source, added, list, row))
FALLIBLE(tolk_map_add_leaf_from_xpath,
         (tolk_map_ctx* ctx, const Node* source, Node* tree, const char* top, const char* ns,
          const char* const* segments, uint32_t count),
         (ctx, source, tree, top, ns, segments, count))
FALLIBLE(tolk_map_stitch_list_to_list, (tolk_map_ctx* ctx, const tolk_map_stitch_req* request), (ctx, request))
FALLIBLE(tolk_map_auto_stitch_list_to_list,
         (tolk_map_ctx* ctx, const Node* entry, Node* tree, const char* ns, const char* const* segments,
          uint32_t count),
         (ctx, entry, tree, ns, segments, count))
FALLIBLE(tolk_map_update_current_list_node, (tolk_map_ctx* ctx, const char* path), (ctx, path))
FALLIBLE(tolk_map_check_oc_leafref,
         (tolk_map_ctx* ctx, const char* path, const char* container, const char* key, const Node* entry),
         (ctx, path, container, key, entry))
FALLIBLE(tolk_map_validate_data_ns, (tolk_map_ctx* ctx, const Node* node, const char* ns, uint32_t flags),
         (ctx, node, ns, flags))
FALLIBLE(_tessel_bind, (tessel_conn_h_td* connection, const char* root, uint32_t flags),
         (connection, root, flags))
FALLIBLE(tessel_item_get,
         (tessel_conn_h_td connection, const char* item, uint32_t* type, void** data, uint32_t* length,
          uint32_t flags),
         (connection, item, type, data, length, flags))
FALLIBLE(tessel_find,
         (tessel_conn_h_td connection, const char* pattern, const char* options, uint32_t* count,
          tessel_list** list, uint32_t flags, uint32_t reserved),
         (connection, pattern, options, count, list, flags, reserved))
FALLIBLE(tessel_list_next, (tessel_list* list, char** item, uint32_t* type, uint32_t* length),
         (list, item, type, length))
FALLIBLE(parcel_decode, (const void* data, uint32_t length, void* record, const parcel_desc* descriptor),
         (data, length, record, descriptor))
ALLOCATING(calloc, (size_t count, size_t size), (count, size))
ALLOCATING(strdup, (const char* text), (text))
ALLOCATING(tolk_strdup, (const char* text, const char* owner), (text, owner))
// clang-format on

extern "C" vstat __wrap_parcel_register(const parcel_desc* descriptor) {
  // Has its own flag and stays out of the count, so a walk through the calls does not fail it.
  // Resetting faults clears the flag too.
  return faults.fail_registration ? kInjected : parcel_register(descriptor);
}

extern "C" int __wrap_platform_get_router_type() { return faults.router_type; }
