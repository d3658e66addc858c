// The router's native data: its configuration, and the operational trees that it was started with.
#pragma once

#include <list>
#include <map>
#include <memory>

#include "host/forest.h"

namespace host {

struct Stored {
  // A node holds at most one list, whose instances are kept apart from its other children.
  using Instances = std::map<std::string, Stored>;

  const char* tag = nullptr;
  const char* ns = nullptr;
  std::string value{};
  std::list<Stored> members{};
  std::unique_ptr<Instances> instances{};

  bool is_leaf() const { return members.empty() && (!instances || instances->empty()); }
  // Null or empty where the path leads nowhere.
  const Stored* find(std::initializer_list<std::string_view> path) const;
  std::string_view value_at(std::initializer_list<std::string_view> path) const;
  const Stored* instance(std::string_view key) const;  // of a list with one key
};

// Each tree that goes in or comes out is a nameless top with the modules' containers below it.
class Store {
 public:
  const Stored& top() const { return top_; }

  // Takes data as it is given, whatever a model would say about it.
  void load(const Node& data);
  // All or nothing; throws an RpcError for an edit that does not apply.
  void apply(const Node& edit);

  Node read(const Node& paths, Forest& forest) const;
  Node configuration(Forest& forest) const;

 private:
  Stored top_{"data", schema::kNetconf};
};

// What a delete or remove of a single native leaf that names a value takes away: the leaf only while it
// holds that value, which is what this host does until told otherwise, or the leaf whatever it holds,
// since a leaf has one value and a framework may name the data by the element alone.
enum class LeafRemoval { ByValue, WhateverValue };
void set_leaf_removal(LeafRemoval removal);

// What a read path into an instance of a list that the schema reads whole (an access-list entry, an
// interface configuration) is answered with: that whole instance, which is what this host does until told
// otherwise, or only the nodes that the path names and the keys on the way, as a framework may answer.
enum class ReadAnswers { WholeInstances, Exact };
void set_read_answers(ReadAnswers answers);
ReadAnswers read_answers();

}  // namespace host
