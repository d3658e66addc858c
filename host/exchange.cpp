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

Exchange::Exchange(uint32_t kind, Forest& forest, const Store& data, std::ostream* log, std::ostream* trace)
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
  trace_ring = trace;
  trace_ring_on = trace != nullptr ? 1 : 0;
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
  if (refusal_) throw RpcError{*refusal_};
  return result;
}

vstat Exchange::refuse(RpcError error, vstat code) {
  if (!refusal_) refusal_ = std::move(error);
  return code;
}

// Every format begins with its level and the context, and ends those with a comma: "TRC: TOLK: ctx=%p,".
// A site says one kind of line, told once from its format. The word also keeps a print of the format,
// so that a word shared by two formats is told again rather than taken for the other's.
namespace {

enum class Line : uint32_t { Start, End, Text, Error, Trace };

constexpr size_t kTextOffset = sizeof "TRC: TOLK: ctx=%p," - 1;
constexpr uint32_t kPrintBits = 24;

uint32_t print_of(const char* format) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(format) & ((1U << kPrintBits) - 1));
}

uint32_t classified(const char* format) {
  const std::string_view whole = format;
  const std::string_view text = whole.substr(std::min(kTextOffset, whole.size()));
  Line line = Line::Trace;
  if (whole.size() < kTextOffset) {
    line = Line::Trace;  // not of the framework's form: only the log shows it
  } else if (text == "Start") {
    line = Line::Start;
  } else if (text == "End") {
    line = Line::End;
  } else if (text.find('%') == std::string_view::npos) {
    line = Line::Text;
  } else if (whole.starts_with("ERR")) {
    line = Line::Error;
  }
  return static_cast<uint32_t>(line) << kPrintBits | print_of(format);
}

}  // namespace

// The diagnosis hears error lines and lines without arguments, which cost no formatting: a refusal is
// explained the same with or without --log. The other trace lines are formatted only for the log.
void Exchange::take_log_line(uint32_t& site_word, const char* format, va_list arguments) {
  if ((site_word & ((1U << kPrintBits) - 1)) != print_of(format) || site_word == ~0U) {
    site_word = classified(format);
  }
  const auto line = static_cast<Line>(site_word >> kPrintBits);
  if (line == Line::Start) diagnosis.function_started();
  if (line == Line::End) diagnosis.function_ended();
  const bool is_heard = (line == Line::Text || line == Line::Error) && diagnosis.is_listening();
  const auto hear = [&](std::string_view text) {
    diagnosis.said(text);
    diagnosis.happened_at(hierarchy.place());
  };
  if (log_ == nullptr && (line != Line::Error || !is_heard)) {
    if (is_heard) hear(format + kTextOffset);
    return;
  }

  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  const std::string_view text = buffer;
  if (log_ != nullptr) *log_ << text << (text.ends_with('\n') ? "" : "\n");
  if (is_heard) hear(text.substr(text.find(',') + 1));
}

}  // namespace host
