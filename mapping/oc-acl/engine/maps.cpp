#include "engine/maps.h"

namespace ocacl {
namespace {

// A path as the "/step" texts that the framework takes.
class Segments {
 public:
  explicit Segments(std::initializer_list<std::string_view> paths) {
    char* next = text_.data();
    for (const std::string_view path : paths) {
      for (const char c : path) {
        if (c == '/') steps_[count_++] = ++next;
        *next++ = c;
      }
    }
  }
  Segments(const Segments&) = delete;
  Segments& operator=(const Segments&) = delete;

  const char* const* steps() const { return steps_.data(); }
  uint32_t count() const { return count_; }

 private:
  static constexpr size_t kMostSteps = 16;

  std::array<char, 2 * Path::kCapacity + kMostSteps> text_{};
  std::array<const char*, kMostSteps> steps_{};
  uint32_t count_ = 0;
};

// The condition marks a copy, so that the tables stay constant and requests do not meet in them.
template <class Add>
vstat for_each_enabled(const Call& call, NativeTargets targets, TargetCondition* condition, Add add) {
  if (const vstat result = condition(call.ctx, kNativeTargets, targets.data()); result != VSTAT_OK) {
    return result;
  }
  return for_each(
      targets, [&](const xpath_list_type_t& target) { return target.enabled != 0 ? add(target) : VSTAT_OK; });
}

}  // namespace

vstat map_no_op(const Call& call) { return trace_end(call, VSTAT_OK); }

vstat map_nothing(const Call& call) { return run_callback(call, do_nothing); }

vstat map_by_callback(const Call& call, MapFn* callback) {
  return run_callback(call, [&](const Call&) { return callback(call.ctx, call.node, call.out); });
}

const char* ocacl_get_node_value(const Node* node) { return node->value; }

vstat map_list_to_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                          vstat (*admit)(const Call&)) {
  return run_callback(call, [&](const Call&) {
    if (const vstat admitted = admit(call); admitted != VSTAT_OK) return admitted;
    const Node* const source = is_deleted(call.node) ? call.node : nullptr;
    return for_each_enabled(call, targets, condition, [&](const xpath_list_type_t& target) {
      return add_paths(call, target.xpath_ns, source, {{target.xpath}}, {.list = 1, .row = target.row_flags});
    });
  });
}

namespace {

vstat write_leaf_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                         Untexted untexted) {
  // In a read, a leaf without text selects; within a pass, the node is an ancestor's.
  const bool is_empty_text = untexted == Untexted::WritesEmptyText && call.intent() == Intent::Edit &&
                             !call.stands_for_subtree() && call.node->value == nullptr;
  return for_each_enabled(call, targets, condition, [&](const xpath_list_type_t& target) {
    const char* value = call.intent() == Intent::Delete ? nullptr : target.get_value(call.node);
    if (value == nullptr && is_empty_text) value = "";
    return add_paths(call, target.xpath_ns, call.is_read() ? nullptr : call.node, {{target.xpath, value}},
                     {.row = target.row_flags});
  });
}

}  // namespace

vstat map_leaf_to_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                          Untexted untexted) {
  return trace_end(call, write_leaf_targets(call, targets, condition, untexted));
}

vstat map_key_to_targets(const Call& call, const NativeTargets& targets, TargetCondition* condition,
                         vstat (*complete)(const Call&)) {
  const vstat result = write_leaf_targets(call, targets, condition, Untexted::WritesNoValue);
  return trace_end(call, result == VSTAT_OK ? complete(call) : result);
}

vstat map_unsupported_leaf(const Call& call) {
  return run_callback(call, [&](const Call&) {
    const vstat result = refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
    set_error_tag(call, call.node->tag);
    return result;
  });
}

vstat map_state_leaf(const Call& call, const Row& row, StateCondition* condition,
                     std::initializer_list<StateTree> trees) {
  return run_callback(call, [&](const Call&) {
    int flags[3] = {};
    const vstat result =
        condition != nullptr ? condition(call.ctx, &flags[0], &flags[1], &flags[2]) : VSTAT_OK;
    if (result != VSTAT_OK || !call.is_read()) return result;
    return for_each(trees, [&](const StateTree& tree) {
      if (condition != nullptr && flags[tree.flag] == 0) return VSTAT_OK;
      const Segments segments{tree.top, tree.path != nullptr ? tree.path : row.path.view()};
      return tolk_map_add_leaf_from_xpath(call.ctx, call.node, call.out, tree.top, tree.ns, segments.steps(),
                                          segments.count());
    });
  });
}

vstat map_mirrored_container(const Call& call) { return run_open_ended(call, do_nothing); }

// The framework is taken to find here the instance that a configuration tree wrote, and to skip the entry
// where there is none: state joins what the configuration reads back as, and brings no entry of its own.
vstat map_mirrored_list(const Call& call, const Row& row, const char* reply_ns) {
  return run_open_ended(call, [&](const Call&) {
    const Segments segments{row.path.below_top()};
    return tolk_map_auto_stitch_list_to_list(call.ctx, call.node, call.out, reply_ns, segments.steps(),
                                             segments.count());
  });
}

vstat map_mirrored_leaf(const Call& call, const Row& row, const char* reply_ns, const char* reply_path) {
  return run_open_ended(call, [&](const Call&) {
    return add_paths(call, reply_ns, nullptr, {{reply_path, call.node->value}},
                     row.kind == Kind::LeafList ? kNewInstance : WriteFlags{});
  });
}

}  // namespace ocacl
