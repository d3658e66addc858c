// Zantor-MIREL-ipv4-acl-cfg: the walkers of the IPv4 access lists, which call the map of each node that they
// enter, expanded from the rows of zantor_mirel_ipv4_acl_cfg.def.
#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_ipv4_acl_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, kIpv4Acl.access, kIpv4Acl.entry));
}  // namespace ocacl
