// What the system database and the edit being built say is attached to an interface. Below
// TESSEL_ROOT_INTERFACES the database is taken to keep an item "NAME/GROUP/" for each family whose packet
// filter an interface has; it may also keep "NAME/GROUP/BOUND/ACL/" for each access list that one
// direction of it attaches. Where it keeps none for a direction, it cannot show which access lists are
// attached there; and as another database may end such items in a number that counts the lists of a
// direction, they are taken to name lists only where one of the interface's items names the list looked
// for or ends in something that no count can be: other than a plain number, or, in a layer-2 direction,
// which holds one list, a number other than 1. A name is one step of an item's path, so "/" and "%" of it
// are escaped.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include "callbacks/src/families.h"
#include "engine/call.h"

namespace ocacl {

// The items of every packet filter of every interface.
inline constexpr char kEveryAccessGroup[] = ".*/.*-accessgroup/";

using ItemStep = vstat (*)(void* context, char* stored_interface, std::string_view rest);

// Calls the step with each item that begins with a match of the pattern, the item's first step cut off
// and the rest after it, up to the first step that fails. Finding nothing is no failure; the database's
// failures are logged and returned.
vstat visit_access_groups(const Call& call, const char* pattern, ItemStep step, void* context);

template <class Step>
vstat for_each_access_group(const Call& call, const char* pattern, Step&& step) {
  using Held = std::remove_reference_t<Step>;
  return visit_access_groups(
      call, pattern,
      [](void* context, char* stored_interface, std::string_view rest) {
        return (*static_cast<Held*>(context))(stored_interface, rest);
      },
      &step);
}

// The name by which clients know an interface that the database stores as `stored_interface`.
using DisplayName = char[64];
vstat display_name(const char* stored_interface, DisplayName& name);

// Whether the database names the interface by the display name `id`; nothing where it has no display
// name for it.
std::optional<bool> names_interface(const char* stored_interface, const char* id);

// Room for a name of a display name's size, each of its characters escaped twice over.
using OwnPattern = char[sizeof(DisplayName) * 4 + 32];
// The items of every family of the interface, by the name as the database would store it, in a pattern
// that a basic and an extended regular expression read alike. Whatever else it finds is another's.
bool format_own_pattern(OwnPattern& pattern, const char* id);

// Forgets what the search of every item found, which holds for one request alone.
void forget_every_access_group();

using InterfaceItemStep = void (*)(void* context, std::string_view rest, std::optional<bool> is_it);
vstat visit_interface_items(const Call& call, const char* id, InterfaceItemStep step, void* context);

// Calls the step with the rest of each item of the interface `id` after its name, and whether the item
// is the interface's: nothing where the database cannot name the interface it is of. The interface's
// own items are looked for under the name that the database would store. Only where that search fails
// or finds none of them, all items are, in case the database spells the name otherwise: once for the
// request where it spells every interface as its own search would, else once for each interface.
template <class Step>
vstat for_each_interface_item(const Call& call, const char* id, Step&& step) {
  using Held = std::remove_reference_t<Step>;
  return visit_interface_items(
      call, id,
      [](void* context, std::string_view rest, std::optional<bool> is_it) {
        (*static_cast<Held*>(context))(rest, is_it);
      },
      &step);
}

// Whether the interface has a packet filter of any family. One that the database cannot name may be it.
vstat has_packet_filter(const Call& call, const char* id, bool& has);

// What an item's rest after the interface says of one direction of a family's filter.
struct ItemOfSide {
  bool of_family = false;
  bool names_an_acl = false;
  bool is_of_direction = false;
  std::string_view acl{};  // the access list that it attaches, still escaped
};
ItemOfSide item_of(std::string_view rest, const Attachment& to);
// Whether the item, of any family and either direction, shows that the items name access lists: it
// names `name`, or something that a database that counts the lists of a direction would not write there.
bool shows_list_names(std::string_view rest, const char* name);

// What the database shows of one direction of an interface's packet filter of one family.
enum class Shown {
  NoFilter,   // the interface has no packet filter of the family, so nothing is attached there
  Names,      // an item for each access list attached there
  NoneThere,  // items for the access lists of the other direction alone
  Unknown,    // no item for any access list, items that may not name them, an interface that it cannot
              // name, or a failure
};

// Tells what the database shows of that direction of the interface, for a request that names the access
// list `name` there, and calls the step with each access list that it shows attached there, still
// escaped. A failure is logged and returned.
template <class Step>
vstat stored_side(const Call& call, const char* id, const Attachment& to, const char* name, Shown& shown,
                  Step&& step) {
  bool has_filter = false;
  bool names_here = false;
  bool names_elsewhere = false;
  bool shows_names = false;
  bool unnamed = false;
  const vstat result =
      for_each_interface_item(call, id, [&](std::string_view rest, std::optional<bool> is_it) {
        shows_names = shows_names || (is_it == true && shows_list_names(rest, name));
        const ItemOfSide item = item_of(rest, to);
        if (!item.of_family || is_it == false) return;
        if (!is_it.has_value()) {
          unnamed = true;
          return;
        }
        has_filter = true;
        if (!item.names_an_acl) return;
        if (!item.is_of_direction) {
          names_elsewhere = true;
          return;
        }
        names_here = true;
        step(item.acl);
      });
  if (result != VSTAT_OK || unnamed || (has_filter && !shows_names)) {
    shown = Shown::Unknown;
  } else if (!has_filter) {
    shown = Shown::NoFilter;
  } else {
    shown = names_here ? Shown::Names : names_elsewhere ? Shown::NoneThere : Shown::Unknown;
  }
  return result;
}

// Whether the escaped text of the database spells the name.
bool is_stored_form_of(std::string_view stored, const char* name);

// The native entry that the edit's paths land in since the key of the interface `id` was mapped; null
// where it is another's. Good until the next path is added.
vstat find_written_interface(const Call& call, const char* id, const Node*& interface);

// Calls the step with each name that the edit has written so far into that direction of the interface
// being walked.
template <class Step>
vstat for_each_written_name(const Call& call, const Attachment& to, Step&& step) {
  const Node* interface = nullptr;
  if (const vstat result = find_written_interface(call, look_up(call, oc::kInterfaceId), interface);
      result != VSTAT_OK) {
    return result;
  }
  const Node* holder = child_tagged(interface, to.family.packet_filter_tag);
  if (to.family.attaches_several) holder = child_tagged(holder, to.bound);
  if (holder == nullptr) return VSTAT_OK;
  for (const Node& written : children_of(holder)) {
    if (is_tagged(written, to.name.name())) step(written);
  }
  return VSTAT_OK;
}

}  // namespace ocacl
