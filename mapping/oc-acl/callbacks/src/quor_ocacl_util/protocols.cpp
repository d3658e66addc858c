// Protocols: OpenConfig's identities and the router's keywords, each to the number that it stands for.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/quor_ocacl_util/keywords.h"

namespace ocacl {
namespace {

// Names are compared whole and with their case, so "ip_tcp" would find nothing here.
constexpr Keyword kProtocolIdentities[] = {
    {"IP_TCP", "6"},   {"IP_UDP", "17"}, {"IP_ICMP", "1"},  {"IP_IGMP", "2"},   {"IP_PIM", "103"},
    {"IP_RSVP", "46"}, {"IP_GRE", "47"}, {"IP_AUTH", "51"}, {"IP_VRRP", "112"}, {"IP_L2TP", "115"},
};

// As whole names are compared, "ip" and "ip-in-ip" cannot be taken for each other, whatever the
// order of the rows.
constexpr Keyword ml_protocol_table[] = {
    {"ahp", "51"},  {"eigrp", "88"}, {"esp", "50"},     {"gre", "47"}, {"icmp", "1"},  {"icmpv6", "58"},
    {"igmp", "2"},  {"igrp", "9"},   {"ip-in-ip", "4"}, {"ip", "0"},   {"ospf", "89"}, {"pcp", "108"},
    {"pim", "103"}, {"sctp", "132"}, {"tcp", "6"},      {"udp", "17"}, {"rsvp", "46"}, {"vrrp", "112"},
};

}  // namespace

const char* oc_protocol_name_to_number(const char* identity) {
  return number_of(kProtocolIdentities, identity, nullptr);
}

// Unlike the lookup of identities, this falls back to the text, so a protocol given as a number,
// such as "89", passes through. Only a null text gives null.
const char* ml_protocol_name_to_number(const char* text) { return number_of(ml_protocol_table, text, text); }

}  // namespace ocacl
