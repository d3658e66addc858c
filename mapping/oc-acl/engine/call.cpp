/*
 * Logs the start and end of a call, reports refusals, and wraps the framework's services for
 * reading leaves, comparing texts and adding paths to the output. The frame templates of the
 * header call trace_start before a body and trace_end with its result. What an entry asks below it
 * travels beside the call, in a per-thread record that AskedBelowScope sets and asked_below reads.
 */
#include "engine/call.h"

#include <cassert>
#include <cstring>

#include "engine/scopes.h"
#include "platform/tolk_strings.h"

namespace ocacl {
namespace {

struct Told {
  const Node* entry = nullptr;
  const AskedBelow* asked = nullptr;
};
thread_local Told told;

}  // namespace

void require_context(const tolk_map_ctx* ctx) {
  // clang-format off
  assert(((void *)0) != ctx);
  // clang-format on
}

void trace_start(const Call& call) {
  require_context(call.ctx);
  log_line(call.frame->start, call.ctx, call.name);
}

vstat trace_end(const Call& call, vstat result) {
  require_context(call.ctx);
  log_line(call.frame->end, call.ctx, call.name);
  return result;
}

vstat refuse_missing_arguments(const Call& call) {
  OCACL_ERR(call, "Invalid arguments passed!");
  return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
}

// Unlike refuse_missing_arguments, this returns its code without going through refuse, so no error
// path is set.
vstat refuse_missing_children(const Call& call) {
  OCACL_ERR(call, "Failed to get subtrees!");
  return TOLK_MAP_ERR_BAD_TREE;
}

vstat refuse_missing_tag(const Call& call) {
  OCACL_ERR(call, "Tag name is not available!");
  return TOLK_MAP_ERR_BAD_TREE;
}

vstat refuse(const Call& call, vstat code) {
  tolk_oc_error_path(call.ctx);
  return code;
}

// The request state owns a copy of the tag, so the old copy is freed first; a null tag just clears
// it.
void set_error_tag(const Call& call, const char* tag) {
  if (call.ctx->req_state == nullptr) return;
  char*& error_tag = call.state().error_tag;
  if (error_tag != nullptr) kesh_named_free(error_tag);
  error_tag = tag != nullptr ? tolk_strdup(tag, "TOLK MAP") : nullptr;
}

vstat add_paths(const Call& call, const char* ns, const Node* source, std::initializer_list<Write> writes,
                WriteFlags flags) {
  // Stops at the first failure; paths added before it are not taken back.
  return for_each(writes, [&](const Write& write) {
    return tolk_map_datatree_add_path_flagged(call.ctx, call.out, write.path, ns, write.value, source,
                                              nullptr, flags.list, flags.row);
  });
}

vstat remove_paths(const Call& call, const char* ns, std::initializer_list<Write> writes, WriteFlags flags) {
  // add_paths takes the op from its source, here the call's node, so the node has to carry the
  // removal op during the call.
  const OpScope removing{call.node, DT_OP_REMOVE};
  return add_paths(call, ns, call.node, writes, flags);
}

// Matches by the address of the node, so an equal entry elsewhere in the tree gets null.
const AskedBelow* asked_below(const Call& call) {
  return told.entry != nullptr && told.entry == call.node ? told.asked : nullptr;
}

// Saves the previous pair for the destructor, so scopes can nest. Only a pointer to asked is kept,
// so it has to outlive the scope.
AskedBelowScope::AskedBelowScope(const Node* entry, const AskedBelow& asked)
    : entry_before_(std::exchange(told.entry, entry)), asked_before_(std::exchange(told.asked, &asked)) {}

AskedBelowScope::~AskedBelowScope() { told = {entry_before_, asked_before_}; }

const char* look_up(const Call& call, const Leaf& leaf) {
  // Stays null when the lookup sets nothing; the status is not examined.
  char* value = nullptr;
  tolk_map_get_node_info(call.ctx, leaf.parent(), leaf.name(), &value);
  return value;
}

bool same_text(const Call& call, const char* text, const char* literal) {
  int difference = 0;
  // The null test has to come first, because strlen needs a text. The difference counts only once
  // the comparison itself has succeeded.
  return text != nullptr && tolk_strcmp_s(call.name, text, std::strlen(text), literal, &difference) == 0 &&
         difference == 0;
}

}  // namespace ocacl
