// What an acl-set may be called and hold, and what the native access lists have no place for.
#include "callbacks/src/paths.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/access_groups.h"
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/to_native.h"

namespace ocacl {

// A set that could not be read back is not created. One that exists can still be deleted. A set that is
// created brings its entries into being with it, so they are held to what a created entry must carry.
vstat check_set_name_and_created_entries(const Call& call) {
  if (call.intent() != Intent::Edit) return VSTAT_OK;
  const char* const name = look_up(call, oc::kSetName);
  if (name != nullptr && !fits_in_predicate(name)) {
    OCACL_ERR(call, "The ACL name '%s' must not contain '[' or ']'", name);
    return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
  }
  static constexpr const char* kToEntries[] = {oc::kEntries.name(), oc::kEntryTag};
  return check_created_entries_keep_action(call, kToEntries);
}

// A create of `/acl` or of `acl-sets` creates every set and entry in it.
vstat check_created_sets(const Call& call) {
  static constexpr const char* kFromAcl[] = {oc::kSets.name(), oc::kSetTag, oc::kEntries.name(),
                                             oc::kEntryTag};
  if (call.node->op != DT_OP_CREATE) return VSTAT_OK;
  const std::span<const char* const> steps = kFromAcl;
  const bool is_sets = is_tagged(*call.node, oc::kSets.name());
  return check_created_entries_keep_action(call, is_sets ? steps.subspan(1) : steps);
}

// Every request is walked from /acl, and what an earlier one found in the database may no longer hold.
vstat begin_request(const Call& call) {
  forget_every_access_group();
  return check_created_sets(call);
}

// Clients send one with nearly every set, so it is not refused. Only entries have a native remark.
vstat drop_acl_set_description(const Call& call) {
  if (call.intent() == Intent::Edit && call.own_value() != nullptr) {
    OCACL_ERR(call, "The description of an ACL set is not stored: '%s'", call.own_value());
  }
  return VSTAT_OK;
}

}  // namespace ocacl
