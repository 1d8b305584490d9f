#pragma once

#include <cstring>
#include <link.h>

// Whether a library whose file name contains namePart is mapped into this process.
inline bool libraryMapped(const char *namePart) {
  return dl_iterate_phdr(
             [](dl_phdr_info *info, std::size_t, void *wanted) {
               return std::strstr(info->dlpi_name, static_cast<const char *>(wanted)) ? 1 : 0;
             },
             const_cast<char *>(namePart)) != 0;
}
