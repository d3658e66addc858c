// The values that one direction of the mapping writes and the other reads back.
#pragma once

#include <cstdint>

namespace ocacl {

struct ForwardingAction {
  const char* identity;
  const char* grant;
  bool icmp_off;  // layer 2 has no such leaf, so DROP reads back as REJECT there
};
inline constexpr ForwardingAction forwarding_action_map[] = {
    {"ACCEPT", "permit", false},
    {"REJECT", "deny", false},
    {"DROP", "deny", true},
};

inline constexpr struct {
  const char* identity;
  const char* ip;
  const char* l2;
} log_action_map{"LOG_SYSLOG", "log", "1"};

struct TcpFlag {
  const char* identity;
  const char* word;
  uint8_t bit;
};
inline constexpr TcpFlag tcp_flag_map[] = {
    {"TCP_FIN", "fin", 1}, {"TCP_SYN", "syn", 2},  {"TCP_RST", "rst", 4},
    {"TCP_PSH", "psh", 8}, {"TCP_ACK", "ack", 16}, {"TCP_URG", "urg", 32},
};

struct Ethertype {
  const char* identity;
  const char* hexadecimal;
};
inline constexpr Ethertype ethertype_map[] = {
    {"ETHERTYPE_IPV4", "0800"}, {"ETHERTYPE_ARP", "0806"},  {"ETHERTYPE_VLAN", "8100"},
    {"ETHERTYPE_IPV6", "86DD"}, {"ETHERTYPE_MPLS", "8847"}, {"ETHERTYPE_LLDP", "88CC"},
    {"ETHERTYPE_ROCE", "8915"},
};
// Lower numbers are frame lengths.
inline constexpr uint16_t kLeastEthertype = 1536;

inline constexpr char kEqual[] = "equal";
inline constexpr char kRange[] = "range";

inline constexpr char kAnyPort[] = "ANY";
inline constexpr char kLeastPort[] = "0";
inline constexpr char kGreatestPort[] = "65535";

// What the native model holds in place of a deleted protocol.
inline constexpr char kNoProtocol[] = "default";

}  // namespace ocacl
