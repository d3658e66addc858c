// Zantor-MIREL-ipv6-acl-cfg: the walkers of the IPv6 access lists, which call the map of each node that they
// enter, expanded from the rows of zantor_mirel_ipv6_acl_cfg.def.
#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_ipv6_acl_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, kIpv6Acl.access, kIpv6Acl.entry));
}  // namespace ocacl
