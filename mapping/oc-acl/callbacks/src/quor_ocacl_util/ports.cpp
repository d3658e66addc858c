// Ports: the router's port keywords, and its port comparisons as an OpenConfig port or range.
#include <cstdio>
#include <optional>

#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/quor_ocacl_util/keywords.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

constexpr Keyword kPortKeywords[] = {
    {"echo", "7"},           {"discard", "9"},         {"daytime", "13"},
    {"char-gen", "19"},      {"ftp-data", "20"},       {"ftp", "21"},
    {"telnet", "23"},        {"smtp", "25"},           {"time", "37"},
    {"name-server", "42"},   {"who-is", "43"},         {"tacacs", "49"},
    {"dns", "53"},           {"boot-ps", "67"},        {"boot-pc", "68"},
    {"tftp", "69"},          {"gopher", "70"},         {"finger", "79"},
    {"www", "80"},           {"host-name", "101"},     {"pop2", "109"},
    {"pop3", "110"},         {"sun-rpc", "111"},       {"ident", "113"},
    {"nntp", "119"},         {"ntp", "123"},           {"net-bios-ns", "137"},
    {"net-bios-dgs", "138"}, {"net-bios-ss", "139"},   {"snmp", "161"},
    {"snmp-trap", "162"},    {"xdmcp", "177"},         {"bgp", "179"},
    {"irc", "194"},          {"dnsix", "195"},         {"mobile-ip", "434"},
    {"pim-auto-rp", "496"},  {"isakmp", "500"},        {"exec-or-biff", "512"},
    {"login-or-who", "513"}, {"cmd-or-syslog", "514"}, {"lpd", "515"},
    {"talk", "517"},         {"rip", "520"},           {"uucp", "540"},
    {"klogin", "543"},       {"kshell", "544"},        {"ldp", "646"},
    {"bfd", "3784"},         {"https", "443"},         {"radius", "1812"},
    {"radius-acct", "1813"},
};

}  // namespace

// A null text gives null; a number such as "8080" matches no keyword and comes back as the same
// pointer.
const char* ml_port_name_to_number(const char* text) { return number_of(kPortKeywords, text, text); }

// VSTAT_OK does not mean that `out` was written: an unknown operator, a range without a second
// port and a comparison that no port satisfies all end that way. A caller that has to tell must
// give `out` a known content first. The ports are used as they come, with no keyword lookup here.
vstat ml_port_to_oc_port(tolk_map_ctx* ctx, const char* port1, const char* port2, const char* port_operator,
                         char* out, uint32_t size) {
  const Call call{OCACL_FUNCTION, ctx};
  const auto is = [&](const char* name) { return same_text(call, port_operator, name); };
  const auto write_range = [&](const char* low, const char* high) {
    std::snprintf(out, size, "%s..%s", low, high);
  };
  // An OpenConfig range includes its ends; the native comparisons exclude the port that they name.
  const std::optional<uint16_t> port = parse_number<uint16_t>(port1);

  if (is(kEqual)) {
    std::snprintf(out, size, "%s", port1);
  } else if (is("less-than")) {
    // "less-than 1024" ends the range at 1023. Nothing lies below port 0, and the unsigned
    // subtraction would wrap there.
    if (port && *port > 0) write_range(kLeastPort, NumberText{*port - 1U});
  } else if (is("greater-than")) {
    // "greater-than 1023" starts the range at 1024. Nothing lies above 65535, where adding one
    // would give 65536, which is no port.
    if (port && *port < UINT16_MAX) write_range(NumberText{*port + 1U}, kGreatestPort);
  } else if (is(kRange) && same_text(call, port1, kLeastPort) && same_text(call, port2, kGreatestPort)) {
    // This case has to come before the general range, which would otherwise take it and write the
    // two ends instead of the single word for any port.
    std::snprintf(out, size, "%s", kAnyPort);
  } else if (is(kRange) && port2 != nullptr) {
    // Both ends belong to the native range as well, so they go over unchanged, unlike those of the
    // two comparisons above.
    write_range(port1, port2);
  } else if (is("not-equal")) {
    // All ports but one form two ranges, one on each side, which a single port or range cannot
    // express. This is the one operator that is reported as an error.
    require_context(ctx);
    OCACL_ERR(call, "%s: Invalid operator: '%s'", call.name, port_operator);
    return TOLK_MAP_ERR_INVALID_ARGS;
  }
  return VSTAT_OK;
}

}  // namespace ocacl
