#define OCACL_TABLE "src/zantor_mirel_ip_pfilter_private_oper.def"
#include "src/expand/state_walkers.inc"
