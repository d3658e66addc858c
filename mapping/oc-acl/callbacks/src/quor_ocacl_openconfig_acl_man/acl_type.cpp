/*
 * Keeps the ACL type of the set being walked in the request state and derives from it which native
 * families a callback acts on. store_type must run first, when the set's key is mapped, because
 * the later callbacks read only the stored copy. From that copy they enable the native target
 * paths, raise the family flags, or skip or refuse a container of another family. With no type
 * stored, a read or a subtree pass covers every family, while an edit that is neither selects
 * none.
 */
#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "callbacks/src/to_native.h"
#include "engine/text.h"
#include "platform/tolk_strings.h"

namespace ocacl {
namespace {

// One buffer of 30 bytes holds the slots back to back, so the slot of index 2 begins at byte 20.
// Every TypeSlot index must stay below this count.
constexpr size_t kSlots = 3;
constexpr size_t kSlotSize = 10;

// The result is a view into `all`, so that array must outlive it; a temporary would leave the span
// dangling.
template <class Family, size_t N>
std::span<const Family* const> narrow(const Call& call, const std::array<const Family*, N>& all,
                                      const Family* stored) {
  const Intent intent = call.intent();
  if (intent == Intent::Nothing) return {};
  if (stored_type(call) == nullptr && intent != Intent::Edit) return all;
  // A null `stored` is not in the array, so an edit without a type, a type of no family, or a
  // family that the array lacks all end in an empty span. A hit gives a span of exactly one.
  const auto found = std::find(all.begin(), all.end(), stored);
  return {found, found == all.end() ? found : found + 1};
}

// Where a set without a type means every set.
bool means_every_family(const Call& call) { return call.stands_for_subtree() || call.is_read(); }

// Where the native paths of a family's targets begin.
using Beginning = std::string_view(const acl_family& family);
std::string_view top_of(const acl_family& family) { return family.prefix.view(); }
std::string_view remark_of(const acl_family& family) { return family.remark.path().view(); }

vstat enable_targets(const Call& call, int count, xpath_list_type_t* targets, Beginning* beginning) {
  const acl_family* const family = stored_family(call);
  // Only a type that is stored but matches no family is refused; having none at all goes on to the
  // loop.
  if (family == nullptr && stored_type(call) != nullptr) return refuse_type(call);

  // A negative count is raised to 0 first, since the cast would turn -1 into a huge length.
  for (xpath_list_type_t& target : std::span{targets, static_cast<size_t>(std::max(count, 0))}) {
    if (family == nullptr ? means_every_family(call) : starts_with(target.xpath, beginning(*family))) {
      target.enabled = 1;
      // With a known family only the first target under its path is enabled, so the order of the
      // targets matters if several match.
      if (family != nullptr) break;
    }
  }
  return VSTAT_OK;
}

// Flags are only ever raised: one that does not apply keeps the value the caller gave it.
vstat flag_families(const Call& call, int& ipv4, int& ipv6, int& l2) {
  const acl_family* const family = stored_family(call);
  if (family == nullptr && stored_type(call) != nullptr) return refuse_type(call);

  const bool all = family == nullptr && means_every_family(call);
  if (all || family == &kIpv4Acl) ipv4 = 1;
  if (all || family == &kIpv6Acl) ipv6 = 1;
  if (all || family == &kL2Acl) l2 = 1;
  return VSTAT_OK;
}

vstat oc_to_ml_type_condition_check(const Call& caller, const char* expected) {
  const Call call = caller.named(OCACL_FUNCTION);
  const char* const type = stored_type(call);
  // Without a stored type no container can mismatch, so each of the family checks lets its own
  // through.
  if (type == nullptr || same_text(call, type, expected)) return trace_end(call, VSTAT_OK);
  // A pass, or a filter, takes every container in and is answered by those of the set's own family. Only
  // an edit means the container itself.
  if (call.in_pass() || call.is_read()) return trace_end(call, TOLK_MAP_SKIP);

  const vstat result = refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
  OCACL_ERR(call, "%s Attempt to handle a container withmismatching type. type1: %s, type2:%s", call.name,
            expected, type);
  return trace_end(call, result);
}

}  // namespace

vstat store_type(const Call& caller, const TypeSlot& slot) {
  const Call call = caller.named(slot.writer);
  char*& buffer = call.state().acl_type;
  // The state is cleared before anything can return, so a set without a type, or a failed
  // allocation, never leaves the previous set's type or a freed pointer behind.
  std::free(std::exchange(buffer, nullptr));

  const char* const type = look_up(call, slot.key);
  if (type == nullptr) return VSTAT_OK;
  // The zeroed memory makes the slots not written here read as empty text rather than null.
  buffer = static_cast<char*>(std::calloc(kSlots, kSlotSize));
  if (buffer == nullptr) {
    // Going on without a type would turn a delete into one of all three families.
    OCACL_ERR(call, "%s: insufficient memory for setting the ACL type ctx", call.name);
    return TOLK_MAP_ERR_NO_MEMORY;
  }
  tolk_strncpy_s(call.name, buffer + slot.index * kSlotSize, kSlotSize, type, kSlotSize);
  return VSTAT_OK;
}

// The pointer leads into the request's buffer and is good only until the next store_type frees it.
const char* stored_type(const Call& call, const TypeSlot& slot) {
  const char* const buffer = call.state().acl_type;
  return buffer != nullptr ? buffer + slot.index * kSlotSize : nullptr;
}

const acl_family* family_of(const Call& call, const char* type) {
  for (const acl_family* family : kFamilies) {
    if (same_text(call, type, family->type)) return family;
  }
  return nullptr;
}

vstat refuse_type(const Call& call) {
  const vstat result = refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
  OCACL_ERR(call, "%s: The ACL type is missing", call.name);
  return result;
}

std::span<const acl_family* const> families_meant(const Call& call) {
  return narrow(call, kFamilies, stored_family(call));
}

std::span<const IpFamily* const> ip_families_meant(const Call& call) {
  return narrow(call, kIpFamilies, as_ip(stored_family(call)));
}

vstat oc_to_ml_acl_type_set_condition(tolk_map_ctx* ctx, int count, xpath_list_type_t* targets) {
  return run_traced({OCACL_FUNCTION, ctx}, [&](const Call& call) {
    // The type has to be stored before the targets are chosen, or they would follow the set walked
    // before.
    return in_order([&] { return store_type(call, kAclSetType); },
                    [&] { return enable_targets(call, count, targets, top_of); });
  });
}

vstat oc_to_ml_acl_type_condition(tolk_map_ctx* ctx, int count, xpath_list_type_t* targets) {
  return run_traced({OCACL_FUNCTION, ctx}, enable_targets, count, targets, top_of);
}

// Matches on the path of the family's remark instead of its prefix, so other targets of the same
// family stay as they were.
vstat oc_to_ml_acl_v4_v6_es_description(tolk_map_ctx* ctx, int count, xpath_list_type_t* targets) {
  return run_traced({OCACL_FUNCTION, ctx}, enable_targets, count, targets, remark_of);
}

vstat oc_to_ml_acl_type_condition_state(tolk_map_ctx* ctx, int* ipv4, int* ipv6, int* l2) {
  const Call call{OCACL_FUNCTION, ctx};
  return trace_end(call, flag_families(call, *ipv4, *ipv6, *l2));
}

vstat oc_to_ml_l2_type_condition_check(tolk_map_ctx* ctx, const Node* node, uint32_t count, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out, count}, oc_to_ml_type_condition_check, kL2Acl.type);
}

vstat oc_to_ml_ipv4_type_condition_check(tolk_map_ctx* ctx, const Node* node, uint32_t count, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out, count}, oc_to_ml_type_condition_check, kIpv4Acl.type);
}

vstat oc_to_ml_ipv6_type_condition_check(tolk_map_ctx* ctx, const Node* node, uint32_t count, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out, count}, oc_to_ml_type_condition_check, kIpv6Acl.type);
}

// The type reaches the native side only as the choice of a model.
vstat oc_to_ml_type_validate(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, do_nothing);
}

}  // namespace ocacl
