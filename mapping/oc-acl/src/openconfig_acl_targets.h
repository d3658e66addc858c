// Where the nodes of the OpenConfig table lie in the native trees, for maps that convert nothing.
#pragma once

#include "callbacks/src/families.h"
#include "engine/maps.h"

namespace ocacl {

template <class PathOf>
constexpr NativeTargets in_each_family(PathOf path_of) {
  const auto target = [&](const acl_family& family) {
    return native_target(static_cast<const char*>(family.*path_of), family.ns);
  };
  return {target(kIpv4Acl), target(kIpv6Acl), target(kL2Acl), kNoMoreTargets};
}

inline constexpr NativeTargets aclset_xpath_list = in_each_family(&acl_family::access);
inline constexpr NativeTargets aclset_name_xpath_list = in_each_family(&acl_family::name);
inline constexpr NativeTargets aclentry_xpath_list = in_each_family(&acl_family::entry);
inline constexpr NativeTargets sequence_id_xpath_list = in_each_family(&acl_family::sequence_number);
inline constexpr NativeTargets description_xpath_list = in_each_family(&acl_family::remark);

// The flags are those of oc_to_ml_acl_type_condition_state().
inline constexpr StateTree kIpv4State{native::kIpv4Oper, yang::kIpv4Oper, 0};
inline constexpr StateTree kIpv6State{native::kIpv6Oper, yang::kIpv6Oper, 1};
inline constexpr StateTree kL2State{native::kL2Oper, yang::kL2Oper, 2};
inline constexpr StateTree kPfilterState{native::kPfilterOper, yang::kPfilterOper};

// Where the private trees depart from OpenConfig.
inline constexpr Path kSetsStateName = oc::kSet / "acl-sets-state/name";
inline constexpr Path kSetsStateType = oc::kSet / "acl-sets-state/type";
inline constexpr Path kTcpFlagState = oc::kEntry / "transport/state/tcp-flag";
inline constexpr Path kInterfaceRefState = oc::kInterface / "interface-ref/state/interface";
inline constexpr Path kSubinterfaceRefState = oc::kInterface / "interface-ref/state/subinterface";

}  // namespace ocacl
