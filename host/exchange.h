// One request between the host and the plug-in: the map context, and all that the framework keeps
// behind it.
#pragma once

#include <cstdarg>
#include <optional>
#include <ostream>
#include <string_view>
#include <unordered_map>

#include "host/diagnosis.h"
#include "host/store.h"
#include "host/tree_builder.h"
#include "platform/tolk_map.h"

namespace host {

// The nodes that the plug-in has entered, and the lists whose current entries they are.
class Hierarchy {
 public:
  void push(const Node* node) { frames_.push_back({node, children_of(*node)}); }
  void pop(const Node* node);
  bool empty() const { return frames_.empty(); }
  Diagnosis::Place place() const;

  bool register_top(std::string_view list_path);
  // Only nodes that are on the hierarchy at this moment answer.
  char* leaf(std::string_view path, std::string_view name) const;
  // A key of the list's current entry, even while the plug-in hides the entry's children.
  const char* key(std::string_view list_path, std::string_view name) const;

 private:
  struct Frame {
    const Node* node;
    // As they were when the node was entered: the plug-in may hide them for a while. The node's own
    // children are read wherever it shows any, as a read adds keys to them and may move them.
    std::span<Node> children;
  };
  struct Registration {
    std::string_view list_path;
    size_t frame;
  };

  std::vector<Frame> frames_;
  std::vector<Registration> registrations_;
};

class Exchange : public tolk_map_ctx {
 public:
  // The plug-in's log lines are copied to `log`, and its trace buffer written to `trace`, where given.
  Exchange(uint32_t kind, Forest& forest, const Store& data, std::ostream* log = nullptr,
           std::ostream* trace = nullptr);
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  ~Exchange();

  static Exchange& of(tolk_map_ctx* ctx) { return *static_cast<Exchange*>(ctx); }
  // For the services that take no context. Null outside a request.
  static Exchange* current();

  // Throws std::logic_error when the plug-in leaves something open, whatever its result, and the
  // host's own refusal of what the plug-in wrote, if there is one.
  vstat call(tolk_map_fn* root, const Node& in, Node& out);
  // Refuses the request whatever the plug-in makes of the code. The first reason is the one given.
  vstat refuse(RpcError error, vstat code);
  // Refuses the request for a node that the plug-in wrote where a framework would not place it, unless the
  // plug-in fails the request itself: a failed request leaves its native tree unused. The plug-in is told
  // nothing, as a framework that drops the node would tell it nothing, so that its own reason stays its own.
  void refuse_misplaced(RpcError error);
  // `site_word` is the call site's, in which the host keeps what kind of line the site says.
  void take_log_line(uint32_t& site_word, const char* format, va_list arguments);

  tolk_map_request request{};
  tolk_map_req_state state{};
  Node native;  // what the request becomes
  Node reply;

  const Store& store;
  TreeBuilder builder;
  Hierarchy hierarchy;
  Diagnosis diagnosis{state};
  std::vector<tolk_map_itree_entry> itree_stack;
  size_t database_handles = 0;
  // The database's interfaces by name, filed on the first search of the request that names one.
  std::optional<std::unordered_map<std::string_view, const Stored*>> interfaces_by_name;

 private:
  // Kept out of take_log_line(), whose lines are mostly told and dropped without a buffer for the text.
  [[gnu::noinline]] void format_log_line(const char* format, va_list arguments, bool is_heard);
  void hear(std::string_view text);

  std::ostream* log_;
  Exchange* outer_;
  std::optional<RpcError> refusal_;
  std::optional<RpcError> misplaced_;
};

}  // namespace host
