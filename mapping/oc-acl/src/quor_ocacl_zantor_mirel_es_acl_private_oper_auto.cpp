#include "callbacks/src/paths.h"

#define OCACL_TABLE "src/zantor_mirel_es_acl_private_oper.def"
#include "src/expand/maps.inc"
