// Zantor-MIREL-ifmgr-cfg: the walkers of the interfaces, which call the map of each node that they enter,
// expanded from the rows of zantor_mirel_ifmgr_cfg.def.
#include "callbacks/src/families.h"

#define OCACL_TABLE "src/zantor_mirel_ifmgr_cfg.def"
#include "src/expand/config_walkers.inc"

namespace ocacl {
static_assert(has_lists(kTable, native::kInterface));
}  // namespace ocacl
