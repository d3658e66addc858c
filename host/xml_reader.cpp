/*
 * Reads an XML document from a stream into forest nodes while the parser is still running. The
 * parser's callbacks enter through Event, which hands them to the methods of Reader. Open elements
 * and their finished children share one vector, used as a stack: the children lie right behind
 * their element until its end tag moves them into the forest. The first failure is kept, silences
 * the events after it and is thrown once the parser has returned.
 */
#include "host/xml_reader.h"

#include <libxml/parser.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "host/errors.h"

namespace host {
namespace {

constexpr size_t kDeepest = 64;

std::string_view view(const xmlChar* text) {
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

RpcError malformed(const std::string& detail) {
  return {"rpc", "malformed-message", "The XML is not well formed" + detail};
}

// Builds the tree from SAX events, so that a large document is never held as text or as a DOM.
class Reader {
 public:
  Reader(std::istream& xml, Forest& forest, std::vector<Attribute>* top_attributes)
      : in_(xml), forest_(forest), top_attributes_(top_attributes) {}

  Node read() {
    xmlSAXHandler handler{};
    // Without this mark libxml2 would not call the namespace-aware handlers set below.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &Event<&Reader::start_element>::handle;
    handler.endElementNs = &Event<&Reader::end_element>::handle;
    handler.characters = &Event<&Reader::add_text>::handle;
    handler.cdataBlock = handler.characters;
    handler.ignorableWhitespace = handler.characters;
    handler.internalSubset = &Event<&Reader::refuse_dtd>::handle;
    handler.serror = [](void* self, auto* error) { static_cast<Reader*>(self)->note_error(*error); };
    // Encoding errors bypass the parser's own handler, and would go to stderr.
    xmlSetStructuredErrorFunc(nullptr, [](void*, auto*) {});

    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser{
        xmlCreateIOParserCtxt(&handler, this, feed, nullptr, this, XML_CHAR_ENCODING_NONE),
        xmlFreeParserCtxt};
    if (!parser) throw std::bad_alloc{};
    parser_ = parser.get();
    // With every DTD refused, the only entities to substitute are the predefined ones.
    xmlCtxtUseOptions(parser_, XML_PARSE_NOENT | XML_PARSE_NONET);
    xmlParseDocument(parser_);

    // Asked first, because a stopped parser also leaves the document not well formed, and the
    // general message would hide the reason.
    if (failure_) std::rethrow_exception(failure_);
    if (parser_->wellFormed == 0 || parser_->nsWellFormed == 0 || !open_.empty() || nodes_.size() != 1) {
      throw malformed("");
    }
    return nodes_.front();
  }

 private:
  struct OpenElement {
    size_t position;  // in nodes_; its children follow it there
    size_t prefixes;  // in scope before it
  };
  struct Prefix {
    std::string_view name;
    const char* ns;
  };

  // No exception may cross libxml2.
  template <auto Method>
  struct Event {
    template <class... Arguments>
    static void handle(void* context, Arguments... arguments) {
      auto& self = *static_cast<Reader*>(context);
      try {
        if (!self.failure_) (self.*Method)(arguments...);
      } catch (...) {
        self.failure_ = std::current_exception();
        xmlStopParser(self.parser_);
      }
    }
  };

  static int feed(void* context, char* buffer, int size) {
    std::istream& in = static_cast<Reader*>(context)->in_;
    // The end of the stream sets the fail bit too but is no error: gcount() tells how much the
    // last piece holds, and 0 then tells the parser that nothing follows. Only a bad stream gives
    // -1.
    return in.read(buffer, size).bad() ? -1 : static_cast<int>(in.gcount());
  }

  // The parser goes on after some errors, and would hand over names that no reply could repeat.
  void note_error(const xmlError& error) {
    if (failure_ || error.level < XML_ERR_ERROR || error.message == nullptr) return;
    failure_ = std::make_exception_ptr(
        malformed(" at line " + std::to_string(error.line) + ": " + std::string{trimmed(error.message)}));
  }

  // NOLINTNEXTLINE(readability-convert-member-functions-to-static): Event takes members
  void refuse_dtd(const xmlChar* /*name*/, const xmlChar* /*public_id*/, const xmlChar* /*system_id*/) {
    throw RpcError{"rpc", "malformed-message", "A document type declaration is not allowed"};
  }

  // The parser keeps each name once, so its pointers spare us hashing the texts again.
  const char* name_of(const xmlChar* name) {
    // Keyed by address, which works because the parser keeps its names until it is freed, after
    // the whole document has been read.
    const char*& known = names_[name];
    if (known == nullptr) known = forest_.names(view(name));
    return known;
  }

  void start_element(const xmlChar* name, const xmlChar* /*prefix*/, const xmlChar* ns, int declared,
                     const xmlChar** declarations, int attribute_count, int /*defaulted*/,
                     const xmlChar** attributes) {
    if (open_.size() == kDeepest) throw RpcError{"rpc", "too-big", "The XML is nested too deeply"};
    // Done before the new element is pushed, so that the error names the element that holds the
    // text.
    if (!open_.empty()) refuse_mixed_content();
    // Both sizes are taken before anything of this element is added; end_element() cuts the
    // vectors back by them.
    open_.push_back({nodes_.size(), prefixes_.size()});
    nodes_.push_back(Forest::node(name_of(name), name_of(ns)));
    for (int index = 0; index < declared; ++index, declarations += 2) {
      prefixes_.push_back({view(declarations[0]), name_of(declarations[1])});
    }
    // Five pointers make up an attribute. The value lies between the last two and has no closing
    // zero.
    for (int index = 0; index < attribute_count; ++index, attributes += 5) {
      take_attribute({std::string{view(attributes[1])}, std::string{view(attributes[2])},
                      std::string{view(attributes[0])}, std::string{attributes[3], attributes[4]}});
    }
  }

  void take_attribute(Attribute attribute) {
    Node& node = nodes_.back();
    node.node_flags |= kCarriesAttributes;
    // Those of the top element go to the caller as they are, so an operation there is not
    // interpreted.
    if (open_.size() == 1) {
      if (top_attributes_ != nullptr) top_attributes_->push_back(std::move(attribute));
    } else if (attribute.name == "operation") {
      // Ignored for want of a namespace, a delete would become a merge.
      if (attribute.ns != schema::kNetconf) {
        throw RpcError{"protocol", "unknown-attribute", "The operation attribute is not NETCONF's", node.tag};
      }
      const auto* const known = std::find(std::begin(kOperations), std::end(kOperations), attribute.value);
      if (known == std::end(kOperations)) {
        throw RpcError{"protocol", "bad-attribute", "There is no operation '" + attribute.value + "'",
                       node.tag};
      }
      // The place in kOperations is the number of the operation, so the order of that table
      // matters.
      node.op = static_cast<uint32_t>(known - kOperations);
      node.node_flags |= DT_OP_SET;
    } else if (attribute.name == "type" && node.tag == std::string_view{"filter"} &&
               attribute.value != "subtree") {
      throw RpcError{"protocol", "bad-attribute", "Only subtree filters are supported", node.tag};
    }
  }

  void add_text(const xmlChar* text, int size) {
    text_.append(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
  }

  // Called before each child and at the end of an element with children, so text before, between
  // or after them is found. Blanks are thrown away, or indentation would end up in a value.
  void refuse_mixed_content() {
    if (!trimmed(text_).empty()) {
      throw RpcError{"protocol", "bad-element", "An element holds both text and elements",
                     nodes_[open_.back().position].tag};
    }
    text_.clear();
  }

  void end_element(const xmlChar* /*name*/, const xmlChar* /*prefix*/, const xmlChar* /*ns*/) {
    const OpenElement element = open_.back();
    Node& node = nodes_[element.position];
    const std::span<Node> children = std::span{nodes_}.subspan(element.position + 1);
    if (children.empty()) {
      take_value(node);
    } else {
      refuse_mixed_content();
      // The keys must be in front before the children are handed to the forest. The top element
      // has no parent to look up a list by.
      if (open_.size() > 1) put_keys_first(nodes_[open_[open_.size() - 2].position], node, children);
      forest_.set_children(node, children);
    }
    text_.clear();
    // Cuts the children off and leaves the element itself as a child of its parent: with a, b, c
    // and d in nodes_ and b ending, a and b remain.
    nodes_.resize(element.position + 1);
    prefixes_.resize(element.prefixes);
    open_.pop_back();
  }

  void take_value(Node& leaf) {
    std::string_view value = trimmed(text_);
    // A blank leaf gets no value at all, not an empty one.
    if (value.empty()) return;
    if (!schema::holds_identity(leaf.tag)) return forest_.set_value(leaf, text_);

    const size_t colon = value.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? "" : value.substr(0, colon);
    // Searched from the back, so that the innermost declaration of a prefix wins.
    const auto declared = std::find_if(prefixes_.rbegin(), prefixes_.rend(),
                                       [&](const Prefix& candidate) { return candidate.name == prefix; });
    if (declared != prefixes_.rend()) {
      leaf.value_ns = declared->ns;
      leaf.node_flags |= DT_VALUE_NS;
      if (!prefix.empty()) leaf.node_flags |= kPrefixedValue;
      // x:up is stored as up, with the namespace of x beside it. With an undeclared prefix the
      // text stays whole.
      if (!prefix.empty() && colon + 1 < value.size()) value.remove_prefix(colon + 1);
    }
    forest_.set_value(leaf, value);
  }

  void put_keys_first(const Node& parent, const Node& node, std::span<Node> children) {
    const schema::List* const list = kinds_.of(parent.tag, node.tag, node.ns).list;
    if (list == nullptr) return;
    for (const std::string_view tag : list->keys()) {
      if (Node* const key = find_child(children, tag)) {
        // The key moves to the front and the rest keep their order. For the keys name and unit,
        // mtu, name, unit becomes name, mtu, unit and then name, unit, mtu.
        std::rotate(children.data(), key, key + 1);
        children = children.subspan(1);
      }
    }
  }

  std::istream& in_;
  Forest& forest_;
  std::vector<Attribute>* top_attributes_;
  xmlParserCtxt* parser_ = nullptr;
  std::unordered_map<const xmlChar*, const char*> names_;
  schema::Kinds kinds_;
  std::vector<Node> nodes_;
  std::vector<OpenElement> open_;
  std::vector<Prefix> prefixes_;
  std::string text_;
  std::exception_ptr failure_;
};

}  // namespace

Node read_xml(std::istream& xml, Forest& forest, std::vector<Attribute>* top_attributes) {
  return Reader{xml, forest, top_attributes}.read();
}

std::string_view trimmed(std::string_view text) {
  // These are the four blanks of XML; isspace() would depend on the locale.
  const auto is_blank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace host
