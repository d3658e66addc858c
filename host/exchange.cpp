#include "host/exchange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/tolk_strings.h"

namespace host {
namespace {

thread_local Exchange* current_exchange = nullptr;

void free_value_namespaces(const Node& node) {
  if ((node.node_flags & DT_VALUE_NS) != 0) std::free(const_cast<char*>(node.value_ns));
  for (const Node& child : children_of(node)) free_value_namespaces(child);
}

}  // namespace

void Hierarchy::pop(const Node* node) {
  if (frames_.empty() || frames_.back().node != node) {
    throw std::logic_error{"the plug-in left a node that it had not entered last"};
  }
  frames_.pop_back();
  while (!registrations_.empty() && registrations_.back().frame == frames_.size()) registrations_.pop_back();
}

Diagnosis::Place Hierarchy::place() const {
  Diagnosis::Place place;
  place.reserve(frames_.size());
  for (const Frame& frame : frames_) place.push_back(frame.node);
  return place;
}

bool Hierarchy::register_top(std::string_view list_path) {
  if (frames_.empty()) return false;
  registrations_.push_back({list_path, frames_.size() - 1});
  return true;
}

char* Hierarchy::leaf(std::string_view path, std::string_view name) const {
  // An inner list is registered after those around it, so the last that fits is the closest.
  for (auto list = registrations_.rbegin(); list != registrations_.rend(); ++list) {
    if (!path.starts_with(list->list_path)) continue;
    std::string_view below = path.substr(list->list_path.size());
    if (!below.empty() && below.front() != '/') continue;

    size_t frame = list->frame;
    while (!below.empty()) {
      const std::string_view step = below.substr(1, below.find('/', 1) - 1);
      if (++frame == frames_.size() || frames_[frame].node->tag != step) return nullptr;
      below.remove_prefix(step.size() + 1);
    }
    return value_of(*frames_[frame].node, name);
  }
  return nullptr;
}

const char* Hierarchy::key(std::string_view list_path, std::string_view name) const {
  for (auto list = registrations_.rbegin(); list != registrations_.rend(); ++list) {
    if (list->list_path != list_path) continue;
    const Node* const key = find_child(frames_[list->frame].children, name);
    return key != nullptr ? key->value : nullptr;
  }
  return nullptr;
}

Exchange::Exchange(uint32_t kind, Forest& forest, const Store& data, std::ostream* log)
    : tolk_map_ctx{},
      native(Forest::node(kind == TOLK_REQUEST_EDIT_CONFIG ? "config" : "filter", schema::kNetconf)),
      reply(Forest::node("data", schema::kNetconf)),
      store(data),
      builder(forest),
      log_(log),
      outer_(std::exchange(current_exchange, this)) {
  request.kind = kind;
  state.request = &request;
  req_state = &state;
  // The diagnosis needs both levels, whether or not anyone reads the log.
  debug_filter.levels = 1U << TOLK_LOG_ERR | 1U << TOLK_LOG_TRC;
  err_log = trc_log = this;
}

Exchange::~Exchange() {
  current_exchange = outer_;
  std::free(state.acl_type);
  kesh_named_free(state.error_tag);
  free_value_namespaces(reply);
}

Exchange* Exchange::current() { return current_exchange; }

vstat Exchange::call(tolk_map_fn* root, const Node& in, Node& out) {
  const vstat result = root(this, &in, &out);
  const bool is_walking = state.walk_all != 0 || state.expanding != 0 || state.replace_marker != 0 ||
                          (state.req_flags & (REQ_REPLACE_REMOVE | REQ_REPLACE_MERGE)) != 0;
  if (is_walking || !hierarchy.empty() || !itree_stack.empty() || state.output_list_depth != 0 ||
      database_handles != 0) {
    throw std::logic_error{"the plug-in did not restore the framework's state"};
  }
  return result;
}

void Exchange::take_log_line(const char* format, va_list arguments) {
  // Every format begins with its level and the context, and ends those with a comma.
  constexpr size_t kTextOffset = sizeof "TRC: TOLK: ctx=%p," - 1;
  const std::string_view text = std::string_view{format}.substr(std::min(kTextOffset, std::strlen(format)));
  const bool starts = text == "Start";
  const bool ends = text == "End";
  const bool is_message = !starts && !ends && diagnosis.is_listening();
  if (starts) diagnosis.function_started();
  if (ends) diagnosis.function_ended();
  if (!is_message && log_ == nullptr) return;

  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  const std::string_view line = buffer;
  if (log_ != nullptr) *log_ << line << (line.ends_with('\n') ? "" : "\n");
  if (is_message) {
    diagnosis.said(line.substr(line.find(',') + 1));
    diagnosis.happened_at(hierarchy.place());
  }
}

}  // namespace host
