// Small helpers for the C texts that cross the border.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/tolk_strings.h"

namespace ocacl {

inline bool starts_with(const char* text, std::string_view prefix) {
  return text != nullptr && std::string_view{text}.starts_with(prefix);
}

// The first row of a table whose text in `column` the given text begins with, or null.
template <class Row, size_t Rows>
const Row* find_by_prefix(const Row (&table)[Rows], const char* Row::*column, const char* text) {
  for (const Row& row : table) {
    if (starts_with(text, row.*column)) return &row;
  }
  return nullptr;
}

template <size_t Size>
void copy_text(const char* caller, char (&to)[Size], const char* from) {
  tolk_strncpy_s(caller, to, Size, from, Size);
}

// The number that the whole text spells, if it fits the type.
template <class Number>
std::optional<Number> parse_number(std::string_view text, int base = 10) {
  Number number{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base);
  return error == std::errc{} && stop == end ? std::optional{number} : std::nullopt;
}

class NumberText {
 public:
  explicit NumberText(unsigned number, int base = 10) {
    std::to_chars(text_, text_ + sizeof text_ - 1, number, base);
  }
  operator const char*() const { return text_; }

 private:
  char text_[12] = {};
};

// Whether std::snprintf(), by what it returned, had room for the whole text.
template <size_t Size>
bool fitted(int length, const char (&/*buffer*/)[Size]) {
  return length >= 0 && static_cast<size_t>(length) < Size;
}

struct Pieces {
  const char* first = nullptr;
  const char* second = nullptr;
};

// Cuts a text in place into its first two non-empty pieces.
inline Pieces cut(char* text, const char* separators) {
  if (text == nullptr) return {};
  char* rest = nullptr;
  const char* const first = strtok_r(text, separators, &rest);
  return {first, strtok_r(nullptr, separators, &rest)};
}

}  // namespace ocacl
