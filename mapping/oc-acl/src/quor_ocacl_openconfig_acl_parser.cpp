// openconfig-acl: the walkers of a request, which call the map of each node that they enter, expanded from
// the rows of openconfig_acl.def.
#include "callbacks/src/families.h"
#include "engine/request_walker.h"

#define OCACL_TABLE "src/openconfig_acl.def"
#define OCACL_WALK walk_request
#define OCACL_HOOK request_augment_hook
#define OCACL_HOOK_BINDING OCACL_WEAK
#include "src/expand/walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, oc::kSet, oc::kEntry, oc::kInterface, kIngress.list, kEgress.list));
}  // namespace ocacl
