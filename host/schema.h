// The little that the host knows of the YANG models: what cannot be told from a path or from XML alone.
#pragma once

#include <map>
#include <string_view>
#include <tuple>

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

bool holds_identity(std::string_view tag);
bool is_packet_match_identity(std::string_view tag, std::string_view value);
bool is_operational(std::string_view ns);
// Whether a loaded model declares the namespace: that of an identity value may be no other.
bool is_loaded(std::string_view ns);
// Whether the model of the namespace declares the identity. A protocol or an ethertype of digits alone is
// a number, which needs no declaration.
bool is_declared_identity(std::string_view tag, std::string_view ns, std::string_view name);
// The leaves that are numbers, whose text may be written in more ways than one: "010" and "+10" are 10.
bool holds_uint32(std::string_view tag, std::string_view ns);

}  // namespace host::schema
