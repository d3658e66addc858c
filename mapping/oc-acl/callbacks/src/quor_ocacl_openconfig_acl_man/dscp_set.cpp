// DSCP: a single value, or a dscp-set of one or two values that is stored as a native range.
#include <bit>
#include <optional>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/entry.h"
#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"
#include "callbacks/src/to_native.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// Bit n stands for code point n.
using CodePoints = uint64_t;
constexpr unsigned kGreatestCodePoint = 63;

constexpr CodePoints only(unsigned code_point) { return CodePoints{1} << (code_point & kGreatestCodePoint); }

// What the leaves under `config` ask for.
struct DscpRequest {
  CodePoints added = 0;
  CodePoints deleted = 0;
  // A delete, unlike a remove, insists that what it names is there: these values, or any of the set.
  CodePoints insisted = 0;
  bool insists_on_any = false;
  bool sets_single = false;
  const Node* deleted_single = nullptr;
};

vstat note_leaf(const Call& call, const IpFamily& ip, const Node& leaf, DscpRequest& request) {
  const bool deleted = is_deleted(&leaf);
  if (matches(leaf.tag, ip.oc_dscp.name())) {
    if (deleted) request.deleted_single = &leaf;
    // Even without a value an edit writes the leaf, and with it takes the range away.
    if (!deleted && (leaf.value != nullptr || call.is_edit())) request.sets_single = true;
  } else if (matches(leaf.tag, ip.oc_dscp_set.name())) {
    const bool insists = leaf.op == DT_OP_DELETE;
    if (leaf.value == nullptr) {
      if (deleted) request.deleted = ~CodePoints{0};
      request.insists_on_any = request.insists_on_any || insists;
      return VSTAT_OK;
    }
    const std::optional<unsigned> value = parse_number<unsigned>(leaf.value);
    if (!value || *value > kGreatestCodePoint) {
      OCACL_ERR(call, "%s: Invalid dscp-set value: '%s'", call.name, leaf.value);
      return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
    }
    (deleted ? request.deleted : request.added) |= only(*value);
    if (insists) request.insisted |= only(*value);
  }
  return VSTAT_OK;
}

vstat check_not_both(const Call& call, const DscpRequest& request) {
  if (!request.sets_single || request.added == 0) return VSTAT_OK;
  OCACL_ERR(call, "%s: dscp and dscp-set cannot be configured together", call.name);
  return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
}

vstat check_is_range(const Call& call, CodePoints values) {
  if (std::popcount(values) <= 2) return VSTAT_OK;
  OCACL_ERR(call, "%s: Only two values can be specified, min and max for the range/dscp-set", call.name);
  return refuse(call, TOLK_MAP_ERR_UNSUPPORTED);
}

vstat write_range(const Call& call, const IpFamily& ip, CodePoints bounds) {
  const NumberText lower{static_cast<unsigned>(std::countr_zero(bounds))};
  const NumberText upper{kGreatestCodePoint - static_cast<unsigned>(std::countl_zero(bounds))};
  return write_leaves(call, ip.acl,
                      {{ip.dscp_lower, lower}, {ip.dscp_upper, upper}, {ip.dscp_operator, kRange}});
}

vstat remove_range(const Call& call, const IpFamily& ip) {
  return remove_paths(call, ip.acl.ns, {{ip.dscp_lower}, {ip.dscp_upper}, {ip.dscp_operator}});
}

// The container is read whichever of its leaves a read names, before any of them: the range is asked for
// whole, with the operator that tells a single value from the lower bound where the two share a leaf.
// There, a range is no content to match.
vstat ask_for_range(const Call& call, const IpFamily& ip) {
  return write_leaves(
      call, ip.acl,
      {{ip.dscp_lower}, {ip.dscp_upper}, {ip.dscp_operator, ip.dscp_is_lower_bound ? nullptr : kRange}});
}

vstat remove_single(const Call& call, const IpFamily& ip) {
  return remove_paths(call, ip.acl.ns, {{ip.dscp}});
}

// The stored entry, where the edit needs it and does not start afresh; none where nothing is stored.
vstat read_if_needed(const Call& call, bool needed, std::optional<StoredEntry>& stored) {
  if (!needed || discards_stored_values(call)) return VSTAT_OK;
  StoredEntry entry;
  const vstat result = oc_to_ml_acl_get_ml_ace(call, entry);
  if (result == VSTAT_OK) stored = entry;
  return result == TESSEL_ERR_NOT_FOUND ? VSTAT_OK : result;
}

// What the stored entry reads back with: the bounds of its range, as a dscp-set.
CodePoints members_of(const StoredEntry& stored) {
  return stored.has_dscp_range ? only(stored.dscp_lower) | only(stored.dscp_upper) : 0;
}

// A delete of DSCP that the stored entry does not hold is refused, as a framework refuses the delete of
// what is not there, and a remove of it changes nothing. The answer is given here, as no native delete
// could carry it to the framework: no native leaf holds a dscp-set value by itself, and the IPv4 single
// value shares its leaf with the range's lower bound. The IPv6 single value is answered alike.
vstat refuse_missing(const Call& call, const Leaf& leaf) {
  const vstat result = refuse(call, TESSEL_ERR_NOT_FOUND);
  set_error_tag(call, leaf.name());
  return result;
}

vstat check_deletes_members(const Call& call, const IpFamily& ip, const DscpRequest& request,
                            const StoredEntry& stored) {
  const CodePoints members = members_of(stored);
  const CodePoints absent = request.insisted & ~members;
  if (absent != 0) {
    OCACL_ERR(call, "%s: The entry has no dscp-set value %d to delete", call.name, std::countr_zero(absent));
    return refuse_missing(call, ip.oc_dscp_set);
  }
  if (request.insists_on_any && members == 0) {
    OCACL_ERR(call, "%s: The entry has no dscp-set to delete", call.name);
    return refuse_missing(call, ip.oc_dscp_set);
  }
  return VSTAT_OK;
}

// Values that are only merged give the range anew; with a member deleted, the stored bounds count. A
// removed value that is no member changes nothing.
vstat edit_bounds(const Call& call, const IpFamily& ip, const DscpRequest& request,
                  const Node* deleted_single, const StoredEntry& stored, bool drops_single) {
  const CodePoints members = members_of(stored);
  const bool cuts_stored = (members & request.deleted) != 0;
  const CodePoints kept = cuts_stored ? members & ~request.deleted : 0;
  const auto remove_precedence = [&] { return remove_qualifiers(call, ip, Field::Dscp); };
  if (const CodePoints bounds = kept | request.added; bounds != 0) {
    return in_order([&] { return check_is_range(call, bounds); },
                    [&] { return write_range(call, ip, bounds); },
                    [&] { return drops_single ? remove_single(call, ip) : VSTAT_OK; }, remove_precedence);
  }
  if (cuts_stored) return in_order([&] { return remove_range(call, ip); }, remove_precedence);
  // The pass over `config` removes the precedence with its `dscp`.
  if (config_starts_afresh(call)) return remove_range(call, ip);
  if (deleted_single == nullptr || stored.has_dscp_range) return VSTAT_OK;
  // The single value's operator and second bound go with it, as those of a port or a hop limit do.
  return in_order([&] { return write_leaves(call.with(deleted_single), ip.acl, {{ip.dscp}}); },
                  [&] {
                    return remove_paths(call, ip.acl.ns, {{ip.dscp_upper}, {ip.dscp_operator}});
                  });
}

vstat edit_range(const Call& call, const IpFamily& ip, const DscpRequest& request) {
  // Deleting the single value would cut a range in half where the two share a leaf.
  const Node* const deleted_single = ip.dscp_is_lower_bound ? request.deleted_single : nullptr;
  // Where they have leaves apart, setting one takes the other away. That needs no reading, as the
  // remove of what is not stored changes nothing.
  const bool replaces_other = !ip.dscp_is_lower_bound && (request.sets_single || request.added != 0);
  if (replaces_other && request.sets_single) return remove_range(call, ip);

  const bool needs_stored = request.deleted != 0 || (deleted_single != nullptr && request.added == 0);
  std::optional<StoredEntry> stored;
  // An entry that is not stored is one that the request makes: its deletes find nothing to check against.
  const vstat result =
      in_order([&] { return read_if_needed(call, needs_stored, stored); },
               [&] { return stored ? check_deletes_members(call, ip, request, *stored) : VSTAT_OK; });
  if (result != VSTAT_OK) return result;
  return edit_bounds(call, ip, request, deleted_single, stored.value_or(StoredEntry{}), replaces_other);
}

vstat write_dscp_set(const Call& call, const IpFamily& ip) {
  DscpRequest request;
  const vstat result = in_order(
      [&] {
        return for_each_config_leaf(call,
                                    [&](const Node& leaf) { return note_leaf(call, ip, leaf, request); });
      },
      [&] { return check_not_both(call, request); }, [&] { return check_is_range(call, request.added); });
  if (result != VSTAT_OK) return result;

  if (call.is_read()) return ask_for_range(call, ip);
  // As the pass over the container removes its leaves: what is not stored is no failure.
  if (is_deleted(call.node)) return remove_range(call, ip);
  if (!call.is_edit()) {  // a request of any kind may delete, but only an edit sets
    request.added = 0;
    request.sets_single = false;
  }
  return edit_range(call, ip, request);
}

vstat write_single(const Call& call, const IpFamily& ip) {
  const auto write = [&] { return write_leaves(call, ip.acl, {{ip.dscp, call.own_value()}}); };
  if (!ip.dscp_is_lower_bound) return write();

  switch (call.intent()) {
    case Intent::Read:
      return write_leaves(call, ip.acl, {{ip.dscp}, {ip.dscp_operator}});
    case Intent::Delete:
      // For the leaf itself and for `config`, edit_range() has settled the shared leaf, and may have
      // just written a bound into it.
      return call.stands_for_subtree() && !is_tagged(*call.node, "config") ? write() : VSTAT_OK;
    case Intent::Edit:
      return in_order(write, [&] {
        return remove_paths(call, ip.acl.ns, {{ip.dscp_upper}, {ip.dscp_operator}});
      });
    default:
      return VSTAT_OK;
  }
}

// Whether this delete of the leaf itself names a single value where the stored entry holds a range, which
// reads back as a dscp-set: the record keeps one lower bound for both, so it holds no single value beside
// a range. Where the entry is not stored or cannot be read, the delete is written as it comes.
bool deletes_absent_single(const Call& call, const IpFamily& ip) {
  if (call.intent() != Intent::Delete || call.stands_for_subtree() ||
      !is_tagged(*call.node, ip.oc_dscp.name()) || (call.state().req_flags & REQ_REPLACE_MERGE) != 0) {
    return false;
  }
  StoredEntry stored;
  return oc_to_ml_acl_get_ml_ace(call, stored) == VSTAT_OK && stored.has_dscp_range;
}

// A remove of it leaves the range and the precedence beside it as they are.
vstat refuse_absent_single(const Call& call, const IpFamily& ip) {
  if (call.node->op != DT_OP_DELETE) return VSTAT_OK;
  OCACL_ERR(call, "%s: The entry has no dscp to delete: it holds a dscp-set", call.name);
  return refuse_missing(call, ip.oc_dscp);
}

vstat write_dscp(const Call& call, const IpFamily& ip) {
  if (deletes_absent_single(call, ip)) return refuse_absent_single(call, ip);
  return in_order([&] { return write_single(call, ip); },
                  [&] { return remove_qualifiers(call, ip, Field::Dscp); });
}

}  // namespace

vstat oc_to_ml_acl_v4_dscp(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_dscp, kIpv4);
}

vstat oc_to_ml_acl_v6_dscp(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, write_dscp, kIpv6);
}

vstat oc_to_ml_acl_v4_dscp_set(tolk_map_ctx* ctx, const Node* node, uint32_t count, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out, count}, write_dscp_set, kIpv4);
}

vstat oc_to_ml_acl_v6_dscp_set(tolk_map_ctx* ctx, const Node* node, uint32_t count, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out, count}, write_dscp_set, kIpv6);
}

vstat oc_to_ml_v4_v6_dscp_set_dummy_fn(tolk_map_ctx* ctx, const Node* node, Node* out) {
  return run_callback({OCACL_FUNCTION, ctx, node, out}, do_nothing);
}

}  // namespace ocacl
