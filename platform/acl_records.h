// The records in which the system database keeps an IPv4 or IPv6 access-list entry.
#pragma once

#include <cstddef>
#include <cstdint>

// The values of the records' operator fields.
enum acl_operator : uint8_t {
  ACL_OPERATOR_NONE,
  ACL_OPERATOR_EQUAL,
  ACL_OPERATOR_GREATER_THAN,
  ACL_OPERATOR_LESS_THAN,
  ACL_OPERATOR_NOT_EQUAL,
  ACL_OPERATOR_RANGE,
};

// The values of the records' grant fields. An entry without a grant, such as a remark line, holds none.
enum acl_grant : uint8_t {
  ACL_GRANT_NONE,
  ACL_GRANT_PERMIT,
  ACL_GRANT_DENY,
};

// Bits of ConfigurationMask: the entry has a second port.
inline constexpr uint64_t IPV4_ACE_SECOND_SOURCE_PORT = 0x40;
inline constexpr uint64_t IPV4_ACE_SECOND_DESTINATION_PORT = 0x800;
inline constexpr uint64_t IPV6_ACE_SECOND_SOURCE_PORT = 0x800;
inline constexpr uint64_t IPV6_ACE_SECOND_DESTINATION_PORT = 0x400000;

using acl_ipv6_address = uint32_t[4];
using acl_ipv6_mask = uint8_t[16];
enum parcel_acl_rate_unit : uint32_t {};

struct parcel_acl_udf {
  char UDFName[17];
  uint32_t UDFValue;
  uint32_t UDFMask;
};
static_assert(sizeof(parcel_acl_udf) == 28 && offsetof(parcel_acl_udf, UDFValue) == 20);

struct parcel_acl_police {
  uint32_t PoliceValue;
  parcel_acl_rate_unit PoliceUnit;
  uint32_t PolicePeakValue;
  parcel_acl_rate_unit PolicePeakUnit;
};
static_assert(sizeof(parcel_acl_police) == 16);

template <class Record>
struct parcel_array {
  uint64_t count;
  Record* elements;
};

#define FIELD(name, type, letters, offset) type name;
#define ARRAY(name, type, letters, offset) FIELD(name, parcel_array<type>, letters, offset)
#define EMBEDDED FIELD
struct ipv4_acl_config_ace {
#include "platform/ipv4_acl_config_ace.def"
};
struct ipv6_acl_config_ace {
#include "platform/ipv6_acl_config_ace.def"
};
#undef FIELD

static_assert(sizeof(ipv4_acl_config_ace) == 264);
#define FIELD(name, type, letters, offset) static_assert(offsetof(ipv4_acl_config_ace, name) == (offset));
#include "platform/ipv4_acl_config_ace.def"
#undef FIELD

static_assert(sizeof(ipv6_acl_config_ace) == 472);
#define FIELD(name, type, letters, offset) static_assert(offsetof(ipv6_acl_config_ace, name) == (offset));
#include "platform/ipv6_acl_config_ace.def"
#undef FIELD
#undef ARRAY
#undef EMBEDDED
