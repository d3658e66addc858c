// The little that the host knows of the YANG models: what cannot be told from a path or from XML alone,
// and the type of each OpenConfig leaf, by which a framework parses its value.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace host::schema {

inline constexpr char kNetconf[] = "urn:ietf:params:xml:ns:netconf:base:1.0";

enum class Role {
  Plain,
  List,
  Key,
  LeafList,
  Attachment,  // of layer 2: a single leaf, yet written and deleted by value like a leaf-list
};

struct List {
  std::string_view parent;
  std::string_view tag;
  std::string_view key1;
  std::string_view key2{};
  bool read_whole = false;  // any read path into an instance brings all of it
  std::string_view only_in_ns{};

  struct Keys {
    std::string_view tags[2];
    size_t count;
    const std::string_view* begin() const { return tags; }
    const std::string_view* end() const { return tags + count; }
  };
  Keys keys() const { return {{key1, key2}, key2.empty() ? size_t{1} : size_t{2}}; }
};

Role role_of(std::string_view parent, std::string_view tag);
// Null when the node is no list.
const List* list_of(std::string_view parent, std::string_view tag, std::string_view ns);
bool holds_list(std::string_view tag);

// An edit holds a few kinds of node many times over, and their names are kept once: their addresses tell
// them apart, and the schema is asked once for each kind rather than for each node.
class Kinds {
 public:
  struct Kind {
    Role role;
    const List* list;  // null when the node is no list
  };
  const Kind& of(const char* parent, const char* tag, const char* ns) {
    const auto [known, is_new] = kinds_.try_emplace({parent, tag, ns});
    if (is_new) known->second = {role_of(parent, tag), list_of(parent, tag, ns)};
    return known->second;
  }

 private:
  std::map<std::tuple<const char*, const char*, const char*>, Kind> kinds_;
};

// Whether the leaf's value may be an identity, whose prefix names its namespace.
bool holds_identity(std::string_view tag);
bool is_packet_match_identity(std::string_view tag, std::string_view value);
bool is_operational(std::string_view ns);
// Whether a loaded model declares the namespace: that of an identity value may be no other.
bool is_loaded(std::string_view ns);

// The type of an OpenConfig leaf, as the published modules declare it (schema.cpp holds them all).
struct Type;

// A leaf's value as the XML gives it: an identity's namespace is the one its prefix binds, or the default
// namespace where it has none; `ns` is empty where there is neither.
struct Value {
  std::string_view text;
  std::string_view ns;
  bool is_prefixed;
};

struct Fit {
  bool fits;
  std::optional<uint64_t> number;  // where the value is taken as a number, which it is however written
};

// Null for a leaf that the modules do not type: none of theirs. The holder is the container whose config
// or state holds the leaf, or the list whose key it is: ipv4 and ipv6 name their prefixes alike.
const Type* type_of(std::string_view holder, std::string_view tag, std::string_view ns);
Fit fit(const Type& type, const Value& value);
// As a refusal names it: "a dscp, a number from 0 to 63".
std::string_view description_of(const Type& type);

// An edit and a filter hold a few kinds of leaf many times over, and each kind is typed once. Their names
// are kept once, so their addresses tell them apart.
class Types {
 public:
  const Type* of(const char* holder, const char* tag, const char* ns) {
    const auto [known, is_new] = types_.try_emplace({holder, tag, ns});
    if (is_new) known->second = type_of(holder, tag, ns);
    return known->second;
  }

 private:
  using Kind = std::tuple<const char*, const char*, const char*>;
  struct KindHash {
    size_t operator()(const Kind& kind) const {
      const auto [holder, tag, ns] = kind;
      const std::hash<const char*> hash;
      return hash(holder) ^ (hash(tag) * 31) ^ (hash(ns) * 961);
    }
  };
  std::unordered_map<Kind, const Type*, KindHash> types_;
};

}  // namespace host::schema
