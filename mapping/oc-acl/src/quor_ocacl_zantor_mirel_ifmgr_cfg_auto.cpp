// Zantor-MIREL-ifmgr-cfg: the maps that read the interfaces back as OpenConfig, expanded from the rows of
// zantor_mirel_ifmgr_cfg.def.
#include "callbacks/src/to_openconfig.h"

#define OCACL_TABLE "src/zantor_mirel_ifmgr_cfg.def"
#include "src/expand/config_maps.inc"
