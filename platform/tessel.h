// The client of the router's system database.
#pragma once

#include <cstdint>

#include "platform/vstat.h"

// The client is an optional package: none of the calls below may be made unless this file is there.
inline constexpr char TESSEL_CLIENT_LIBRARY[] = "/pkg/lib/libtessel.so";

inline constexpr char TESSEL_ROOT_IPV4_ACL[] = "/cfg/gl/ipv4-acl/";
inline constexpr char TESSEL_ROOT_IPV6_ACL[] = "/cfg/gl/ipv6/acl/";
// Below it, the items of the interfaces' access groups, which ".*/.*-accessgroup/" finds: an item's first
// step is the name of its interface as the database stores it.
inline constexpr char TESSEL_ROOT_INTERFACES[] = "/cfg/if/act/";

inline constexpr uint32_t TESSEL_BIND_FLAGS = 4;
inline constexpr uint32_t TESSEL_FIND_FLAGS = 4;
inline constexpr uint32_t TESSEL_TYPE_RECORD = 7;

using tessel_conn_h_td = struct tessel_conn*;
struct tessel_list;

extern "C" {
vstat _tessel_bind(tessel_conn_h_td* connection, const char* root, uint32_t flags);
void _tessel_unbind(tessel_conn_h_td connection);

// The caller releases `*data` with free().
vstat tessel_item_get(tessel_conn_h_td connection, const char* item, uint32_t* type, void** data,
                      uint32_t* length, uint32_t flags);

// The items below the root that the pattern finds, or TESSEL_ERR_NOT_FOUND.
vstat tessel_find(tessel_conn_h_td connection, const char* pattern, const char* options, uint32_t* count,
                  tessel_list** list, uint32_t flags, uint32_t reserved);
// `*item` belongs to the list.
vstat tessel_list_next(tessel_list* list, char** item, uint32_t* type, uint32_t* length);
void tessel_list_free(tessel_list* list);
}
