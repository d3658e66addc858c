// The callbacks that turn the nodes of an OpenConfig request into native edits and read paths.
#pragma once

#include "callbacks/src/families.h"
#include "engine/maps.h"

namespace ocacl {

// acl_type.cpp
OCACL_EXPORT TargetCondition oc_to_ml_acl_type_set_condition;
OCACL_EXPORT TargetCondition oc_to_ml_acl_type_condition;
OCACL_EXPORT TargetCondition oc_to_ml_acl_v4_v6_es_description;
OCACL_EXPORT vstat oc_to_ml_acl_type_condition_state(tolk_map_ctx* ctx, int* ipv4, int* ipv6, int* l2);
OCACL_EXPORT ContainerMapFn oc_to_ml_l2_type_condition_check;
OCACL_EXPORT ContainerMapFn oc_to_ml_ipv4_type_condition_check;
OCACL_EXPORT ContainerMapFn oc_to_ml_ipv6_type_condition_check;
OCACL_EXPORT MapFn oc_to_ml_type_validate;

// acl_set.cpp
vstat check_set_name_and_created_entries(const Call& call);
vstat check_created_sets(const Call& call);
vstat begin_request(const Call& call);
vstat drop_acl_set_description(const Call& call);

// match.cpp
OCACL_EXPORT MapFn oc_to_ml_acl_es_src_mac_address;
OCACL_EXPORT MapFn oc_to_ml_acl_es_src_mac_mask;
OCACL_EXPORT MapFn oc_to_ml_acl_es_dest_mac_address;
OCACL_EXPORT MapFn oc_to_ml_acl_es_dest_mac_mask;
OCACL_EXPORT MapFn oc_to_ml_acl_es_ethertype;
OCACL_EXPORT MapFn oc_to_ml_acl_v4_source_address;
OCACL_EXPORT MapFn oc_to_ml_acl_v4_destination_address;
OCACL_EXPORT MapFn oc_to_ml_acl_v6_source_address;
OCACL_EXPORT MapFn oc_to_ml_acl_v6_destination_address;
OCACL_EXPORT MapFn oc_to_ml_acl_v4_protocol;
OCACL_EXPORT MapFn oc_to_ml_acl_v6_protocol;
OCACL_EXPORT MapFn oc_to_ml_acl_v4_ttl;
OCACL_EXPORT MapFn oc_to_ml_acl_v6_ttl;

// dscp_set.cpp
OCACL_EXPORT MapFn oc_to_ml_acl_v4_dscp;
OCACL_EXPORT MapFn oc_to_ml_acl_v6_dscp;
OCACL_EXPORT ContainerMapFn oc_to_ml_acl_v4_dscp_set;
OCACL_EXPORT ContainerMapFn oc_to_ml_acl_v6_dscp_set;
OCACL_EXPORT MapFn oc_to_ml_v4_v6_dscp_set_dummy_fn;

// transport.cpp
OCACL_EXPORT MapFn oc_to_ml_acl_v4_v6_source_port;
OCACL_EXPORT MapFn oc_to_ml_acl_v4_v6_destination_port;
OCACL_EXPORT ContainerMapFn oc_to_ml_acl_v4_v6_tcp_flags;
OCACL_EXPORT MapFn oc_to_ml_v4_v6_tcp_flags_dummy_fn;

// stored_entry.cpp
vstat begin_entry_edit(const Call& call);

// reads.cpp
// In a read, asks for what the read-back of `reading` looks up in the family's native tree (kAlsoRead).
vstat ask_for_also_read(const Call& call, const acl_family& family, Reading reading, End end = kSource);
// Once the key leaves of an entry's instances, or an interface's keys, are written: in a read, what the
// read-back of any such instance looks up.
vstat ask_for_entry(const Call& call);
vstat ask_for_interface(const Call& call);

// actions.cpp
// Asks the stored entry that begin_entry_edit remembers.
vstat check_entry_keeps_action(const Call& call);
// The entries `steps` below the call's node that the edit creates with a node on the way.
vstat check_created_entries_keep_action(const Call& call, std::span<const char* const> steps);
OCACL_EXPORT MapFn oc_acl_to_low_grant_callback;
OCACL_EXPORT MapFn oc_to_ml_acl_log_action;

// interfaces.cpp
OCACL_EXPORT MapFn oc_to_ml_interface_key_mapping;
OCACL_EXPORT MapFn oc_to_ml_interface_delete;
OCACL_EXPORT MapFn oc_to_ml_acl_interface;

// attachments.cpp
OCACL_EXPORT MapFn oc_to_ml_ingress_acl;
OCACL_EXPORT MapFn oc_to_ml_egress_acl;
OCACL_EXPORT MapFn oc_to_ml_acl_xgress_set_name_and_type;

}  // namespace ocacl
