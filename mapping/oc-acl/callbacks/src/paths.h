// The schema paths that do not depend on the family of an access list; families.h has the others.
#pragma once

#include "engine/path.h"

namespace ocacl::oc {

// The OpenConfig paths below are built from this one at compile time, so each constant must stand
// after those it uses.
inline constexpr Path kAcl{"/acl"};

inline constexpr Container kSets{kAcl, "acl-sets"};
inline constexpr char kSetTag[] = "acl-set";
// Comes to /acl/acl-sets/acl-set.
inline constexpr Path kSet = kSets.path() / kSetTag;
// OpenConfig keys a set by name and type together: one name may serve an ACL_IPV4 and an ACL_IPV6
// set at once.
inline constexpr Leaf kSetName{kSet, "name"};
inline constexpr Leaf kSetType{kSet, "type"};
// OpenConfig repeats the keys under config and state, hence three paths for each of them.
inline constexpr Path kSetConfigName = kSet / "config/name";
inline constexpr Path kSetConfigType = kSet / "config/type";
inline constexpr Path kSetStateName = kSet / "state/name";
inline constexpr Path kSetStateType = kSet / "state/type";

inline constexpr Container kEntries{kSet, "acl-entries"};
inline constexpr char kEntryTag[] = "acl-entry";
// Relative to a set, and two steps long; joined to kSet it gives the full path of an entry.
inline constexpr char kEntryInSet[] = "acl-entries/acl-entry";
inline constexpr Path kEntry = kSet / kEntryInSet;
inline constexpr Leaf kSequenceId{kEntry, "sequence-id"};
inline constexpr Path kConfigSequenceId = kEntry / "config/sequence-id";
inline constexpr Path kDescription = kEntry / "config/description";
inline constexpr Container kActions{kEntry, "actions"};
inline constexpr Container kActionsConfig{kActions.path(), "config"};
inline constexpr Leaf kForwardingAction{kActionsConfig.path(), "forwarding-action"};
inline constexpr Path kLogAction = kActionsConfig.path() / "log-action";
// families.h adds the MAC leaves to this, such as source-mac and source-mac-mask.
inline constexpr Path kL2Config = kEntry / "l2/config";
inline constexpr Path kEthertype = kL2Config / "ethertype";
// Shared by IPv4 and IPv6 entries; families.h appends source-port and destination-port.
inline constexpr Path kTransportConfig = kEntry / "transport/config";
inline constexpr Leaf kTcpFlags{kTransportConfig, "tcp-flags"};
inline constexpr Path kTcpFlagsState = kEntry / "transport/state/tcp-flags";

// Each direction in families.h hangs its own list below this, for example
// ingress-acl-sets/ingress-acl-set.
inline constexpr Path kInterface = kAcl / "interfaces/interface";
inline constexpr Leaf kInterfaceId{kInterface, "id"};
inline constexpr Path kInterfaceConfigId = kInterface / "config/id";
inline constexpr Leaf kInterfaceRef{kInterface / "interface-ref/config", "interface"};
// Takes its parent from the interface leaf, so the two stay in one container.
inline constexpr Leaf kSubinterfaceRef{kInterfaceRef.parent(), "subinterface"};

}  // namespace ocacl::oc

namespace ocacl::native {

// The entries of an access list, in every family.
inline constexpr char kEntriesTag[] = "access-list-entries";
// families.h puts both tags below each family's own access list, so a change here moves the
// entries of all three.
inline constexpr char kEntryTag[] = "access-list-entry";

inline constexpr char kInterfacesTag[] = "interface-configurations";
inline constexpr Path kInterfaces = Path{} / kInterfacesTag;
inline constexpr char kInterfaceTag[] = "interface-configuration";
inline constexpr Path kInterface = kInterfaces / kInterfaceTag;
// Differs from kInterface only in the closing slash. find_written_interface() adds this form to
// the output tree to get at the instance, so the two are not interchangeable there.
inline constexpr Path kNewInterface = kInterface + "/";
// find_written_interface() uses just the last step of this, as the tag of a child of the instance.
inline constexpr Leaf kInterfaceName{kInterface, "interface-name"};
inline constexpr Leaf kInterfaceActive{kInterface, "active"};
// The configuration of an interface that is present; pre-configuration has another value.
inline constexpr char kActive[] = "act";

// These four are roots of their own, and do not lie below kInterfaces.
inline constexpr Path kIpv4Oper{"/ocacl-ipv4"};
inline constexpr Path kIpv6Oper{"/ocacl-ipv6"};
inline constexpr Path kL2Oper{"/ocacl-l2"};
inline constexpr Path kPfilterOper{"/ocacl-pfilter"};

}  // namespace ocacl::native
