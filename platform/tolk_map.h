// The management framework as a mapping plug-in sees it: the request being served, the services
// that build trees and keep track of the walk, and the record through which a plug-in registers.
#pragma once

#include <cstdint>

#include "platform/datatree.h"
#include "platform/tolk_log.h"
#include "platform/vstat.h"

// tolk_map_request::kind. The framework has further kinds, which are neither reads nor edits.
inline constexpr uint32_t TOLK_REQUEST_GET_CONFIG = 0;
inline constexpr uint32_t TOLK_REQUEST_EDIT_CONFIG = 1;
inline constexpr uint32_t TOLK_REQUEST_EDIT_8 = 8;
inline constexpr uint32_t TOLK_REQUEST_GET = 10;
inline constexpr uint32_t TOLK_REQUEST_EDIT_15 = 15;

// tolk_map_request::select_mode in which a selection leaves the config leaves out.
inline constexpr uint32_t TOLK_SELECT_WITHOUT_CONFIG = 2;

struct tolk_map_request {
  uint32_t kind;
  uint8_t select_bits1;
  uint8_t select_bits2;
  uint8_t select_bits3;
  uint8_t select_bits4;
  uint32_t select_bits5;
  uint8_t select_bits6;
  uint32_t select_mode;
  uint8_t select_bits7;
  uint8_t select_bits8;
  uint8_t select_bits9;
};

// req_flags
inline constexpr uint32_t REQ_REPLACE_REMOVE = 0x40;
inline constexpr uint32_t REQ_REPLACE_MERGE = 0x80;
inline constexpr uint32_t REQ_XPATH_ERROR = 0x100;

// filter_flags
inline constexpr uint32_t FILTER_SELECT_ALL = 0x1;
inline constexpr uint32_t FILTER_SELECTION_LEAF = 0x2;
inline constexpr uint32_t FILTER_CONTENT_MATCH = 0x4;
inline constexpr uint32_t FILTER_CONTENT_MATCH_SEEN = 0x10000;

// expanding
inline constexpr uint32_t EXPANDING_NONE = 0;
inline constexpr uint32_t EXPANDING_SUBTREE = 1;   // a delete is being spread over a subtree
inline constexpr uint32_t EXPANDING_LIST_MAP = 2;  // the list map of a keys-only delete runs

struct tolk_map_req_state {
  tolk_map_request* request;
  char* error_tag;  // from tolk_strdup(); the framework frees the last one
  char* acl_type;   // from calloc(); the framework frees the last one
  uint32_t req_flags;
  uint32_t expanding;
  uint32_t walk_all;  // 1 during a whole-subtree pass
  uint32_t filter_flags;
  uint32_t replace_marker;
  uint8_t output_list_depth;
};

struct tolk_map_ctx {
  tolk_map_req_state* req_state;
  tolk_debug_filter debug_filter;
  void* err_log;
  void* trc_log;
  void* trace_ring;
  uint32_t trace_ring_on;
  uint32_t last_list_op;
};

// The shape of every root, walker, hook and map; a container's map also gets its child count.
using tolk_map_fn = vstat(tolk_map_ctx* ctx, const vexa_tolk_datatree* node, vexa_tolk_datatree* out);
using tolk_map_container_fn = vstat(tolk_map_ctx* ctx, const vexa_tolk_datatree* node, uint32_t child_count,
                                    vexa_tolk_datatree* out);

struct tolk_map_reg_record {
  char description[81];
  char native_ns[81];
  char oc_ns[81];
  char native_top[81];
  char oc_top[81];
  tolk_map_fn* oc_to_native_root;
  void* reserved0[2];
  tolk_map_fn* native_to_oc_root;
  uint32_t flag_word0;
  uint32_t flag_word1;
  void* reserved1;
  int (*disable_capability_cb)(const char* ns);
};

struct tolk_map_stitch_req {
  vexa_tolk_datatree* dst;
  void* reserved0;
  uint32_t word1;
  uint32_t word2;
  char reserved1[300];
  char stitch_ns[250];
  char instance_path[1000];  // "/a/list[key=value]/"; a value ends at the next "]"
  char target_path[1000];    // the same without predicates
};

using tolk_map_itree_fn = vstat(tolk_map_ctx* ctx, vexa_tolk_datatree* instance, vexa_tolk_datatree* out,
                                uint32_t flags);

// Instances that a list map pushes to have them walked in place of the request's one entry.
struct tolk_map_itree_entry {
  vexa_tolk_datatree* itree_nodes;
  uint32_t itree_count;
  tolk_map_itree_fn* itree_fn;
};

inline constexpr uint32_t TOLK_LEVEL_CONTAINER = 1;
inline constexpr uint32_t TOLK_LEVEL_LIST_ENTRY = 2;

extern "C" {

// Adds a schema path (absolute, or a bare key name below a request entry) under the list instances
// added or stitched last. The value is copied; the path takes the op of `source`, merge without one.
// `new_node` is good until the next addition to the tree.
vstat tolk_map_datatree_add_path_flagged(tolk_map_ctx* ctx, vexa_tolk_datatree* tree, const char* path,
                                         const char* ns, const char* value, const vexa_tolk_datatree* source,
                                         vexa_tolk_datatree** new_node, uint32_t list_flag,
                                         uint32_t row_flags);
// Adds a read path, given as "/step" segments of which the first repeats `top`.
vstat tolk_map_add_leaf_from_xpath(tolk_map_ctx* ctx, const vexa_tolk_datatree* source,
                                   vexa_tolk_datatree* tree, const char* top, const char* ns,
                                   const char* const* segments, uint32_t count);

// Both find or create a list instance of a reply and make it the one that later paths descend through.
vstat tolk_map_stitch_list_to_list(tolk_map_ctx* ctx, const tolk_map_stitch_req* request);
vstat tolk_map_auto_stitch_list_to_list(tolk_map_ctx* ctx, const vexa_tolk_datatree* entry,
                                        vexa_tolk_datatree* tree, const char* ns, const char* const* segments,
                                        uint32_t count);

int tolk_map_is_request_delete(const vexa_tolk_datatree* node);
int tolk_map_is_request_add(tolk_map_ctx* ctx, const vexa_tolk_datatree* node);
int tolk_map_do_these_match(const char* a, const char* b);
// 0 when the node's identity value is of the namespace.
vstat tolk_map_validate_data_ns(tolk_map_ctx* ctx, const vexa_tolk_datatree* node, const char* ns,
                                uint32_t flags);
// 0 when the entry's key equals its twin in the child `container`.
vstat tolk_map_check_oc_leafref(tolk_map_ctx* ctx, const char* list_path, const char* container,
                                const char* key, const vexa_tolk_datatree* entry);

void tolk_map_add_to_node_hierarchy(tolk_map_ctx* ctx, const vexa_tolk_datatree* node, uint32_t level);
void tolk_map_remove_from_node_hierarchy(tolk_map_ctx* ctx, const vexa_tolk_datatree* node);
// Makes the top of the hierarchy the current entry of the list. The path is not copied.
vstat tolk_map_update_current_list_node(tolk_map_ctx* ctx, const char* list_path);
// A leaf of the current entry at or above `path`. `*value` is left alone when there is none.
vstat tolk_map_get_node_info(tolk_map_ctx* ctx, const char* path, const char* leaf, char** value);

void tolk_add_to_output_list_ctx(tolk_map_ctx* ctx, const vexa_tolk_datatree* entry,
                                 vexa_tolk_datatree* tree);
void tolk_remove_from_output_list_ctx(tolk_map_ctx* ctx, const vexa_tolk_datatree* entry,
                                      vexa_tolk_datatree* tree);

void tolk_map_util_itree_stack_push(tolk_map_ctx* ctx, vexa_tolk_datatree* nodes, uint32_t count,
                                    tolk_map_itree_fn* fn);
void tolk_map_util_itree_stack_pop(tolk_map_ctx* ctx);
uint32_t tolk_map_util_itree_stack_size(tolk_map_ctx* ctx);
void tolk_map_util_itree_stack_peak(tolk_map_ctx* ctx, tolk_map_itree_entry** top);

// Notes the current node as the place of a refusal. Only the root's result fails a request.
void tolk_oc_error_path(tolk_map_ctx* ctx);
}
