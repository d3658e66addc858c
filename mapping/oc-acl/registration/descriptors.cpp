// The descriptors by which the record codec decodes a stored access-list entry. Their schema texts and
// offset tables come from the same field lists as the records themselves.
#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "platform/acl_records.h"

namespace ocacl {
namespace {

#define FIELD(name, type, letters, offset) offset,
// An array takes two slots in the offset table: one at offset 40 gives 40 and 48. Its schema text
// below is still a single item.
#define ARRAY(name, type, letters, offset) offset, (offset) + sizeof(uint64_t),
#define EMBEDDED FIELD
constexpr uint64_t kIpv4Offsets[] = {
#include "platform/ipv4_acl_config_ace.def"
};
constexpr uint64_t kIpv6Offsets[] = {
#include "platform/ipv6_acl_config_ace.def"
};
#undef FIELD
#undef ARRAY
#undef EMBEDDED

// Listed by hand, unlike the two tables above. The order has to stay that of record $12 in both
// forms of INNER_RECORDS, and kPoliceOffsets follows $13 in the same way.
constexpr uint64_t kUdfOffsets[] = {offsetof(parcel_acl_udf, UDFName), offsetof(parcel_acl_udf, UDFValue),
                                    offsetof(parcel_acl_udf, UDFMask)};
constexpr uint64_t kPoliceOffsets[] = {
    offsetof(parcel_acl_police, PoliceValue), offsetof(parcel_acl_police, PoliceUnit),
    offsetof(parcel_acl_police, PolicePeakValue), offsetof(parcel_acl_police, PolicePeakUnit)};

// 12 and 13 are the numbers under which the schema texts define the two inner records, so a change
// here needs the same change there. Only the outer record's size and offsets differ between the
// families.
constexpr parcel_layout layout_of(uint64_t size, const uint64_t* offsets) {
  return {{{2, size, offsets},
           {12, sizeof(parcel_acl_udf), kUdfOffsets},
           {13, sizeof(parcel_acl_police), kPoliceOffsets}}};
}
constexpr parcel_layout kIpv4Layout = layout_of(sizeof(ipv4_acl_config_ace), kIpv4Offsets);
constexpr parcel_layout kIpv6Layout = layout_of(sizeof(ipv6_acl_config_ace), kIpv6Offsets);

// clang-format off
#define FIELD(name, type, letters, offset) "{" #name "}" letters
// ARRAY stands for whatever FIELD means at the point of use. It is not undefined after the named
// schemas, so in the compact ones it follows the new FIELD and gives the letters alone.
#define ARRAY FIELD
#define EMBEDDED FIELD
#define INNER_RECORDS                                       \
  ";$12={UDFName}17x{UDFValue}D{UDFMask}D"                  \
  ";$13={PoliceValue}D{PoliceUnit}[parcel_acl_rate_unit]e"  \
  "{PolicePeakValue}D{PolicePeakUnit}[parcel_acl_rate_unit]e;"
// The pieces are adjacent string literals that join into one text. A field x with the letters "D"
// adds "{x}D" here and just "D" in the compact schema. The semicolon that opens INNER_RECORDS ends
// the outer record.
constexpr char kIpv4NamedSchema[] = "$14="
#include "platform/ipv4_acl_config_ace.def"
    INNER_RECORDS;
constexpr char kIpv6NamedSchema[] = "$18="
#include "platform/ipv6_acl_config_ace.def"
    INNER_RECORDS;
#undef FIELD
#undef EMBEDDED
#undef INNER_RECORDS

#define FIELD(name, type, letters, offset) letters
#define EMBEDDED(name, type, letters, offset) letters "."
// Must spell the same letters in the same order as the named form, less the names in braces and
// brackets.
#define INNER_RECORDS ";$12=17xDD;$13=DeDe;"
constexpr char kIpv4CompactSchema[] = "$14="
#include "platform/ipv4_acl_config_ace.def"
    INNER_RECORDS;
constexpr char kIpv6CompactSchema[] = "$18="
#include "platform/ipv6_acl_config_ace.def"
    INNER_RECORDS;
// clang-format on

vstat register_descriptor(const parcel_desc& descriptor) {
  // A start that succeeds is closed by either an abort or an end. If the start itself fails there
  // is nothing to abort, and its result goes straight back.
  if (const vstat result = parcel_register_start(); result != VSTAT_OK) return result;
  if (const vstat result = parcel_register(&descriptor); result != VSTAT_OK) {
    parcel_register_abort();
    return result;
  }
  return parcel_register_end();
}

}  // namespace

// The descriptor keeps the address of its layout, and the layout the addresses of the offset
// tables, so all of them are constants at namespace scope.
const parcel_desc ipv4_acl_config_ace_parcel = {1,
                                                "ipv4_acl_config_ace",
                                                6,
                                                "ipv4_acl_parcel_desc.dll",
                                                &kIpv4Layout,
                                                kIpv4NamedSchema,
                                                kIpv4CompactSchema};
const parcel_desc ipv6_acl_config_ace_parcel = {1,
                                                "ipv6_acl_config_ace",
                                                4,
                                                "ipv6_acl_parcel_desc.dll",
                                                &kIpv6Layout,
                                                kIpv6NamedSchema,
                                                kIpv6CompactSchema};

OCACL_EXPORT const parcel_desc* ipv4_acl_config_ace_parcel_getfn() { return &ipv4_acl_config_ace_parcel; }
OCACL_EXPORT const parcel_desc* ipv6_acl_config_ace_parcel_getfn() { return &ipv6_acl_config_ace_parcel; }

OCACL_EXPORT vstat parcel_register_all_ipv4_acl_parcels() {
  return register_descriptor(ipv4_acl_config_ace_parcel);
}
OCACL_EXPORT vstat parcel_register_all_ipv6_acl_parcels() {
  return register_descriptor(ipv6_acl_config_ace_parcel);
}

}  // namespace ocacl
