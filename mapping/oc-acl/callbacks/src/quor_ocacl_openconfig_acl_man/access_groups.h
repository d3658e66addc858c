// What the system database and the edit being built say is attached to an interface. Below
// TESSEL_ROOT_INTERFACES the database keeps an item "NAME/GROUP/" for each family whose packet filter an
// interface has, and "NAME/GROUP/BOUND/ACL/" for each access list that one direction of it attaches;
// interface and access-list names are stored with "/" and "%" escaped.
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

// Whether the interface has a packet filter of any family.
vstat has_packet_filter(const Call& call, const char* id, bool& has);

// Whether the database holds the access list in that direction of the interface.
vstat is_stored_attachment(const Call& call, const char* id, const Attachment& to, const char* name,
                           bool& stored);

// Whether that direction of the interface keeps a name of the family other than `name` once the edit is
// applied, by what is stored and what the edit has written so far.
vstat keeps_another_name(const Call& call, const char* id, const Attachment& to, const char* name,
                         bool& keeps);

}  // namespace ocacl
