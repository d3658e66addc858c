#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_ipv6_acl_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, kIpv6Acl.access, kIpv6Acl.entry));
}  // namespace ocacl
