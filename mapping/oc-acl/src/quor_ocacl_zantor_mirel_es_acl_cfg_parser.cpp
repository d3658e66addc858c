// Zantor-MIREL-es-acl-cfg: the walkers of the layer-2 access lists, which call the map of each node that they
// enter, expanded from the rows of zantor_mirel_es_acl_cfg.def.
#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_es_acl_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, kL2Acl.access, kL2Acl.entry));
}  // namespace ocacl
