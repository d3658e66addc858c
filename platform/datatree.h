// The framework's tree node: one type for requests, replies and native data. Only the framework
// creates and frees nodes.
#pragma once

#include <cstdint>

// op
inline constexpr uint32_t DT_OP_MERGE = 0;
inline constexpr uint32_t DT_OP_REPLACE = 1;
inline constexpr uint32_t DT_OP_CREATE = 2;
inline constexpr uint32_t DT_OP_DELETE = 3;
inline constexpr uint32_t DT_OP_REMOVE = 4;

// node_kind
inline constexpr uint32_t DT_KIND_LEAF = 1;
inline constexpr uint32_t DT_KIND_LEAF_LIST = 2;
inline constexpr uint32_t DT_KIND_CONTAINER = 3;
inline constexpr uint32_t DT_KIND_LIST = 4;
inline constexpr uint32_t DT_KIND_CONTENT_MATCH = 6;

// kind_flags
inline constexpr uint8_t DT_KIND_SET = 0x04;

// error_kind
inline constexpr uint32_t DT_ERR_KIND_XPATH = 5;

// node_flags
inline constexpr uint32_t DT_HAS_VALUE = 0x2;
inline constexpr uint32_t DT_OP_SET = 0x10;
inline constexpr uint32_t DT_HAS_CHILDREN = 0x40;
inline constexpr uint32_t DT_KEY = 0x200;
inline constexpr uint32_t DT_XPATH_ERROR = 0x800;
inline constexpr uint32_t DT_VALUE_NS = 0x1000;

struct vexa_tolk_datatree {
  const char* tag;
  const char* ns;
  char* value;                   // null when the node has none
  const char* value_ns;          // of an identity value; a reply node owns it and frees it with free()
  vexa_tolk_datatree* children;  // contiguous; valid only with DT_HAS_CHILDREN
  uint32_t n_children;
  uint32_t op;
  uint32_t node_kind;
  uint32_t error_kind;
  uint32_t node_flags;
  uint8_t kind_flags;
  uint8_t is_key;

  // The framework's own bookkeeping.
  uint8_t selection;
  uint32_t capacity;
  uint32_t list_slot;
};
