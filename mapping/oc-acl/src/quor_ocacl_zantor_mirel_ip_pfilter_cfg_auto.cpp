// Zantor-MIREL-ip-pfilter-cfg: the maps that read the packet filters of interfaces back as OpenConfig,
// expanded from the rows of zantor_mirel_ip_pfilter_cfg.def.
#include "callbacks/src/to_openconfig.h"

#define OCACL_TABLE "src/zantor_mirel_ip_pfilter_cfg.def"
#include "src/expand/config_maps.inc"
