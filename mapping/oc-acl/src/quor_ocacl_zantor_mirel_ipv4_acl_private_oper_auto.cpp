// Zantor-MIREL-PRIVATE-ocacl-ipv4-oper: the maps that copy the IPv4 state and counters into the reply,
// expanded from the rows of zantor_mirel_ipv4_acl_private_oper.def.
#include "callbacks/src/paths.h"

#define OCACL_TABLE "src/zantor_mirel_ipv4_acl_private_oper.def"
#include "src/expand/maps.inc"
