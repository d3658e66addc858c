/*
 * Turns node trees and the replies built from them into indented XML. Each public function makes
 * its own Writer, which gathers text in a buffer and hands it to the stream when a closing element
 * finds the buffer large, and finally in its destructor. An element begins with start(), takes its
 * attributes next, and then goes on in one of three ways; after open() a matching close() must
 * follow, since the two keep the depth that indentation uses. Values go through escape(), while
 * tags and prefixes are written as given.
 */
#include "host/xml_writer.h"

#include <libxml/xmlstring.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "host/subtree_filter.h"
#include "platform/namespaces.h"

namespace host {
namespace {

// tree() declares this prefix and also puts it before identity values, so both uses must keep the
// same spelling.
constexpr char kPacketMatchPrefix[] = "oc-pkt-match-types";

// The length of the character that the text begins with; 0 if the plug-in has cut it in two.
size_t character_length(std::string_view text) {
  // The text must not be empty, because its first byte is read. The length tells libxml how many
  // bytes it may look at, four at most, and comes back as the number that the character takes:
  // 0xC3 0xA9 gives 2, a lone 0xC3 gives 0.
  int length = static_cast<int>(std::min<size_t>(text.size(), 4));
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  return bytes[0] >= 0xc0 && xmlGetUTF8Char(bytes, &length) >= 0 ? static_cast<size_t>(length) : 0;
}

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}
  // A copy would write the same buffered text a second time.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  // A reply smaller than the buffer limit reaches the stream only here, so the stream must outlive
  // the writer.
  ~Writer() { out_ << buffer_; }

  // Leaves rpc-reply open; the caller has to close it.
  void open_reply(std::span<const Attribute> attributes) {
    start("rpc-reply");
    attribute("xmlns", schema::kNetconf);
    // The default namespace has just been declared and "xml" is bound by the XML standard, so
    // neither gets a declaration. Two attributes with the prefix "a" yield a single xmlns:a, as a
    // repeated one would be malformed.
    std::set<std::string_view> declared{"", "xml"};
    for (const Attribute& given : attributes) {
      if (declared.insert(given.prefix).second) attribute("xmlns:" + given.prefix, given.ns);
      attribute(given.prefix.empty() ? given.name : given.prefix + ":" + given.name, given.value);
    }
    open();
  }

  void start(std::string_view tag) { indent().append("<").append(tag); }
  void attribute(std::string_view name, std::string_view value) {
    buffer_.append(" ").append(name).append("=\"");
    escape(value, true);
    buffer_ += '"';
  }

  // The three ways to go on after start().
  void finish_empty() { buffer_ += "/>\n"; }
  // Nothing is put between the tags and the text, because white space there would become part of
  // the value.
  void finish_leaf(std::string_view tag, std::string_view text, std::string_view prefix = {}) {
    buffer_ += '>';
    if (!prefix.empty()) buffer_.append(prefix).append(":");
    escape(text, false);
    buffer_.append("</").append(tag).append(">\n");
  }
  void open() {
    buffer_ += ">\n";
    ++depth_;
  }

  void close(std::string_view tag) {
    // Lowered before indenting, so that the end tag lines up with its start tag. The depth is
    // unsigned: a close() without its open() would wrap it around.
    --depth_;
    indent().append("</").append(tag).append(">\n");
    // Tested only when a container closes, so a long run of leaves can take the buffer past the
    // limit.
    if (buffer_.size() > kBufferSize) {
      out_ << buffer_;
      buffer_.clear();
    }
  }

  void leaf(std::string_view tag, std::string_view text) {
    start(tag);
    finish_leaf(tag, text);
  }

  // Writes the node and recurses into its children. The outer namespace is the one in force around
  // the node, null at the top of a document, which forces a declaration.
  void tree(const Node& node, const char* outer_ns, bool whole,
            std::optional<std::string_view> message_id = {}) {
    const bool is_openconfig = std::strcmp(node.ns, yang::kOpenConfigAcl) == 0;
    const std::string_view tag = node.tag;
    start(tag);
    // Equal pointers spare the string comparison, and the null test has to come before strcmp.
    if (node.ns != outer_ns && (outer_ns == nullptr || std::strcmp(node.ns, outer_ns) != 0)) {
      attribute("xmlns", node.ns);
      // Declared together with the default namespace; descendants in the same namespace inherit
      // both.
      if (is_openconfig) attribute(std::string{"xmlns:"} + kPacketMatchPrefix, yang::kPacketMatchTypes);
    }
    if (message_id) attribute("message-id", *message_id);
    if (node.op != DT_OP_MERGE) {
      attribute("xmlns:nc", schema::kNetconf);
      attribute("nc:operation", kOperations[node.op]);
    }

    // Once a node is selected whole, everything below it is written, whatever the selection of the
    // descendants says.
    whole = whole || node.selection == kSelectedWhole;
    // The loop below skips unselected children, so only the top node can arrive here unselected.
    // Its children are then left out, and without a value it becomes an empty element.
    if (!children_of(node).empty() && (whole || node.selection != kNotSelected)) {
      open();
      for (const Node& child : children_of(node)) {
        if (whole || child.selection != kNotSelected) tree(child, node.ns, whole);
      }
      close(tag);
    } else if (node.value != nullptr) {
      const bool prefixed = is_openconfig && schema::is_packet_match_identity(tag, node.value);
      finish_leaf(tag, node.value, prefixed ? kPacketMatchPrefix : "");
    } else {
      finish_empty();
    }
  }

 private:
  static constexpr size_t kBufferSize = size_t{1} << 16;

  std::string& indent() { return buffer_.append(2 * depth_, ' '); }

  // What escape() writes as it is: an ASCII character that neither markup nor the attribute's quotes and
  // white space give a meaning to.
  static bool is_plain(unsigned char c, bool in_attribute) {
    // Bytes from 0x80 up are not plain, so that escape() checks them one character at a time.
    if (c >= 0x80 || c == '<' || c == '>' || c == '&') return false;
    if (in_attribute) return c >= ' ' && c != '"';
    return c >= ' ' || c == '\n' || c == '\t';
  }

  void escape(std::string_view text, bool in_attribute) {
    while (!text.empty()) {
      // Most texts are plain throughout, and go in one piece.
      const auto* const plain = std::find_if(text.begin(), text.end(), [&](char each) {
        return !is_plain(static_cast<unsigned char>(each), in_attribute);
      });
      buffer_.append(text.begin(), plain);
      text.remove_prefix(static_cast<size_t>(plain - text.begin()));
      if (text.empty()) return;

      const auto c = static_cast<unsigned char>(text.front());
      const size_t length = c < 0x80 ? 1 : character_length(text);
      if (c == '<') {
        buffer_ += "&lt;";
      } else if (c == '>') {
        buffer_ += "&gt;";
      } else if (c == '&') {
        buffer_ += "&amp;";
      } else if (c == '\r' || (in_attribute && (c == '"' || c == '\n' || c == '\t'))) {
        // A parser would turn a literal tab or line feed in an attribute into a space, and a
        // carriage return into a line feed. A numeric reference keeps them: a tab is written as
        // number 9.
        buffer_.append("&#").append(std::to_string(c)).append(";");
      } else if (length == 0 || (c < ' ' && c != '\n' && c != '\t')) {
        // XML 1.0 forbids these control characters, and a broken UTF-8 sequence would make the
        // whole document unreadable.
        buffer_ += '?';
      } else {
        buffer_.append(text, 0, length);
      }
      // A broken sequence has length 0; dropping at least one byte keeps the loop from running
      // forever.
      text.remove_prefix(std::max<size_t>(length, 1));
    }
  }

  std::ostream& out_;
  std::string buffer_;
  size_t depth_ = 0;
};

}  // namespace

void write_data_reply(std::ostream& out, std::span<const Attribute> attributes, const Node& data) {
  Writer writer{out};
  writer.open_reply(attributes);
  // The reply's namespace is passed as the outer one, so a top node in it does not declare it
  // again.
  writer.tree(data, schema::kNetconf, false);
  writer.close("rpc-reply");
}

void write_ok_reply(std::ostream& out, std::span<const Attribute> attributes) {
  // A node without children or value comes out as an empty element.
  write_data_reply(out, attributes, Forest::node("ok", schema::kNetconf));
}

void write_error_reply(std::ostream& out, std::span<const Attribute> attributes, const RpcError& error) {
  Writer writer{out};
  writer.open_reply(attributes);
  // The prefixes of error-path are resolved in the scope of rpc-error.
  writer.start("rpc-error");
  if (!error.path.empty()) writer.attribute(std::string{"xmlns:"} + kAclPrefix, yang::kOpenConfigAcl);
  writer.open();
  writer.leaf("error-type", error.type);
  writer.leaf("error-tag", error.tag);
  writer.leaf("error-severity", "error");
  if (!error.path.empty()) {
    writer.leaf("error-path", error.path);
  }
  writer.leaf("error-message", error.what());
  // The other two details are written only along with a bad element.
  if (!error.bad_element.empty()) {
    writer.start("error-info");
    writer.open();
    if (!error.bad_attribute.empty()) writer.leaf("bad-attribute", error.bad_attribute);
    writer.leaf("bad-element", error.bad_element);
    if (!error.bad_namespace.empty()) writer.leaf("bad-namespace", error.bad_namespace);
    writer.close("error-info");
  }
  writer.close("rpc-error");
  writer.close("rpc-reply");
}

void write_tree(std::ostream& out, const Node& top, std::optional<std::string_view> message_id) {
  // The temporary writer is destroyed at the end of this statement, which sends out the rest of
  // the buffer.
  Writer{out}.tree(top, nullptr, true, message_id);
}

}  // namespace host
