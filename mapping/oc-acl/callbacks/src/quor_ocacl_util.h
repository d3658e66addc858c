// Value conversions, and the list stitch, that the callbacks of several models share. Each subject has a
// file of its own in quor_ocacl_util/.
#pragma once

#include "engine/call.h"

namespace ocacl {

inline constexpr size_t kTextSize = 300;
inline constexpr size_t kMacSize = 20;

// grant.cpp
// Leaves `action`, of kTextSize characters, untouched when the grant is neither permit nor deny.
OCACL_EXPORT void oc_acl_to_high_grant(tolk_map_ctx* ctx, const Node* grant, Node* reply, char* action,
                                       const char* icmp_off);

// ports.cpp
// Leaves `out` untouched when no OpenConfig range holds just the ports that the entry matches.
OCACL_EXPORT vstat ml_port_to_oc_port(tolk_map_ctx* ctx, const char* port1, const char* port2,
                                      const char* port_operator, char* out, uint32_t size);
// The router's keywords give back the text itself when it is no keyword: here, and for protocols and DSCP.
OCACL_EXPORT const char* ml_port_name_to_number(const char* text);

// protocols.cpp
// Null for an identity that has no native number.
OCACL_EXPORT const char* oc_protocol_name_to_number(const char* identity);
OCACL_EXPORT const char* ml_protocol_name_to_number(const char* text);

// dscp.cpp
OCACL_EXPORT const char* ml_dscp_name_to_number(const char* text);

// addresses.cpp
// Both take the 16 bytes of an IPv6 mask in network byte order.
OCACL_EXPORT void acl_complement_addr(unsigned char* bytes);
OCACL_EXPORT int is_mask_contiguous(const void* mask);

// Between aa:bb:cc:dd:ee:ff and aabb.ccdd.eeff. False, with `out` empty, for a text of another shape.
bool convert_oc_es_mac_to_ml_mac(const char* text, char (&out)[kMacSize]);
bool convert_ml_es_mac_to_oc_mac(const char* text, char (&out)[kMacSize]);

// stitch.cpp
// Instance paths have no way to escape the brackets around a key.
bool fits_in_predicate(const char* key);
// Logs that a native entry cannot be stitched under this key, and gives TOLK_MAP_SKIP.
vstat skip_unstitchable(const Call& call, const char* key);

// Finds or creates the OpenConfig instance that is keyed like the current entry of a native list.
OCACL_EXPORT vstat stitch_zantor_list_to_list_under_ocacl(tolk_map_ctx* ctx, Node* reply,
                                                          const char* native_list, const char* native_key,
                                                          const char* oc_list, const char* oc_key,
                                                          const char* type, const char* target);

}  // namespace ocacl
