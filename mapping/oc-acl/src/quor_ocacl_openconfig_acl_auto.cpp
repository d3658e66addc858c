// openconfig-acl: the maps of a request's nodes, which write its native edits and read paths, expanded from
// the rows of openconfig_acl.def.
#include "callbacks/src/to_native.h"
#include "src/openconfig_acl_targets.h"

#define READS_BY_FAMILY(...) READS_IF(oc_to_ml_acl_type_condition_state, __VA_ARGS__)

#define OCACL_TABLE "src/openconfig_acl.def"
#include "src/expand/maps.inc"

namespace ocacl {

OCACL_DEFINE_SHARED_MAP(cont, map_nothing)
OCACL_DEFINE_SHARED_MAP(list, map_no_op)
OCACL_DEFINE_SHARED_MAP(leaf, map_unsupported_leaf)

}  // namespace ocacl
