// Every kind of map that a node table can ask for. A table's exported maps are calls of these.
#pragma once

#include <array>
#include <initializer_list>

#include "engine/row.h"

// One native path that a request node is written to. A condition enables those that apply.
struct xpath_list_type_t {
  char xpath[250];
  char xpath_ns[102];
  const char* (*get_value)(const vexa_tolk_datatree* node);
  uint32_t enabled;
  uint32_t row_flags;
  char extra[256];
};

namespace ocacl {

// Maps for either direction.

vstat map_no_op(const Call& call);  // checks nothing, and traces only "End"
vstat map_nothing(const Call& call);
vstat map_by_callback(const Call& call, MapFn* callback);

template <class... Callbacks>
vstat map_container_by_callbacks(const Call& call, Callbacks*... callbacks) {
  return run_callback(call, [&](const Call&) {
    return in_order([&] { return callbacks(call.ctx, call.node, call.child_count, call.out); }...);
  });
}

// Maps of a request.

inline constexpr int kNativeTargets = 3;
using NativeTargets = std::array<xpath_list_type_t, kNativeTargets + 1>;  // the last is a terminator
using TargetCondition = vstat(tolk_map_ctx* ctx, int count, xpath_list_type_t* targets);

const char* ocacl_get_node_value(const Node* node);

constexpr xpath_list_type_t native_target(std::string_view path, std::string_view ns,
                                          std::string_view extra = "NULL") {
  xpath_list_type_t target{{}, {}, ocacl_get_node_value, 0, 0, {}};
  path.copy(target.xpath, sizeof target.xpath - 1);
  ns.copy(target.xpath_ns, sizeof target.xpath_ns - 1);
  extra.copy(target.extra, sizeof target.extra - 1);
  return target;
}
inline constexpr xpath_list_type_t kNoMoreTargets = native_target("NULL", "NULL", "None");

// `admit` may refuse the entry before anything is written.
vstat map_list_to_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                          vstat (*admit)(const Call&) = do_nothing);
// What a leaf given without text holds in an edit: nothing, which the framework refuses to write, or,
// for a string, the empty text.
enum class Untexted { WritesNoValue, WritesEmptyText };
vstat map_leaf_to_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                          Untexted untexted = Untexted::WritesNoValue);
// The key of an entry: `complete` writes below the native instances once their key leaves are written,
// which the framework needs before it places anything else there.
vstat map_key_to_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                         vstat (*complete)(const Call&));
vstat map_unsupported_leaf(const Call& call);

// A tree of operational data, which keeps a state leaf under the leaf's own path unless told otherwise.
struct StateTree {
  const char* top;
  const char* ns;
  size_t flag = 0;  // which of a StateCondition's flags speaks for this tree
  const char* path = nullptr;

  constexpr StateTree at(const char* other_path) const { return {top, ns, flag, other_path}; }
};
using StateCondition = vstat(tolk_map_ctx* ctx, int* first, int* second, int* third);

// Asks for a state leaf in the trees that the condition flags; in all of them without a condition.
vstat map_state_leaf(const Call& call, const Row& row, StateCondition* condition,
                     std::initializer_list<StateTree> trees);

// Maps of an operational tree, which below its top mirrors the reply. They trace only "Start".

vstat map_mirrored_container(const Call& call);
vstat map_mirrored_list(const Call& call, const Row& row, const char* reply_ns);
vstat map_mirrored_leaf(const Call& call, const Row& row, const char* reply_ns, const char* reply_path);

}  // namespace ocacl
