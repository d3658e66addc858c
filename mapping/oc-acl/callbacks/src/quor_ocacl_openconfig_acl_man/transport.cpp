// Ports, stored as an operator with one or two ports, and TCP flags, stored as one text of words.
#include <cstdint>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/entry.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/to_native.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"
#include "platform/tolk_strings.h"

namespace ocacl {
namespace {

// A layer-2 entry has no place for the value, and without it would match more than was asked.
vstat check_entry_can_hold(const Call& call, const Node& leaf) {
  if (leaf.value == nullptr || call.with(&leaf).intent() != Intent::Edit) return VSTAT_OK;
  if (stored_family(call) != &kL2Acl) return VSTAT_OK;
  OCACL_ERR(call, "The %s '%s' is not supported in an ACL of type %s", leaf.tag, leaf.value, kL2Acl.type);
  return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
}

struct Ports {
  const char* port_operator = nullptr;
  const char* first = nullptr;
  const char* second = nullptr;
};

Ports parse_ports(char* text) {
  if (text == nullptr) return {};
  if (std::strstr(text, "..") != nullptr) {
    const auto [first, second] = cut(text, ".");
    return {kRange, first, second};
  }
  if (std::strstr(text, kAnyPort) != nullptr) return {kRange, kLeastPort, kGreatestPort};
  return {kEqual, text};
}

// What the stored entry holds at one end, as far as the second port goes.
enum class StoredPort : uint8_t { Single, Range, NoEntry, Unread };

StoredPort stored_port(const Call& call, End end) {
  const IpFamily* const ip = as_ip(stored_family(call));
  StoredEntry stored;
  const vstat result = ip != nullptr ? oc_to_ml_acl_get_ml_ace(call, stored) : TESSEL_ERR_NOT_FOUND;
  if (result == TESSEL_ERR_NOT_FOUND) return StoredPort::NoEntry;
  if (result != VSTAT_OK) return StoredPort::Unread;
  return (stored.configuration_mask & ip->ends[end].second_port_bit) != 0 ? StoredPort::Range
                                                                          : StoredPort::Single;
}

// What the second port gets: its path with the node's op, a remove, or nothing.
enum class SecondPort : uint8_t { Written, Removed, Left };

// A delete takes the second port where one is stored. Where the stored entry cannot be read, one may be,
// and it must not outlive the operator and the first port: its remove changes nothing where it is not.
// A delete that starts further up takes the whole entry, so there is nothing to find out.
SecondPort second_port_of_delete(const Call& call, End end, const Ports& ports) {
  const SecondPort as_parsed = ports.second != nullptr ? SecondPort::Written : SecondPort::Left;
  if (stored_type(call) == nullptr) return SecondPort::Written;
  const bool is_within_entry =
      !call.stands_for_subtree() || is_tagged(*call.node, "transport") || is_tagged(*call.node, "config");
  if (!is_within_entry) return as_parsed;
  switch (stored_port(call, end)) {
    case StoredPort::Range:
      return SecondPort::Written;
    case StoredPort::Single:
      return SecondPort::Left;
    case StoredPort::Unread:
      return SecondPort::Removed;
    case StoredPort::NoEntry:
      break;
  }
  return as_parsed;
}

// One port in place of a stored range: the range's other end goes, or a later delete of the port would
// take a bound that the client never set. In the merge of a replace, its remove has taken it already.
// Where the stored entry cannot be read, the remove goes too; where none is stored, it is not needed.
SecondPort second_port_of_edit(const Call& call, End end, const Ports& ports) {
  if (ports.second != nullptr) return SecondPort::Written;
  if (ports.first == nullptr || (call.state().req_flags & REQ_REPLACE_MERGE) != 0) return SecondPort::Left;
  const StoredPort stored = stored_port(call, end);
  return stored == StoredPort::Range || stored == StoredPort::Unread ? SecondPort::Removed : SecondPort::Left;
}

SecondPort second_port_of(const Call& call, End end, const Ports& ports) {
  switch (call.intent()) {
    case Intent::Delete:
      return second_port_of_delete(call, end, ports);
    case Intent::Edit:
      return second_port_of_edit(call, end, ports);
    default:  // a read asks for it
      return SecondPort::Written;
  }
}

vstat write_port(const Call& call, End end) {
  if (const vstat result = check_entry_can_hold(call, *call.node); result != VSTAT_OK) return result;
  const Ports ports = parse_ports(call.own_value());
  const SecondPort second = second_port_of(call, end, ports);

  const std::span<const IpFamily* const> families = ip_families_meant(call);
  const auto write = [&](Leaf IpEnd::*leaf, const char* value) {
    return for_each(families, [&](const IpFamily* ip) {
      return write_leaves(call, ip->acl, {{ip->ends[end].*leaf, value}});
    });
  };
  const auto write_second = [&] {
    if (second == SecondPort::Written) return write(&IpEnd::second_port, ports.second);
    if (second == SecondPort::Left) return VSTAT_OK;
    return for_each(families, [&](const IpFamily* ip) {
      return remove_paths(call, ip->acl.ns, {{ip->ends[end].second_port}});
    });
  };
  return in_order([&] { return write(&IpEnd::port_operator, ports.port_operator); },
                  [&] { return write(&IpEnd::first_port, ports.first); }, write_second,
                  [&] {
                    return for_each(families, [&](const IpFamily* ip) {
                      return remove_qualifiers(call, *ip, Field::Port, end);
                    });
                  });
}

struct TcpFlags {
  bool started = false;
  uint8_t stored = 0;
  uint8_t wanted = 0;
};

vstat oc_to_ml_build_tcp_flags_helper(const Call& caller, const Node& leaf, TcpFlags& flags) {
  const Call call = caller.named(OCACL_FUNCTION);
  const TcpFlag* const flag = find_by_prefix(tcp_flag_map, &TcpFlag::identity, leaf.value);
  if (flag == nullptr) {
    OCACL_ERR(call, "%s: Invalid TCP flag value:'%s'", call.name, leaf.value);
    return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
  }

  const bool is_stored = (flags.stored & flag->bit) != 0;
  if (leaf.op == DT_OP_CREATE && is_stored) {
    const vstat result = refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
    OCACL_ERR(call, "The tcp flag is already set, and cannot be reset: flag:%s", flag->word);
    return result;
  }
  if (leaf.op == DT_OP_DELETE && !is_stored) {
    const vstat result = refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
    OCACL_ERR(call, "The tcp flag is not set, hence cannot be removed: flag:%s", flag->word);
    return result;
  }

  if (leaf.op == DT_OP_MERGE || leaf.op == DT_OP_CREATE) flags.wanted |= flag->bit;
  if (leaf.op == DT_OP_REPLACE) flags.wanted = flag->bit;
  if (is_deleted(&leaf) && is_stored) flags.wanted &= static_cast<uint8_t>(~flag->bit);
  return VSTAT_OK;
}

vstat start_from_stored(const Call& call, TcpFlags& flags) {
  if (std::exchange(flags.started, true) || discards_stored_values(call)) return VSTAT_OK;
  StoredEntry entry;
  const vstat result = read_stored_entry(call, entry);
  // Flags under a mask or an operator match otherwise, and read back as none: a merge starts from none.
  flags.wanted = flags.stored = entry.tcp_flags_qualified ? 0 : entry.tcp_flags;
  return result;
}

vstat note_flag(const Call& call, const Node& leaf, TcpFlags& flags) {
  if (!matches(leaf.tag, oc::kTcpFlags.name())) return VSTAT_OK;
  vstat result =
      in_order([&] { return check_identity(call, &leaf); }, [&] { return check_entry_can_hold(call, leaf); },
               [&] { return start_from_stored(call, flags); });
  if (result != VSTAT_OK || leaf.value == nullptr) return result;
  result = oc_to_ml_build_tcp_flags_helper(call, leaf, flags);
  if (result != VSTAT_OK) OCACL_ERR(call, "Could not build TCP flags");
  return result;
}

vstat write_tcp_flags(const Call& call) {
  TcpFlags flags;
  if (stored_type(call) != nullptr) {
    const vstat result =
        for_each_config_leaf(call, [&](const Node& leaf) { return note_flag(call, leaf, flags); });
    if (result != VSTAT_OK) return result;
  }

  char words[kTextSize] = "";
  for (const TcpFlag& flag : tcp_flag_map) {
    if ((flags.wanted & flag.bit) == 0) continue;
    tolk_strncat_s(call.name, words, sizeof words, flag.word, std::strlen(flag.word));
    tolk_strncat_s(call.name, words, sizeof words, " ", 1);
  }
  const bool has_no_flags = call.intent() == Intent::Edit && flags.wanted == 0 && flags.stored == 0;
  return for_each(ip_families_meant(call), [&](const IpFamily* ip) {
    const auto remove_flags = [&] {
      return remove_paths(call, ip->acl.ns, {{ip->tcp_bits}, {ip->tcp_bits_mask}, {ip->tcp_bits_operator}});
    };
    // The flags go with the container, as its pass removes its leaves: what is not stored is no failure.
    if (call.intent() == Intent::Delete) return remove_flags();
    if (has_no_flags) return config_starts_afresh(call) ? remove_flags() : VSTAT_OK;
    return in_order(
        [&] {
          return write_leaves(call, ip->acl, {{ip->tcp_bits, words}});
        },
        [&] {
          return call.is_read() ? ask_for_also_read(call, ip->acl, Reading::TcpFlags)
                                : remove_qualifiers(call, *ip, Field::TcpFlags);
        });
  });
}

}  // namespace

vstat oc_to_ml_acl_v4_v6_source_port(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_port, kSource);
}

vstat oc_to_ml_acl_v4_v6_destination_port(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_port, kDestination);
}

vstat oc_to_ml_acl_v4_v6_tcp_flags(tolk_map_ctx* ctx, const Node* node, uint32_t count, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out, count}, write_tcp_flags);
}

vstat oc_to_ml_v4_v6_tcp_flags_dummy_fn(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, do_nothing);
}

}  // namespace ocacl
