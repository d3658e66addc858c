// Addresses: IPv6 masks and wildcards, and MAC addresses between OpenConfig's form and the router's.
#include <span>
#include <string_view>

#include "callbacks/src/quor_ocacl_util.h"
#include "engine/text.h"
#include "platform/tolk_strings.h"

namespace ocacl {
namespace {

// Both spellings carry twelve digits, so the length of a text follows from its form alone.
constexpr size_t kMacDigits = 12;
constexpr size_t kIpv6Bytes = 16;

struct MacForm {
  size_t group;  // digits between two separators
  const char* separator;
};
constexpr MacForm kOpenConfigMac{2, ":"};
constexpr MacForm kNativeMac{4, "."};

bool has_form(std::string_view text, MacForm form) {
  // Twelve digits and the separators between groups: 12 + 6 - 1 = 17 characters in pairs, 12 + 3 -
  // 1 = 14 in fours.
  if (text.size() != kMacDigits + kMacDigits / form.group - 1) return false;
  for (size_t at = 0; at < text.size(); ++at) {
    // In pairs the separators stand at 2, 5, 8, 11 and 14; in fours at 4 and 9.
    const bool is_between_groups = at % (form.group + 1) == form.group;
    if (is_between_groups ? text[at] != *form.separator : !parse_number<uint8_t>(text.substr(at, 1), 16)) {
      return false;
    }
  }
  return true;
}

bool regroup_mac(const char* caller, const char* text, MacForm from, MacForm to, char (&out)[kMacSize]) {
  // The appends below need a terminated text to start from, and a refused text must leave no old
  // content behind.
  tolk_strcpy_s(caller, out, kMacSize, "");
  if (text == nullptr || !has_form(text, from)) return false;
  for (size_t digit = 0; digit < kMacDigits; digit += 2) {
    if (digit != 0 && digit % to.group == 0) tolk_strcat_s(caller, out, kMacSize, to.separator);
    // The second term steps over the separators already passed: digit 4 of the colon form is at 4
    // + 4 / 2 = 6. Copying two digits at a time suits both forms, as both group sizes are even.
    tolk_strncat_s(caller, out, kMacSize, text + digit + digit / from.group, 2);
  }
  return true;
}

}  // namespace

void acl_complement_addr(unsigned char* bytes) {
  for (unsigned char& byte : std::span{bytes, kIpv6Bytes}) byte = static_cast<unsigned char>(~byte);
}

int is_mask_contiguous(const void* mask) {
  bool in_zeros = false;
  for (const uint8_t byte : std::span{static_cast<const uint8_t*>(mask), kIpv6Bytes}) {
    const unsigned zeros = ~byte & 0xffU;
    // Within a byte the zeros must be the low bits, so that adding one clears them all: 0xf0 gives
    // 0x0f & 0x10 = 0, while 0xf1 gives 0x0e & 0x0f, which is not 0. Once a byte has held a zero
    // bit, the later ones must be 0. Masks of all ones or all zeros pass.
    if (in_zeros ? byte != 0 : (zeros & (zeros + 1)) != 0) return 0;
    in_zeros = zeros != 0;
  }
  return 1;
}

bool convert_oc_es_mac_to_ml_mac(const char* text, char (&out)[kMacSize]) {
  return regroup_mac(__func__, text, kOpenConfigMac, kNativeMac, out);
}

bool convert_ml_es_mac_to_oc_mac(const char* text, char (&out)[kMacSize]) {
  return regroup_mac(__func__, text, kNativeMac, kOpenConfigMac, out);
}

}  // namespace ocacl
