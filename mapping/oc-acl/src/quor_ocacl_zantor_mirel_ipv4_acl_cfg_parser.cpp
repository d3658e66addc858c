#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_ipv4_acl_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, kIpv4Acl.access, kIpv4Acl.entry));
}  // namespace ocacl
