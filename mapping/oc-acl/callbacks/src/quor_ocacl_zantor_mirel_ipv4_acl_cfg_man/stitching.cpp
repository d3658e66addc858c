// The acl-set and acl-entry instances of a reply, for access lists of all three families. The IPv6 and
// layer-2 tables call these by the names that the IPv4 model's callbacks export, as they call its log-action
// and TCP-flag conversions, so the one stitch of every family stands with the IPv4 model.
#include <algorithm>

#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

using Stitch = vstat(const Call& call, const acl_family& family);

// What the stitch of an entry adds to the list path of its set, besides the sequence number.
constexpr Path kEntryKey = Path{"["} + std::string_view{oc::kSequenceId.name()} + "=]/";

vstat stitch_in_own_family(const Call& call, Stitch* stitch) {
  if (!call.is_read() && config_leaves_wanted(call)) return VSTAT_OK;
  for (const acl_family* family : kFamilies) {
    if (matches(family->ns, call.node->ns)) return stitch(call, *family);
  }
  OCACL_ERR(call, "%s: Invalid ns:%s", call.name, shown(call.node->ns));
  return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
}

// The list path of the entries of a set, or false when it does not fit an instance path.
bool format_entries_of_set(const char* name, const acl_family& family,
                           char (&entries)[sizeof tolk_map_stitch_req::instance_path]) {
  static constexpr Path kEntriesOfSet = oc::kSet + "[name=%s][type=%s]" + "/" + oc::kEntryInSet;
  return fits_in_predicate(name) &&
         fitted(std::snprintf(entries, sizeof entries, kEntriesOfSet, name, family.type), entries);
}

bool is_known_grant(const Call& call, const char* grant) {
  for (const ForwardingAction& known : forwarding_action_map) {
    if (same_text(call, grant, known.grant)) return true;
  }
  return false;
}

// The length of the longest sequence number among the entries of the access list that read back.
size_t widest_sequence_number(const Call& call, const acl_family& family) {
  size_t widest = 0;
  for (const Node& holder : children_of(call.node)) {
    if (!is_tagged(holder, native::kEntriesTag)) continue;
    for (const Node& entry : children_of(&holder)) {
      const char* const sequence = value_of(child_tagged(&entry, family.sequence_number.name()));
      if (!is_tagged(entry, native::kEntryTag) || sequence == nullptr ||
          !is_known_grant(call, value_of(child_tagged(&entry, family.grant.name())))) {
        continue;
      }
      widest = std::max(widest, std::strlen(sequence));
    }
  }
  return widest;
}

// A set is read back with all of its entries or not at all.
bool has_room_for_entries(const Call& call, const char* name, const acl_family& family) {
  char entries[sizeof tolk_map_stitch_req::instance_path];
  if (!format_entries_of_set(name, family, entries)) return false;
  return std::strlen(entries) + kEntryKey.view().size() + widest_sequence_number(call, family) <
         sizeof entries;
}

vstat stitch_set(const Call& call, const acl_family& family) {
  const char* const name = look_up(call, family.name);
  if (name != nullptr && !has_room_for_entries(call, name, family)) return skip_unstitchable(call, name);
  return stitch_zantor_list_to_list_under_ocacl(call.ctx, call.out, family.access, family.name.name(),
                                                oc::kSet, oc::kSetName.name(), family.type, oc::kSet);
}

// OpenConfig requires every entry to have a forwarding action. A remark line is a sequence number and
// a remark alone; it, and a grant that OpenConfig has no action for, leave the entry out.
bool is_left_out(const Call& call, const acl_family& family) {
  const char* const grant = look_up(call, family.grant);
  if (is_known_grant(call, grant)) return false;
  if (grant == nullptr && look_up(call, family.remark) != nullptr) {
    OCACL_TRC(call, "Remark line, not an OC entry");
  } else {
    OCACL_ERR(call, "Unsupported grant in OC, entry left out, grant: '%s'", shown(grant));
  }
  return true;
}

vstat stitch_entry(const Call& call, const acl_family& family) {
  if (is_left_out(call, family)) return TOLK_MAP_SKIP;
  const char* const name = look_up(call, family.name);
  char entries[sizeof tolk_map_stitch_req::instance_path];
  if (!format_entries_of_set(name, family, entries)) return skip_unstitchable(call, name);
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
