// The ACL sets attached to an interface, which become names in its native packet filters.
#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"
#include "callbacks/src/to_native.h"
#include "engine/scopes.h"

namespace ocacl {
namespace {

constexpr char kNotCommon[] = "false";

vstat add_to_filter(const Call& call, const Write& write) {
  return add_paths(call, yang::kPfilterCfg, call.node, {write}, {.list = 1, .row = 1});
}

// Writes the set into the filter of its family; a null family stands for all three.
vstat write_names(const Call& call, const Direction& direction, const acl_family* family, const char* name) {
  const auto is_meant = [&](const Attachment& to) { return family == nullptr || family == &to.family; };
  // A name is a value of a leaf-list, which only its value tells apart; the flag is a leaf.
  const bool without_value = (call.is_read() && &direction == &kIngress) || call.intent() == Intent::Delete;
  const char* const is_common = without_value ? nullptr : kNotCommon;
  const vstat result = for_each(direction.attachments, [&](const Attachment& to) {
    return is_meant(to) ? add_to_filter(call, {to.name, name}) : VSTAT_OK;
  });
  if (result != VSTAT_OK) return result;
  return for_each(direction.attachments, [&](const Attachment& to) {
    return is_meant(to) && to.family.attaches_several ? add_to_filter(call, {to.is_common, is_common})
                                                      : VSTAT_OK;
  });
}

vstat detach_direction(const Call& call, const Direction& direction) {
  const FieldScope not_expanding{call.state().expanding, EXPANDING_NONE};
  return for_each(direction.attachments,
                  [&](const Attachment& to) { return add_to_filter(call, {to.whole}); });
}

vstat map_attachment(const Call& call, const Direction& direction, const TypeSlot& slot) {
  if (const vstat result = store_type(call, slot); result != VSTAT_OK) return result;
  const char* const type = stored_type(call, slot);
  const char* const name = look_up(call, direction.set_name);
  const acl_family* const family = family_of(call, type);
  const Intent intent = call.intent();

  if (type == nullptr) {
    if (intent == Intent::Read) return write_names(call, direction, nullptr, name);
    return intent == Intent::Delete && name == nullptr ? detach_direction(call, direction) : VSTAT_OK;
  }
  if (family == nullptr) {
    if (intent != Intent::Edit) return VSTAT_OK;
    OCACL_ERR(call, "The ACL '%s' of type '%s' cannot be attached", shown(name),
              shown(look_up(call, direction.type)));
    return refuse_type(call);
  }
  if (intent == Intent::Nothing || (intent == Intent::Delete && name == nullptr)) return VSTAT_OK;
  return write_names(call, direction, family, name);
}

}  // namespace

vstat oc_to_ml_ingress_acl(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, map_attachment, kIngress, kIngressType);
}

vstat oc_to_ml_egress_acl(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, map_attachment, kEgress, kEgressType);
}

// The list map has already written both keys.
vstat oc_to_ml_acl_xgress_set_name_and_type(tolk_map_ctx* /*ctx*/, const Node* /*node*/, Node* /*out*/) {
  return VSTAT_OK;
}

}  // namespace ocacl
