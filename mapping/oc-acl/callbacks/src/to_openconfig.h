// The callbacks that turn native configuration into the leaves of an OpenConfig reply. A native value
// that OpenConfig cannot express costs only its own leaf: it is left out, and the result is 0.
#pragma once

#include "engine/call.h"

namespace ocacl {

// For every family.
OCACL_EXPORT MapFn ml_to_oc_access_cb;
OCACL_EXPORT MapFn ml_to_oc_access_list_entry_cb;
OCACL_EXPORT MapFn ml_to_oc_acl_log_action;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_v6_tcp_flags;
vstat write_sequence_id(const Call& call);

// IPv4
OCACL_EXPORT MapFn ml_to_oc_acl_ipv4_type;
OCACL_EXPORT MapFn ml_to_oc_acl_ipv4_remark;
OCACL_EXPORT MapFn oc_acl_to_high_grant_callback_ipv4;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_protocol;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_source_address;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_destination_address;
OCACL_EXPORT MapFn ml_to_oc_v4_acl_source_port;
OCACL_EXPORT MapFn ml_to_oc_v4_acl_destination_port;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_ttl;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_dscp;
OCACL_EXPORT MapFn ml_to_oc_acl_v4_dscp_set;

// IPv6
OCACL_EXPORT MapFn ml_to_oc_acl_ipv6_type;
OCACL_EXPORT MapFn ml_to_oc_acl_ipv6_remark;
OCACL_EXPORT MapFn oc_acl_to_high_grant_callback_ipv6;
OCACL_EXPORT MapFn ml_to_oc_acl_v6_protocol;
OCACL_EXPORT MapFn ml_to_oc_acl_v6_source_address;
OCACL_EXPORT MapFn ml_to_oc_acl_v6_destination_address;
OCACL_EXPORT MapFn ml_to_oc_v6_acl_source_port;
OCACL_EXPORT MapFn ml_to_oc_v6_acl_destination_port;
OCACL_EXPORT MapFn ml_to_oc_acl_v6_ttl;
OCACL_EXPORT MapFn ml_to_oc_acl_v6_dscp;
OCACL_EXPORT MapFn ml_to_oc_acl_v6_dscp_set;

// Layer 2
OCACL_EXPORT MapFn ml_to_oc_acl_es_type;
OCACL_EXPORT MapFn ml_to_oc_acl_es_remark;
OCACL_EXPORT MapFn oc_acl_to_high_grant_callback_es;
OCACL_EXPORT MapFn ml_to_oc_acl_es_src_mac_address;
OCACL_EXPORT MapFn ml_to_oc_acl_es_src_mac_mask;
OCACL_EXPORT MapFn ml_to_oc_acl_es_dest_mac_address;
OCACL_EXPORT MapFn ml_to_oc_acl_es_dest_mac_mask;
OCACL_EXPORT MapFn ml_to_oc_acl_es_ethertype;

// Interfaces
OCACL_EXPORT MapFn ml_to_oc_acl_interface_check;
OCACL_EXPORT MapFn ml_to_oc_acl_interface;
OCACL_EXPORT MapFn ml_to_oc_ingress_acl;
OCACL_EXPORT MapFn ml_to_oc_egress_acl;

}  // namespace ocacl
