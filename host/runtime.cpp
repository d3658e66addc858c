// The services of platform/tolk_strings.h and platform/inet.h, and the router's type.
#include <arpa/inet.h>

#include <bit>
#include <cstdlib>
#include <cstring>

#include "host/exchange.h"
#include "platform/inet.h"
#include "platform/router.h"
#include "platform/tolk_strings.h"

int tolk_strcmp_s(const char* /*caller*/, const char* a, size_t limit, const char* b, int* difference) {
  *difference = std::string_view{a, strnlen(a, limit)}.compare(b);
  return 0;
}

int tolk_strncpy_s(const char* /*caller*/, char* to, size_t size, const char* from, size_t count) {
  if (size == 0) return 1;
  const size_t wanted = strnlen(from, count);
  const size_t copied = std::min(wanted, size - 1);
  *std::copy_n(from, copied, to) = '\0';
  return copied == wanted ? 0 : 1;
}

int tolk_strcpy_s(const char* caller, char* to, size_t size, const char* from) {
  return tolk_strncpy_s(caller, to, size, from, size);
}

int tolk_strncat_s(const char* caller, char* to, size_t size, const char* from, size_t count) {
  const size_t used = strnlen(to, size);
  return tolk_strncpy_s(caller, to + used, size - used, from, count);
}

int tolk_strcat_s(const char* caller, char* to, size_t size, const char* from) {
  return tolk_strncat_s(caller, to, size, from, size);
}

// The error tag is all that a plug-in copies this way.
char* tolk_strdup(const char* text, const char* /*owner*/) {
  if (host::Exchange* const exchange = host::Exchange::current()) exchange->diagnosis.error_tag_set();
  return strdup(text);
}

void kesh_named_free(void* memory) { std::free(memory); }

// A text that is no dotted address gives a pattern that is neither a mask nor the complement of one.
uint32_t ml_inet_addr(const char* text) {
  constexpr uint32_t kNoMask = 0x55555555;
  in_addr address{};
  return inet_pton(AF_INET, text, &address) == 1 ? address.s_addr : kNoMask;
}

int ml_inet_pton(int family, const char* text, unsigned char* address) {
  return family == ML_AF_INET6 ? inet_pton(AF_INET6, text, address) : -1;
}

int inet_contiguous(uint32_t mask) { return std::countl_one(ntohl(mask)) == std::popcount(mask) ? 1 : 0; }

unsigned inet_get_mask_len(const void* mask, unsigned size) {
  unsigned length = 0;
  for (const uint8_t byte : std::span{static_cast<const uint8_t*>(mask), size}) {
    length += static_cast<unsigned>(std::countl_one(byte));
    if (byte != UINT8_MAX) break;
  }
  return length;
}

int platform_get_router_type() { return 9; }
