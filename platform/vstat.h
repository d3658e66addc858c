// The result code of every call across the border, in either direction.
#pragma once

#include <cstdint>

using vstat = uint32_t;

inline constexpr vstat VSTAT_OK = 0;

// Codes that a plug-in answers with. The framework's own failures never use them.
inline constexpr vstat TOLK_MAP_ERR_BAD_TREE = 0xaaf29e00;
inline constexpr vstat TOLK_MAP_ERR_INVALID_ARGS = 0xaaf2a000;
inline constexpr vstat TOLK_MAP_ERR_NO_MEMORY = 0xaaf2a400;
inline constexpr vstat TOLK_MAP_ERR_UNSUPPORTED = 0xaaf2ee00;
inline constexpr vstat TOLK_MAP_ERR_LIST_KEY = 0xaaf2f000;
inline constexpr vstat TOLK_MAP_ERR_DELETE_REFUSED = 0xaaf2f200;
inline constexpr vstat TOLK_MAP_ERR_FOREIGN_NODE = 0xaaf2f800;
// No error: the node is dealt with, and its children are not to be walked.
inline constexpr vstat TOLK_MAP_SKIP = 0xaaf2f600;

inline constexpr vstat TESSEL_ERR_NOT_FOUND = 0x40818600;
inline constexpr vstat TESSEL_ERR_UNAVAILABLE = 0x8081c200;

extern "C" const char* vstat_strerror(vstat code);
