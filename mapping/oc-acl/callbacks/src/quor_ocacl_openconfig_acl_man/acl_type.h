// The type of the set being walked. Its list map stores it in the request state, and everything below
// the set takes its family from there.
#pragma once

#include <span>

#include "callbacks/src/families.h"
#include "engine/call.h"

namespace ocacl {

// The buffer has a slot for each kind of set, but every writer replaces all of it.
struct TypeSlot {
  size_t index;
  const char* writer;  // the name that its log line carries
  const Leaf& key;
};
inline constexpr TypeSlot kAclSetType{0, "set_acl_sets_acl_type_in_tolk_ctx", oc::kSetType};
inline constexpr TypeSlot kIngressType{1, "set_acl_interfaces_ingress_acl_type_in_tolk_ctx", kIngress.type};
inline constexpr TypeSlot kEgressType{2, "set_acl_interfaces_egress_acl_type_in_tolk_ctx", kEgress.type};

vstat store_type(const Call& call, const TypeSlot& slot);

// Null when the set has no type, as when a pass starts above it.
const char* stored_type(const Call& call, const TypeSlot& slot = kAclSetType);
// Null also for a type of no family.
const acl_family* family_of(const Call& call, const char* type);
inline const acl_family* stored_family(const Call& call) { return family_of(call, stored_type(call)); }
vstat refuse_type(const Call& call);

// The families that the call's node stands for: that of the stored type, if it has one. Without a
// type a read or delete is of every family, and an edit of none.
std::span<const acl_family* const> families_meant(const Call& call);
std::span<const IpFamily* const> ip_families_meant(const Call& call);

}  // namespace ocacl
