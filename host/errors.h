// How the host says that something failed: to the plug-in by a code, to the client by an rpc-error.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/vstat.h"

namespace host {

inline constexpr vstat kErrBadPath = 0x40a00200;
inline constexpr vstat kErrLeafref = 0x40a00400;
inline constexpr vstat kErrIdentity = 0x40a00600;
inline constexpr vstat kErrNoCurrentNode = 0x40a00800;
inline constexpr vstat kErrDatabase = 0x40a00a00;
inline constexpr vstat kErrCodec = 0x40a00c00;
inline constexpr vstat kErrInterfaceName = 0x40a00e00;

struct RpcError : std::runtime_error {
  RpcError(const char* error_type, const char* error_tag, const std::string& message,
           std::string element = {})
      : runtime_error(message), type(error_type), tag(error_tag), bad_element(std::move(element)) {}

  const char* type;  // error-type and error-tag of RFC 6241
  const char* tag;
  std::string bad_element;  // error-info of RFC 6241, where the tag has them
  std::string bad_attribute;
  std::string bad_namespace;
  std::string path;
};

}  // namespace host
