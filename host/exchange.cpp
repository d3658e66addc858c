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
    const Frame& entry = frames_[list->frame];
    const std::span<Node> shown = children_of(*entry.node);
    const Node* const key = find_child(shown.empty() ? entry.children : shown, name);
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
  if (misplaced_ && result == VSTAT_OK) throw RpcError{*misplaced_};
  return result;
}

vstat Exchange::refuse(RpcError error, vstat code) {
  if (!refusal_) refusal_ = std::move(error);
  return code;
}

void Exchange::refuse_misplaced(RpcError error) {
  if (!misplaced_) misplaced_ = std::move(error);
}

namespace {

// Every format of the framework's form begins with its level and the context, and ends those with a
// comma: "TRC: TOLK: ctx=%p,".
constexpr size_t kTextOffset = sizeof "TRC: TOLK: ctx=%p," - 1;

enum class LineKind : uint32_t {
  FrameStart,      // "Start"
  FrameEnd,        // "End"
  PlainText,       // a line without arguments, of either level: it costs no formatting
  FormattedError,  // an error line with arguments
  FormattedTrace,  // a trace line with arguments, or a line not of the framework's form
};

LineKind kind_of(const char* format) {
  const std::string_view whole = format;
  if (whole.size() < kTextOffset) return LineKind::FormattedTrace;  // only the log shows it
  const std::string_view text = whole.substr(kTextOffset);
  if (text == "Start") return LineKind::FrameStart;
  if (text == "End") return LineKind::FrameEnd;
  if (text.find('%') == std::string_view::npos) return LineKind::PlainText;
  return whole.starts_with("ERR") ? LineKind::FormattedError : LineKind::FormattedTrace;
}

// What the host keeps in a call site's word. Telling a line's kind reads its whole format, so it is done
// once for each call site rather than for each line. The word is packed as the kind above the low bits of
// the format's address, so that a word shared by two formats is told again rather than taken for the other's.
struct SiteWord {
  static constexpr uint32_t kAddressBits = 24;
  static constexpr uint32_t kAddressMask = (1U << kAddressBits) - 1;

  LineKind kind;
  uint32_t format_address;  // its low bits only

  static uint32_t address_of(const char* format) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(format)) & kAddressMask;
  }
  static SiteWord unpacked(uint32_t word) {
    return {static_cast<LineKind>(word >> kAddressBits), word & kAddressMask};
  }
  static SiteWord told(const char* format) { return {kind_of(format), address_of(format)}; }

  uint32_t packed() const { return static_cast<uint32_t>(kind) << kAddressBits | format_address; }
};

// Out of line, so that the lines of a site already told cost no more than reading its word.
[[gnu::noinline]] LineKind tell_kind(uint32_t& word, const char* format) {
  const SiteWord told = SiteWord::told(format);
  word = told.packed();
  return told.kind;
}

LineKind kind_kept_in(uint32_t& word, const char* format) {
  const SiteWord kept = SiteWord::unpacked(word);
  if (word != TOLK_LOG_SITE_UNSEEN && kept.format_address == SiteWord::address_of(format)) return kept.kind;
  return tell_kind(word, format);
}

}  // namespace

// The diagnosis hears error lines and lines without arguments, which cost no formatting: a refusal is
// explained the same with or without --log. The other trace lines are formatted only for the log.
void Exchange::take_log_line(uint32_t& site_word, const char* format, va_list arguments) {
  const LineKind kind = kind_kept_in(site_word, format);
  if (kind == LineKind::FrameStart) diagnosis.function_started();
  if (kind == LineKind::FrameEnd) diagnosis.function_ended();
  const bool is_heard =
      (kind == LineKind::PlainText || kind == LineKind::FormattedError) && diagnosis.is_listening();
  if (log_ == nullptr && (kind != LineKind::FormattedError || !is_heard)) {
    if (is_heard) hear(format + kTextOffset);
    return;
  }
  format_log_line(format, arguments, is_heard);
}

void Exchange::format_log_line(const char* format, va_list arguments, bool is_heard) {
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  const std::string_view text = buffer;
  if (log_ != nullptr) *log_ << text << (text.ends_with('\n') ? "" : "\n");
  if (is_heard) hear(text.substr(text.find(',') + 1));
}

void Exchange::hear(std::string_view text) {
  diagnosis.said(text);
  diagnosis.happened_at(hierarchy.place());
}

}  // namespace host
