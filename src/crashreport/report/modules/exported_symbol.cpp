/*
 * Looks up a symbol by name in one loaded module's dynamic symbol table without using the dynamic
 * loader's own lookup. exportedSymbol walks the loaded modules with dl_iterate_phdr until one has
 * the requested load bias. tablesOf then reads that module's dynamic section for its symbol,
 * string and hash tables. The GNU hash table is searched when present, otherwise the SysV one,
 * with defines deciding whether a candidate entry matches. The result is the bias plus the
 * symbol's value.
 */
#include "src/crashreport/report/modules/exported_symbol.h"

#include <cstring>
#include <link.h>

namespace crashnote::report {

namespace {

struct DynamicTables {
  const ElfW(Sym) *symbols = nullptr;
  const char *strings = nullptr;
  const std::uint32_t *gnuHash = nullptr;
  const std::uint32_t *sysvHash = nullptr;
};

struct Search {
  std::uint64_t loadBias;
  DynamicTables tables;
  bool found = false;
};

// The loader relocates these entries in place; a module it left alone
// still holds offsets from its load address.
const void *dynamicAddress(ElfW(Addr) value, std::uint64_t loadBias) {
  // A value below the bias is taken as an unrelocated offset: with bias 0x7f0000000000, a value of
  // 0x3a8 becomes 0x7f00000003a8, while an already relocated address is kept.
  return reinterpret_cast<const void *>(value < loadBias ? value + loadBias : value);
}

DynamicTables tablesOf(const dl_phdr_info &info) {
  DynamicTables tables;
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
    // The dynamic array ends at its DT_NULL entry; a table whose tag never appears stays null.
    for (auto *d = reinterpret_cast<const ElfW(Dyn) *>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr); d->d_tag != DT_NULL;
         ++d) {
      const void *at = dynamicAddress(d->d_un.d_ptr, info.dlpi_addr);
      if (d->d_tag == DT_SYMTAB) tables.symbols = static_cast<const ElfW(Sym) *>(at);
      if (d->d_tag == DT_STRTAB) tables.strings = static_cast<const char *>(at);
      if (d->d_tag == DT_GNU_HASH) tables.gnuHash = static_cast<const std::uint32_t *>(at);
      if (d->d_tag == DT_HASH) tables.sysvHash = static_cast<const std::uint32_t *>(at);
    }
  }
  return tables;
}

bool defines(const DynamicTables &tables, std::uint32_t index, const char *name) {
  const ElfW(Sym) &symbol = tables.symbols[index];
  const unsigned type = ELF64_ST_TYPE(symbol.st_info);
  const unsigned binding = ELF64_ST_BIND(symbol.st_info);
  // Only defined functions and data objects with global or weak binding count, so an imported
  // reference of the same name is skipped.
  return symbol.st_shndx != SHN_UNDEF && (type == STT_FUNC || type == STT_OBJECT) &&
         (binding == STB_GLOBAL || binding == STB_WEAK) && std::strcmp(tables.strings + symbol.st_name, name) == 0;
}

std::optional<std::uint32_t> findWithGnuHash(const DynamicTables &tables, const char *name) {
  const std::uint32_t *h = tables.gnuHash;
  const std::uint32_t buckets = h[0], firstSymbol = h[1], bloomWords = h[2];
  if (buckets == 0) return std::nullopt;
  // Bloom words are address-sized, which is two uint32 slots each on a 64-bit build; with 2 bloom
  // words, the buckets start at h + 4 + 4, after the four header words.
  const auto *bucket = h + 4 + bloomWords * (sizeof(ElfW(Addr)) / 4);
  const std::uint32_t *chain = bucket + buckets;
  std::uint32_t hash = 5381;
  for (const char *c = name; *c; ++c) hash = hash * 33 + static_cast<unsigned char>(*c);
  std::uint32_t index = bucket[hash % buckets];
  // Symbols below firstSymbol are not in the hash table, so a bucket value under it marks an empty
  // bucket.
  if (index < firstSymbol) return std::nullopt;
  for (;; ++index) {
    const std::uint32_t chained = chain[index - firstSymbol];
    // Each chain word holds a symbol's hash with bit 0 marking the bucket's last entry, so both
    // hashes are compared with that bit set.
    if ((chained | 1) == (hash | 1) && defines(tables, index, name)) return index;
    if (chained & 1) return std::nullopt;
  }
}

std::optional<std::uint32_t> findWithSysvHash(const DynamicTables &tables, const char *name) {
  const std::uint32_t *h = tables.sysvHash;
  const std::uint32_t buckets = h[0];
  if (buckets == 0) return std::nullopt;
  const std::uint32_t *bucket = h + 2;
  const std::uint32_t *chain = bucket + buckets;
  std::uint32_t hash = 0;
  for (const char *c = name; *c; ++c) {
    hash = (hash << 4) + static_cast<unsigned char>(*c);
    hash = (hash ^ ((hash & 0xF0000000u) >> 24)) & 0x0FFFFFFFu;
  }
  // A chain index of 0 ends the bucket's list.
  for (std::uint32_t index = bucket[hash % buckets]; index != 0; index = chain[index])
    if (defines(tables, index, name)) return index;
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> exportedSymbol(std::uint64_t loadBias, const char *name) {
  Search search{loadBias, {}};
  ::dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t, void *data) {
        auto *s = static_cast<Search *>(data);
        // Modules without program headers are skipped; returning 1 stops the walk at the first
        // module whose bias matches.
        if (info->dlpi_addr != s->loadBias || info->dlpi_phnum == 0) return 0;
        s->tables = tablesOf(*info);
        s->found = true;
        return 1;
      },
      &search);
  const DynamicTables &tables = search.tables;
  if (!search.found || !tables.symbols || !tables.strings) return std::nullopt;
  std::optional<std::uint32_t> index = tables.gnuHash    ? findWithGnuHash(tables, name)
                                       : tables.sysvHash ? findWithSysvHash(tables, name)
                                                         : std::nullopt;
  if (!index) return std::nullopt;
  return loadBias + tables.symbols[*index].st_value;
}

}  // namespace crashnote::report
