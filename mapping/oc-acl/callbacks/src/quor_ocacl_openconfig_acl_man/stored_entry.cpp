#include "callbacks/src/quor_ocacl_openconfig_acl_man/stored_entry.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "callbacks/src/quor_ocacl_openconfig_acl_man/acl_type.h"
#include "callbacks/src/to_native.h"
#include "engine/text.h"

namespace ocacl {
namespace {

// Never cleared, so a connection that was bound can always be released.
std::atomic<bool> tessel_present{false};

bool probe_client_library() {
  if (!tessel_present && access(TESSEL_CLIENT_LIBRARY, R_OK) == 0) tessel_present = true;
  return tessel_present;
}

using Item = char[256];

// The keys are the client's own text: they must not lead to another item than their own.
bool format_item(Item& item, const char* name, const char* sequence) {
  const std::optional<uint32_t> number = parse_number<uint32_t>(sequence);
  return number && std::strchr(name, '/') == nullptr &&
         fitted(std::snprintf(item, sizeof item, "list/%s/sequencetable/0x%x/%s", name, *number, sequence),
                item);
}

// Of the grant's codes only that of none is relied on: a database may code permit and deny otherwise, so
// any other code, one that the platform does not declare too, is taken for an entry's grant.
vstat decode(const IpFamily& ip, const void* data, uint32_t length, StoredEntry& entry) {
  vstat result = VSTAT_OK;
  if (&ip == &kIpv4) {
    ipv4_acl_config_ace ace{};
    result = parcel_decode(data, length, &ace, &ipv4_acl_config_ace_parcel);
    entry = {ace.grant != ACL_GRANT_NONE,
             ace.ConfigurationMask,
             ace.dscp_op == ACL_OPERATOR_RANGE,
             ace.dscp,
             ace.dscp2,
             ace.tcpflags,
             ace.tcpflags_mask != 0 || ace.tcpflagsopr != 0};
  } else {
    ipv6_acl_config_ace ace{};
    result = parcel_decode(data, length, &ace, &ipv6_acl_config_ace_parcel);
    entry = {ace.Grant != ACL_GRANT_NONE,
             ace.ConfigurationMask,
             ace.DscpOperator == ACL_OPERATOR_RANGE,
             ace.DSCP,
             ace.DSCP2,
             static_cast<uint8_t>(ace.TCPBits),
             ace.TCPBitsMask != 0 || ace.TCPBitsMatchOperator != 0};
  }
  return result;
}

vstat fetch(const Call& call, const IpFamily& ip, const char* item, StoredEntry& entry) {
  Connection connection;
  if (const vstat result = connection.bind(ip.database_root); result != VSTAT_OK) {
    OCACL_ERR(call, "Unable to bind to Tessel path:%s, error:%s", ip.database_root, vstat_strerror(result));
    return result;
  }

  uint32_t type = TESSEL_TYPE_RECORD;
  void* data = nullptr;
  uint32_t length = 0;
  vstat result = tessel_item_get(connection.handle(), item, &type, &data, &length, 0);
  const std::unique_ptr<void, decltype(&std::free)> owned{data, std::free};
  if (result == TESSEL_ERR_NOT_FOUND) {
    OCACL_TRC(call, "The user is creating a new ACE/ACL: path:%s", item);
  } else if (result != VSTAT_OK) {
    OCACL_ERR(call, "tessel get failed: path:%s, error:%s\n", item, vstat_strerror(result));
  } else if (result = decode(ip, data, length, entry); result != VSTAT_OK) {
    OCACL_ERR(call, "parcel decode failed: path:%s, error:%s\n", item, vstat_strerror(result));
  }
  return result;
}

// What reads back as no entry is none to an edit either: nothing of it is merged with or removed, and
// the entry that the edit makes takes its place whole.
vstat as_edited(const Call& call, const char* item, vstat result, StoredEntry& entry) {
  if (result != VSTAT_OK || entry.has_grant) return result;
  OCACL_TRC(call, "The stored entry has no grant, and reads back as none: path:%s", item);
  entry = {};
  return TESSEL_ERR_NOT_FOUND;
}

// The stored entry of the entry whose edit is being walked, read as its edit begins: the conversions of
// its leaves ask for it again and again, and the database does not change within a request. It is told
// from another entry's by the request state and by the request's own texts of the keys.
struct Remembered {
  const tolk_map_req_state* state = nullptr;
  const char* name = nullptr;
  const char* sequence = nullptr;
  vstat result = TESSEL_ERR_NOT_FOUND;
  StoredEntry entry;
  bool is_hidden = false;  // stored, but as no entry
};
OCACL_PER_THREAD Remembered remembered;

const Remembered* recall(const Call& call, const char* name, const char* sequence) {
  const bool is_same = call.intent() == Intent::Edit && remembered.state == &call.state() &&
                       remembered.name == name && remembered.sequence == sequence;
  return is_same && name != nullptr && sequence != nullptr ? &remembered : nullptr;
}

}  // namespace

Connection::~Connection() {
  if (handle_ != nullptr) _tessel_unbind(handle_);
}

vstat Connection::bind(const char* root) {
  return probe_client_library() ? _tessel_bind(&handle_, root, TESSEL_BIND_FLAGS) : TESSEL_ERR_UNAVAILABLE;
}

vstat oc_to_ml_acl_get_ml_ace(const Call& caller, StoredEntry& entry) {
  return run_traced(caller.named(OCACL_FUNCTION), [&](const Call& call) {
    const IpFamily* const ip = as_ip(stored_family(call));
    const char* const name = look_up(call, oc::kSetName);
    const char* const sequence = look_up(call, oc::kSequenceId);
    if (ip == nullptr || name == nullptr || sequence == nullptr) return TESSEL_ERR_NOT_FOUND;
    if (const Remembered* const known = recall(call, name, sequence)) {
      entry = known->entry;
      return known->result;
    }

    Item item;
    if (format_item(item, name, sequence)) return as_edited(call, item, fetch(call, *ip, item, entry), entry);
    if (call.is_read()) return TESSEL_ERR_NOT_FOUND;
    OCACL_ERR(call, "The stored entry '%s' of the ACL '%s' has no Tessel path", sequence, name);
    return refuse(call, TOLK_MAP_ERR_INVALID_ARGS);
  });
}

void remember_stored_entry(const Call& caller) {
  run_traced(caller.named(OCACL_FUNCTION), [&](const Call& call) {
    remembered = {};
    const IpFamily* const ip = as_ip(stored_family(call));
    const char* const name = look_up(call, oc::kSetName);
    const char* const sequence = look_up(call, oc::kSequenceId);
    Item item;
    // Where the entry cannot be read, the conversions that need it fail and tell why, as without this.
    if (ip == nullptr || name == nullptr || sequence == nullptr || !probe_client_library() ||
        !format_item(item, name, sequence)) {
      return VSTAT_OK;
    }
    StoredEntry entry;
    const vstat fetched = fetch(call, *ip, item, entry);
    const vstat result = as_edited(call, item, fetched, entry);
    if (result == VSTAT_OK || result == TESSEL_ERR_NOT_FOUND)
      remembered = {&call.state(), name, sequence, result, entry, fetched != result};
    return VSTAT_OK;
  });
}

bool is_new_entry(const Call& call) {
  const Remembered* const known = recall(call, look_up(call, oc::kSetName), look_up(call, oc::kSequenceId));
  return known != nullptr && known->result == TESSEL_ERR_NOT_FOUND;
}

bool is_hidden_entry(const Call& call) {
  const Remembered* const known = recall(call, look_up(call, oc::kSetName), look_up(call, oc::kSequenceId));
  return known != nullptr && known->is_hidden;
}

// An entry that reads back as none is none: the one that an edit makes over it starts afresh. Its native
// entry is removed first, as the remove of a replace does, so that no leaf of it comes back under the
// client's entry. A replace has removed it already.
vstat begin_entry_edit(const Call& call) {
  // Whatever an earlier entry left, of this request or of an earlier one whose texts stood at the same
  // addresses, is no answer for this entry, whether it is read again below or not.
  remembered = {};
  if (call.intent() != Intent::Edit || call.stands_for_subtree()) return VSTAT_OK;
  remember_stored_entry(call);
  if (const vstat result = check_entry_keeps_action(call); result != VSTAT_OK) return result;
  const IpFamily* const ip = as_ip(stored_family(call));
  if (ip == nullptr || !is_hidden_entry(call) || (call.state().req_flags & REQ_REPLACE_MERGE) != 0)
    return VSTAT_OK;
  return in_order([&] { return remove_paths(call, ip->acl.ns, {{ip->acl.entry}}, kNewInstance); },
                  [&] {
                    return add_paths(call, ip->acl.ns, nullptr,
                                     {{ip->acl.sequence_number, look_up(call, oc::kSequenceId)}});
                  });
}

}  // namespace ocacl
