// What a read asks for beside the native form of the nodes that it names.
#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"
#include "callbacks/src/to_native.h"

namespace ocacl {

vstat ask_for_also_read(const Call& call, const acl_family& family, Reading reading, End end) {
  if (!call.is_read()) return VSTAT_OK;
  return for_each(kAlsoRead, [&](const AlsoRead& row) {
    const char* const path = row.reading == reading ? also_read_path(row, family, end) : nullptr;
    return path != nullptr ? add_paths(call, row.ns != nullptr ? row.ns : family.ns, call.node, {{path}})
                           : VSTAT_OK;
  });
}

vstat ask_for_entry(const Call& call) {
  return for_each(families_meant(call),
                  [&](const acl_family* family) { return ask_for_also_read(call, *family, Reading::Entry); });
}

// Whatever the read names, the interface is listed only where it has a filter of some family.
vstat ask_for_interface(const Call& call) {
  return for_each(kFamilies, [&](const acl_family* family) {
    return ask_for_also_read(call, *family, Reading::Interface);
  });
}

}  // namespace ocacl
