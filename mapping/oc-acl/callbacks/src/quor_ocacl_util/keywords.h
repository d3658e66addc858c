// The native keywords that stand for numbers, as the protocol, port and DSCP tables list them.
#pragma once

#include <span>
#include <string_view>

namespace ocacl {

struct Keyword {
  std::string_view name;
  const char* number;
};

// `otherwise` for a text that names no keyword, and null for no text.
inline const char* number_of(std::span<const Keyword> keywords, const char* text, const char* otherwise) {
  if (text == nullptr) return nullptr;
  const std::string_view name = text;
  for (const Keyword& keyword : keywords) {
    if (keyword.name == name) return keyword.number;
  }
  return otherwise;
}

}  // namespace ocacl
