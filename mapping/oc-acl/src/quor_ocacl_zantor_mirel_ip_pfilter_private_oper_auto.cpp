// Zantor-MIREL-PRIVATE-ocacl-pfilter-oper: the maps that copy the state of the attachments into the reply,
// expanded from the rows of zantor_mirel_ip_pfilter_private_oper.def.
#define OCACL_TABLE "src/zantor_mirel_ip_pfilter_private_oper.def"
#include "src/expand/maps.inc"
