#define OCACL_TABLE "src/zantor_mirel_ipv6_acl_private_oper.def"
#include "src/expand/state_walkers.inc"
