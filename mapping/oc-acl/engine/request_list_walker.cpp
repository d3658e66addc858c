// The walker of one list entry of a request. Beyond what a container needs, it registers the entry,
// checks its keys, turns an entry that has nothing but keys into a read or delete of all of it, and
// tells a list map that has to know it what the entry asks below it.
#include "engine/request_steps.h"

namespace ocacl {
namespace {

// The instances of an entry: those that its list map pushed on the itree stack, else the entry itself.
class Instances : Scope {
 public:
  explicit Instances(const Call& call) : call_(call), depth_(tolk_map_util_itree_stack_size(call.ctx)) {}
  ~Instances() {
    if (pushed_.itree_nodes != nullptr) tolk_map_util_itree_stack_pop(call_.ctx);
  }

  void take_pushed() {
    tolk_map_itree_entry* top = nullptr;
    if (tolk_map_util_itree_stack_size(call_.ctx) > depth_) tolk_map_util_itree_stack_peak(call_.ctx, &top);
    if (top != nullptr) pushed_ = *top;
  }

  std::span<Node> nodes() const {
    if (pushed_.itree_nodes == nullptr || pushed_.itree_count == 0) return {&writable(call_.node), 1};
    return {pushed_.itree_nodes, pushed_.itree_count};
  }

  // The first instance stands for the entry node, which the walker has entered and registered already;
  // each further one is entered and registered in its turn.
  bool is_entered_already(const Node& instance) const { return &instance == nodes().data(); }

  void prepare(Node& instance) const {
    if (pushed_.itree_fn == nullptr) return;
    if (is_deleted(call_.node)) set_op(&instance, DT_OP_REMOVE);
    pushed_.itree_fn(call_.ctx, &instance, call_.out, 0);
  }

 private:
  const Call& call_;
  uint32_t depth_;
  tolk_map_itree_entry pushed_{};
};

// Leaves a node's children on the itree stack, where the framework can find them while they are hidden.
class ParkedChildren : Scope {
 public:
  explicit ParkedChildren(const Call& call) : ctx_(call.ctx) {
    tolk_map_util_itree_stack_push(ctx_, call.node->children, call.node->n_children, nullptr);
    hidden_.emplace(call.node);
  }
  ~ParkedChildren() {
    hidden_.reset();
    tolk_map_util_itree_stack_pop(ctx_);
  }

 private:
  tolk_map_ctx* ctx_;
  std::optional<HiddenChildren> hidden_;
};

// What the children of an entry say of its keys.
enum class Holding {
  Keyless,   // no key, and maybe nothing at all
  KeysOnly,  // keys with values, and nothing else
  Content,   // keys and more, or a key without a value
};

struct KeyScan {
  size_t named = 0;
  size_t valued = 0;
  bool repeated = false;
  bool has_other = false;  // a child that is no key

  Holding holding() const {
    if (named == 0) return Holding::Keyless;
    return valued == named && !has_other ? Holding::KeysOnly : Holding::Content;
  }
};

KeyScan scan_keys(const Row& row, std::span<const Node> children) {
  KeyScan scan;
  std::array<bool, Keys::kMost> seen{};
  for (const Node& child : children) {
    const size_t key = row.keys.index_of(child);
    if (key == row.keys.size()) {
      scan.has_other = true;
      continue;
    }
    scan.repeated = std::exchange(seen[key], true) || scan.repeated;
    ++scan.named;
    if (has_value(child)) ++scan.valued;
  }
  return scan;
}

// Adds what a node of an entry and those below it ask. `taken_above`: a node above it within the entry is
// deleted or removed; `parent_taken`: its parent is.
void ask_below(const Call& call, const Row* row, const Node& node, bool parent_taken, bool taken_above,
               AskedBelow& asked) {
  const bool taken = is_deleted(&node);
  // What a leaf's row walks is the leaf alone, whatever a malformed request hangs below it.
  const bool is_leaf = row != nullptr && row->kind != Kind::Container && row->kind != Kind::List;
  const std::span<const Node> children = is_leaf ? std::span<const Node>{} : children_of(&node);
  asked.merges = asked.merges || (!taken && !taken_above && children.empty());
  asked.takes_away = asked.takes_away || taken;
  asked.deletes = asked.deletes || node.op == DT_OP_DELETE;
  // The walker refuses a node that has no row, whatever the map decides.
  asked.refused =
      asked.refused || (taken && !parent_taken && (row == nullptr || row->trait == Trait::RefusesDelete));
  for (const Node& child : children) {
    const Row* const below = row != nullptr ? row_for(call, *row, child) : nullptr;
    ask_below(call, below, child, taken, taken_above || taken, asked);
  }
}

// What an entry asks below it. Its keys ask for nothing but not to be deleted.
AskedBelow ask_below(const Call& call, const Row& row, std::span<const Node> children) {
  AskedBelow asked;
  for (const Node& child : children) {
    if (!row.keys.holds(child)) {
      ask_below(call, row_for(call, row, child), child, false, false, asked);
    } else {
      asked.deletes = asked.deletes || child.op == DT_OP_DELETE;
    }
  }
  return asked;
}

// How much of an entry a walk takes. The remove before a replace, and the delete of an entry that
// counts as its keys alone, pass over all but the keys.
enum class Take { All, KeysAlone };

Holding as_taken(Holding holding, Take take) {
  return take == Take::KeysAlone && holding != Holding::Keyless ? Holding::KeysOnly : holding;
}

class ListWalk {
 public:
  ListWalk(const Call& call, const Row& row) : call_(call), row_(row) {}

  vstat run() {
    if (lacks_children(call_.node)) return refuse_missing_children(call_);
    const std::span<Node> children = children_of(call_.node);
    if (children.empty()) {
      if (!row_.read_only) log_no_keys();
      if (call_.is_edit() && !call_.stands_for_subtree()) {
        log_no_keys();
        return TOLK_MAP_ERR_BAD_TREE;
      }
    }

    const EnteredScope entered{call_, Level::ListEntry};
    vstat result = tolk_map_update_current_list_node(call_.ctx, row_.path);
    const KeyScan scan = scan_keys(row_, children);
    // Within a pass the node is an ancestor's, and its keys are none of this entry's.
    const Holding holding = call_.stands_for_subtree() ? Holding::Keyless : scan.holding();
    if (result == VSTAT_OK && !children.empty() && !call_.stands_for_subtree()) {
      if (const vstat checked = check_keys(); checked != VSTAT_OK) return checked;
      result = check_key_rule(scan);
    }
    if (row_.trait == Trait::DeletedByKeys && call_.is_edit() && !call_.stands_for_subtree()) {
      asked_.emplace(ask_below(call_, row_, children));
    }
    if (call_.node->op == DT_OP_REPLACE) return remove_then_merge(result, holding);
    const bool by_keys = row_.trait == Trait::DeletedByKeys && call_.intent() == Intent::Delete;
    return walk_once(result, holding, by_keys ? Take::KeysAlone : Take::All);
  }

 private:
  void log_no_keys() const { OCACL_ERR(call_, "No keys specified with a list node."); }

  vstat check_keys() const {
    return for_each(children_of(call_.node), [&](Node& child) {
      if (!row_.keys.holds(child)) return VSTAT_OK;
      if (call_.is_edit()) {
        const vstat checked =
            tolk_map_check_oc_leafref(call_.ctx, row_.path, "config", child.tag, call_.node);
        if (checked != VSTAT_OK) {
          OCACL_ERR(call_, "leafref value check fail");
          return checked;
        }
      }
      mark_key(child);
      return VSTAT_OK;
    });
  }

  // An edit gives every key a value. A read names all keys or none, and gives a value to all or none.
  vstat check_key_rule(const KeyScan& scan) const {
    const size_t all = row_.keys.size();
    const bool named = !scan.repeated && (scan.named == all || scan.named == 0);
    const bool valued = scan.valued == all || (scan.valued == 0 && !call_.is_edit());
    if (row_.read_only || (named && valued)) return VSTAT_OK;

    OCACL_ERR(call_, "List key node error.");
    Path tags{row_.keys[0]};
    for (size_t key = 1; key < all; ++key) tags = tags + " " + row_.keys[key];
    set_error_tag(call_, tags);
    return refuse(call_, TOLK_MAP_ERR_LIST_KEY);
  }

  vstat remove_then_merge(vstat result, Holding holding) {
    ReplaceScope replace{call_.state(), call_.node};
    result = walk_once(result, holding, Take::KeysAlone);
    replace.begin_merge();
    return walk_once(result, holding, Take::All);
  }

  vstat walk_once(vstat result, Holding holding, Take take) {
    const bool expands = result == VSTAT_OK && !call_.expanding() && is_deleted(call_.node);
    const bool expands_keys_only = expands && as_taken(holding, take) == Holding::KeysOnly;
    std::optional<FieldScope> keyless_delete;
    if (expands && call_.in_pass() && children_of(call_.node).empty()) {
      keyless_delete.emplace(call_.state().expanding, EXPANDING_SUBTREE);
    }

    // A reply's entry cannot be told from its siblings without its keys, so a read asks for them too. Where
    // the entry has a native instance, they are its key leaves, which have to come before what lies below.
    const bool lacks_keys = call_.is_read() && !call_.in_pass() && holding == Holding::Keyless &&
                            !children_of(call_.node).empty();
    Instances instances{call_};
    if (result == VSTAT_OK) {
      result = call_list_map(expands_keys_only);
      if (result == TOLK_MAP_SKIP) return VSTAT_OK;
      instances.take_pushed();
    }
    if (result == VSTAT_OK && lacks_keys && !row_.read_only) result = add_missing_keys();
    for (Node& instance : instances.nodes()) {
      std::optional<HierarchyScope> entered;
      if (result == VSTAT_OK && !instances.is_entered_already(instance)) {
        entered.emplace(call_.ctx, &instance, Level::ListEntry);
        result = tolk_map_update_current_list_node(call_.ctx, row_.path);
      }
      if (result == VSTAT_OK) instances.prepare(instance);
      result = walk_instance(instance, result, take, expands_keys_only);
    }
    return result == VSTAT_OK && lacks_keys && row_.read_only ? add_missing_keys() : result;
  }

  vstat call_list_map(bool expands_keys_only) const {
    std::optional<FieldScope> expansion;
    if (expands_keys_only) expansion.emplace(call_.state().expanding, EXPANDING_LIST_MAP);
    std::optional<AskedBelowScope> telling;
    if (asked_.has_value()) telling.emplace(call_.node, *asked_);
    const vstat result = row_.map.plain(call_.ctx, call_.node, call_.out);
    if (result == VSTAT_OK) {
      call_.ctx->last_list_op = (call_.node->node_flags & DT_OP_SET) != 0 ? call_.node->op : DT_OP_MERGE;
    }
    return result;
  }

  // A pushed instance may hold other children than the entry, so it is looked at on its own.
  vstat walk_instance(const Node& instance, vstat result, Take take, bool expands_keys_only) const {
    const std::span<Node> children = children_of(&instance);
    const Holding holding = as_taken(scan_keys(row_, children).holding(), take);
    // A native instance takes its keys first, whichever place the request gives them.
    const auto walk_children = [&](bool keys) {
      return for_each(children, [&](Node& child) {
        return row_.keys.holds(child) == keys ? walk_child(child, take) : VSTAT_OK;
      });
    };
    if (result == VSTAT_OK)
      result = in_order([&] { return walk_children(true); }, [&] { return walk_children(false); });

    const bool deleted = is_deleted(call_.node);
    if (result == VSTAT_OK && holding == Holding::KeysOnly && (call_.is_read() || deleted)) {
      result = pass_keys_only(instance, expands_keys_only);
    }
    if (children.empty() && (call_.is_read() || (deleted && !row_.read_only))) {
      result = after_pass(result, pass_childless());
    }
    return result;
  }

  vstat walk_child(Node& child, Take take) const {
    if (child.tag == nullptr) return refuse_missing_tag(call_);
    const Row* const row = row_for(call_, row_, child);
    if (row != nullptr && row->is_key) return walk_key(*row, child);
    if (take == Take::KeysAlone) return VSTAT_OK;
    return row != nullptr ? walk_request(*row, call_.ctx, &child, call_.out)
                          : walk_unlisted_child(call_, row_, child);
  }

  vstat walk_key(const Row& row, Node& key) const {
    if (!row.read_only && call_.is_edit() && !has_value(key)) {
      OCACL_ERR(call_, "Empty list key specified.");
      set_error_tag(call_, key.tag);
      return refuse(call_, TOLK_MAP_ERR_LIST_KEY);
    }
    if (!row.read_only && is_deleted(&key)) {
      OCACL_ERR(call_, "The key node should not have delete operation.");
      return refuse(call_, TOLK_MAP_ERR_DELETE_REFUSED);
    }
    const vstat result = walk_request(row, call_.ctx, &key, call_.out);
    mark_key(key);
    return result;
  }

  vstat pass_keys_only(const Node& instance, bool expands_keys_only) const {
    std::optional<FieldScope> expansion;
    if (expands_keys_only) expansion.emplace(call_.state().expanding, EXPANDING_SUBTREE);
    if (is_deleted(call_.node)) set_op(&instance, DT_OP_REMOVE);
    const Call pass = call_.with(&instance);
    const ParkedChildren parked{pass};
    return pass_without_keys(pass, row_);
  }

  vstat pass_childless() const {
    std::optional<FieldScope> expansion;
    if (!row_.read_only && !call_.expanding() && is_deleted(call_.node)) {
      expansion.emplace(call_.state().expanding, EXPANDING_SUBTREE);
    }
    return pass_with_state_last(call_, row_);
  }

  // Added before the entry is walked, they are walked as keys that the request names. A read-only list has
  // no native instance and refuses a read of its keys, so it gets them only once it is walked.
  vstat add_missing_keys() const {
    return for_each(row_.keys, [&](const char* tag) {
      Node* key = nullptr;
      const vstat result = tolk_map_datatree_add_path_flagged(call_.ctx, &writable(call_.node), tag,
                                                              call_.node->ns, nullptr, nullptr, &key, 0, 0);
      if (key != nullptr) mark_key(*key);
      return result;
    });
  }

  const Call& call_;
  const Row& row_;
  std::optional<AskedBelow> asked_;
};

}  // namespace

vstat walk_request_list(const Call& call, const Row& row) { return ListWalk{call, row}.run(); }

}  // namespace ocacl
