// The entries of /acl/interfaces. The native entry behind one holds all of that interface's
// configuration, so it is only ever merged: a delete takes away its packet filters and nothing else.
#include <memory>

#include "callbacks/src/families.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "callbacks/src/to_native.h"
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

// An item's path begins with the interface's name as the database stores it.
vstat detach_interface(const Call& call, char* item) {
  const char* const stored_name = cut(item, "/").first;
  char name[64] = "";
  const vstat named =
      portc_display_namestring(stored_name != nullptr ? stored_name : "", name, sizeof name, 0);
  if (named != VSTAT_OK) {
    // A part of the name would detach the filters of another interface, and leave these on.
    OCACL_ERR(call, "Unable to name the interface '%s': error:%s", shown(stored_name), vstat_strerror(named));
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
  Connection connection;
  if (const vstat result = connection.bind(TESSEL_ROOT_INTERFACES); result != VSTAT_OK) {
    OCACL_ERR(call, "Unable to bind to Tessel: path:%s, error:%s", TESSEL_ROOT_INTERFACES,
              vstat_strerror(result));
    return result;
  }

  uint32_t count = 0;
  tessel_list* found = nullptr;
  vstat result =
      tessel_find(connection.handle(), ".*/.*-accessgroup/", "", &count, &found, TESSEL_FIND_FLAGS, 0);
  const std::unique_ptr<tessel_list, decltype(&tessel_list_free)> items{found, tessel_list_free};
  if (result == TESSEL_ERR_NOT_FOUND) return VSTAT_OK;
  if (result != VSTAT_OK) {
    OCACL_ERR(call, "Unable to find items in Tessel: path:%s, error:%s", TESSEL_ROOT_INTERFACES,
              vstat_strerror(result));
    return result;
  }

  const FieldScope not_expanding{call.state().expanding, EXPANDING_NONE};
  for (uint32_t index = 0; index < count && result == VSTAT_OK; ++index) {
    char* item = nullptr;
    uint32_t type = 0;
    uint32_t length = 0;
    result = tessel_list_next(items.get(), &item, &type, &length);
    if (result == VSTAT_OK) {
      result = detach_interface(call, item);
    } else {
      OCACL_ERR(call, "Unable to iterate the tessel list: error:%s", vstat_strerror(result));
    }
  }
  return result;
}

vstat map_entry(const Call& call) {
  if (call.is_read()) {
    if (const vstat result = oc_to_ml_interface_key_mapping(call.ctx, call.node, call.out);
        result != VSTAT_OK) {
      OCACL_ERR(call, "Doing get-operation, Unable to map key:%s", vstat_strerror(result));
      return trace_end(call, result);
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
