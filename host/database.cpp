/*
 * Answers the plug-in's database calls from the store of the exchange that is current when a
 * connection is bound. An entry is fetched by its item path and encoded as named fields, the form
 * that parcel_decode takes. A search builds item paths from the interface configurations, keeps
 * those that the pattern matches and hands them out through a list. Bind and find each add to the
 * exchange's count of open handles, and unbind and the freeing of a list take from it, so the
 * calls must come in pairs. The settings at the top apply to the whole process and change how
 * later calls answer.
 */
#include "host/database.h"

#include <fcntl.h>
#include <regex.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/codec.h"
#include "host/exchange.h"
#include "platform/acl_records.h"
#include "platform/router.h"
#include "platform/tessel.h"

// Refers to the exchange without owning it, so a connection must be unbound before its exchange
// ends.
struct tessel_conn {
  host::Exchange& exchange;
  std::string root;
};

// Owns the strings that tessel_list_next points into; `next` is the index of the first one not yet
// handed out.
struct tessel_list {
  host::Exchange& exchange;
  std::vector<std::string> items{};
  size_t next = 0;
};

namespace host {
namespace {

// Shared by every exchange on every thread, hence atomic. Each is read when a call needs it, so a
// change takes effect in the middle of an exchange too.
std::atomic<bool> client_installed{true};
std::atomic<AccessGroupItems> group_items{AccessGroupItems::PerFilterAndName};
std::atomic<GrantCodes> grant_codes{GrantCodes::Declared};
std::atomic<PatternLanguage> pattern_language{PatternLanguage::Extended};

// Where a family's entries are stored, and what its record calls the fields that the host encodes.
struct EntryFormat {
  std::string_view root;
  std::string_view top;
  uint64_t second_source_port;
  uint64_t second_destination_port;
  std::string_view range, lower, upper;
  const char *grant_field, *operator_field, *lower_field, *upper_field, *flags_field, *flags_mask_field,
      *flags_operator_field;
};

// The connection's root selects the row. The two records spell the same fields differently, and a
// name here must match the registered schema exactly, or parcel_decode refuses the data.
constexpr EntryFormat kEntryFormats[] = {
    {TESSEL_ROOT_IPV4_ACL, "ipv4-acl-and-prefix-list", IPV4_ACE_SECOND_SOURCE_PORT,
     IPV4_ACE_SECOND_DESTINATION_PORT, "dscp", "dscp-min", "dscp-max", "grant", "dscp_op", "dscp", "dscp2",
     "tcpflags", "tcpflags_mask", "tcpflagsopr"},
    {TESSEL_ROOT_IPV6_ACL, "ipv6-acl-and-prefix-list", IPV6_ACE_SECOND_SOURCE_PORT,
     IPV6_ACE_SECOND_DESTINATION_PORT, "DSCPValues", "dscp-lower", "dscp-upper", "Grant", "DscpOperator",
     "DSCP", "DSCP2", "TCPBits", "TCPBitsMask", "TCPBitsMatchOperator"},
};

// Reads the leading digits and ignores what follows them. Empty text, text without a leading digit
// and a number too large for 64 bits all give 0.
uint64_t number_of(std::string_view text, int base = 10) {
  uint64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number, base);
  return number;
}

// The keywords spell their code points: csN is 8N, and afXY is 8X + 2Y.
uint64_t code_point_of(std::string_view text) {
  if (text == "ef") return 46;
  if (text.starts_with("cs")) return 8 * number_of(text.substr(2));
  // For "af21" the class is 2 and 21 % 10 is 1, so the result is 16 + 2 = 18.
  if (text.starts_with("af")) return 8 * number_of(text.substr(2, 1)) + 2 * (number_of(text.substr(2)) % 10);
  return number_of(text);
}

// Empty or unknown text gives ACL_OPERATOR_NONE, which is how an entry without a range encodes.
uint64_t operator_of(std::string_view text) {
  constexpr std::pair<std::string_view, acl_operator> kOperators[] = {
      {"equal", ACL_OPERATOR_EQUAL},         {"greater-than", ACL_OPERATOR_GREATER_THAN},
      {"less-than", ACL_OPERATOR_LESS_THAN}, {"not-equal", ACL_OPERATOR_NOT_EQUAL},
      {"range", ACL_OPERATOR_RANGE},
  };
  for (const auto& [name, value] : kOperators) {
    if (name == text) return value;
  }
  return ACL_OPERATOR_NONE;
}

// The record has no value for a grant that the model does not know.
uint64_t grant_of(std::string_view text) {
  constexpr uint64_t kUndeclared = 0x10;  // above every declared code
  // Permit and deny move by the same amount, so they stay distinct from each other. The code for
  // no grant does not move.
  const uint64_t shift = grant_codes == GrantCodes::Undeclared ? kUndeclared : 0;
  if (text == "permit") return shift + ACL_GRANT_PERMIT;
  if (text == "deny") return shift + ACL_GRANT_DENY;
  return ACL_GRANT_NONE;
}

// Each word's place in the list is its bit, from fin at 1 to urg at 32. Text that holds "syn" and
// "ack" gives 2 + 16 = 18, in whatever order they stand.
uint64_t flags_of(std::string_view words) {
  uint64_t flags = 0;
  uint64_t bit = 1;
  for (const std::string_view word : {"fin", "syn", "rst", "psh", "ack", "urg"}) {
    if (words.find(word) != std::string_view::npos) flags |= bit;
    bit <<= 1U;
  }
  return flags;
}

// Only the fields that an edit can merge with, and the grant, which tells an entry from a remark line; the
// others decode as zeros.
std::vector<EncodedField> encode(const EntryFormat& format, const Stored& entry) {
  std::vector<EncodedField> fields;
  const auto add = [&](std::string_view name, uint64_t value) {
    // The array starts as zeros and at most 23 of its 24 characters are written, so the name stays
    // terminated for parcel_decode, which reads it as a C string.
    name.copy(fields.emplace_back(EncodedField{{}, value}).name, sizeof EncodedField::name - 1);
  };
  const auto bit_if = [&](std::string_view ports, std::string_view second, uint64_t bit) {
    return entry.value_at({ports, second}).empty() ? 0 : bit;
  };
  // A second port is encoded only as a bit that says it is there; its number is left out.
  add("ConfigurationMask",
      bit_if("source-port", "second-source-port", format.second_source_port) |
          bit_if("destination-port", "second-destination-port", format.second_destination_port));
  add(format.grant_field, grant_of(entry.value_at({"grant"})));
  // A range supplies both bounds. Without one, the lower field takes the single dscp value and the
  // upper field is 0.
  const Stored* const range = entry.find({format.range});
  add(format.operator_field, operator_of(entry.value_at({format.range, "dscp-operator"})));
  add(format.lower_field,
      code_point_of(range != nullptr ? range->value_at({format.lower}) : entry.value_at({"dscp"})));
  add(format.upper_field, code_point_of(entry.value_at({format.range, format.upper})));
  add(format.flags_field, flags_of(entry.value_at({"tcp", "tcp-bits"})));
  add(format.flags_mask_field, flags_of(entry.value_at({"tcp", "tcp-bits-mask"})));
  // The match operator, encoded as 0 where there is none and 1 for any of them.
  add(format.flags_operator_field, entry.value_at({"tcp", "tcp-bits-match-operator"}).empty() ? 0 : 1);
  return fields;
}

// Cuts the first step and its slash off `path`: "list/big" returns "list" and leaves "big". The
// last step has no slash, so the length is capped and the path ends up empty.
std::string_view next_step(std::string_view& path) {
  const std::string_view step = path.substr(0, path.find('/'));
  path.remove_prefix(std::min(step.size() + 1, path.size()));
  return step;
}

// The item is list/NAME/sequencetable/0xNUMBER/NUMBER.
const Stored* find_entry(const Stored& top, const EntryFormat& format, std::string_view item) {
  if (next_step(item) != "list") return nullptr;
  const std::string_view name = next_step(item);
  if (next_step(item) != "sequencetable") return nullptr;
  const std::string_view hexadecimal = next_step(item);
  // The number stands in the path twice and both must agree: "0xA/10" passes, "0xA/11" finds
  // nothing. By now `item` holds just the decimal part, which is also the key of the entry below.
  if (!hexadecimal.starts_with("0x") || number_of(hexadecimal.substr(2), 16) != number_of(item))
    return nullptr;

  const Stored* const accesses = top.find({format.top, "accesses"});
  const Stored* const access = accesses != nullptr ? accesses->instance(name) : nullptr;
  const Stored* const entries = access != nullptr ? access->find({"access-list-entries"}) : nullptr;
  return entries != nullptr ? entries->instance(item) : nullptr;
}

// A name is one step of an item's path, so the database stores its slashes escaped.
std::string stored_name(std::string_view name) {
  // The percent sign is escaped as well, so that decoding is unambiguous: "a/b" becomes "a%2Fb",
  // while a name that already reads "a%2Fb" becomes "a%252Fb".
  std::string stored;
  for (const char c : name) stored += c == '/' ? "%2F" : c == '%' ? "%25" : std::string{c};
  return stored;
}

// An item for the family's filter, then, where the database keeps them, one for each access list that
// it attaches: by name in a leaf-list, or as the value of the direction.
void add_group_items(std::vector<std::string>& items, std::string group, const Stored& filter) {
  items.push_back(group);
  if (group_items == AccessGroupItems::PerFilter) return;
  for (const Stored& bound : filter.members) {
    // Numbering starts again for each direction, and goes up only for lists that yield an item.
    size_t number = 0;
    const auto add = [&](std::string_view acl) {
      const std::string last =
          group_items == AccessGroupItems::PerFilterAndNumber ? std::to_string(++number) : stored_name(acl);
      // With names, list A inbound on eth1 gives "eth1/ipv4-accessgroup/inbound/A/".
      items.push_back(group);
      items.back().append(bound.tag).append("/").append(last).append("/");
    };
    if (!bound.value.empty()) add(bound.value);
    for (const Stored& member : bound.members) {
      if (std::string_view{member.tag} == "acl-name-array" && !member.value.empty()) add(member.value);
    }
  }
}

void add_interface_items(std::vector<std::string>& items, const Stored& interface) {
  // A configuration that is not active yields no items, whatever filters it holds.
  if (interface.value_at({"active"}) != "act") return;
  const std::string name = stored_name(interface.value_at({"interface-name"}));
  for (const std::string family : {"ipv4", "ipv6", "es"}) {
    const Stored* const filter = interface.find({family + "-packet-filter"});
    if (filter == nullptr) continue;
    std::string group = name;
    group.append("/").append(family).append("-accessgroup/");
    add_group_items(items, std::move(group), *filter);
  }
}

// The interface that a pattern's first step names, when that step is a name and no expression: the
// database finds the items of one interface without looking at the others. Only what both kinds of
// expression take for itself when quoted is a character of the name.
std::optional<std::string> interface_named(std::string_view pattern) {
  // Holds the name as the database stores it, with the pattern's quoting removed but the percent
  // escapes still in place. The pattern "eth1\.100/" gives "eth1.100".
  std::string stored;
  size_t at = 0;
  for (; at < pattern.size() && pattern[at] != '/'; ++at) {
    if (pattern[at] == '\\' && at + 1 < pattern.size()) {
      // A backslash before any other character may be an operator in one of the languages, so the
      // pattern is not taken for a plain name and all interfaces are looked at.
      if (std::string_view{".[]*^$\\"}.find(pattern[at + 1]) == std::string_view::npos) return std::nullopt;
      stored += pattern[++at];
    } else if (std::string_view{".[]()*+?{}|^$\\"}.find(pattern[at]) != std::string_view::npos) {
      return std::nullopt;
    } else {
      stored += pattern[at];
    }
  }
  // Without a slash the name may go on past the pattern: "eth1" also matches the items of eth10,
  // so a lookup by name would miss some.
  if (stored.empty() || at == pattern.size()) return std::nullopt;
  std::string name;
  for (std::string_view rest = stored; !rest.empty();) {
    const bool is_escape = rest.size() >= 3 && rest.front() == '%';
    name += is_escape ? static_cast<char>(number_of(rest.substr(1, 2), 16)) : rest.front();
    rest.remove_prefix(is_escape ? 3 : 1);
  }
  return name;
}

// Returns candidates only. A lookup by name narrows them to one interface, but the caller must
// still apply the expression to each.
std::vector<std::string> interface_items(Exchange& exchange, std::string_view pattern) {
  std::vector<std::string> items;
  const Stored* const interfaces = exchange.store.top().find({"interface-configurations"});
  if (interfaces == nullptr || !interfaces->instances) return items;
  const std::optional<std::string> name = interface_named(pattern);
  if (!name) {
    for (const auto& [key, interface] : *interfaces->instances) add_interface_items(items, interface);
    return items;
  }
  // Built at the first search that names an interface and kept for the rest of the exchange, so
  // that many such searches do not each walk all interfaces. It points into the store, so the
  // interface configurations must stay unchanged while it is in use.
  auto& by_name = exchange.interfaces_by_name;
  if (!by_name) {
    by_name.emplace(interfaces->instances->size());
    for (const auto& [key, interface] : *interfaces->instances) {
      if (interface.value_at({"active"}) == "act")
        by_name->emplace(interface.value_at({"interface-name"}), &interface);
    }
  }
  if (const auto found = by_name->find(*name); found != by_name->end())
    add_interface_items(items, *found->second);
  return items;
}

// A detach searches the items of its interface twice over, so the last pattern is kept compiled.
class CompiledPattern {
 public:
  CompiledPattern() = default;
  // The compiled expression owns memory that regfree must release once, so a copy would release it
  // twice.
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;
  ~CompiledPattern() { forget(); }

  const regex_t* of(std::string_view pattern, int flags) {
    // The flags count as well as the text, since the same pattern means different things in the
    // two languages.
    if (is_compiled_ && pattern == pattern_ && flags == flags_) return &expression_;
    // The old expression has to be released before regcomp writes over it. If compiling then
    // fails, `is_compiled_` stays false and the same pattern is tried afresh next time.
    forget();
    pattern_ = pattern;
    flags_ = flags;
    // Only the start is anchored, so a pattern for a group also matches the longer items below it.
    std::string anchored = "^";
    anchored.append(pattern_);
    if (regcomp(&expression_, anchored.c_str(), flags | REG_NOSUB) != 0) return nullptr;
    is_compiled_ = true;
    return &expression_;
  }

 private:
  // Clearing the flag makes a second call harmless, as when the destructor follows a failed
  // compilation.
  void forget() {
    if (is_compiled_) regfree(&expression_);
    is_compiled_ = false;
  }

  std::string pattern_;
  int flags_ = 0;
  regex_t expression_{};
  bool is_compiled_ = false;
};

// Null means that the search must fail. Otherwise the result belongs to this thread's cache and
// holds only until the thread's next call with another pattern or language.
const regex_t* compiled(std::string_view pattern) {
  thread_local CompiledPattern last;
  switch (pattern_language.load()) {
    case PatternLanguage::Extended:
      return last.of(pattern, REG_EXTENDED);
    case PatternLanguage::Basic:
      return last.of(pattern, 0);
    case PatternLanguage::Neither:
      return pattern == ".*/.*-accessgroup/" ? last.of(pattern, REG_EXTENDED) : nullptr;
  }
  return nullptr;
}

}  // namespace

void set_database_client_installed(bool installed) { client_installed = installed; }

void set_access_group_items(AccessGroupItems items) { group_items = items; }

void set_grant_codes(GrantCodes codes) { grant_codes = codes; }

void set_pattern_language(PatternLanguage language) { pattern_language = language; }

}  // namespace host

// Stands in front of the C library's, so that nothing has to be installed under /pkg.
extern "C" int access(const char* name, int type) noexcept {
  // Calling access here would come back to this function. AT_FDCWD resolves relative paths against
  // the working directory, as access does.
  if (std::strcmp(name, TESSEL_CLIENT_LIBRARY) != 0) return faccessat(AT_FDCWD, name, type, 0);
  if (host::client_installed) return 0;
  errno = ENOENT;
  return -1;
}

// Fails when no exchange is current, since there is then no store to answer from.
vstat _tessel_bind(tessel_conn_h_td* connection, const char* root, uint32_t /*flags*/) {
  host::Exchange* const exchange = host::Exchange::current();
  if (exchange == nullptr) return host::kErrDatabase;
  *connection = new tessel_conn{*exchange, root};
  ++exchange->database_handles;
  return VSTAT_OK;
}

void _tessel_unbind(tessel_conn_h_td connection) {
  --connection->exchange.database_handles;
  delete connection;
}

// The root picks the format, and an entry missing there ends the search at once. On success the
// data is a malloc block that passes to the caller.
vstat tessel_item_get(tessel_conn_h_td connection, const char* item, uint32_t* /*type*/, void** data,
                      uint32_t* length, uint32_t /*flags*/) {
  for (const host::EntryFormat& format : host::kEntryFormats) {
    if (format.root != connection->root) continue;
    const host::Stored* const entry = host::find_entry(connection->exchange.store.top(), format, item);
    if (entry == nullptr) break;

    const std::vector<host::EncodedField> fields = host::encode(format, *entry);
    *length = static_cast<uint32_t>(std::span{fields}.size_bytes());
    *data = std::malloc(*length);
    if (*data == nullptr) return host::kErrDatabase;
    // Eight fields of 32 bytes each make 256 bytes, a whole number of EncodedField as
    // parcel_decode requires.
    std::memcpy(*data, fields.data(), *length);
    return VSTAT_OK;
  }
  return TESSEL_ERR_NOT_FOUND;
}

vstat tessel_find(tessel_conn_h_td connection, const char* pattern, const char* /*options*/, uint32_t* count,
                  tessel_list** list, uint32_t /*flags*/, uint32_t /*reserved*/) {
  // Only the interfaces' root can be searched; entries are reached by their full path through
  // tessel_item_get.
  if (connection->root != TESSEL_ROOT_INTERFACES) return TESSEL_ERR_NOT_FOUND;
  // Compiled before any items are gathered, so a pattern that the database cannot read is an error
  // even where there is nothing to find.
  const regex_t* const expression = host::compiled(pattern);
  if (expression == nullptr) return host::kErrDatabase;

  std::vector<std::string> items = host::interface_items(connection->exchange, pattern);
  std::erase_if(
      items, [&](const std::string& item) { return regexec(expression, item.c_str(), 0, nullptr, 0) != 0; });
  // No match creates no list and counts no handle, so the caller has nothing to free.
  if (items.empty()) return TESSEL_ERR_NOT_FOUND;
  *count = static_cast<uint32_t>(items.size());
  *list = new tessel_list{connection->exchange, std::move(items)};
  ++connection->exchange.database_handles;
  return VSTAT_OK;
}

// The text stays the list's own and is valid until tessel_list_free. Asking for more items than
// tessel_find counted is an error.
vstat tessel_list_next(tessel_list* list, char** item, uint32_t* type, uint32_t* length) {
  if (list->next == list->items.size()) return host::kErrDatabase;
  *item = list->items[list->next++].data();
  *type = *length = 0;
  return VSTAT_OK;
}

void tessel_list_free(tessel_list* list) {
  --list->exchange.database_handles;
  delete list;
}

// Undoes stored_name: "a%2Fb" is displayed as "a/b". A percent sign with fewer than two characters
// after it is kept as it stands.
vstat portc_display_namestring(const char* stored, char* display, size_t size, uint32_t /*flags*/) {
  std::string name;
  for (std::string_view rest = stored; !rest.empty();) {
    const bool is_escape = rest.size() >= 3 && rest.front() == '%';
    name += is_escape ? static_cast<char>(host::number_of(rest.substr(1, 2), 16)) : rest.front();
    rest.remove_prefix(is_escape ? 3 : 1);
  }
  // The terminator needs a place too, so a name of 3 characters takes a buffer of at least 4. On
  // failure the buffer is not written.
  if (name.empty() || name.size() >= size) return host::kErrInterfaceName;
  display[name.copy(display, name.size())] = '\0';
  return VSTAT_OK;
}
