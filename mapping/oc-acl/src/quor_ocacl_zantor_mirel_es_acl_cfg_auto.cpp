// Zantor-MIREL-es-acl-cfg: the maps that read the layer-2 access lists back as OpenConfig, expanded from the
// rows of zantor_mirel_es_acl_cfg.def.
#include "callbacks/src/to_openconfig.h"

#define OCACL_TABLE "src/zantor_mirel_es_acl_cfg.def"
#include "src/expand/config_maps.inc"
