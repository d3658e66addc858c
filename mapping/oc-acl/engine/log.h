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
  uint32_t log_site_word = TOLK_LOG_SITE_UNSEEN;
};

template <class... Arguments>
void log_line(LogSite& site, tolk_map_ctx* ctx, const char* function, Arguments... arguments) {
  if (tolk_debug_should_log(&ctx->debug_filter, site.level) != 0) {
    void* const log = site.level == TOLK_LOG_ERR ? ctx->err_log : ctx->trc_log;
    _kesh_dt_log_filter_adv(log, 0, 0, 0, 0, 0, &site.log_site_word, site.log_format, ctx, arguments...);
  }
  if (ctx->trace_ring_on != 0) {
    // A longer line loses its end rather than its place in the buffer.
    char line[TOLK_TRACE_LINE_SIZE];
    std::snprintf(line, sizeof line, site.ring_format, ret_nc_tolk_trace_index_incr(), function, site.line,
                  ctx, arguments...);
    _ringput(ctx->trace_ring, TOLK_TRACE_LINE_FLAGS, line);
  }
}

// The "Start" and "End" lines of one function's frame. The frame is written once, but each function
// has its own pair, so that its lines name its own source line and the filter can tell it apart.
struct FrameSites {
  LogSite start;
  LogSite end;
};

constexpr FrameSites frame_sites(int line) {
  return {{TOLK_LOG_TRC, line, "TRC: TOLK: ctx=%p,Start", "#%u: TRC: %s:%d ctx=%p,Start"},
          {TOLK_LOG_TRC, line, "TRC: TOLK: ctx=%p,End", "#%u: TRC: %s:%d ctx=%p,End"}};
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

// The frame sites of the function, or of the table row, where it stands: a lambda's static is its own.
#define OCACL_FRAME_SITES                                                        \
  ([]() -> ::ocacl::FrameSites* {                                                \
    static constinit ::ocacl::FrameSites sites = ::ocacl::frame_sites(__LINE__); \
    return &sites;                                                               \
  }())
// The first two members of a Call made in an exported function: its name and its frame sites.
#define OCACL_FUNCTION __func__, OCACL_FRAME_SITES

#define OCACL_ERR(call, ...) OCACL_LOG(ERR, call, __VA_ARGS__)
#define OCACL_TRC(call, ...) OCACL_LOG(TRC, call, __VA_ARGS__)
