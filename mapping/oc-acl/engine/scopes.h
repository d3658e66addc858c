// Scope guards for whatever a walk changes in the framework's state and has to change back.
#pragma once

#include <utility>

#include "engine/node.h"

namespace ocacl {

struct Scope {
  Scope() = default;
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// Gives a field of the request state a value for a while.
class FieldScope : Scope {
 public:
  FieldScope(uint32_t& field, uint32_t value) : field_(field), before_(std::exchange(field, value)) {}
  ~FieldScope() { field_ = before_; }

 private:
  uint32_t& field_;
  uint32_t before_;
};

// Gives a node another op for a while. DT_OP_SET stays set afterwards.
class OpScope : Scope {
 public:
  OpScope(const Node* node, uint32_t op) : node_(node), before_(node->op) { set_op(node, op); }
  ~OpScope() { set_op(node_, before_); }

 private:
  const Node* node_;
  uint32_t before_;
};

enum class Level : uint32_t { Container = TOLK_LEVEL_CONTAINER, ListEntry = TOLK_LEVEL_LIST_ENTRY };

class HierarchyScope : Scope {
 public:
  HierarchyScope(tolk_map_ctx* ctx, const Node* node, Level level) : ctx_(ctx), node_(node) {
    tolk_map_add_to_node_hierarchy(ctx, node, static_cast<uint32_t>(level));
  }
  ~HierarchyScope() { tolk_map_remove_from_node_hierarchy(ctx_, node_); }

 private:
  tolk_map_ctx* ctx_;
  const Node* node_;
};

class HiddenChildren : Scope {
 public:
  explicit HiddenChildren(const Node* node)
      : node_(writable(node)),
        children_(std::exchange(node_.children, nullptr)),
        count_(std::exchange(node_.n_children, 0)),
        flag_(node_.node_flags & DT_HAS_CHILDREN) {
    node_.node_flags &= ~DT_HAS_CHILDREN;
  }
  ~HiddenChildren() {
    node_.children = children_;
    node_.n_children = count_;
    node_.node_flags |= flag_;
  }

 private:
  Node& node_;
  Node* children_;
  uint32_t count_;
  uint32_t flag_;
};

// A replace runs as a remove followed by a merge. It starts in the remove phase, and hands the state
// of an enclosing replace back when it ends.
class ReplaceScope : Scope {
 public:
  ReplaceScope(tolk_map_req_state& state, const Node* node)
      : state_(state),
        node_(node),
        outer_phase_(state.req_flags & kPhases),
        op_(node, DT_OP_REMOVE),
        marker_(state.replace_marker, 1) {
    set_phase(REQ_REPLACE_REMOVE);
  }
  ~ReplaceScope() { set_phase(outer_phase_); }

  void begin_merge() {
    set_op(node_, DT_OP_MERGE);
    set_phase(REQ_REPLACE_MERGE);
  }

 private:
  static constexpr uint32_t kPhases = REQ_REPLACE_REMOVE | REQ_REPLACE_MERGE;

  void set_phase(uint32_t phase) { state_.req_flags = (state_.req_flags & ~kPhases) | phase; }

  tolk_map_req_state& state_;
  const Node* node_;
  uint32_t outer_phase_;
  OpScope op_;
  FieldScope marker_;
};

}  // namespace ocacl
