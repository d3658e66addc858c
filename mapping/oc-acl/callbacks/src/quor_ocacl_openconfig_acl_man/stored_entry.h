// The system database, for edits that change part of a native value and need the rest of it.
#pragma once

#include "engine/call.h"
#include "engine/scopes.h"
#include "platform/parcel.h"
#include "platform/tessel.h"

namespace ocacl {

// Defined with the rest of the registration.
OCACL_EXPORT const parcel_desc ipv4_acl_config_ace_parcel;
OCACL_EXPORT const parcel_desc ipv6_acl_config_ace_parcel;

class Connection : Scope {
 public:
  Connection() = default;
  ~Connection();

  // TESSEL_ERR_UNAVAILABLE when the database's client library is not installed.
  vstat bind(const char* root);
  tessel_conn_h_td handle() const { return handle_; }

 private:
  tessel_conn_h_td handle_ = nullptr;
};

// As much of a stored IPv4 or IPv6 entry as the merges need.
struct StoredEntry {
  // Else it has no grant, as a remark line, and reads back as no entry. A grant that the platform does
  // not declare is still one: only the declared code of none tells that there is none.
  bool has_grant = false;
  uint64_t configuration_mask = 0;
  bool has_dscp_range = false;
  uint8_t dscp_lower = 0;
  uint8_t dscp_upper = 0;
  uint8_t tcp_flags = 0;
  bool tcp_flags_qualified = false;  // by a mask or a match operator
};

// Reads the entry being walked. TESSEL_ERR_NOT_FOUND for a new one, for one without a grant, which an
// edit writes afresh, and where the request does not tell of an entry of an IP family.
vstat oc_to_ml_acl_get_ml_ace(const Call& caller, StoredEntry& entry);

// Reads the entry whose edit begins, once for the conversions of its leaves. Where it cannot be read,
// they read it themselves, and fail as they would.
void remember_stored_entry(const Call& caller);
// Whether the entry whose edit is walked is stored in no native tree, as its read tells. False where it
// could not be asked: without the database's client, for a layer-2 entry, or under a name that makes no
// item.
bool is_new_entry(const Call& call);
// Whether it is new as a native entry without a grant, such as a remark line.
bool is_hidden_entry(const Call& call);

// The same, but a missing entry is one that holds nothing.
inline vstat read_stored_entry(const Call& call, StoredEntry& entry) {
  const vstat result = oc_to_ml_acl_get_ml_ace(call, entry);
  return result == TESSEL_ERR_NOT_FOUND ? VSTAT_OK : result;
}

}  // namespace ocacl
