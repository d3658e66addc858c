#include "callbacks/src/to_openconfig.h"

#define OCACL_TABLE "src/zantor_mirel_ip_pfilter_cfg.def"
#include "src/expand/config_maps.inc"
