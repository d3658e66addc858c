#include "callbacks/src/quor_ocacl_openconfig_acl_man/access_groups.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "engine/text.h"
#include "platform/router.h"

namespace ocacl {
namespace {

int digit_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A name is one step of an item's path, so its "/" and "%" are escaped there; nothing for a character
// that is kept as it is.
std::string_view escaped_in_item(char c) { return c == '/' ? "%2F" : c == '%' ? "%25" : std::string_view{}; }

// Of POSIX regular expressions: the characters that a basic and an extended one both read as themselves
// when quoted with a backslash, and those that are operators to one of them only where quoted and to the
// other only where not.
constexpr char kQuotedInPattern[] = ".[]*^$\\";
constexpr char kUnquotableInPattern[] = "()+?{}|";

}  // namespace

// The database does not say which language its patterns speak: this one takes it for a POSIX regular
// expression, basic or extended, that finds the items whose paths begin with a match. What it finds is
// still checked by its display name. The first step of an item is the name, "/" and "%" escaped. What a
// basic and an extended expression read alike is quoted; a "." stands for what they do not, and finds the
// name among others.
bool format_own_pattern(OwnPattern& pattern, const char* id) {
  if (id == nullptr) return false;
  size_t length = 0;
  const auto put = [&](std::string_view text) {
    if (length + text.size() >= sizeof pattern) return false;
    text.copy(pattern + length, text.size());
    length += text.size();
    return true;
  };
  const auto is_one_of = [](const char* characters, char c) { return std::strchr(characters, c) != nullptr; };
  for (const char* c = id; *c != '\0'; ++c) {
    const char quoted[] = {'\\', *c, '\0'};
    const std::string_view escaped = escaped_in_item(*c);
    const bool fits = !escaped.empty()                      ? put(escaped)
                      : is_one_of(kQuotedInPattern, *c)     ? put(quoted)
                      : is_one_of(kUnquotableInPattern, *c) ? put(".")
                                                            : put({c, 1});
    if (!fits) return false;
  }
  if (!put("/.*-accessgroup/")) return false;
  pattern[length] = '\0';
  return true;
}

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
    // Taken to be writable, as its type has it: the interface's name is cut out in place.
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

namespace {

// Whether the database stores the interface under the name that the search of its own items looks for.
bool is_own_spelling(const char* stored_interface) {
  DisplayName name;
  if (display_name(stored_interface, name) != VSTAT_OK) return false;
  std::string_view stored{stored_interface};
  for (const char c : std::string_view{name}) {
    const std::string_view escaped = escaped_in_item(c);
    const std::string_view spelled = escaped.empty() ? std::string_view{&c, 1} : escaped;
    if (!stored.starts_with(spelled)) return false;
    stored.remove_prefix(spelled.size());
  }
  return stored.empty();
}

// What the search of every access group has shown in the request in progress. The database does not
// change within a request, and a request may look for many interfaces that have no items.
struct EveryAccessGroup {
  const tolk_map_req_state* state = nullptr;
  vstat result = VSTAT_OK;
  bool spelled_as_own = false;  // every interface under the name that its own search looks for
};
OCACL_PER_THREAD EveryAccessGroup every_access_group;

// Where the database spells every interface as its own search would, that search finds all items of
// an interface, and the search of every one can add none.
vstat spells_every_interface_as_own(const Call& call, bool& spelled_as_own) {
  EveryAccessGroup& known = every_access_group;
  if (known.state != &call.state()) {
    bool all = true;
    const vstat result =
        for_each_access_group(call, kEveryAccessGroup, [&](char* stored_interface, std::string_view) {
          all = all && is_own_spelling(stored_interface);
          return VSTAT_OK;
        });
    known = {&call.state(), result, all};
  }
  spelled_as_own = known.spelled_as_own;
  return known.result;
}

}  // namespace

void forget_every_access_group() { every_access_group = {}; }

vstat visit_interface_items(const Call& call, const char* id, InterfaceItemStep step, void* context) {
  bool found = false;
  auto each = [&](char* stored_interface, std::string_view rest) {
    const std::optional<bool> is_it = names_interface(stored_interface, id);
    if (is_it != false) {
      found = true;
      step(context, rest, is_it);
    }
    return VSTAT_OK;
  };
  // An id too long for the pattern is longer than any display name: no item is its own.
  OwnPattern own;
  const vstat searched = format_own_pattern(own, id) ? for_each_access_group(call, own, each) : VSTAT_OK;
  if (searched == VSTAT_OK) {
    if (found) return VSTAT_OK;
    bool spelled_as_own = false;
    if (const vstat result = spells_every_interface_as_own(call, spelled_as_own);
        result != VSTAT_OK || spelled_as_own) {
      return result;
    }
  }
  // A failed search refuses nothing: the one of every item decides, and what the failed one has shown
  // already, it shows again.
  return for_each_access_group(call, kEveryAccessGroup, each);
}

vstat has_packet_filter(const Call& call, const char* id, bool& has) {
  has = false;
  return for_each_interface_item(
      call, id, [&](std::string_view, std::optional<bool> is_it) { has = has || is_it.value_or(true); });
}

// The rest is "GROUP/" or "GROUP/BOUND/ACL/".
ItemOfSide item_of(std::string_view rest, const Attachment& to) {
  const std::string_view group = to.family.access_group;
  if (!rest.starts_with(group) || !rest.substr(group.size()).starts_with('/')) return {};
  rest.remove_prefix(group.size() + 1);
  const size_t bound_end = rest.find('/');
  if (bound_end == std::string_view::npos || bound_end + 1 >= rest.size()) return {.of_family = true};
  return {.of_family = true,
          .names_an_acl = true,
          .is_of_direction = rest.substr(0, bound_end) == to.bound,
          .acl = rest.substr(bound_end + 1, rest.find('/', bound_end + 1) - bound_end - 1)};
}

namespace {

// Whether a database that counts the lists of a direction could have written that: a plain number, and
// where the direction holds one list, as a layer-2 one does, 1.
bool may_count(std::string_view group, std::string_view acl) {
  if (acl.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const bool holds_one = std::any_of(kFamilies.begin(), kFamilies.end(), [&](const acl_family* family) {
    return !family->attaches_several && group == family->access_group;
  });
  return !holds_one || acl == "1";
}

}  // namespace

// The rest is "GROUP/" or "GROUP/BOUND/ACL/".
bool shows_list_names(std::string_view rest, const char* name) {
  const std::string_view group = rest.substr(0, rest.find('/'));
  for (int step = 0; step < 2; ++step) {
    const size_t end = rest.find('/');
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end + 1);
  }
  const std::string_view acl = rest.substr(0, rest.find('/'));
  if (acl.empty()) return false;
  return is_stored_form_of(acl, name) || !may_count(group, acl);
}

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

// The list's path without the list flag names the instance that later paths land in; merged, as the
// key's map wrote it in an edit, it stays as it is.
vstat find_written_interface(const Call& call, const char* id, const Node*& interface) {
  Node* instance = nullptr;
  const vstat result = tolk_map_datatree_add_path_flagged(call.ctx, call.out, native::kNewInterface,
                                                          yang::kIfmgrCfg, nullptr, nullptr, &instance, 0, 0);
  const Node* const name =
      result == VSTAT_OK ? child_tagged(instance, native::kInterfaceName.name()) : nullptr;
  interface = name != nullptr && same_text(call, name->value, id) ? instance : nullptr;
  return result;
}

}  // namespace ocacl
