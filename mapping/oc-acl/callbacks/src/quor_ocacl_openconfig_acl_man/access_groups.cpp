#include "callbacks/src/quor_ocacl_openconfig_acl_man/access_groups.h"

#include <memory>
#include <optional>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "engine/text.h"
#include "platform/router.h"

namespace ocacl {
namespace {

using Pattern = char[128];

// The items of one direction of a family: "NAME/GROUP/BOUND/ACL/".
bool format_pattern(Pattern& pattern, const Attachment& to) {
  return fitted(std::snprintf(pattern, sizeof pattern, ".*/%s/%s/", to.family.access_group, to.bound),
                pattern);
}

// The access list of such an item, still escaped, given the rest after the interface's name.
std::string_view acl_of(std::string_view rest, const Attachment& to) {
  const std::string_view group = to.family.access_group;
  const std::string_view bound = to.bound;
  if (rest.size() < group.size() + bound.size() + 2) return {};
  rest.remove_prefix(group.size() + bound.size() + 2);
  return rest.substr(0, rest.find('/'));
}

int digit_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether the escaped text of the database spells the name.
bool is_stored_form_of(std::string_view stored, const char* name) {
  if (name == nullptr) return false;
  std::string_view rest{name};
  while (!stored.empty()) {
    char c = stored.front();
    size_t taken = 1;
    if (c == '%' && stored.size() >= 3 && digit_of(stored[1]) >= 0 && digit_of(stored[2]) >= 0) {
      c = static_cast<char>(digit_of(stored[1]) * 16 + digit_of(stored[2]));
      taken = 3;
    }
    if (rest.empty() || rest.front() != c) return false;
    rest.remove_prefix(1);
    stored.remove_prefix(taken);
  }
  return rest.empty();
}

// Calls the step with each name that the edit has written so far into that direction of the interface.
template <class Step>
void for_each_written_name(const Call& call, const char* id, const Attachment& to, Step&& step) {
  const Node* const interfaces = child_tagged(call.out, native::kInterfacesTag);
  if (interfaces == nullptr) return;
  for (const Node& interface : children_of(interfaces)) {
    const Node* const name = child_tagged(&interface, native::kInterfaceName.name());
    const Node* const filter = child_tagged(&interface, to.family.packet_filter_tag);
    const Node* const bound = child_tagged(filter, to.bound);
    if (bound == nullptr || name == nullptr || !same_text(call, name->value, id)) continue;
    for (const Node& written : children_of(bound)) {
      if (is_tagged(written, to.name.name())) step(written);
    }
  }
}

}  // namespace

vstat visit_access_groups(const Call& call, const char* pattern, ItemStep step, void* context) {
  Connection connection;
  if (const vstat result = connection.bind(TESSEL_ROOT_INTERFACES); result != VSTAT_OK) {
    OCACL_ERR(call, "Unable to bind to Tessel: path:%s, error:%s", TESSEL_ROOT_INTERFACES,
              vstat_strerror(result));
    return result;
  }

  uint32_t count = 0;
  tessel_list* found = nullptr;
  vstat result = tessel_find(connection.handle(), pattern, "", &count, &found, TESSEL_FIND_FLAGS, 0);
  const std::unique_ptr<tessel_list, decltype(&tessel_list_free)> items{found, tessel_list_free};
  if (result == TESSEL_ERR_NOT_FOUND) return VSTAT_OK;
  if (result != VSTAT_OK) {
    OCACL_ERR(call, "Unable to find items in Tessel: path:%s, error:%s", TESSEL_ROOT_INTERFACES,
              vstat_strerror(result));
    return result;
  }
  for (uint32_t index = 0; index < count && result == VSTAT_OK; ++index) {
    char* item = nullptr;
    uint32_t type = 0;
    uint32_t length = 0;
    result = tessel_list_next(items.get(), &item, &type, &length);
    if (result != VSTAT_OK) {
      OCACL_ERR(call, "Unable to iterate the tessel list: error:%s", vstat_strerror(result));
      break;
    }
    while (*item == '/') ++item;
    char* const end = std::strchr(item, '/');
    std::string_view rest;
    if (end != nullptr) {
      *end = '\0';
      rest = end + 1;
    }
    result = step(context, item, rest);
  }
  return result;
}

vstat display_name(const char* stored_interface, DisplayName& name) {
  name[0] = '\0';
  return portc_display_namestring(stored_interface, name, sizeof name, 0);
}

std::optional<bool> names_interface(const char* stored_interface, const char* id) {
  DisplayName name;
  if (display_name(stored_interface, name) != VSTAT_OK) return std::nullopt;
  return id != nullptr && std::string_view{name} == id;
}

vstat has_packet_filter(const Call& call, const char* id, bool& has) {
  has = false;
  return for_each_access_group(call, kEveryAccessGroup, [&](char* stored_interface, std::string_view) {
    // An interface that the database cannot name may be this one.
    has = has || names_interface(stored_interface, id).value_or(true);
    return VSTAT_OK;
  });
}

vstat is_stored_attachment(const Call& call, const char* id, const Attachment& to, const char* name,
                           bool& stored) {
  stored = false;
  Pattern pattern;
  if (!format_pattern(pattern, to)) return TOLK_MAP_ERR_INVALID_ARGS;
  return for_each_access_group(call, pattern, [&](char* stored_interface, std::string_view rest) {
    stored = stored || (names_interface(stored_interface, id).value_or(false) &&
                        is_stored_form_of(acl_of(rest, to), name));
    return VSTAT_OK;
  });
}

vstat keeps_another_name(const Call& call, const char* id, const Attachment& to, const char* name,
                         bool& keeps) {
  keeps = false;
  for_each_written_name(call, id, to, [&](const Node& written) {
    keeps =
        keeps || (!is_deleted(&written) && written.value != nullptr && !same_text(call, written.value, name));
  });
  if (keeps) return VSTAT_OK;

  Pattern pattern;
  if (!format_pattern(pattern, to)) return TOLK_MAP_ERR_INVALID_ARGS;
  return for_each_access_group(call, pattern, [&](char* stored_interface, std::string_view rest) {
    const std::string_view acl = acl_of(rest, to);
    if (keeps || !names_interface(stored_interface, id).value_or(true) || is_stored_form_of(acl, name)) {
      return VSTAT_OK;
    }
    bool detached = false;
    for_each_written_name(call, id, to, [&](const Node& written) {
      detached = detached || (is_deleted(&written) && is_stored_form_of(acl, written.value));
    });
    keeps = !detached;
    return VSTAT_OK;
  });
}

}  // namespace ocacl
