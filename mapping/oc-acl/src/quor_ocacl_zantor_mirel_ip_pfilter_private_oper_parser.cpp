// Zantor-MIREL-PRIVATE-ocacl-pfilter-oper: the walkers of the state of the attachments, which call the map of
// each node that they enter, expanded from the rows of zantor_mirel_ip_pfilter_private_oper.def.
#define OCACL_TABLE "src/zantor_mirel_ip_pfilter_private_oper.def"
#include "src/expand/state_walkers.inc"
