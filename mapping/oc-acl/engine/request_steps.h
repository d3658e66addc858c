// The steps that the container and the list walker of a request have in common.
#pragma once

#include <optional>

#include "engine/request_walker.h"
#include "engine/scopes.h"

namespace ocacl {

vstat walk_request_list(const Call& call, const Row& row);

// Puts the call's node on the hierarchy and marks it, unless a pass is under way.
class EnteredScope : Scope {
 public:
  EnteredScope(const Call& call, Level level);

 private:
  std::optional<HierarchyScope> hierarchy_;
};

// A child that has no row: refused in an edit if it is of our namespace, the hook's business if not.
vstat walk_unlisted_child(const Call& call, const Row& parent, const Node& child);

// The two orders of a whole-subtree pass over the call's node. A pass reaches maps that the client
// never named, so it drops their refusals; its result is the first failure of any other kind.
vstat pass_with_state_last(const Call& call, const Row& row);
vstat pass_without_keys(const Call& call, const Row& row);

// A walker's result after its pass. A failure outranks a refusal, which an enclosing pass would drop.
vstat after_pass(vstat so_far, vstat of_pass);

}  // namespace ocacl
