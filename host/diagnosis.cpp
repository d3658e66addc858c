/*
 * Gathers the messages, the place and the sign of an error tag that a request's trace reports, and
 * turns them with a code into an RpcError. Each function start wipes what was gathered, so
 * explain() sees only what came after it. While walk_all is 1, message, place and tag stay as they
 * were. The place holds bare node pointers, so the trees must outlive the call to explain().
 */
#include "host/diagnosis.h"

#include <utility>

#include "host/xml_writer.h"

namespace host {
namespace {

struct Code {
  vstat code;
  const char* text;
  const char* rpc_tag = "operation-failed";
};

constexpr Code kCodes[] = {
    {VSTAT_OK, "No error"},
    {TOLK_MAP_SKIP, "The node was skipped"},
    {TOLK_MAP_ERR_INVALID_ARGS, "The request or one of its values is not valid", "invalid-value"},
    {TOLK_MAP_ERR_BAD_TREE, "The tree is malformed", "missing-element"},
    {TOLK_MAP_ERR_NO_MEMORY, "Out of memory", "resource-denied"},
    {TOLK_MAP_ERR_UNSUPPORTED, "The node or its value is not supported", "operation-not-supported"},
    {TOLK_MAP_ERR_LIST_KEY, "The keys of a list entry are wrong", "missing-element"},
    {TOLK_MAP_ERR_DELETE_REFUSED, "The node cannot be deleted", "operation-not-supported"},
    {TOLK_MAP_ERR_FOREIGN_NODE, "The node is of another namespace", "unknown-namespace"},
    {TESSEL_ERR_NOT_FOUND, "The system database has no such item", "data-missing"},
    {TESSEL_ERR_UNAVAILABLE, "The client of the system database is not installed"},
    {kErrBadPath, "The path leads nowhere"},
    {kErrLeafref, "A key differs from its twin under config", "invalid-value"},
    {kErrIdentity, "The identity is of another namespace", "invalid-value"},
    {kErrNoCurrentNode, "No node is being walked"},
    {kErrDatabase, "The system database cannot serve the call"},
    {kErrCodec, "The record does not fit its descriptor"},
    {kErrInterfaceName, "The interface has no display name of that size"},
};

// An unlisted code gets the default tag of Code. Both results live in static storage, which lets
// vstat_strerror() hand out the text without a copy.
const Code& look_up(vstat code) {
  static constexpr Code kUnknown{0, "Unknown error"};
  for (const Code& known : kCodes) {
    if (known.code == code) return known;
  }
  return kUnknown;
}

}  // namespace

// XPath has no escapes: a text with both quotes is joined from pieces that each lack one of them.
std::string xpath_literal(std::string_view text) {
  std::string literal;
  // The single quote is tried first, so a text without quotes, even an empty one, comes out
  // between single quotes.
  for (const char quote : {'\'', '"'}) {
    if (text.find(quote) == std::string_view::npos)
      return literal.append(1, quote).append(text).append(1, quote);
  }
  literal = "concat(";
  // For a'b"c the first pass writes 'a' and "'", the second 'b"c', which makes concat('a', "'",
  // 'b"c').
  for (size_t begin = 0; begin < text.size();) {
    const size_t quote = std::min(text.find('\'', begin), text.size());
    if (quote > begin) literal.append("'").append(text.substr(begin, quote - begin)).append("', ");
    if (quote < text.size()) literal.append("\"'\", ");
    begin = quote + 1;
  }
  literal.resize(literal.size() - 2);
  return literal.append(")");
}

std::string xpath_of(const Diagnosis::Place& place) {
  std::string path;
  std::string_view parent;
  for (const Node* node : place) {
    path.append("/").append(kAclPrefix).append(":").append(node->tag);
    if (const schema::List* const list = schema::list_of(parent, node->tag, node->ns)) {
      for (const std::string_view key : list->keys()) {
        const char* const value = value_of(*node, key);
        // A key without a value is left out, so the path may then fit more than one entry.
        if (value == nullptr) continue;
        path.append("[").append(kAclPrefix).append(":").append(key).append("=");
        path.append(xpath_literal(value)).append("]");
      }
    }
    parent = node->tag;
  }
  return path;
}

void Diagnosis::function_started() {
  if (!is_listening()) return;
  message_.clear();
  place_.clear();
  has_error_tag_ = false;
}

// Some refusals take two lines.
void Diagnosis::said(std::string_view line) {
  if (!is_listening()) return;
  // Lines "a" and "b" join as "a; b", but once a function has ended the next line starts the
  // message anew.
  if (std::exchange(message_is_complete_, false)) message_.clear();
  if (!message_.empty()) message_ += "; ";
  message_ += trimmed(line);
}

void Diagnosis::happened_at(Place place) {
  if (is_listening()) place_ = std::move(place);
}

void Diagnosis::error_tag_set() {
  if (is_listening()) has_error_tag_ = true;
}

RpcError Diagnosis::explain(vstat code) const {
  const Code& known = look_up(code);
  // The plug-in's error_tag counts only if it was set since the last function start, and is tested
  // for null because a std::string cannot be made from a null pointer.
  RpcError error{"application", known.rpc_tag, message_.empty() ? known.text : message_,
                 has_error_tag_ && state_.error_tag != nullptr ? state_.error_tag : ""};
  error.path = xpath_of(place_);
  return error;
}

}  // namespace host

extern "C" const char* vstat_strerror(vstat code) { return host::look_up(code).text; }
