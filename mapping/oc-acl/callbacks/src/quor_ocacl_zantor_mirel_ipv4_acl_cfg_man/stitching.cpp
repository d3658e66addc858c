// The acl-set and acl-entry instances of a reply, for access lists of all three families.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "engine/text.h"

namespace ocacl {
namespace {

using Stitch = vstat(const Call& call, const acl_family& family);

vstat stitch_in_own_family(const Call& call, Stitch* stitch) {
  if (!call.is_read() && config_leaves_wanted(call)) return VSTAT_OK;
  for (const acl_family* family : kFamilies) {
    if (matches(family->ns, call.node->ns)) return stitch(call, *family);
  }
  OCACL_ERR(call, "%s: Invalid ns:%s", call.name, shown(call.node->ns));
  return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
}

vstat stitch_set(const Call& call, const acl_family& family) {
  return stitch_zantor_list_to_list_under_ocacl(call.ctx, call.out, family.access, family.name.name(),
                                                oc::kSet, oc::kSetName.name(), family.type, oc::kSet);
}

vstat stitch_entry(const Call& call, const acl_family& family) {
  static constexpr Path kEntriesOfSet = oc::kSet + "[name=%s][type=%s]" + "/" + oc::kEntryInSet;
  const char* const name = look_up(call, family.name);
  char entries[sizeof tolk_map_stitch_req::instance_path];
  if (!fits_in_predicate(name) ||
      !fitted(std::snprintf(entries, sizeof entries, kEntriesOfSet, name, family.type), entries)) {
    return skip_unstitchable(call, name);
  }
  return stitch_zantor_list_to_list_under_ocacl(call.ctx, call.out, family.entry,
                                                family.sequence_number.name(), entries,
                                                oc::kSequenceId.name(), nullptr, oc::kEntry);
}

}  // namespace

vstat read_name_and_type(const Call& call, const acl_family& family) {
  const char* const name = call.node->value;
  const vstat result = write_reply(call, {{oc::kSetName, name}, {oc::kSetType, family.type}});
  if (result != VSTAT_OK || !config_leaves_wanted(call)) return result;
  return write_reply(call, {{oc::kSetConfigName, name}, {oc::kSetConfigType, family.type}});
}

vstat write_sequence_id(const Call& call) {
  const vstat result = write_reply(call, {{oc::kSequenceId, call.node->value}});
  if (result != VSTAT_OK || !config_leaves_wanted(call)) return result;
  return write_reply(call, {{oc::kConfigSequenceId, call.node->value}});
}

vstat ml_to_oc_access_cb(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, stitch_in_own_family, stitch_set);
}

vstat ml_to_oc_access_list_entry_cb(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, stitch_in_own_family, stitch_entry);
}

}  // namespace ocacl
