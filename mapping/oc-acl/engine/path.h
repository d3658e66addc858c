// Schema paths, joined at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ocacl {

// A path that outgrows its storage does not compile.
class Path {
 public:
  static constexpr size_t kCapacity = 160;

  constexpr Path() = default;
  constexpr explicit Path(std::string_view text) { append(text); }

  constexpr Path operator+(std::string_view text) const {
    Path joined = *this;
    joined.append(text);
    return joined;
  }
  constexpr Path operator/(std::string_view steps) const { return *this + "/" + steps; }

  constexpr operator const char*() const { return text_.data(); }
  constexpr std::string_view view() const { return {text_.data(), size_}; }

  // The path without its first step.
  constexpr const char* below_top() const {
    size_t at = 1;
    while (at < size_ && text_[at] != '/') ++at;
    return &text_[at];
  }

 private:
  constexpr void append(std::string_view text) {
    for (const char c : text) text_[size_++] = c;
    text_[size_] = '\0';
  }

  std::array<char, kCapacity> text_{};
  size_t size_ = 0;
};

// A container, which the callbacks find among its parent's children by its name.
class Container {
 public:
  constexpr Container(const Path& parent, std::string_view name)
      : path_(parent / name), name_at_(parent.view().size() + 1) {}

  constexpr operator const char*() const { return path_; }
  constexpr const Path& path() const { return path_; }
  constexpr const char* name() const { return path_.view().data() + name_at_; }

 private:
  Path path_;
  size_t name_at_;
};

// The framework writes a leaf by its whole path, but looks it up by its parent's path and its name.
class Leaf {
 public:
  constexpr Leaf(const Path& parent, std::string_view name) : parent_(parent), path_(parent / name) {}
  constexpr Leaf(const Path& parent, std::string_view prefix, std::string_view suffix)
      : parent_(parent), path_(parent / prefix + suffix) {}

  constexpr operator const char*() const { return path_; }
  constexpr const Path& path() const { return path_; }
  constexpr const Path& parent() const { return parent_; }
  constexpr const char* name() const { return path_.view().data() + parent_.view().size() + 1; }

 private:
  Path parent_;
  Path path_;
};

}  // namespace ocacl
