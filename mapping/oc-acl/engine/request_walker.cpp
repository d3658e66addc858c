/*
 * Walks a client's request against the row tables and calls the maps. walk_request() picks the
 * walk by the row's kind; containers come back to it for their children, one by one from the
 * request, or row by row in a pass that hands down the same node. On a read, leaves record in the
 * shared filter_flags what the filter holds, and their container reads the flags afterwards to
 * decide on a pass.
 */
#include "engine/request_walker.h"

#include "engine/request_steps.h"

namespace ocacl {
namespace {

void clear_filter_flags(const Call& call) {
  call.state().filter_flags &= ~(FILTER_SELECT_ALL | FILTER_SELECTION_LEAF | FILTER_CONTENT_MATCH);
}

bool has_filter_flag(const Call& call, uint32_t flag) { return (call.state().filter_flags & flag) != 0; }

vstat without_refusal(vstat result) {
  switch (result) {
    case TOLK_MAP_SKIP:
    case TOLK_MAP_ERR_INVALID_ARGS:
    case TOLK_MAP_ERR_BAD_TREE:
    case TOLK_MAP_ERR_UNSUPPORTED:
    case TOLK_MAP_ERR_LIST_KEY:
    case TOLK_MAP_ERR_DELETE_REFUSED:
    case TOLK_MAP_ERR_FOREIGN_NODE:
      return VSTAT_OK;
    default:
      return result;
  }
}

// The rows get call.node, where the pass began, not a child of it. State rows are left out unless
// the request wants state.
template <class Predicate>
vstat pass_children(const Call& call, const Row& row, Predicate included) {
  return for_each(row.children(), [&](const Row& child) {
    if (!included(child) || !is_open(call, child)) return VSTAT_OK;
    return without_refusal(walk_request(child, call.ctx, call.node, call.out));
  });
}

vstat pass_hook(const Call& call, const Row& row) {
  return without_refusal(row.augment_hook(call.ctx, call.node, call.out));
}

vstat walk_leaf(const Call& call, const Row& row) {
  const vstat result = row.map.plain(call.ctx, call.node, call.out);
  if (call.stands_for_subtree()) return result;

  const bool is_leaf_list = row.kind == Kind::LeafList;
  mark_kind(call.node, is_leaf_list ? DT_KIND_LEAF_LIST : DT_KIND_LEAF);
  // A key's value is therefore no content match, and an empty key no selection.
  if (row.is_key || !call.is_read()) return result;

  // A value of a leaf-list in a filter selects as a leaf's value does (RFC 6241, 6.2.5): a match on one
  // TCP flag brings back its container whole, the ports beside the flags. Such a value keeps the mark
  // that tells the framework it is one of a leaf-list.
  if (has_value(*call.node)) {
    if (!is_leaf_list) mark_kind(call.node, DT_KIND_CONTENT_MATCH);
    call.state().filter_flags |= FILTER_CONTENT_MATCH | FILTER_CONTENT_MATCH_SEEN;
  } else {
    call.state().filter_flags |= FILTER_SELECTION_LEAF;
  }
  return result;
}

class ContainerWalk {
 public:
  ContainerWalk(const Call& call, const Row& row) : call_(call), row_(row) {}

  vstat run() {
    if (lacks_children(call_.node)) return trace_end(call_, refuse_missing_children(call_));
    std::span<Node> children = children_of(call_.node);
    // A delete covers the whole subtree, so children beside it are refused before the container's
    // map runs. Without children it goes on, and the pass in walk_once() reaches what is below.
    if (!row_.read_only && !children.empty() && !call_.stands_for_subtree() && is_deleted(call_.node)) {
      OCACL_TRC(call_, "Delete request with subtree present");
      return trace_end(call_, TOLK_MAP_ERR_INVALID_ARGS);
    }
    // These children belong to the level where the pass began. With the span emptied, walk_once()
    // does not look them up under this row and goes on with the pass.
    if (call_.in_pass() && has_filter_flag(call_, FILTER_SELECT_ALL)) children = {};

    const vstat result = enter_and_walk(children);
    return skipped_ ? result : trace_end(call_, result);
  }

 private:
  vstat enter_and_walk(std::span<Node> children) {
    const EnteredScope entered{call_, Level::Container};
    return call_.node->op == DT_OP_REPLACE ? remove_then_merge(children) : walk_once(children, VSTAT_OK);
  }

  vstat remove_then_merge(std::span<Node> children) {
    ReplaceScope replace{call_.state(), call_.node};
    // The maps below get the node itself, so the empty span alone would not keep its children from
    // them. The lambda ends the hiding before the merge, which needs them again.
    const vstat removed = [&] {
      const HiddenChildren hidden{call_.node};
      return walk_once({}, VSTAT_OK);
    }();
    replace.begin_merge();
    // A failed removal goes in as the starting result, so neither the container's map nor its
    // children run for the merge.
    return walk_once(children, removed);
  }

  vstat walk_once(std::span<Node> children, vstat result) {
    if (result == VSTAT_OK) {
      result = row_.map.container(call_.ctx, call_.node, static_cast<uint32_t>(children.size()), call_.out);
      skipped_ = result == TOLK_MAP_SKIP;
      if (skipped_) return VSTAT_OK;
    }
    if (result == VSTAT_OK) result = for_each(children, [&](const Node& child) { return walk_child(child); });

    // A filter that has only content matches here selects all their siblings too.
    if (has_filter_flag(call_, FILTER_CONTENT_MATCH) && !has_filter_flag(call_, FILTER_SELECTION_LEAF)) {
      // One non-key leaf with a value ends as FILTER_SELECT_ALL, and the pass below runs. An empty
      // leaf beside it would have added FILTER_SELECTION_LEAF and kept this branch from running.
      clear_filter_flags(call_);
      call_.state().filter_flags |= FILTER_SELECT_ALL;
    }
    const bool whole = children.empty() || has_filter_flag(call_, FILTER_SELECT_ALL);
    if (whole && (call_.is_read() || (!row_.read_only && is_deleted(call_.node)))) {
      result = after_pass(result, pass_with_state_last(call_, row_));
      // Left set, FILTER_SELECT_ALL would make the enclosing container read its whole subtree too.
      clear_filter_flags(call_);
    }
    return result;
  }

  vstat walk_child(const Node& child) {
    if (child.tag == nullptr) return refuse_missing_tag(call_);
    // Null also for a state row when the request does not want state; that child is then treated
    // like an unknown tag.
    const Row* const row = row_for(call_, row_, child);
    return row != nullptr ? walk_request(*row, call_.ctx, &child, call_.out)
                          : walk_unlisted_child(call_, row_, child);
  }

  const Call& call_;
  const Row& row_;
  bool skipped_ = false;  // by the container's own map; the same code from a child travels up
};

}  // namespace

EnteredScope::EnteredScope(const Call& call, Level level) {
  // The node was entered where the pass began. Its filter flags stay too, since containers below
  // test FILTER_SELECT_ALL.
  if (call.in_pass()) return;
  hierarchy_.emplace(call.ctx, call.node, level);
  mark_kind(call.node, level == Level::Container ? DT_KIND_CONTAINER : DT_KIND_LIST);
  if (call.is_read()) clear_filter_flags(call);
}

vstat walk_unlisted_child(const Call& call, const Row& parent, const Node& child) {
  if (!matches(parent.ns, child.ns)) return parent.augment_hook(call.ctx, &child, call.out);
  OCACL_ERR(call, "Unsupported tag is specified in the request.");
  if (call.is_read()) return VSTAT_OK;
  set_error_tag(call, child.tag);
  return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
}

vstat pass_with_state_last(const Call& call, const Row& row) {
  // The guard puts the earlier value back, so the end of a nested pass does not end the enclosing
  // one.
  const FieldScope pass{call.state().walk_all, 1};
  return in_order(
      [&] {
        // Not everything below exists, and only a remove may name what is missing.
        std::optional<OpScope> removing;
        // Nested passes get the same node with its op already changed and leave it alone.
        // DT_OP_DELETE is back before the state rows and the hook run.
        if (!row.read_only && is_deleted(call.node) && call.node->op == DT_OP_DELETE) {
          removing.emplace(call.node, DT_OP_REMOVE);
        }
        return pass_children(call, row, [](const Row& child) { return !child.read_only; });
      },
      [&] { return pass_children(call, row, [](const Row& child) { return child.read_only; }); },
      [&] { return pass_hook(call, row); });
}

vstat pass_without_keys(const Call& call, const Row& row) {
  const FieldScope pass{call.state().walk_all, 1};
  return in_order([&] { return pass_children(call, row, [](const Row& child) { return !child.is_key; }); },
                  [&] { return pass_hook(call, row); });
}

// With so_far at TOLK_MAP_ERR_UNSUPPORTED, a clean pass leaves that refusal as the result, while a
// failed pass puts its own failure in its place.
vstat after_pass(vstat so_far, vstat of_pass) {
  return of_pass == VSTAT_OK || without_refusal(so_far) != VSTAT_OK ? so_far : of_pass;
}

vstat walk_request(const Row& row, tolk_map_ctx* ctx, const Node* node, Node* out) {
  const Call call{row.name, row.frame, ctx, node, out};
  switch (row.kind) {
    case Kind::Container:
      return run_open_ended(call, [&](const Call&) { return ContainerWalk{call, row}.run(); });
    case Kind::List:
      return run_callback(call, walk_request_list, row);
    default:
      return run_callback(call, walk_leaf, row);
  }
}

vstat request_augment_hook(const Call& call) {
  return run_callback(call, [](const Call& hook) {
    if (tolk_map_is_request_add(hook.ctx, hook.node) == 0) return VSTAT_OK;
    set_error_tag(hook, hook.node->tag);
    return refuse(hook, TOLK_MAP_ERR_FOREIGN_NODE);
  });
}

}  // namespace ocacl
