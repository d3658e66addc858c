// Zantor-MIREL-PRIVATE-ocacl-l2-oper: the walkers of the layer-2 state and counters, which call the map of
// each node that they enter, expanded from the rows of zantor_mirel_es_acl_private_oper.def.
#define OCACL_TABLE "src/zantor_mirel_es_acl_private_oper.def"
#include "src/expand/state_walkers.inc"
