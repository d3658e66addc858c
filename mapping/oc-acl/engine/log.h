// Logging. Every line goes to both of the framework's sinks, and is formatted only for one that is on.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/tolk_map.h"

namespace ocacl {

struct LogSite {
  uint32_t level;
  int line;
  const char* log_format;
  const char* ring_format;
  uint32_t log_site_word = ~0U;
};

template <class... Arguments>
void log_line(LogSite& site, tolk_map_ctx* ctx, const char* function, Arguments... arguments) {
  if (tolk_debug_should_log(&ctx->debug_filter, site.level) != 0) {
    void* const log = site.level == TOLK_LOG_ERR ? ctx->err_log : ctx->trc_log;
    _kesh_dt_log_filter_adv(log, 0, 0, 0, 0, 0, &site.log_site_word, site.log_format, ctx, arguments...);
  }
  if (ctx->trace_ring_on != 0) {
    constexpr uint64_t kRingFlags = 0x10101000000;
    char line[250];
    std::snprintf(line, sizeof line, site.ring_format, ret_nc_tolk_trace_index_incr(), function, site.line,
                  ctx, arguments...);
    _ringput(ctx->trace_ring, kRingFlags, line);
  }
}

// For a "%s" whose text may be absent.
inline const char* shown(const char* text) { return text != nullptr ? text : "(none)"; }

}  // namespace ocacl

// The unevaluated printf has the compiler check the arguments against the text.
#define OCACL_LOG(level, call, text, ...)                                                   \
  [&] {                                                                                     \
    static ::ocacl::LogSite site{TOLK_LOG_##level, __LINE__, #level ": TOLK: ctx=%p," text, \
                                 "#%u: " #level ": %s:%d ctx=%p," text};                    \
    static_cast<void>(sizeof std::printf(text __VA_OPT__(, ) __VA_ARGS__));                 \
    ::ocacl::log_line(site, (call).ctx, (call).name __VA_OPT__(, ) __VA_ARGS__);            \
  }()

#define OCACL_ERR(call, ...) OCACL_LOG(ERR, call, __VA_ARGS__)
#define OCACL_TRC(call, ...) OCACL_LOG(TRC, call, __VA_ARGS__)
