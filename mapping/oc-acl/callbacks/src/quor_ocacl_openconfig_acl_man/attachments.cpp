// The ACL sets attached to an interface, which become names in its native packet filters.
#include <algorithm>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/access_groups.h"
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
  const char* const is_common = call.is_read() && &direction == &kIngress ? nullptr : kNotCommon;
  const vstat result = for_each(direction.attachments, [&](const Attachment& to) {
    return is_meant(to) ? add_to_filter(call, {to.name, name}) : VSTAT_OK;
  });
  if (result != VSTAT_OK) return result;
  return for_each(direction.attachments, [&](const Attachment& to) {
    return is_meant(to) && to.family.attaches_several ? add_to_filter(call, {to.is_common, is_common})
                                                      : VSTAT_OK;
  });
}

// Whether the edit has written so far a name other than `name` into that direction, to stay.
vstat writes_another_name(const Call& call, const Attachment& to, const char* name, bool& writes) {
  writes = false;
  return for_each_written_name(call, to, [&](const Node& written) {
    writes = writes ||
             (!is_deleted(&written) && written.value != nullptr && !same_text(call, written.value, name));
  });
}

// Whether a name other than `name` stays in that direction once the edit is applied: one that the edit
// has written there, or one that the database shows there and the edit does not take away. Where the
// database cannot show what stays, something may.
vstat keeps_another_name(const Call& call, const char* id, const Attachment& to, const char* name,
                         bool& keeps) {
  if (const vstat result = writes_another_name(call, to, name, keeps); result != VSTAT_OK || keeps) {
    return result;
  }

  Shown side = Shown::Unknown;
  vstat written = VSTAT_OK;
  const vstat found = stored_side(call, id, to, name, side, [&](std::string_view stored) {
    if (keeps || written != VSTAT_OK || is_stored_form_of(stored, name)) return;
    bool detached = false;
    written = for_each_written_name(call, to, [&](const Node& each) {
      detached = detached || (is_deleted(&each) && is_stored_form_of(stored, each.value));
    });
    keeps = !detached;
  });
  if (written != VSTAT_OK) return written;
  if (found != VSTAT_OK || side == Shown::Unknown || side == Shown::NoneThere) {
    OCACL_TRC(call, "Unable to tell whether '%s' is the last ACL %s of '%s', so its flag stays", shown(name),
              to.bound, shown(id));
    keeps = true;
  }
  return VSTAT_OK;
}

// The flag is shared by every name of the direction: it goes with the last of them, and where that
// cannot be told, it stays, beside no name at worst.
vstat detach_several(const Call& call, const Attachment& to, const char* name) {
  bool keeps = true;
  return in_order(
      [&] {
        return add_to_filter(call, {to.name, name});
      },
      [&] { return keeps_another_name(call, look_up(call, oc::kInterfaceId), to, name, keeps); },
      [&] {
        return keeps ? VSTAT_OK
                     : remove_paths(call, yang::kPfilterCfg, {{to.is_common, kNotCommon}},
                                    {.list = 1, .row = 1});
      });
}

// The direction holds one name, and a framework may take away whatever value the leaf has when it is
// told to take one away: so the name is taken away only where no other can be there. One that the
// request has written already takes its place anyway; one that the database shows there is not this,
// where its items show that they name lists. Where they do not, the name is written as it is given.
vstat detach_single(const Call& call, const Attachment& to, const char* name) {
  const char* const id = look_up(call, oc::kInterfaceId);
  Shown side = Shown::Unknown;
  bool shows_it = false;
  // A failure shows nothing, which leaves the name to the framework.
  static_cast<void>(stored_side(call, id, to, name, side, [&](std::string_view stored) {
    shows_it = shows_it || is_stored_form_of(stored, name);
  }));
  if (side == Shown::NoFilter || side == Shown::NoneThere || (side == Shown::Names && !shows_it)) {
    if (call.node->op != DT_OP_DELETE) return VSTAT_OK;
    OCACL_ERR(call, "The ACL '%s' is not attached %s to '%s'", shown(name), to.bound, shown(id));
    return refuse(call, TESSEL_ERR_NOT_FOUND);
  }
  bool displaced = false;
  const vstat result = writes_another_name(call, to, name, displaced);
  return result != VSTAT_OK || displaced ? result : add_to_filter(call, {to.name, name});
}

vstat detach(const Call& call, const Direction& direction, const acl_family& family, const char* name) {
  const Attachment& to = *std::find_if(std::begin(direction.attachments), std::end(direction.attachments),
                                       [&](const Attachment& each) { return &each.family == &family; });
  return family.attaches_several ? detach_several(call, to, name) : detach_single(call, to, name);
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
  return intent == Intent::Delete ? detach(call, direction, *family, name)
                                  : write_names(call, direction, family, name);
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
