// One call of a walker, map or callback: its arguments, the frame of trace lines and checks around
// it, and the framework services that its body uses.
#pragma once

#include <initializer_list>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/path.h"
#include "engine/scopes.h"

#define OCACL_EXPORT extern "C" __attribute__((visibility("default")))
// A strong function of the same name takes the place of a weak one.
#define OCACL_WEAK OCACL_EXPORT __attribute__((weak))

namespace ocacl {

using MapFn = tolk_map_fn;
using ContainerMapFn = tolk_map_container_fn;

// What a request wants done with a node.
enum class Intent { Read, Delete, Edit, Nothing };

struct Call {
  const char* name;   // for the trace buffer and the bounded string functions
  FrameSites* frame;  // its "Start" and "End" lines
  tolk_map_ctx* ctx;
  const Node* node = nullptr;
  Node* out = nullptr;
  uint32_t child_count = 0;

  // The same call, for a step that logs under a name of its own; with frame sites, in a frame of its own.
  Call named(const char* step) const { return named(step, frame); }
  Call named(const char* step, FrameSites* sites) const { return {step, sites, ctx, node, out, child_count}; }
  Call with(const Node* other) const { return {name, frame, ctx, other, out, child_count}; }
  bool lacks_arguments() const { return node == nullptr || out == nullptr; }

  tolk_map_req_state& state() const { return *ctx->req_state; }
  uint32_t kind() const { return state().request->kind; }
  bool wants_state() const { return kind() == TOLK_REQUEST_GET; }
  bool is_read() const { return kind() == TOLK_REQUEST_GET_CONFIG || wants_state(); }
  bool is_edit() const {
    return kind() == TOLK_REQUEST_EDIT_CONFIG || kind() == TOLK_REQUEST_EDIT_8 ||
           kind() == TOLK_REQUEST_EDIT_15;
  }
  Intent intent() const {
    if (is_read()) return Intent::Read;
    if (is_deleted(node)) return Intent::Delete;
    return is_edit() ? Intent::Edit : Intent::Nothing;
  }

  bool in_pass() const { return state().walk_all == 1; }
  bool expanding() const { return state().expanding != EXPANDING_NONE; }
  // The node is then not the function's own but an ancestor that is read or deleted whole.
  bool stands_for_subtree() const { return in_pass() || expanding(); }
  char* own_value() const { return stands_for_subtree() ? nullptr : node->value; }
};

void require_context(const tolk_map_ctx* ctx);

// Both require the context.
void trace_start(const Call& call);
vstat trace_end(const Call& call, vstat result);

// Each logs its message and gives the code to return.
vstat refuse_missing_arguments(const Call& call);
vstat refuse_missing_children(const Call& call);
vstat refuse_missing_tag(const Call& call);

// Marks the request as refused at the current node.
vstat refuse(const Call& call, vstat code);
void set_error_tag(const Call& call, const char* tag);

// The frame without its "End" line, for a body that writes that line itself or not at all.
template <class Body, class... Arguments>
vstat run_open_ended(const Call& call, Body&& body, const Arguments&... arguments) {
  trace_start(call);
  return call.lacks_arguments() ? refuse_missing_arguments(call) : body(call, arguments...);
}

// The usual frame: "Start", the argument check, the body, "End".
template <class Body, class... Arguments>
vstat run_callback(const Call& call, Body&& body, const Arguments&... arguments) {
  return run_open_ended(call, [&](const Call&) { return trace_end(call, body(call, arguments...)); });
}

// The frame without the argument check, for a function that takes no trees.
template <class Body, class... Arguments>
vstat run_traced(const Call& call, Body&& body, const Arguments&... arguments) {
  trace_start(call);
  return trace_end(call, body(call, arguments...));
}

inline vstat do_nothing(const Call& /*call*/) { return VSTAT_OK; }

// Runs the steps in order up to the first that fails.
template <class... Steps>
vstat in_order(Steps&&... steps) {
  vstat result = VSTAT_OK;
  static_cast<void>((((result = steps()) == VSTAT_OK) && ...));
  return result;
}

// Likewise, one step for each item.
template <class Items, class Step>
vstat for_each(Items&& items, Step&& step) {
  for (auto&& item : items) {
    if (const vstat result = step(item); result != VSTAT_OK) return result;
  }
  return VSTAT_OK;
}

struct Write {
  const char* path;
  const char* value = nullptr;
};

struct WriteFlags {
  uint32_t list = 0;  // a new list instance or leaf-list value
  uint32_t row = 0;
};
inline constexpr WriteFlags kNewInstance{.list = 1};

// Adds the paths to the call's output up to the first failure. They take the op of `source`, and are
// merged without one.
vstat add_paths(const Call& call, const char* ns, const Node* source, std::initializer_list<Write> writes,
                WriteFlags flags = {});
// Adds the paths as removals, whatever the op of the call's node.
vstat remove_paths(const Call& call, const char* ns, std::initializer_list<Write> writes,
                   WriteFlags flags = {});

// What a list entry of an edit asks of the nodes below it, as its walker found them.
struct AskedBelow {
  bool merges = false;      // a node without children is not taken away, nor is any node above it
  bool takes_away = false;  // a node is deleted or removed
  bool deletes = false;     // a node, a key too, is deleted, so it has to be there
  bool refused = false;     // a node is deleted alone, and it has no row or its row's map refuses that
};

// While the list map of an entry runs, what the entry asks below it, where the walker has told it
// (see Trait::DeletedByKeys); null for any other node, and outside that call.
const AskedBelow* asked_below(const Call& call);

// Tells the list map of `entry` what the entry asks below it, until it ends. A thread walks one request
// at a time, so what it tells is the thread's own.
class AskedBelowScope : Scope {
 public:
  AskedBelowScope(const Node* entry, const AskedBelow& asked);
  ~AskedBelowScope();

 private:
  const Node* entry_before_;
  const AskedBelow* asked_before_;
};

// The text of a leaf in the list entry being walked, or null.
const char* look_up(const Call& call, const Leaf& leaf);

// Equality by the framework's bounded comparison. An absent text equals nothing.
bool same_text(const Call& call, const char* text, const char* literal);

}  // namespace ocacl
