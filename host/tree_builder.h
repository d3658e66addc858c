// Turns the paths that the plug-in writes into nodes.
#pragma once

#include <array>
#include <functional>

#include "host/forest.h"

namespace host {

class TreeBuilder {
 public:
  explicit TreeBuilder(Forest& forest) : forest_(forest) {}

  struct Write {
    std::string_view path;
    const char* ns;
    const char* value;
    uint32_t op;
    bool new_instance;
    bool joins_instances;  // instances with equal keys are one, as in a reply
  };
  // Null for a path without steps.
  Node* add(Node& tree, const Write& write);
  // Whether the last add() wrote a leaf or a leaf-list value, rather than a list instance or a key.
  bool added_a_leaf() const { return added_a_leaf_; }
  // The list whose instance the last add() wrote into before any key of it was there, or null. A framework
  // places a node under an instance only once that instance has a key, and may lose what comes before.
  // Only its name is kept: the tree goes on growing.
  const char* unkeyed_list() const { return unkeyed_list_; }

  // Gives the value that a list's key is to have, or null. The list is named by its schema path.
  using KeySource = std::function<const char*(std::string_view list_path, std::string_view key)>;

  // Adds a path to be read. Each list on the way gets the keys that the source knows.
  bool add_read_path(Node& tree, std::string_view path, const char* ns, const KeySource& keys);
  enum class Stitch { FindOrCreate, FindOnly };
  // Finds or creates the instance that has the source's keys, in each list for which it has any, and makes
  // it the current one. False when the path is not that of a list, or the source lacks some of that list's
  // keys. FindOnly adds nothing to the tree, and is false also where the instance or a node on the way to
  // it is not there yet.
  bool stitch(Node& tree, std::string_view path, const char* ns, const KeySource& keys,
              Stitch how = Stitch::FindOrCreate);

 private:
  struct Step {
    const char* tag;
    schema::Role role;
    size_t end;  // of the step within the path
  };

  const std::vector<Step>& steps_of(const Node& tree, std::string_view path);
  const char* namespace_named(const char* ns);
  Node& descend(Node& parent, const Step& step, const char* ns);
  // The node that descend() would reach without adding it, or null.
  Node* existing(Node& parent, const Step& step);
  void set_key(Node& holder, Node& instance, Node& key, const Write& write);
  // An instance that is in no tree yet, with the keys that the source knows.
  Node keyed_instance(const schema::List& list, const Step& step, const char* ns, std::string_view path,
                      const KeySource& keys);
  // The key under which the forest files such an instance, without making one.
  InstanceKey wanted_key(const schema::List& list, const Step& step, const char* ns, std::string_view path,
                         const KeySource& keys);

  // A path told by its length and its last bytes, and its steps in paths_, which keeps both in place.
  struct RecentPath {
    std::string_view path;
    const std::vector<Step>* steps = nullptr;
  };
  static size_t recent_slot(std::string_view path);

  Forest& forest_;
  TextMap<std::vector<Step>> paths_;  // the plug-in writes the same few paths for every entry
  // Hashing a whole path costs more than comparing it with the one that last took its slot.
  static constexpr int kRecentBits = 6;
  std::array<RecentPath, size_t{1} << kRecentBits> recent_{};
  const char* last_ns_ = "";
  bool added_a_leaf_ = false;
  const char* unkeyed_list_ = nullptr;
};

}  // namespace host
