// The framework's string functions. The bounded ones take their caller's name for diagnostics, always
// terminate the destination, and return nonzero when the text had to be cut.
#pragma once

#include <cstddef>

extern "C" {
// Compares at most `limit` characters of `a` with the whole of `b`.
int tolk_strcmp_s(const char* caller, const char* a, size_t limit, const char* b, int* difference);
int tolk_strcpy_s(const char* caller, char* to, size_t size, const char* from);
int tolk_strncpy_s(const char* caller, char* to, size_t size, const char* from, size_t count);
int tolk_strcat_s(const char* caller, char* to, size_t size, const char* from);
int tolk_strncat_s(const char* caller, char* to, size_t size, const char* from, size_t count);

char* tolk_strdup(const char* text, const char* owner);
void kesh_named_free(void* memory);
}
