// Reading from the store.
#include <algorithm>
#include <atomic>

#include "host/store.h"

namespace host {
namespace {

std::atomic<ReadAnswers> answering{ReadAnswers::WholeInstances};

bool is_read_whole(const schema::List& list) {
  return list.read_whole && answering == ReadAnswers::WholeInstances;
}

// The nodes of a read request that all ask for the same stored node. A node is named by its namespace and
// its tag together, as a framework names it: the same tag in another model is another node.
using Wants = std::vector<const Node*>;

// Members go before instances, so the keys of an instance, which are stored as its members, stand
// ahead of any list within it.
Node copy_whole(const Stored& stored, Forest& forest) {
  Node node = Forest::node(stored.tag, stored.ns);
  if (!stored.value.empty()) forest.set_value(node, stored.value);
  forest.reserve(node, stored.members.size() + (stored.instances ? stored.instances->size() : 0));
  for (const Stored& member : stored.members) forest.append(node, copy_whole(member, forest));
  if (stored.instances) {
    for (const auto& [key, instance] : *stored.instances) forest.append(node, copy_whole(instance, forest));
  }
  return node;
}

// Gathers the matching children of all wants, so a node asked for by several paths is copied once.
// Empty when none asks for it.
Wants wants_below(const Wants& wants, const Stored& stored) {
  Wants below;
  for (const Node* want : wants) {
    for (const Node& child : children_of(*want)) {
      if (child.tag == stored.tag && child.ns == stored.ns) below.push_back(&child);
    }
  }
  return below;
}

// A key that the request leaves out fits any instance: with only the first of two keys given as a,
// both a 1 and a 2 fit.
bool has_given_keys(const schema::List& list, const Node& want, const Stored& instance) {
  const schema::List::Keys keys = list.keys();
  return std::all_of(keys.begin(), keys.end(), [&](std::string_view key) {
    const char* const value = value_of(want, key);
    return value == nullptr || instance.value_at({key}) == value;
  });
}

Node copy_wanted(const Stored& stored, const Wants& wants, Forest& forest);

void copy_wanted_instances(const Stored& holder, const Wants& holder_wants, Node& copy, Forest& forest) {
  // The holder must have at least one instance. The first speaks for all, as a node holds the
  // instances of a single list.
  const Stored& any = holder.instances->begin()->second;
  const schema::List& list = *schema::list_of(holder.tag, any.tag, any.ns);
  // Asked once, so that a change of the setting cannot split the answer for one list.
  const bool reads_whole = is_read_whole(list);
  std::map<std::string, Wants> by_key;
  Wants open;
  for (const Node* want : wants_below(holder_wants, any)) {
    const InstanceKey key{list, *want};
    (key.complete ? by_key[key.text] : open).push_back(want);
  }

  const auto copy_instance = [&](const Stored& instance, Wants wants) {
    for (const Node* want : open) {
      // An instance that is copied whole needs no more than one want.
      if (reads_whole && !wants.empty()) break;
      if (has_given_keys(list, *want, instance)) wants.push_back(want);
    }
    if (wants.empty()) return;
    forest.append(copy, reads_whole ? copy_whole(instance, forest) : copy_wanted(instance, wants, forest));
  };

  // When each want names its instance, the instances are looked up and missing ones passed over. A
  // single open want makes it necessary to go through them all.
  if (open.empty()) {
    for (const auto& [key, wants] : by_key) {
      const auto found = holder.instances->find(key);
      if (found != holder.instances->end()) copy_instance(found->second, wants);
    }
    return;
  }
  for (const auto& [key, instance] : *holder.instances) {
    const auto named = by_key.find(key);
    copy_instance(instance, named != by_key.end() ? named->second : Wants{});
  }
}

Node copy_wanted(const Stored& stored, const Wants& wants, Forest& forest) {
  if (stored.is_leaf()) return copy_whole(stored, forest);
  Node copy = Forest::node(stored.tag, stored.ns);
  for (const Stored& member : stored.members) {
    const Wants below = wants_below(wants, member);
    // A key is copied even when nobody asked for it, since without it the instances in the answer
    // could not be told apart.
    if (!below.empty() || schema::role_of(stored.tag, member.tag) == schema::Role::Key) {
      forest.append(copy, copy_wanted(member, below, forest));
    }
  }
  if (stored.instances && !stored.instances->empty()) copy_wanted_instances(stored, wants, copy, forest);
  return copy;
}

}  // namespace

void set_read_answers(ReadAnswers answers) { answering = answers; }

ReadAnswers read_answers() { return answering; }

// Follows the first member of each tag, whatever its namespace, and never goes into list
// instances. An empty path gives the node itself.
const Stored* Stored::find(std::initializer_list<std::string_view> path) const {
  const Stored* node = this;
  for (const std::string_view step : path) {
    const auto member = std::find_if(node->members.begin(), node->members.end(),
                                     [&](const Stored& candidate) { return candidate.tag == step; });
    if (member == node->members.end()) return nullptr;
    node = &*member;
  }
  return node;
}

// A missing leaf and an empty one give the same answer.
std::string_view Stored::value_at(std::initializer_list<std::string_view> path) const {
  const Stored* const leaf = find(path);
  return leaf != nullptr ? leaf->value : std::string_view{};
}

const Stored* Stored::instance(std::string_view key) const {
  if (!instances) return nullptr;
  // The key is brought into the form in which the map files it.
  const auto found = instances->find(InstanceKey::part(key));
  return found != instances->end() ? &found->second : nullptr;
}

Node Store::read(const Node& paths, Forest& forest) const { return copy_wanted(top_, {&paths}, forest); }

Node Store::configuration(Forest& forest) const {
  Node data = Forest::node(top_.tag, top_.ns);
  for (const Stored& module : top_.members) {
    // Only the top nodes are judged by their namespace; what lies below a kept one goes along
    // unasked.
    if (!schema::is_operational(module.ns)) forest.append(data, copy_whole(module, forest));
  }
  return data;
}

}  // namespace host
