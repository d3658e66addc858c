// The client of the router's system database.
#pragma once

#include <cstdint>

#include "platform/vstat.h"

// The client is an optional package: none of the calls below may be made unless this file is there.
inline constexpr char TESSEL_CLIENT_LIBRARY[] = "/pkg/lib/libtessel.so";

inline constexpr char TESSEL_ROOT_IPV4_ACL[] = "/cfg/gl/ipv4-acl/";
inline constexpr char TESSEL_ROOT_IPV6_ACL[] = "/cfg/gl/ipv6/acl/";
// Below it, an item "NAME/GROUP/" for each packet filter of an interface. The plug-in takes one
// "NAME/GROUP/BOUND/ACL/" for an access list that a direction of it attaches, but only where one of the
// interface's items names the list looked for or ends in something other than a plain number: a
// database may count the lists of a direction instead, or keep no such item.
inline constexpr char TESSEL_ROOT_INTERFACES[] = "/cfg/if/act/";

inline constexpr uint32_t TESSEL_BIND_FLAGS = 4;
inline constexpr uint32_t TESSEL_FIND_FLAGS = 4;
inline constexpr uint32_t TESSEL_TYPE_RECORD = 7;

// Beyond the search of every access group, the plug-in takes a search pattern for a POSIX regular
// expression, basic or extended. Quoted with a backslash, these characters are read alike by both; these
// others are operators to one of them only where quoted and to the other only where not, so a pattern
// holds "." in their place. Where a search fails, or finds nothing of what it looks for, that of every
// access group decides.
inline constexpr char TESSEL_PATTERN_QUOTED[] = ".[]*^$\\";
inline constexpr char TESSEL_PATTERN_UNQUOTABLE[] = "()+?{}|";

using tessel_conn_h_td = struct tessel_conn*;
struct tessel_list;

extern "C" {
vstat _tessel_bind(tessel_conn_h_td* connection, const char* root, uint32_t flags);
void _tessel_unbind(tessel_conn_h_td connection);

// The caller releases `*data` with free().
vstat tessel_item_get(tessel_conn_h_td connection, const char* item, uint32_t* type, void** data,
                      uint32_t* length, uint32_t flags);

// The items below the root whose paths begin with a match of the regular expression, or
// TESSEL_ERR_NOT_FOUND.
vstat tessel_find(tessel_conn_h_td connection, const char* pattern, const char* options, uint32_t* count,
                  tessel_list** list, uint32_t flags, uint32_t reserved);
// `*item` belongs to the list; the caller may write to it.
vstat tessel_list_next(tessel_list* list, char** item, uint32_t* type, uint32_t* length);
void tessel_list_free(tessel_list* list);
}
