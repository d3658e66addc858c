// Changing the store.
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <tuple>

#include "host/errors.h"
#include "host/store.h"

namespace host {
namespace {

using schema::Role;
using Member = std::list<Stored>::iterator;

std::atomic<LeafRemoval> leaf_removal{LeafRemoval::ByValue};

std::string_view text_of(const Node& node) { return node.value != nullptr ? node.value : ""; }

// Gives the first match, or members.end(). By value, a node without text matches only a member
// whose value is empty.
Member find_member(Stored& parent, const Node& node, bool by_value = false) {
  return std::find_if(parent.members.begin(), parent.members.end(), [&](const Stored& member) {
    return member.tag == node.tag && member.ns == node.ns && (!by_value || member.value == text_of(node));
  });
}

Stored::Instances& instances_of(Stored& holder) {
  if (!holder.instances) holder.instances = std::make_unique<Stored::Instances>();
  return *holder.instances;
}

std::string describe(const schema::List& list, const Node& instance) {
  std::string text = instance.tag;
  for (const std::string_view key : list.keys()) {
    if (const char* const value = value_of(instance, key)) text.append(" '").append(value).append("'");
  }
  return text;
}

// Applies an edit in order, and undoes it in reverse unless it is committed. What the edit removes
// stays alive until then, so that neither way copies anything.
class Transaction {
 public:
  Transaction() = default;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    // Each step expects the store as its own change left it, so the last change must be undone
    // first. A member may have to go back in front of another that was dropped after it.
    std::for_each(undo_.rbegin(), undo_.rend(), [](const auto& undo) { undo(); });
  }

  void commit() { undo_.clear(); }

  void apply_children(Stored& stored, const Node& edit) {
    for (const Node& child : children_of(edit)) {
      const schema::Kinds::Kind& kind = kinds_.of(edit.tag, child.tag, child.ns);
      switch (kind.role) {
        // Keys need no work here: merge_instance() writes them when it makes an instance, and in
        // one that exists they are equal already.
        case Role::Key:
          break;
        case Role::List:
          apply_instance(stored, *kind.list, child);
          break;
        case Role::LeafList:
          apply_leaf_list_value(stored, child);
          break;
        case Role::Attachment:
          apply_attachment(stored, child);
          break;
        case Role::Plain:
          children_of(child).empty() ? apply_leaf(stored, child, false) : apply_container(stored, child);
          break;
      }
    }
  }

 private:
  using Values = std::multimap<std::pair<std::string_view, std::string_view>, Member>;  // by tag and value

  // The steps run after the callers have returned, so they may refer only to what stays put until
  // then: nodes of lists and maps, and the members of this object.
  template <class Undo>
  void on_rollback(Undo undo) {
    // Whatever happens inside a new instance is undone by taking the instance away.
    if (new_instances_ == 0) undo_.emplace_back(undo);
  }

  Member add_member(Stored& parent, Member before, const Node& node) {
    const auto member = parent.members.insert(before, Stored{node.tag, node.ns, std::string{text_of(node)}});
    // Any later drop of this member has been undone by then, so it is in this list again.
    on_rollback([&parent, member] { parent.members.erase(member); });
    return member;
  }

  // Gives the member that followed.
  Member drop_member(Stored& parent, Member member) {
    if (member == parent.members.end()) return member;
    const auto next = std::next(member);
    // Splicing moves the list's node itself, which keeps iterators and references to the member
    // valid for the undo step.
    dropped_members_.splice(dropped_members_.end(), parent.members, member);
    on_rollback([this, &parent, member, next] { parent.members.splice(next, dropped_members_, member); });
    return next;
  }

  void apply_leaf(Stored& parent, const Node& leaf, bool by_value) {
    // The new leaf takes the old one's place: with a, b and c stored, writing b drops it, gets c
    // as the place and inserts before c. A leaf without text is dropped and not written again.
    const auto place = drop_member(parent, find_member(parent, leaf, by_value));
    if (!is_deleted(leaf) && !text_of(leaf).empty()) add_member(parent, place, leaf);
  }

  // Named by its value when it goes, unless the host is told to take it whatever its value.
  void apply_attachment(Stored& parent, const Node& leaf) {
    if (!is_deleted(leaf) || leaf.value == nullptr) return apply_leaf(parent, leaf, false);
    // By value, deleting x where only y is stored finds nothing; otherwise y goes.
    const Member member = find_member(parent, leaf, leaf_removal == LeafRemoval::ByValue);
    if (member == parent.members.end()) return refuse_missing(parent, leaf);
    drop_member(parent, member);
  }

  // Only delete insists that what it takes away is there.
  static void refuse_missing(const Stored& parent, const Node& leaf) {
    if (leaf.op != DT_OP_DELETE) return;
    // The exception leaves Store::apply() before the commit, so all that the edit has done is
    // undone.
    throw RpcError{"application", "data-missing",
                   "There is no native " + std::string{leaf.tag} + " '" + std::string{text_of(leaf)} +
                       "' in " + parent.tag};
  }

  // Filed when an edit first touches one of the node's leaf-lists, and kept up from then on.
  Values& leaf_list_values(Stored& parent) {
    // Filed by address, which works because a dropped node stays alive until the transaction ends,
    // so no other node can take its address.
    const auto [filed, is_new] = leaf_lists_.try_emplace(&parent);
    for (auto member = parent.members.begin(); is_new && member != parent.members.end(); ++member) {
      if (schema::role_of(parent.tag, member->tag) == Role::LeafList) {
        filed->second.emplace(Values::key_type{member->tag, member->value}, member);
      }
    }
    return filed->second;
  }

  // Without a value, the leaf stands for all of its list.
  void apply_leaf_list_value(Stored& parent, const Node& leaf) {
    Values& values = leaf_list_values(parent);
    const Values::key_type key{leaf.tag, text_of(leaf)};
    if (!is_deleted(leaf) && !key.second.empty()) {
      // A value that is there already is not added twice. A new one is filed under the edit's
      // texts, which outlive the transaction.
      if (!values.contains(key)) values.emplace(key, add_member(parent, parent.members.end(), leaf));
      return;
    }
    const auto is_meant = [&](const Values::key_type& other) {
      return key.second.empty() ? other.first == key.first : other == key;
    };
    // An empty text sorts before any other, so a key without a value starts at the first value of
    // its tag, and the loop below runs to the last one.
    auto value = values.lower_bound(key);
    if (!key.second.empty() && (value == values.end() || !is_meant(value->first)))
      return refuse_missing(parent, leaf);
    while (value != values.end() && is_meant(value->first)) {
      drop_member(parent, value->second);
      value = values.erase(value);
    }
  }

  void apply_container(Stored& parent, const Node& edit) {
    auto container = find_member(parent, edit);
    if (container == parent.members.end() || is_deleted(edit)) {
      // drop_member() takes end() too, so a missing container is made at the end, and a deleted
      // one is replaced by an empty one in the same place.
      container = add_member(parent, drop_member(parent, container), edit);
    }
    apply_children(*container, edit);
    if (container->is_leaf()) drop_member(parent, container);
  }

  void apply_instance(Stored& holder, const schema::List& list, const Node& edit) {
    const InstanceKey key{list, edit};
    Stored::Instances& instances = instances_of(holder);
    // Asked before completeness, because a deletion without any key means the whole list and would
    // otherwise be refused. With one key of two given, it is refused.
    if (is_deleted(edit) && key.empty) {
      while (!instances.empty()) drop_instance(instances, instances.begin());
    } else if (!key.complete) {
      throw RpcError{"application", "missing-element", "The native " + describe(list, edit) + " lacks a key"};
    } else if (!is_deleted(edit)) {
      merge_instance(instances, list, key, edit);
    } else if (const auto instance = instances.find(key.text); instance != instances.end()) {
      drop_instance(instances, instance);
    } else if (edit.op == DT_OP_DELETE) {
      throw RpcError{"application", "data-missing", "There is no native " + describe(list, edit)};
    }
  }

  void drop_instance(Stored::Instances& instances, Stored::Instances::iterator instance) {
    // extract() takes the node out without moving the instance, and a deque that grows at its end
    // leaves its elements where they are, so the reference holds until the undo.
    auto& dropped = dropped_instances_.emplace_back(instances.extract(instance));
    on_rollback([&instances, &dropped] { instances.insert(std::move(dropped)); });
  }

  void merge_instance(Stored::Instances& instances, const schema::List& list, const InstanceKey& key,
                      const Node& edit) {
    const auto [position, is_new] = instances.try_emplace(key.text, Stored{edit.tag, edit.ns});
    Stored& instance = position->second;
    if (!is_new) return apply_children(instance, edit);

    // Refers to the key inside the map's node, which also survives dropping the instance and
    // putting it back.
    on_rollback([&instances, &text = position->first] { instances.erase(instances.find(text)); });
    // Raised only after the step above is recorded, or that step would be skipped as well. It is a
    // count because new instances nest.
    ++new_instances_;
    // The keys become the first members. merge_instance() is called only with a complete key, so
    // each of them is found.
    for (const std::string_view tag : list.keys())
      add_member(instance, instance.members.end(), *find_child(edit, tag));
    apply_children(instance, edit);
    --new_instances_;
  }

  std::deque<std::function<void()>> undo_;
  std::list<Stored> dropped_members_;
  std::deque<Stored::Instances::node_type> dropped_instances_;
  std::map<const Stored*, Values> leaf_lists_;
  schema::Kinds kinds_;
  size_t new_instances_ = 0;  // that enclose the node being applied
};

// Only what the host knows to be single is joined with an earlier node: anything else may be the next
// instance of a list that it has never heard of.
void load_children(Stored& stored, const Node& data, bool is_top) {
  for (const Node& child : children_of(data)) {
    // Instances with equal keys are joined: the later one adds its children to the first.
    if (const schema::List* const list = schema::list_of(data.tag, child.tag, child.ns)) {
      const auto instance =
          instances_of(stored).try_emplace(InstanceKey{*list, child}.text, Stored{child.tag, child.ns});
      load_children(instance.first->second, child, false);
      continue;
    }
    const bool is_single =
        is_top || schema::holds_list(child.tag) || schema::role_of(data.tag, child.tag) == Role::Key;
    auto member = is_single ? find_member(stored, child) : stored.members.end();
    if (member == stored.members.end()) {
      member = stored.members.insert(member, Stored{child.tag, child.ns, std::string{text_of(child)}});
    }
    load_children(*member, child, false);
  }
}

}  // namespace

void set_leaf_removal(LeafRemoval removal) { leaf_removal = removal; }

// Adds to what is there, without a transaction.
void Store::load(const Node& data) { load_children(top_, data, true); }

void Store::apply(const Node& edit) {
  Transaction transaction;
  transaction.apply_children(top_, edit);
  transaction.commit();
}

}  // namespace host
