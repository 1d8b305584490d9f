/*
 * Builds the report's register section. It starts with a captioned two-column table of eight
 * 64-bit registers. Stack and memory-dump captions and rules follow side by side, then dumpLines
 * rows, each pairing one stack word with sixteen code bytes. Registers show placeholders when no
 * context is known, and the rows appear only when both the context and the dump exist.
 */
#include "src/crashreport/report/cpu/cpu_text.h"

#include "src/crashreport/report/layout/hex.h"
#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"
#include "src/crashreport/report/texts/report_texts.h"

#include <cstring>

namespace crashnote::report {

namespace {

constexpr int registerDigits = 16;
// "RSP+8i: value   " and "address: 16 bytes, a blank, 16 characters".
constexpr int stackColumnWidth = registerDigits + 2 + registerDigits;
// 16 address digits, ": ", sixteen bytes of two digits and a blank, one blank, then 16 characters:
// 16+2+48+1+16 = 83.
constexpr int dumpColumnWidth = registerDigits + 2 + 16 * 3 + 1 + 16;

QString registerText(const std::optional<CpuContext> &context, std::uint64_t CpuContext::*field) {
  if (!context) return QStringLiteral("????").leftJustified(registerDigits);
  return hex64((*context).*field);
}

QString dumpLine(const MemoryDump &dump, std::size_t line, std::uint64_t stackPointer, std::uint64_t exceptionAddress) {
  std::uint64_t word = 0;
  // Row n reads the stack word at byte offset n*8; memcpy avoids an unaligned read. Row 3 shows
  // RSP+24 and the code bytes at exceptionAddress+48.
  std::memcpy(&word, dump.stack.data() + line * 8, sizeof word);
  QString text = QStringLiteral("%1: %2   %3: ")
                     .arg(hex64(stackPointer + line * 8), hex64(word), hex64(exceptionAddress + line * 16));
  QString characters;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint8_t byte = dump.code[line * 16 + i];
    text += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    // Bytes outside 32 to 126 show as dots in the character column.
    characters += (byte < 32 || byte > 126) ? QLatin1Char('.') : QLatin1Char(char(byte));
  }
  return text + QLatin1Char(' ') + characters + crlf;
}

}  // namespace

QString formatCpuText(const ReportOptions &options, const std::optional<CpuContext> &context,
                      std::uint64_t exceptionAddress, const std::optional<MemoryDump> &dump) {
  const auto reg = [&](std::uint64_t CpuContext::*field) { return registerText(context, field); };
  // "RAX: " (5), 16 digits, 3 blanks, "RDI: " (5) and 16 digits: a 45-character rule.
  const QString registerRule = rule(5 + registerDigits + 3 + 5 + registerDigits);

  QString text = captionLine(reportText(options, slot::registers)) + crlf + registerRule + crlf;
  text += QStringLiteral("RAX: %1   RDI: %2").arg(reg(&CpuContext::rax), reg(&CpuContext::rdi)) + crlf;
  text += QStringLiteral("RBX: %1   RSI: %2").arg(reg(&CpuContext::rbx), reg(&CpuContext::rsi)) + crlf;
  text += QStringLiteral("RCX: %1   RSP: %2").arg(reg(&CpuContext::rcx), reg(&CpuContext::rsp)) + crlf;
  text += QStringLiteral("RDX: %1   RIP: %2").arg(reg(&CpuContext::rdx), reg(&CpuContext::rip)) + crlf;
  text += crlf;
  // Padded to the stack column plus the three-blank gap, so the memory caption starts above the
  // dump column.
  text += captionLine(reportText(options, slot::stack)).leftJustified(stackColumnWidth + 3);
  text += captionLine(reportText(options, slot::memoryDump)) + crlf;
  text += rule(stackColumnWidth) + QStringLiteral("   ") + rule(dumpColumnWidth) + crlf;
  if (context && dump)
    for (std::size_t line = 0; line < dumpLines; ++line) text += dumpLine(*dump, line, context->rsp, exceptionAddress);
  return text;
}

}  // namespace crashnote::report
