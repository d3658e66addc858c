// What the framework calls when it loads the plug-in: one registration for each native tree.
#include "callbacks/src/families.h"
#include "engine/text.h"
#include "platform/router.h"
#include "src/roots.h"

namespace ocacl {

// The OpenConfig model is offered on routers of one type only, and nothing else is offered at all.
OCACL_EXPORT int tolk_map_acl_disable_capability_cb(const char* ns) {
  // The result answers whether to disable: 0 offers the model and 1 turns it off. A native
  // namespace gets 1 even on the supported router type.
  constexpr int kSupportedRouterType = 9;
  return platform_get_router_type() == kSupportedRouterType && matches(ns, yang::kOpenConfigAcl) ? 0 : 1;
}

namespace {

struct NativeTree {
  const char* description;
  const char* ns;
  // A reference, so the path must outlive the record's filling; the callers below pass constants
  // with names.
  const Path& top;
  MapFn* root;
  uint32_t flag_word1 = 0;
};

// Drops the first character of the path, so the path must not be empty: substr(1) would throw. The
// result is read as a C string up to its terminator, so a path of more than one step would bring
// its later steps along.
const char* tag_of(const Path& top) { return top.view().substr(1).data(); }

// The OpenConfig side is the same for all trees; the native side and flag_word1 come from the
// caller. Texts are copied into the record's own arrays, while the roots are kept as function
// pointers. Both flag words are written, so neither depends on what the record held before.
void fill(const char* caller, tolk_map_reg_record* record, const NativeTree& tree) {
  copy_text(caller, record->native_ns, tree.ns);
  copy_text(caller, record->oc_ns, yang::kOpenConfigAcl);
  copy_text(caller, record->description, tree.description);
  copy_text(caller, record->native_top, tag_of(tree.top));
  copy_text(caller, record->oc_top, tag_of(oc::kAcl));
  record->oc_to_native_root = quor_om_ocacl_openconfigacl_lvla_acl;
  record->native_to_oc_root = tree.root;
  record->flag_word0 = 0;
  record->flag_word1 = tree.flag_word1;
  record->disable_capability_cb = tolk_map_acl_disable_capability_cb;
}

}  // namespace

OCACL_EXPORT void tolk_map_reg_ocacl_ipv4_cfg(tolk_map_reg_record* record) {
  // __func__ is taken here rather than in fill(), so copy_text() is given the name of the
  // registration function. This is the one tree that sets flag_word1; the others leave out the
  // last member and get its default of 0.
  fill(__func__, record,
       {"IPV4 ACL config tree", kIpv4Acl.ns, kIpv4Acl.top,
        quor_mo_ocacl_zantormirelipv4aclcfg_lvla_ipv4aclandprefixlist, 1});
}

OCACL_EXPORT void tolk_map_reg_ocacl_ipv6_cfg(tolk_map_reg_record* record) {
  fill(__func__, record,
       {"IPV6 ACL config tree", kIpv6Acl.ns, kIpv6Acl.top,
        quor_mo_ocacl_zantormirelipv6aclcfg_lvla_ipv6aclandprefixlist});
}

OCACL_EXPORT void tolk_map_reg_ocacl_es_cfg(tolk_map_reg_record* record) {
  fill(__func__, record,
       {"ES ACL config tree", kL2Acl.ns, kL2Acl.top, quor_mo_ocacl_zantormirelesaclcfg_lvla_esacl});
}

// The packet filters have no tree of their own: they arrive as augments of the interfaces.
OCACL_EXPORT void tolk_map_reg_ocip_pfilter(tolk_map_reg_record* record) {
  fill(__func__, record,
       {"IP PFILTER config tree", yang::kIfmgrCfg, native::kInterfaces,
        quor_mo_ocacl_zantormirelifmgrcfg_lvla_interfaceconfigurations});
}

OCACL_EXPORT void tolk_map_reg_ocacl_ipv4_private_oper(tolk_map_reg_record* record) {
  // The oper trees name their namespace and top directly, since the family constants used above
  // supply those of the config trees.
  fill(__func__, record,
       {"IPV4 ACL private oper tree", yang::kIpv4Oper, native::kIpv4Oper,
        quor_mo_ocacl_zantormirelprivateocaclipv4oper_lvla_ocaclipv4});
}

OCACL_EXPORT void tolk_map_reg_ocacl_ipv6_private_oper(tolk_map_reg_record* record) {
  fill(__func__, record,
       {"IPV6 ACL private oper tree", yang::kIpv6Oper, native::kIpv6Oper,
        quor_mo_ocacl_zantormirelprivateocaclipv6oper_lvla_ocaclipv6});
}

OCACL_EXPORT void tolk_map_reg_ocacl_es_private_oper(tolk_map_reg_record* record) {
  fill(__func__, record,
       {"ES ACL private oper tree", yang::kL2Oper, native::kL2Oper,
        quor_mo_ocacl_zantormirelprivateocacll2oper_lvla_ocacll2});
}

OCACL_EXPORT void tolk_map_reg_ocacl_pfilter_private_oper(tolk_map_reg_record* record) {
  fill(__func__, record,
       {"pfilter ACL private oper tree", yang::kPfilterOper, native::kPfilterOper,
        quor_mo_ocacl_zantormirelprivateocaclpfilteroper_lvla_ocaclpfilter});
}

}  // namespace ocacl
