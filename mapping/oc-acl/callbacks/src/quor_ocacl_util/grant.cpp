// The forwarding action that a native grant, with or without icmp-off, reads back as.
#include "callbacks/src/quor_ocacl_util.h"
#include "callbacks/src/vocabulary.h"
#include "engine/text.h"
#include "platform/tolk_strings.h"

namespace ocacl {

void oc_acl_to_high_grant(tolk_map_ctx* ctx, const Node* grant, Node* /*reply*/, char* action,
                          const char* icmp_off) {
  const Call call{OCACL_FUNCTION, ctx};
  for (const ForwardingAction& known : forwarding_action_map) {
    // The rows run from general to particular, so the last that fits is the answer.
    if (same_text(call, grant->value, known.grant) && (!known.icmp_off || starts_with(icmp_off, "true"))) {
      tolk_strncpy_s(call.name, action, kTextSize, known.identity, kTextSize);
    }
  }
}

}  // namespace ocacl
