/*
 * Builds CaughtException records either from a thrown exception_ptr or from an object the reporter
 * made, stamping the current thread's id. describeException rethrows the pointer to reach the
 * object and its type; both paths share describeObject for the class chain, message and addresses.
 */
#include "src/crashreport/state/caught_exception.h"

#include "src/crashreport/exceptions/class_chain.h"
#include "src/crashreport/exceptions/exceptions.h"

#include <cxxabi.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace crashnote {

namespace {

void describeObject(CaughtException &e, const std::type_info &type, const std::exception *object) {
  e.classChain = classChain(type);
  // className is the first entry of the chain; an empty chain leaves it empty, which marks "not an
  // object".
  e.className = e.classChain.empty() ? std::string() : e.classChain.front();
  if (object) e.message = object->what();
  // dynamic_cast of a null pointer yields null, so a class that is not a std::exception gets no
  // address fields.
  if (auto external = dynamic_cast<const EExternal *>(object)) e.address = external->exceptionAddress();
  if (auto violation = dynamic_cast<const EAccessViolation *>(object)) {
    e.accessedAddress = violation->accessedAddress();
    e.writeAccess = violation->isWrite();
  }
}

}  // namespace

bool CaughtException::descendsFrom(const std::string &name) const {
  for (const auto &c : classChain)
    if (c == name) return true;
  return false;
}

const void *CaughtException::identity() const {
  if (made) return made.get();
  // libstdc++ keeps the thrown object's address as the only member.
  static_assert(sizeof(std::exception_ptr) == sizeof(void *));
  const void *address;
  // The exception_ptr's bytes are copied out as the object's address, since exception_ptr has no
  // accessor for it.
  __builtin_memcpy(&address, &object, sizeof address);
  return address;
}

CaughtException describeException(std::exception_ptr ptr) {
  CaughtException e;
  e.object = ptr;
  e.threadId = currentThreadId();
  // A null pointer gives a record holding only the thread id, with no class and no message.
  if (!ptr) return e;
  try {
    std::rethrow_exception(ptr);
  } catch (const std::exception &object) {
    describeObject(e, typeid(object), &object);
  } catch (...) {
    if (const std::type_info *type = abi::__cxa_current_exception_type()) {
      // Only class types are objects; a thrown int has no class name.
      if (dynamic_cast<const abi::__class_type_info *>(type)) describeObject(e, *type, nullptr);
    }
  }
  return e;
}

CaughtException describeMadeException(std::shared_ptr<const std::exception> object) {
  CaughtException e;
  e.made = object;
  e.threadId = currentThreadId();
  // typeid(*object) gives the dynamic type, so the chain starts at the most derived class. object
  // must not be null.
  describeObject(e, typeid(*object), object.get());
  return e;
}

// The kernel's thread id from the gettid system call, which is not the same value as
// pthread_self()'s handle.
std::uint64_t currentThreadId() { return static_cast<std::uint64_t>(::syscall(SYS_gettid)); }

}  // namespace crashnote
