// The entries of /acl/interfaces. The native entry behind one holds all of that interface's
// configuration, so it is only ever merged: a delete takes away its packet filters and nothing else.
#include "callbacks/src/families.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/access_groups.h"
#include "callbacks/src/to_native.h"
#include "engine/scopes.h"
#include "engine/text.h"
#include "platform/router.h"

namespace ocacl {
namespace {

vstat add_interface(const Call& call, const Node* source, std::initializer_list<Write> keys) {
  return in_order(
      [&] { return add_paths(call, yang::kIfmgrCfg, source, {{native::kNewInterface}}, kNewInstance); },
      [&] { return add_paths(call, yang::kIfmgrCfg, source, keys); });
}

vstat map_key(const Call& call) {
  const char* const id = call.node->value;
  if (is_deleted(call.node)) {
    if (id != nullptr || !call.expanding()) return trace_end(call, VSTAT_OK);
    OCACL_TRC(call, "No key provided, so no mapping for delete");
    return VSTAT_OK;
  }
  return trace_end(call,
                   add_interface(call, call.is_read() ? call.node : nullptr,
                                 {{native::kInterfaceName, id},
                                  {native::kInterfaceActive, id != nullptr ? native::kActive : nullptr}}));
}

vstat detach_interface(const Call& call, const char* stored_name) {
  DisplayName name;
  const vstat named = display_name(stored_name, name);
  if (named != VSTAT_OK) {
    // A part of the name would detach the filters of another interface, and leave these on.
    OCACL_ERR(call, "Unable to name the interface '%s': error:%s", stored_name, vstat_strerror(named));
    return named;
  }
  return in_order(
      [&] {
        const OpScope merging{call.node, DT_OP_MERGE};
        return add_interface(call, call.node,
                             {{native::kInterfaceActive, native::kActive}, {native::kInterfaceName, name}});
      },
      [&] {
        set_op(call.node, DT_OP_REMOVE);
        return for_each(kFamilies, [&](const acl_family* family) {
          return add_paths(call, yang::kPfilterCfg, call.node, {{family->packet_filter}}, {.row = 1});
        });
      });
}

// The request names no interface, so the database has to say which ones carry a filter.
vstat detach_all(const Call& call) {
  const FieldScope not_expanding{call.state().expanding, EXPANDING_NONE};
  // An interface's items come together, one for each family and for each access list it attaches.
  std::string_view detached;
  return for_each_access_group(call, kEveryAccessGroup, [&](char* stored_name, std::string_view) {
    if (detached == stored_name) return VSTAT_OK;
    detached = stored_name;
    return detach_interface(call, stored_name);
  });
}

// Below an interface without a filter nothing is there to delete, and a request that only removes
// asks for nothing: neither may bring a native interface into being. Where the database cannot say, as
// a router without its client, the interface is taken to have the filter, so that its filters can
// still go: the database's failure refuses nothing by itself.
vstat take_away(const Call& call, bool deletes) {
  const char* const id = look_up(call, oc::kInterfaceId);
  bool has = false;
  if (has_packet_filter(call, id, has) != VSTAT_OK || has) return VSTAT_OK;
  if (!deletes) {
    OCACL_TRC(call, "The interface '%s' has no packet filter to remove", shown(id));
    return TOLK_MAP_SKIP;
  }
  OCACL_ERR(call, "The interface '%s' has no packet filter to delete", shown(id));
  return refuse(call, TESSEL_ERR_NOT_FOUND);
}

vstat map_entry(const Call& call) {
  if (call.is_read()) {
    if (const vstat result = oc_to_ml_interface_key_mapping(call.ctx, call.node, call.out);
        result != VSTAT_OK) {
      OCACL_ERR(call, "Doing get-operation, Unable to map key:%s", vstat_strerror(result));
      return trace_end(call, result);
    }
    if (const vstat result = ask_for_interface(call); result != VSTAT_OK) return trace_end(call, result);
  }
  // The reference's own map refuses, and names why, a request that deletes one of its leaves.
  if (const AskedBelow* const asked = asked_below(call); asked != nullptr && !asked->refused) {
    const bool deletes = call.node->op == DT_OP_DELETE || asked->deletes;
    if (deletes || is_deleted(call.node) || (asked->takes_away && !asked->merges)) {
      if (const vstat result = take_away(call, deletes); result != VSTAT_OK) return trace_end(call, result);
    }
  }
  if (!is_deleted(call.node) || !call.expanding()) {
    OCACL_ERR(call, "Do not execute ACL-interface delete logic, not expanding OR not delete operation");
    return VSTAT_OK;
  }
  // A single entry is deleted by the pass that follows.
  if (is_tagged(*call.node, "interface")) {
    OCACL_ERR(call, "Do not execute ACL-interface delete logic, tag:%s", call.node->tag);
    return VSTAT_OK;
  }
  const vstat result = detach_all(call);
  return trace_end(call, result == VSTAT_OK ? TOLK_MAP_SKIP : result);
}

bool oc_to_ml_validate_interface(std::string_view id, const char* interface, const char* subinterface) {
  if (interface == nullptr) return false;
  if (id.find('.') == std::string_view::npos) return id == interface;
  if (subinterface == nullptr || !id.starts_with(interface)) return false;
  id.remove_prefix(std::strlen(interface));
  return id.starts_with('.') && id.substr(1) == subinterface;
}

// The reference is not stored: it reads back from the id, so it has to say the same.
vstat check_reference(const Call& call) {
  const char* const id = look_up(call, oc::kInterfaceId);
  const char* const interface = look_up(call, oc::kInterfaceRef);
  const char* const subinterface = look_up(call, oc::kSubinterfaceRef);
  vstat result = VSTAT_OK;
  if (id != nullptr && !call.is_read() && !oc_to_ml_validate_interface(id, interface, subinterface)) {
    result = refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
    OCACL_ERR(call, "%s: The interface 'id': %s, 'interface': %s, 'subinterface':%s are not matching",
              call.name, id, shown(interface), shown(subinterface));
  }

  if (!is_deleted(call.node)) return result;
  if (!call.stands_for_subtree()) {
    OCACL_ERR(call, "Delete at interface/subinterface level is not allowed");
  } else if (starts_with(call.node->tag, "interface-ref") || starts_with(call.node->tag, "config")) {
    OCACL_ERR(call, "Delete at interface-ref/config level is not allowed");
  } else {
    return result;
  }
  return refuse(call, TOLK_MAP_ERR_DELETE_REFUSED);
}

}  // namespace

vstat oc_to_ml_interface_key_mapping(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_open_ended({OCACL_FUNCTION, ctx, node, out}, map_key);
}

vstat oc_to_ml_interface_delete(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_open_ended({OCACL_FUNCTION, ctx, node, out}, map_entry);
}

vstat oc_to_ml_acl_interface(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_open_ended({OCACL_FUNCTION, ctx, node, out}, check_reference);
}

}  // namespace ocacl
