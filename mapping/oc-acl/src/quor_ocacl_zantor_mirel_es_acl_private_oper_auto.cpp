// Zantor-MIREL-PRIVATE-ocacl-l2-oper: the maps that copy the layer-2 state and counters into the reply,
// expanded from the rows of zantor_mirel_es_acl_private_oper.def.
#include "callbacks/src/paths.h"

#define OCACL_TABLE "src/zantor_mirel_es_acl_private_oper.def"
#include "src/expand/maps.inc"
