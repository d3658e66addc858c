// The framework's two log sinks: the filtered log and the trace buffer.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t TOLK_LOG_ERR = 0;
inline constexpr uint32_t TOLK_LOG_TRC = 3;

struct tolk_debug_filter {
  uint32_t levels;  // bit n lets level n through
};

// A call site's word before the framework has written to it.
inline constexpr uint32_t TOLK_LOG_SITE_UNSEEN = ~0U;

// The trace buffer keeps lines of up to this many characters, the terminating zero included.
inline constexpr size_t TOLK_TRACE_LINE_SIZE = 250;
// The flags that the trace buffer takes with a plug-in's line. Their bits are the framework's.
inline constexpr uint64_t TOLK_TRACE_LINE_FLAGS = 0x10101000000;

extern "C" {
int tolk_debug_should_log(const tolk_debug_filter* filter, uint32_t level);
// `site_word` belongs to the call site and starts as TOLK_LOG_SITE_UNSEEN.
void _kesh_dt_log_filter_adv(void* log, int, int, int, int, int, uint32_t* site_word, const char* format,
                             ...);

uint32_t ret_nc_tolk_trace_index_incr();
void _ringput(void* ring, uint64_t flags, const char* line);
}
