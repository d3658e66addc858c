// The interfaces that carry a packet filter, and the access lists attached to them.
#include "callbacks/src/reply.h"
#include "callbacks/src/to_openconfig.h"
#include "engine/text.h"

namespace ocacl {

// The ways into the packet-filter table.
OCACL_EXPORT MapFn quor_mo_ocacl_zantormirelippfiltercfg_augment_lvlc_interface_configuration;
OCACL_EXPORT MapFn quor_mo_ocacl_zantormirelippfiltercfg_augment_lvla_interface_configuration;
OCACL_EXPORT MapFn quor_mo_ocacl_zantormirelippfiltercfg_augment_lvlb_interface_configuration;

namespace {

// Ties a family, whose tag names the filter's node, to the table entry that walks that node.
struct PacketFilter {
  const acl_family& family;
  MapFn* walk;
};
constexpr PacketFilter kPacketFilters[] = {
    {kIpv4Acl, quor_mo_ocacl_zantormirelippfiltercfg_augment_lvlc_interface_configuration},
    {kIpv6Acl, quor_mo_ocacl_zantormirelippfiltercfg_augment_lvla_interface_configuration},
    {kL2Acl, quor_mo_ocacl_zantormirelippfiltercfg_augment_lvlb_interface_configuration},
};

// Null means that the tag belongs to no packet filter. The interface check uses the answer as a
// yes or no, and the walk uses the row to choose where to go.
const PacketFilter* packet_filter_tagged(const char* tag) {
  for (const PacketFilter& filter : kPacketFilters) {
    if (matches(tag, filter.family.packet_filter_tag)) return &filter;
  }
  return nullptr;
}

// Handles two kinds of node: the name leaf goes straight on to the interface conversion, and the
// interface entry is judged by its state and its children. Nodes with another tag pass with
// VSTAT_OK.
vstat check_interface(const Call& call) {
  if (lacks_children(call.node)) return refuse_missing_children(call);
  if (is_tagged(*call.node, native::kInterfaceName.name())) {
    return ml_to_oc_acl_interface(call.ctx, call.node, call.out);
  }
  if (!is_tagged(*call.node, native::kInterfaceTag)) return VSTAT_OK;

  // Pre-configuration waits for an interface that is not there: its filters are not in force, and no
  // edit, which writes only the present configuration, could remove them.
  if (const char* const active = look_up(call, native::kInterfaceActive);
      !same_text(call, active, native::kActive)) {
    OCACL_TRC(call, "Interface configuration '%s' is not active", shown(active));
    return TOLK_MAP_SKIP;
  }

  // One filter child of any family is enough. Only tags are compared, so nothing is said here
  // about which lists the filter holds. A child without a tag that comes before the first filter
  // ends the check with a refusal.
  for (const Node& child : children_of(call.node)) {
    if (child.tag == nullptr) return refuse_missing_tag(call);
    if (packet_filter_tagged(child.tag) != nullptr) {
      OCACL_TRC(call, "ACL is applied on this interface");
      return VSTAT_OK;
    }
  }
  OCACL_TRC(call, "ACL is not applied on this interface");
  // An interface without a filter is skipped, not passed with VSTAT_OK, since it has no access
  // list to show.
  return TOLK_MAP_SKIP;
}

// A name with a dot is split into interface and subinterface, while the id leaves keep it whole:
// "Eth0/1.100" gives the id "Eth0/1.100", the interface "Eth0/1" and the subinterface "100".
vstat read_interface(const Call& call) {
  const char* const name = call.node->value;
  // The cut works on this copy, so `name` stays whole for the id leaves. Keep the copy in scope
  // until the last write, as the pieces may point into it.
  char copy[256] = {};
  Pieces parts{name};
  if (name != nullptr && std::strchr(name, '.') != nullptr) {
    copy_text(call.name, copy, name);
    parts = cut(copy, ".");
  }
  const vstat result = write_reply(call,
                                   {{oc::kInterface},
                                    {oc::kInterfaceId, name},
                                    {oc::kInterfaceConfigId, name},
                                    {oc::kInterfaceRef, parts.first}},
                                   kNewInstance);
  // The subinterface is written only after the first write has succeeded, and only for a name that
  // was split.
  if (result != VSTAT_OK || parts.second == nullptr) return result;
  return write_reply(call, {{oc::kSubinterfaceRef, parts.second}}, kNewInstance);
}

// Chooses by tag among the three filter walks and hands over the same context, node and reply.
// Operations other than reads, and tags of other augments, do nothing and succeed.
vstat walk_packet_filter(const Call& call) {
  if (!call.is_read()) return VSTAT_OK;
  if (call.node->tag == nullptr) return refuse_missing_tag(call);
  OCACL_TRC(call, "Processing tag '%s'", call.node->tag);
  const PacketFilter* const filter = packet_filter_tagged(call.node->tag);
  return filter != nullptr ? filter->walk(call.ctx, call.node, call.out) : VSTAT_OK;
}

// The leaf does not tell its family. The lookups do: only the filter being walked answers them.
vstat read_attachment(const Call& call, const Direction& direction) {
  // The leaf's value is the name of the access list; it is written both as the key of the entry
  // and in its config.
  const char* const name = call.node->value;
  return for_each(direction.attachments, [&](const Attachment& attachment) {
    // An attachment whose lookup finds nothing belongs to another family and is passed over
    // without an error. The same happens when the config leaves are not wanted.
    if (look_up(call, attachment.name) == nullptr || !config_leaves_wanted(call)) return VSTAT_OK;
    const char* const type = attachment.family.type;
    // The type is written beside the name, so lists of two families that share a name remain
    // distinct entries.
    return write_reply(call,
                       {{direction.list},
                        {direction.set_name, name},
                        {direction.type, type},
                        {direction.config_set_name, name},
                        {direction.config_type, type}},
                       kNewInstance);
  });
}

}  // namespace

vstat ml_to_oc_acl_interface_check(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, check_interface);
}

// The interface check also calls this directly, for the name leaf. It does not go through
// run_callback, so it tests for a null node itself, before read_interface reads the value; a null
// node succeeds without writing.
vstat ml_to_oc_acl_interface(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  const Call call{OCACL_FUNCTION, ctx, node, reply};
  return trace_end(call, node != nullptr ? read_interface(call) : VSTAT_OK);
}

// Takes the place of the weak hook that the interface table defines under this name.
OCACL_EXPORT vstat
quor_mo_ocacl_zantormirelifmgrcfg_lvla_interfaceconfigurations_interfaceconfiguration_parse_augments(
    tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, walk_packet_filter);
}

// Ingress and egress share one reader; the direction passed here supplies the attachments to try
// and the paths to write.
vstat ml_to_oc_ingress_acl(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_attachment, kIngress);
}

vstat ml_to_oc_egress_acl(tolk_map_ctx* ctx, const Node* node, Node* reply) {
  return run_callback({OCACL_FUNCTION, ctx, node, reply}, read_attachment, kEgress);
}

}  // namespace ocacl
