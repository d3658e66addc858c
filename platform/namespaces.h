// The XML namespaces of the YANG modules that the router serves.
#pragma once

namespace yang {

inline constexpr char kOpenConfigAcl[] = "http://openconfig.net/yang/acl";
inline constexpr char kPacketMatchTypes[] = "http://openconfig.net/yang/packet-match-types";

#define YANG_NATIVE(module) "http://zantor.example/ns/yang/" module
inline constexpr char kIpv4AclCfg[] = YANG_NATIVE("Zantor-MIREL-ipv4-acl-cfg");
inline constexpr char kIpv6AclCfg[] = YANG_NATIVE("Zantor-MIREL-ipv6-acl-cfg");
inline constexpr char kEsAclCfg[] = YANG_NATIVE("Zantor-MIREL-es-acl-cfg");
inline constexpr char kIfmgrCfg[] = YANG_NATIVE("Zantor-MIREL-ifmgr-cfg");
inline constexpr char kPfilterCfg[] = YANG_NATIVE("Zantor-MIREL-ip-pfilter-cfg");
inline constexpr char kIpv4Oper[] = YANG_NATIVE("Zantor-MIREL-PRIVATE-ocacl-ipv4-oper");
inline constexpr char kIpv6Oper[] = YANG_NATIVE("Zantor-MIREL-PRIVATE-ocacl-ipv6-oper");
inline constexpr char kL2Oper[] = YANG_NATIVE("Zantor-MIREL-PRIVATE-ocacl-l2-oper");
inline constexpr char kPfilterOper[] = YANG_NATIVE("Zantor-MIREL-PRIVATE-ocacl-pfilter-oper");
#undef YANG_NATIVE

}  // namespace yang
