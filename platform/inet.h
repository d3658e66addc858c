// The router's address library. Addresses and masks are in network byte order throughout.
#pragma once

#include <cstdint>

inline constexpr int ML_AF_INET6 = 10;

extern "C" {
uint32_t ml_inet_addr(const char* text);
// 1 when the text is an address.
int ml_inet_pton(int family, const char* text, unsigned char* address);

int inet_contiguous(uint32_t mask);
// The number of leading one bits in `size` bytes.
unsigned inet_get_mask_len(const void* mask, unsigned size);
}
