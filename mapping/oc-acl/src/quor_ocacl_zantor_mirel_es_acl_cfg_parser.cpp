#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_es_acl_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, kL2Acl.access, kL2Acl.entry));
}  // namespace ocacl
