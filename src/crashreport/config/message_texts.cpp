/*
 * Holds the built-in table of the reporter's 158 message texts and derives from it an array of
 * default strings. Each row gives a group, a name and a default text, and its position in the
 * table is the text's number. MessageSlot in the header names some of these positions, so
 * msgEmailLabel = 58 must stay on the General Data "Email" row. defaultMessageTexts reads the
 * table by position and copies each default into a std::string, so the two arrays line up index
 * for index. Both are function-local statics, built on their first call and shared by every later
 * caller.
 */
#include "src/crashreport/config/message_texts.h"

namespace crashnote {

// The language runs the initialisation of a function-local static once, even when several threads
// make the first call together. The array's length is fixed by kMessageTextCount: one row too many
// fails to compile, while a row too few leaves the trailing entries holding null pointers, so the
// count and the rows must change together. Row order is the numbering: inserting a row in the
// middle shifts every later number and with it every MessageSlot value. Names repeat, as "ID" at
// 51 and 56 or "Name" at 57 and 67, so the number, not the name, identifies a slot. Each group's
// rows are contiguous; General Data, for example, runs from 37 to 91.
const std::array<MessageTextSlot, kMessageTextCount> &messageTextSlots() {
  // Slot 153 has never carried a text; it stays empty so that the numbering holds.
  // The table keeps its hand-made columns: one text a line, its number last.
  // clang-format off
  static const std::array<MessageTextSlot, kMessageTextCount> slots = {
      {
          // Message captions
          {"Message captions", "Information", "Information."},  // 0
          {"Message captions", "Question", "Question."},        // 1
          {"Message captions", "Error", "Error."},              // 2
          // Exception Dialog (CrashNote type)
          {"Exception Dialog (CrashNote type)", "Caption (all types)", "Error occurred"},  // 3
          {"Exception Dialog (CrashNote type)", "Error message",
           "An error has occurred during program execution.\r\nPlease read the following information for further "
           "details."},                                                                                // 4
          {"Exception Dialog (CrashNote type)", "General Caption", "General"},                         // 5
          {"Exception Dialog (CrashNote type)", "General Header", "General Information"},              // 6
          {"Exception Dialog (CrashNote type)", "Call Stack Caption", "Call Stack"},                   // 7
          {"Exception Dialog (CrashNote type)", "Call Stack Header", "Call Stack Information"},        // 8
          {"Exception Dialog (CrashNote type)", "Modules List Caption", "Modules"},                    // 9
          {"Exception Dialog (CrashNote type)", "Modules List Header", "Modules Information"},         // 10
          {"Exception Dialog (CrashNote type)", "Processes List Caption", "Processes"},                // 11
          {"Exception Dialog (CrashNote type)", "Processes List Header", "Processes Information"},     // 12
          {"Exception Dialog (CrashNote type)", "Asembler Caption", "Assembler"},                      // 13
          {"Exception Dialog (CrashNote type)", "Assembler Header", "Assembler Information"},          // 14
          {"Exception Dialog (CrashNote type)", "CPU Caption", "CPU"},                                 // 15
          {"Exception Dialog (CrashNote type)", "CPU Header", "CPU Information"},                      // 16
          {"Exception Dialog (CrashNote type)", "OK Button", "&OK"},                                   // 17
          {"Exception Dialog (CrashNote type)", "Terminate Button", "&Terminate"},                     // 18
          {"Exception Dialog (CrashNote type)", "Restart Button", "&Restart"},                         // 19
          {"Exception Dialog (CrashNote type)", "Details Button", "&Details"},                         // 20
          {"Exception Dialog (CrashNote type)", "Custom Button (all typed)", "&Help"},                 // 21
          {"Exception Dialog (CrashNote type)", "Internet message", "&Send this error via Internet"},  // 22
          {"Exception Dialog (CrashNote type)", "Screenshot message", "&Attach a Screenshot image"},   // 23
          {"Exception Dialog (CrashNote type)", "Copy message", "&Copy to Clipboard"},                 // 24
          {"Exception Dialog (CrashNote type)", "Support message", "Go to the Support Page"},          // 25
          // Exception Dialog (MS Classic type)
          {"Exception Dialog (MS Classic type)", "Error message",
           "The application has encountered a problem. We are sorry for the inconvenience."},                     // 26
          {"Exception Dialog (MS Classic type)", "Restart message", "Restart application."},                      // 27
          {"Exception Dialog (MS Classic type)", "Terminate message", "Terminate application."},                  // 28
          {"Exception Dialog (MS Classic type)", "\"Please...\" message", "Please tell us about this problem."},  // 29
          {"Exception Dialog (MS Classic type)", "Details message",
           "We have created an error report that you can send to us. We will treat this report as confidential and "
           "anonymous."},  // 30
          {"Exception Dialog (MS Classic type)", "\"To see...\" message",
           "To see what data the error report contains,"},                                  // 31
          {"Exception Dialog (MS Classic type)", "\"click here\" message", "click here."},  // 32
          {"Exception Dialog (MS Classic type)", "\"How to reproduce\" message",
           "What were you doing when the problem happended (optional)?"},                                 // 33
          {"Exception Dialog (MS Classic type)", "\"Email address\" text", "Email address (optional):"},  // 34
          {"Exception Dialog (MS Classic type)", "Send Button", "&Send Error Report"},                    // 35
          {"Exception Dialog (MS Classic type)", "Don't Send Button", "&Don't Send"},                     // 36
          // General Data
          {"General Data", "Application Header", "Application"},                // 37
          {"General Data", "Start Date", "Start Date"},                         // 38
          {"General Data", "Name/Description", "Name/Description"},             // 39
          {"General Data", "Version Number", "Version Number"},                 // 40
          {"General Data", "Parameters", "Parameters"},                         // 41
          {"General Data", "Compilation Date", "Compilation Date"},             // 42
          {"General Data", "Up Time", "Up Time"},                               // 43
          {"General Data", "Exception Header", "Exception"},                    // 44
          {"General Data", "Date", "Date"},                                     // 45
          {"General Data", "Address", "Address"},                               // 46
          {"General Data", "Module Name", "Module Name"},                       // 47
          {"General Data", "Module Version", "Module Version"},                 // 48
          {"General Data", "Type", "Type"},                                     // 49
          {"General Data", "Message", "Message"},                               // 50
          {"General Data", "ID", "ID"},                                         // 51
          {"General Data", "Count", "Count"},                                   // 52
          {"General Data", "Status", "Status"},                                 // 53
          {"General Data", "Note", "Note"},                                     // 54
          {"General Data", "User Header", "User"},                              // 55
          {"General Data", "ID", "ID"},                                         // 56
          {"General Data", "Name", "Name"},                                     // 57
          {"General Data", "Email", "Email"},                                   // 58
          {"General Data", "Company", "Company"},                               // 59
          {"General Data", "Privileges", "Privileges"},                         // 60
          {"General Data", "Active Controls Header", "Active Controls"},        // 61
          {"General Data", "Form Class", "Form Class"},                         // 62
          {"General Data", "Form Text", "Form Text"},                           // 63
          {"General Data", "Control Class", "Control Class"},                   // 64
          {"General Data", "Control Text", "Control Text"},                     // 65
          {"General Data", "Computer Header", "Computer"},                      // 66
          {"General Data", "Name", "Name"},                                     // 67
          {"General Data", "Total Memory", "Total Memory"},                     // 68
          {"General Data", "Free Memory", "Free Memory"},                       // 69
          {"General Data", "Total Disk", "Total Disk"},                         // 70
          {"General Data", "Free Disk", "Free Disk"},                           // 71
          {"General Data", "System Up Time", "System Up Time"},                 // 72
          {"General Data", "Processor", "Processor"},                           // 73
          {"General Data", "Display Mode", "Display Mode"},                     // 74
          {"General Data", "Display DPI", "Display DPI"},                       // 75
          {"General Data", "Video Card", "Video Card"},                         // 76
          {"General Data", "Printer", "Printer"},                               // 77
          {"General Data", "Operating System Header", "Operating System"},      // 78
          {"General Data", "Type", "Type"},                                     // 79
          {"General Data", "Build #", "Build #"},                               // 80
          {"General Data", "Update", "Update"},                                 // 81
          {"General Data", "Language", "Language"},                             // 82
          {"General Data", "Charset", "Charset"},                               // 83
          {"General Data", "Network Header", "Network"},                        // 84
          {"General Data", "IP Address", "IP Address"},                         // 85
          {"General Data", "Submask", "Submask"},                               // 86
          {"General Data", "Gateway", "Gateway"},                               // 87
          {"General Data", "DNS 1", "DNS 1"},                                   // 88
          {"General Data", "DNS 2", "DNS 2"},                                   // 89
          {"General Data", "DHCP", "DHCP"},                                     // 90
          {"General Data", "Custom Information Header", "Custom Information"},  // 91
          // Call Stack
          {"Call Stack", "Address", "Address"},                    // 92
          {"Call Stack", "Module", "Module"},                      // 93
          {"Call Stack", "Unit", "Unit"},                          // 94
          {"Call Stack", "Class", "Class"},                        // 95
          {"Call Stack", "Procedure/Method", "Procedure/Method"},  // 96
          {"Call Stack", "Line", "Line"},                          // 97
          // Threads Data
          {"Threads Data", "Main Thread", "Main"},                   // 98
          {"Threads Data", "Exception Thread", "Exception Thread"},  // 99
          {"Threads Data", "Running Thread", "Running Thread"},      // 100
          {"Threads Data", "Calling Thread", "Calling Thread"},      // 101
          {"Threads Data", "Thread ID", "ID"},                       // 102
          {"Threads Data", "Thread Priority", "Priority"},           // 103
          {"Threads Data", "Thread Class", "Class"},                 // 104
          // Leaks Data
          {"Leaks Data", "Leak Caption", "Memory Leak"},  // 105
          {"Leaks Data", "Leak 'Data'", "Data"},          // 106
          {"Leaks Data", "Leak Type", "Type"},            // 107
          {"Leaks Data", "Leak Size", "Total size"},      // 108
          {"Leaks Data", "Leak Count", "Count"},          // 109
          // Send Dialog
          {"Send Dialog", "Caption", "Send."},                                 // 110
          {"Send Dialog", "Message", "Message"},                               // 111
          {"Send Dialog", "Resolving message", "Resolving DNS..."},            // 112
          {"Send Dialog", "Login message", "Login..."},                        // 113
          {"Send Dialog", "Connecting message", "Connecting with server..."},  // 114
          {"Send Dialog", "Connected message", "Connected with server."},      // 115
          {"Send Dialog", "Sending message", "Sending message..."},            // 116
          {"Send Dialog", "Sent message", "Message sent."},                    // 117
          {"Send Dialog", "Select project message", "Select project..."},      // 118
          {"Send Dialog", "Searching message", "Searching..."},                // 119
          {"Send Dialog", "Modifying message", "Modifying..."},                // 120
          {"Send Dialog", "Disconnecting message", "Disconnecting..."},        // 121
          {"Send Dialog", "Disconnected message", "Disconnected."},            // 122
          // Reproduce Dialog
          {"Reproduce Dialog", "Caption", "Request"},                                                    // 123
          {"Reproduce Dialog", "Request message", "Please describe the steps to reproduce the error:"},  // 124
          {"Reproduce Dialog", "OK Button", "&OK"},                                                      // 125
          // Modules List
          {"Modules List", "Handle", "Handle"},            // 126
          {"Modules List", "Name", "Name"},                // 127
          {"Modules List", "Description", "Description"},  // 128
          {"Modules List", "Version", "Version"},          // 129
          {"Modules List", "Size", "Size"},                // 130
          {"Modules List", "Last Modified", "Modified"},   // 131
          {"Modules List", "Path", "Path"},                // 132
          // Processes List
          {"Processes List", "ID", "ID"},                    // 133
          {"Processes List", "Name", "Name"},                // 134
          {"Processes List", "Description", "Description"},  // 135
          {"Processes List", "Version", "Version"},          // 136
          {"Processes List", "Memory", "Memory"},            // 137
          {"Processes List", "Priority", "Priority"},        // 138
          {"Processes List", "Threads", "Threads"},          // 139
          {"Processes List", "Path", "Path"},                // 140
          // CPU
          {"CPU", "Registers", "Registers"},      // 141
          {"CPU", "Stack", "Stack"},              // 142
          {"CPU", "Memory Dump", "Memory Dump"},  // 143
          // Send messages
          {"Send messages", "Success", "The message was sent successfully."},       // 144
          {"Send messages", "Failure", "Sorry, sending the message didn't work."},  // 145
          {"Send messages", "Bug closed",
           "These BUG is just closed.\r\nContact the program support to obtain an update."},  // 146
          {"Send messages", "Unknown error", "Unknown error."},                               // 147
          {"Send messages", "Invalid login", "Invalid login request."},                       // 148
          {"Send messages", "Invalid search", "Invalid search request."},                     // 149
          {"Send messages", "Invalid selection", "Invalid selection request."},               // 150
          {"Send messages", "Invalid insert", "Invalid insert request."},                     // 151
          {"Send messages", "Invalid modify", "Invalid modify request."},                     // 152
          {"Send messages", "Reserved", ""},                                                  // 153
          // Other messages
          {"Other messages", "Multi Free exception", "Multi Free memory leak."},               // 154
          {"Other messages", "Memory Overrun exception", "Memory Overrun leak."},              // 155
          {"Other messages", "Anti Freeze exception", "The application seems to be frozen."},  // 156
          {"Other messages", "Invalid email", "Invalid email."},                               // 157
      }};
  // clang-format on
  return slots;
}

// Gives callers owning strings they can copy and compare rather than the table's raw pointers. The
// reference is to const, so a caller that wants its own texts copies the array first and changes
// the copy.
const MessageTexts &defaultMessageTexts() {
  // The lambda is called at once and its result initialises the static. This keeps the building
  // loop out of every later call and lets the static itself be const.
  static const MessageTexts defaults = [] {
    // Starts as kMessageTextCount empty strings. The loop overwrites every element, so an entry
    // stays empty only when its default is empty, as slot 153's is.
    MessageTexts texts;
    // The index is an int to match kMessageTextCount and is cast to std::size_t for both arrays.
    // With 158 slots it copies indexes 0 to 157; index 2, for example, receives "Error." from the
    // Message captions group. Texts 4 and 146 carry \r\n pairs inside them, and these are copied
    // unchanged.
    for (int i = 0; i < kMessageTextCount; ++i)
      texts[static_cast<std::size_t>(i)] = messageTextSlots()[static_cast<std::size_t>(i)].defaultText;
    // Returning the local array lets it be elided or moved into the static instead of copying 158
    // strings.
    return texts;
  }();
  // Every call returns the same object, so a reference a caller keeps stays valid until statics
  // are destroyed at exit.
  return defaults;
}

}  // namespace crashnote
