// The stitch that finds or creates the OpenConfig list entry keyed like the current native list entry.
#include <cstdio>
#include <cstring>

#include "callbacks/src/quor_ocacl_util.h"
#include "engine/text.h"
#include "platform/namespaces.h"

namespace ocacl {

// A null key counts as unfit too, so a key that passes can be formatted into a path without
// another test.
bool fits_in_predicate(const char* key) { return key != nullptr && std::strpbrk(key, "[]") == nullptr; }

vstat skip_unstitchable(const Call& call, const char* key) {
  OCACL_ERR(call, "%s: The list entry with the key '%s' has no OC instance path", call.name, shown(key));
  return TOLK_MAP_SKIP;
}

vstat stitch_zantor_list_to_list_under_ocacl(tolk_map_ctx* ctx, Node* reply, const char* native_list,
                                             const char* native_key, const char* oc_list, const char* oc_key,
                                             const char* type, const char* target) {
  const Call call{OCACL_FUNCTION, ctx};
  char* key = nullptr;
  // A failed lookup goes back to the caller with its own status; only a key that was read but
  // cannot be used becomes a skip.
  if (const vstat result = tolk_map_get_node_info(ctx, native_list, native_key, &key); result != VSTAT_OK) {
    return result;
  }
  if (!fits_in_predicate(key)) return skip_unstitchable(call, key);

  tolk_map_stitch_req request{};
  auto& path = request.instance_path;
  // A type adds a second predicate for lists that need both keys: list "set", key leaf "name", key
  // "A1" and type "T" give "set[name=A1][type=T]/". A null type leaves the second predicate out.
  const int length = type != nullptr
                         ? std::snprintf(path, sizeof path, "%s[%s=%s][type=%s]/", oc_list, oc_key, key, type)
                         : std::snprintf(path, sizeof path, "%s[%s=%s]/", oc_list, oc_key, key);
  // A path that was cut short could name another instance or none, so an entry whose path does not
  // fit is skipped, not stitched.
  if (!fitted(length, path)) return skip_unstitchable(call, key);

  request.dst = reply;
  request.word1 = 1;
  request.word2 = 2;
  copy_text(call.name, request.stitch_ns, yang::kOpenConfigAcl);
  copy_text(call.name, request.target_path, target);
  return tolk_map_stitch_list_to_list(ctx, &request);
}

}  // namespace ocacl
