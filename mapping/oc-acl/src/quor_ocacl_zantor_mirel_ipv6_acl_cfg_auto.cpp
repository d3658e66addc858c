// Zantor-MIREL-ipv6-acl-cfg: the maps that read the IPv6 access lists back as OpenConfig, expanded from the
// rows of zantor_mirel_ipv6_acl_cfg.def.
#include "callbacks/src/to_openconfig.h"

#define OCACL_TABLE "src/zantor_mirel_ipv6_acl_cfg.def"
#include "src/expand/config_maps.inc"
