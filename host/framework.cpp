// The services of platform/tolk_map.h and platform/tolk_log.h.
#include <atomic>
#include <cstring>

#include "host/exchange.h"

namespace host {
namespace {

std::string joined(const char* const* segments, uint32_t count) {
  std::string path;
  for (const char* segment : std::span{segments, count}) path += segment;
  return path;
}

// "/a/list[key=value]/" taken apart. A value may hold anything but "]".
class InstancePath {
 public:
  explicit InstancePath(std::string_view text) {
    while (!text.empty()) {
      const size_t open = std::min(text.find('['), text.size());
      schema_path_ += text.substr(0, open);
      text.remove_prefix(open);
      const size_t equals = text.find('=');
      const size_t close = text.find(']');
      if (close == std::string_view::npos || equals > close) break;
      keys_.push_back({schema_path_.size(), text.substr(1, equals - 1),
                       std::string{text.substr(equals + 1, close - equals - 1)}});
      text.remove_prefix(close + 1);
    }
    is_whole_ = text.empty();
    if (schema_path_.ends_with('/')) schema_path_.pop_back();
  }

  bool leads_to(std::string_view target) const { return is_whole_ && schema_path_ == target; }

  const char* key(std::string_view list_path, std::string_view name) const {
    for (const Key& key : keys_) {
      if (key.list_end == list_path.size() && key.name == name) return key.value.c_str();
    }
    return nullptr;
  }

 private:
  struct Key {
    size_t list_end;
    std::string_view name;
    std::string value;
  };

  std::string schema_path_;
  std::vector<Key> keys_;
  bool is_whole_;
};

// The client is told of the node that the leaf was written for, which is the one it sent.
vstat refuse_missing_value(Exchange& exchange, const Node& leaf, const Node* source) {
  Diagnosis::Place place = exchange.hierarchy.place();
  if (source != nullptr && (place.empty() || place.back() != source)) place.push_back(source);
  RpcError error{"application", "invalid-value", "The native leaf " + std::string{leaf.tag} + " has no value",
                 source != nullptr ? source->tag : leaf.tag};
  error.path = xpath_of(place);
  return exchange.refuse(std::move(error), TOLK_MAP_ERR_INVALID_ARGS);
}

// A framework places what follows a list instance under it only once a key of it is written, and may lose
// what comes before: the request would then read or edit something else than it asks.
void refuse_unkeyed_instance(Exchange& exchange, std::string_view path, const char* list) {
  RpcError error{
      "application", "operation-failed",
      "The native path " + std::string{path} + " is written under an " + list + " before any key of it",
      list};
  error.path = xpath_of(exchange.hierarchy.place());
  exchange.refuse_misplaced(std::move(error));
}

}  // namespace
}  // namespace host

using host::Exchange;
using host::Node;

vstat tolk_map_datatree_add_path_flagged(tolk_map_ctx* ctx, Node* tree, const char* path, const char* ns,
                                         const char* value, const Node* source, Node** new_node,
                                         uint32_t list_flag, uint32_t /*row_flags*/) {
  Exchange& exchange = Exchange::of(ctx);
  Node* const node = exchange.builder.add(*tree, {.path = path,
                                                  .ns = ns,
                                                  .value = value,
                                                  .op = source != nullptr ? source->op : DT_OP_MERGE,
                                                  .new_instance = list_flag != 0,
                                                  .joins_instances = tree == &exchange.reply});
  if (new_node != nullptr) *new_node = node;
  if (node == nullptr) return host::kErrBadPath;
  if (const char* const list = exchange.builder.unkeyed_list(); list != nullptr && tree == &exchange.native) {
    host::refuse_unkeyed_instance(exchange, path, list);
  }
  // A leaf needs a value; the empty text is one.
  if (value == nullptr && !host::is_deleted(*node) && tree == &exchange.native &&
      exchange.request.kind == TOLK_REQUEST_EDIT_CONFIG && exchange.builder.added_a_leaf()) {
    return host::refuse_missing_value(exchange, *node, source);
  }
  return VSTAT_OK;
}

// The private trees mirror the request, so the keys of the entries being walked narrow the read.
vstat tolk_map_add_leaf_from_xpath(tolk_map_ctx* ctx, const Node* /*source*/, Node* tree, const char* top,
                                   const char* ns, const char* const* segments, uint32_t count) {
  if (count == 0 || std::strcmp(top, segments[0]) != 0) return host::kErrBadPath;
  Exchange& exchange = Exchange::of(ctx);
  const auto keys = [&](std::string_view list_path, std::string_view key) {
    return exchange.hierarchy.key(list_path.substr(std::strlen(top)), key);
  };
  return exchange.builder.add_read_path(*tree, host::joined(segments, count), ns, keys) ? VSTAT_OK
                                                                                        : host::kErrBadPath;
}

vstat tolk_map_stitch_list_to_list(tolk_map_ctx* ctx, const tolk_map_stitch_req* request) {
  const host::InstancePath path{request->instance_path};
  const auto keys = [&](std::string_view list_path, std::string_view key) {
    return path.key(list_path, key);
  };
  const bool stitched =
      path.leads_to(request->target_path) &&
      Exchange::of(ctx).builder.stitch(*request->dst, request->target_path, request->stitch_ns, keys);
  return stitched ? VSTAT_OK : host::kErrBadPath;
}

// An entry that lacks a key has no place in the reply. State joins the instances that the configuration
// reads back as and brings none of its own: an entry of an operational tree finds its instance, which the
// walk of a configuration tree wrote before (Router::read walks those first), and is skipped without one.
// So are the counters of a remark line, which reads back as nothing.
vstat tolk_map_auto_stitch_list_to_list(tolk_map_ctx* ctx, const Node* entry, Node* tree, const char* ns,
                                        const char* const* segments, uint32_t count) {
  const std::string path = host::joined(segments, count);
  const auto keys = [&](std::string_view list_path, std::string_view name) -> const char* {
    const Node* const key = list_path == path ? host::find_child(*entry, name) : nullptr;
    return key != nullptr && key->is_key != 0 ? key->value : nullptr;
  };
  using Stitch = host::TreeBuilder::Stitch;
  const Stitch how = entry->ns != nullptr && host::schema::is_operational(entry->ns) ? Stitch::FindOnly
                                                                                     : Stitch::FindOrCreate;
  return Exchange::of(ctx).builder.stitch(*tree, path, ns, keys, how) ? VSTAT_OK : TOLK_MAP_SKIP;
}

int tolk_map_is_request_delete(const Node* node) { return host::is_deleted(*node) ? 1 : 0; }

int tolk_map_is_request_add(tolk_map_ctx* ctx, const Node* node) {
  return ctx->req_state->request->kind == TOLK_REQUEST_EDIT_CONFIG && !host::is_deleted(*node) ? 1 : 0;
}

int tolk_map_do_these_match(const char* a, const char* b) {
  return a != nullptr && b != nullptr && *a == *b && std::strcmp(a, b) == 0 ? 1 : 0;
}

vstat tolk_map_validate_data_ns(tolk_map_ctx* /*ctx*/, const Node* node, const char* ns, uint32_t /*flags*/) {
  return node->value == nullptr || tolk_map_do_these_match(node->value_ns, ns) != 0 ? VSTAT_OK
                                                                                    : host::kErrIdentity;
}

vstat tolk_map_check_oc_leafref(tolk_map_ctx* /*ctx*/, const char* /*list_path*/, const char* container,
                                const char* key, const Node* entry) {
  const Node* const twins = host::find_child(*entry, container);
  const char* const twin = twins != nullptr ? host::value_of(*twins, key) : nullptr;
  return twin == nullptr || tolk_map_do_these_match(twin, host::value_of(*entry, key)) != 0
             ? VSTAT_OK
             : host::kErrLeafref;
}

void tolk_map_add_to_node_hierarchy(tolk_map_ctx* ctx, const Node* node, uint32_t /*level*/) {
  Exchange::of(ctx).hierarchy.push(node);
}

void tolk_map_remove_from_node_hierarchy(tolk_map_ctx* ctx, const Node* node) {
  Exchange::of(ctx).hierarchy.pop(node);
}

vstat tolk_map_update_current_list_node(tolk_map_ctx* ctx, const char* list_path) {
  return Exchange::of(ctx).hierarchy.register_top(list_path) ? VSTAT_OK : host::kErrNoCurrentNode;
}

vstat tolk_map_get_node_info(tolk_map_ctx* ctx, const char* path, const char* leaf, char** value) {
  if (char* const found = Exchange::of(ctx).hierarchy.leaf(path, leaf)) *value = found;
  return VSTAT_OK;
}

// The reply is written only once it is whole, so all there is to keep of this list is its depth.
void tolk_add_to_output_list_ctx(tolk_map_ctx* ctx, const Node* /*entry*/, Node* /*tree*/) {
  ++ctx->req_state->output_list_depth;
}

void tolk_remove_from_output_list_ctx(tolk_map_ctx* ctx, const Node* /*entry*/, Node* /*tree*/) {
  --ctx->req_state->output_list_depth;
}

void tolk_map_util_itree_stack_push(tolk_map_ctx* ctx, Node* nodes, uint32_t count, tolk_map_itree_fn* fn) {
  Exchange::of(ctx).itree_stack.push_back({nodes, count, fn});
}

void tolk_map_util_itree_stack_pop(tolk_map_ctx* ctx) {
  auto& stack = Exchange::of(ctx).itree_stack;
  if (stack.empty()) throw std::logic_error{"the plug-in popped an empty itree stack"};
  stack.pop_back();
}

uint32_t tolk_map_util_itree_stack_size(tolk_map_ctx* ctx) {
  return static_cast<uint32_t>(Exchange::of(ctx).itree_stack.size());
}

void tolk_map_util_itree_stack_peak(tolk_map_ctx* ctx, tolk_map_itree_entry** top) {
  auto& stack = Exchange::of(ctx).itree_stack;
  *top = stack.empty() ? nullptr : &stack.back();
}

void tolk_oc_error_path(tolk_map_ctx* ctx) {
  Exchange& exchange = Exchange::of(ctx);
  exchange.diagnosis.happened_at(exchange.hierarchy.place());
}

int tolk_debug_should_log(const tolk_debug_filter* filter, uint32_t level) {
  return static_cast<int>(filter->levels >> level & 1U);
}

void _kesh_dt_log_filter_adv(void* log, int /*unused*/, int /*unused*/, int /*unused*/, int /*unused*/,
                             int /*unused*/, uint32_t* site_word, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  static_cast<Exchange*>(log)->take_log_line(*site_word, format, arguments);
  va_end(arguments);
}

uint32_t ret_nc_tolk_trace_index_incr() {
  static std::atomic<uint32_t> index{0};
  return ++index;
}

// The host's trace buffer is any stream.
void _ringput(void* ring, uint64_t /*flags*/, const char* line) {
  *static_cast<std::ostream*>(ring) << line << '\n';
}
