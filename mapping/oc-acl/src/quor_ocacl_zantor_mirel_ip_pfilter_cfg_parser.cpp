// Zantor-MIREL-ip-pfilter-cfg: the walkers of the packet filters of interfaces, which call the map of each
// node that they enter, expanded from the rows of zantor_mirel_ip_pfilter_cfg.def.
#define OCACL_TABLE "src/zantor_mirel_ip_pfilter_cfg.def"
#include "src/expand/config_walkers.inc"

// The module has no root: each of its containers is entered as an augment of interface-configuration.
#define OCACL_DEFINE_AUGMENT(tail, container)                      \
  OCACL_DEFINE_HOOK(tail)                                          \
  OCACL_EXPORT vstat OCACL_NAME(augment_##tail) OCACL_PARAMETERS { \
    static constexpr const Row& kRow = OCACL_ROW(container);       \
    return walk_augment(OCACL_CALL, kRow, OCACL_HOOK_NAME(tail));  \
  }

namespace ocacl {

OCACL_DEFINE_AUGMENT(lvlc_interface_configuration, lvla_ipv4packetfilter)
OCACL_DEFINE_AUGMENT(lvla_interface_configuration, lvla_ipv6packetfilter)
OCACL_DEFINE_AUGMENT(lvlb_interface_configuration, lvla_espacketfilter)

}  // namespace ocacl
