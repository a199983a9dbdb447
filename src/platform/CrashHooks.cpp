/*
 * Turns a fatal signal into a text record that a second process can read. Installing prepares the
 * folder and record descriptors, the path buffers and the alternate stack ahead of time in one
 * static state, so the signal handler has little left to acquire. The handler writes line by line
 * through a small buffered writer, starts the reporter, waits for it and then dies by the same
 * signal. The parser further down is the writer's counterpart: key names, escaping and the order
 * of the freq lines must change on both sides together. Game code feeds both through a small
 * callback table and a message buffer.
 */
#include "platform/CrashHooks.h"

#include "platform/UserFolders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace {

// Position in this list is also the index into HookState::previous, so install and uninstall must
// walk it in the same order.
constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int handledCount = sizeof handledSignals / sizeof handledSignals[0];
// Has to hold the handler's whole call chain, including a 2 KB writer buffer, the 4 KB buffer of
// readTracer and whatever the unwinder uses.
constexpr size_t altStackSize = 256 * 1024;
// The parser compares the first line with this text exactly, so a change to the record's layout
// can be marked by changing the number at its end.
constexpr const char* recordHeader = "ironvale-crash-record 1";
// Bounds unescaped text while parsing. It equals the size of the path buffers below, so a path
// that fitted there comes back whole.
constexpr size_t recordTextLimit = 4096;

// A null entry is a free slot. Removing a callback leaves a hole that a later add may fill, so
// callbacks run in slot order rather than strictly in order of registration.
CrashDetailsCallback detailsCallbacks[crashDetailsCallbackLimit];
char exceptionGameMsg[sizeof(CrashGameDetails::gameMessage)];

// Everything the handler needs, held in fixed arrays and plain descriptors so that reading it
// during a crash takes no allocation. A descriptor of -1 means not open.
struct HookState {
  bool installed = false;
  int folderFd = -1;
  int recordFd = -1;
  bool runReporter = true;
  char folder[4096] = {};
  char reporterPath[4096] = {};
  char executable[4096] = {};
  char fdArgument[24] = {};
  void* altStack = nullptr;
  stack_t previousAltStack{};
  struct sigaction previous[handledCount] = {};
};

HookState hooks;
// Thread id of the thread that is writing the report, 0 while there is none. The handler claims it
// with a compare-and-exchange.
std::atomic<long> handlingThread{0};
// Static so the handler's own stack stays small.
CrashGameDetails handlerDetails;

// Buffered output for the handler: write(2) only, nothing that allocates or locks.
class SafeWriter {
public:
  explicit SafeWriter(int fd) : fd(fd) {}
  ~SafeWriter() { flush(); }
  SafeWriter(const SafeWriter&) = delete;
  SafeWriter& operator=(const SafeWriter&) = delete;

  // Flushes before storing when the buffer is full, so used stays within the buffer and text of
  // any length can pass through.
  void put(char c) {
    if (used == sizeof buffer)
      flush();
    buffer[used++] = c;
  }
  void text(const char* s) {
    while (s && *s)
      put(*s++);
  }
  // Keeps each value on one line of the record.
  void escaped(const char* s, size_t limit) {
    // Stops at the limit or at the terminator, whichever comes first, so a full array without a
    // terminator is not read past its end. The limit counts source characters, not the longer
    // escaped output.
    for (size_t i = 0; s && i < limit && s[i]; ++i) {
      if (s[i] == '\\')
        text("\\\\");
      else if (s[i] == '\n')
        text("\\n");
      else if (s[i] == '\r')
        text("\\r");
      else
        put(s[i]);
    }
  }
  // "0x%08X" widened to the machine's addresses.
  void hex(uint64_t value) {
    // Digits come out lowest first and are then printed backwards. For 0x1A2B the loop stores B,
    // 2, A, 1, four zeros pad the count to eight, and the result is 0x00001A2B. Sixteen places
    // hold the largest 64-bit value.
    char digits[16];
    int count = 0;
    do {
      digits[count++] = "0123456789ABCDEF"[value & 15];
      value >>= 4;
    } while (value);
    text("0x");
    for (int i = count; i < 8; ++i)
      put('0');
    while (count)
      put(digits[--count]);
  }
  void decimal(int64_t value) {
    char digits[24];
    int count = 0;
    // Negating in unsigned arithmetic keeps the lowest int64_t value defined: its magnitude,
    // 9223372036854775808, does not fit in the signed type.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    if (value < 0)
      put('-');
    while (count)
      put(digits[--count]);
  }
  void flush() {
    size_t done = 0;
    // A write may accept just part of the data or be interrupted, so the loop continues from where
    // it stopped. On any other failure the rest is dropped, and the buffer is emptied all the same
    // so that put can go on.
    while (done < used) {
      ssize_t wrote = ::write(fd, buffer + done, used - done);
      if (wrote < 0 && errno == EINTR)
        continue;
      if (wrote <= 0)
        break;
      done += static_cast<size_t>(wrote);
    }
    used = 0;
  }

private:
  int fd;
  char buffer[2048];
  size_t used = 0;
};

// Doubles travel through the record as their raw bits in hex. That brings back the exact value,
// infinities and NaNs included, and spares the handler any floating-point formatting; bitsDouble
// is the reverse.
uint64_t doubleBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double bitsDouble(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Async-signal-safe: open, read and a scan of a stack buffer.
int32_t readTracer(const char* statusPath) {
  int fd = ::open(statusPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return 0;
  char buffer[4096];
  size_t used = 0;
  for (;;) {
    // One byte is held back for the terminator written after the loop, so at most 4095 bytes of
    // the status file are examined.
    ssize_t got = ::read(fd, buffer + used, sizeof buffer - 1 - used);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    used += static_cast<size_t>(got);
    if (used == sizeof buffer - 1)
      break;
  }
  ::close(fd);
  buffer[used] = '\0';
  const char* key = "TracerPid:";
  for (size_t i = 0; i + 10 <= used; ++i) {
    // The key counts only at the start of a line, so the same letters inside another field's value
    // do not match.
    if ((i == 0 || buffer[i - 1] == '\n') && std::strncmp(buffer + i, key, 10) == 0) {
      int32_t pid = 0;
      for (size_t j = i + 10; j < used && buffer[j] != '\n'; ++j) {
        // Skips the blank between key and number. The bound stops the number at nine digits:
        // 99999999 may still take one more and become 999999999, which fits in an int32_t.
        if (buffer[j] >= '0' && buffer[j] <= '9' && pid < 100000000)
          pid = pid * 10 + (buffer[j] - '0');
      }
      return pid;
    }
  }
  return 0;
}

struct MachineState {
  uint64_t pc = 0;
  uint64_t sp = 0;
};

// Both values stay 0 without a context or on a processor not listed here. The handler takes a zero
// sp as unknown and then does not report a stack overflow.
MachineState machineState(const void* context) {
  MachineState state;
  if (!context)
    return state;
  const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  state.pc = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
  state.sp = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  state.pc = uc->uc_mcontext.pc;
  state.sp = uc->uc_mcontext.sp;
#else
  (void)uc;
#endif
  return state;
}

void writeRegisters(SafeWriter& out, const void* context) {
  if (!context)
    return;
  const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  struct Named {
    const char* name;
    int index;
  };
  // Sets the order in which registers appear in the record, and so in CrashRecord::registers. The
  // parser drops names longer than 8 characters and entries past crashRecordRegisterLimit.
  static constexpr Named order[] = {
      {"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"FLAGS", REG_EFL},
      {"RSI", REG_RSI}, {"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP}, {"RIP", REG_RIP},
      {"R8", REG_R8},   {"R9", REG_R9},   {"R10", REG_R10}, {"R11", REG_R11}, {"R12", REG_R12},
      {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}};
  for (const Named& reg : order) {
    out.text("reg ");
    out.text(reg.name);
    out.put(' ');
    out.hex(static_cast<uint64_t>(uc->uc_mcontext.gregs[reg.index]));
    out.put('\n');
  }
#elif defined(__aarch64__)
  static constexpr const char* names[] = {"X0",  "X1",  "X2",  "X3",  "X4",  "X5",  "X6",  "X7",
                                          "X8",  "X9",  "X10", "X11", "X12", "X13", "X14", "X15",
                                          "X16", "X17", "X18", "X19", "X20", "X21", "X22", "X23",
                                          "X24", "X25", "X26", "X27", "X28", "X29", "X30"};
  for (int i = 0; i < 31; ++i) {
    out.text("reg ");
    out.text(names[i]);
    out.put(' ');
    out.hex(uc->uc_mcontext.regs[i]);
    out.put('\n');
  }
  // With these three the ARM list has 34 entries, within the 40 the parser accepts.
  out.text("reg SP ");
  out.hex(uc->uc_mcontext.sp);
  out.text("\nreg PC ");
  out.hex(uc->uc_mcontext.pc);
  out.text("\nreg FLAGS ");
  out.hex(uc->uc_mcontext.pstate);
  out.put('\n');
#else
  (void)uc;
#endif
}

// The frames of the crashed code: the unwinder passes through the handler and the signal
// trampoline first; the walk starts again at the faulting instruction.
void writeFrames(SafeWriter& out, uint64_t pc) {
  // Sixteen places more than the record keeps, to make room for the handler and trampoline frames
  // that are skipped below.
  void* raw[crashRecordFrameLimit + 16];
  int count = ::backtrace(raw, static_cast<int>(sizeof raw / sizeof raw[0]));
  // If the faulting pc is not among the unwound addresses, start stays 0 and the whole list is
  // written after it, handler frames included. With raw = {handler, trampoline, pc, caller}, start
  // becomes 3 and the record holds pc, then caller.
  int start = 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<uint64_t>(raw[i]) == pc) {
      start = i + 1;
      break;
    }
  }
  size_t written = 0;
  // The pc goes first because readers take frames[0] as the faulting instruction. A pc of 0 is
  // left out, and the unwound addresses then come first.
  if (pc) {
    out.text("frame ");
    out.hex(pc);
    out.put('\n');
    ++written;
  }
  for (int i = start; i < count && written < crashRecordFrameLimit; ++i, ++written) {
    out.text("frame ");
    out.hex(reinterpret_cast<uint64_t>(raw[i]));
    out.put('\n');
  }
}

void copyFile(SafeWriter& out, const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return;
  char buffer[1024];
  size_t total = 0;
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    total += static_cast<size_t>(got);
    // Stops at half the record limit, 8 MB, which leaves the other half for the values written
    // before it. The block that crosses the mark is not copied.
    if (total > crashRecordSizeLimit / 2)
      break;
    for (ssize_t i = 0; i < got; ++i)
      out.put(buffer[i]);
  }
  ::close(fd);
}

void writeDetails(SafeWriter& out) {
  // Runs the registered callbacks inside the signal handler. The result goes into a static object,
  // which is sound because a single thread gets past the claim on handlingThread.
  collectCrashGameDetails(handlerDetails);
  out.text("scenario-time ");
  out.hex(doubleBits(handlerDetails.scenarioTime));
  out.text("\nscenario-turn ");
  out.decimal(handlerDetails.scenarioTurn);
  // The parser tells the four freq lines apart by position alone, so this order must match its
  // targets array.
  const double frequencies[] = {handlerDetails.moverUpdateFreq, handlerDetails.turretUpdateFreq,
                                handlerDetails.worldStateUpdateFreq,
                                handlerDetails.weaponFireUpdateFreq};
  for (double frequency : frequencies) {
    out.text("\nfreq ");
    out.hex(doubleBits(frequency));
  }
  out.text("\nmission ");
  out.escaped(handlerDetails.missionAppName, sizeof handlerDetails.missionAppName);
  out.text("\nmessage ");
  out.escaped(handlerDetails.gameMessage, sizeof handlerDetails.gameMessage);
  out.put('\n');
}

// Ends the process by the given signal so that the parent sees the true cause of death.
[[noreturn]] void dieWith(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  // A signal is blocked while its own handler runs. Without unblocking it, raise would leave it
  // pending and the process would go on to the _exit below.
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal);
  // Only a signal that cannot kill reaches here.
  ::_exit(128 + signal);
}

// Uses the bare system call because the C library's fork also runs atfork handlers and takes locks
// that the crashed thread may hold. Machines without a fork call, such as 64-bit ARM, get the same
// effect from clone with SIGCHLD.
pid_t forkRaw() {
#if defined(SYS_fork)
  return static_cast<pid_t>(::syscall(SYS_fork));
#else
  return static_cast<pid_t>(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
}

void runReporter() {
  // The arguments were prepared at install time: the program's path, the reporter flag and the
  // record's descriptor as decimal text.
  char* argv[] = {hooks.executable, const_cast<char*>(crashReporterFlag), hooks.fdArgument,
                  nullptr};
  pid_t child = forkRaw();
  // The record is opened close-on-exec, so the child clears that flag on its own copy to let the
  // reporter inherit it. If execve fails, _exit leaves without running the crashed program's exit
  // handlers.
  if (child == 0) {
    ::fcntl(hooks.recordFd, F_SETFD, 0);
    ::execve(hooks.reporterPath, argv, environ);
    ::_exit(127);
  }
  if (child < 0)
    return;
  // Starts at 0, so if the wait fails for a reason other than an interruption, the result reads as
  // a plain exit and no break follows.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The reporter asks for debugging through its exit status. The tracer is checked first because
  // SIGTRAP with no debugger attached would end the process before the original signal is raised
  // again.
  if (WIFEXITED(status) && WEXITSTATUS(status) == crashReporterDebugStatus &&
      readTracer("/proc/self/status") != 0)
    ::raise(SIGTRAP);
}

void crashHandler(int signal, siginfo_t* info, void* context) {
  long self = ::syscall(SYS_gettid);
  long expected = 0;
  // On failure the exchange stores the owner's id in expected. That tells a second fault in the
  // reporting thread, which must end at once, from a crash in another thread, which must wait.
  if (!handlingThread.compare_exchange_strong(expected, self)) {
    if (expected == self)
      dieWith(signal); // a fault inside the report itself
    for (;;)
      ::pause(); // another thread is reporting; the process ends when it is done
  }
  MachineState state = machineState(context);
  uint64_t fault = info ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
  int32_t code = info ? info->si_code : 0;
  // Taken larger minus smaller, since the values are unsigned. A fault at 0x7FFEFFF8 with sp at
  // 0x7FFF0000 gives 8, well within 64 KB, and counts as an overflow; a null pointer access lies
  // far from sp and does not.
  uint64_t distance = fault > state.sp ? fault - state.sp : state.sp - fault;
  bool overflow = signal == SIGSEGV && state.sp != 0 && distance <= 65536;

  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);

  const char* description = crashDescription(signal, code, overflow);
  // Written first and independently of the record, so this short note exists even if a later step
  // faults. Opening relative to the folder's descriptor avoids building a path here.
  if (hooks.folderFd >= 0) {
    int first =
        ::openat(hooks.folderFd, "default.1st", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (first >= 0) {
      SafeWriter out(first);
      out.text("\r\n\r\n");
      out.text(description);
      out.text(" at ");
      out.hex(state.pc);
      out.text("\r\n");
      out.flush();
      ::close(first);
    }
  }

  if (hooks.recordFd >= 0) {
    ::lseek(hooks.recordFd, 0, SEEK_SET);
    {
      // The inner block makes the writer's destructor flush before the descriptor is rewound and
      // the reporter started.
      SafeWriter out(hooks.recordFd);
      out.text(recordHeader);
      out.text("\npid ");
      out.decimal(::getpid());
      out.text("\nsignal ");
      out.decimal(signal);
      out.text("\ncode ");
      out.decimal(code);
      out.text("\ntime ");
      out.decimal(now.tv_sec);
      out.text("\noverflow ");
      out.decimal(overflow ? 1 : 0);
      out.text("\nfault ");
      out.hex(fault);
      out.text("\npc ");
      out.hex(state.pc);
      out.text("\nsp ");
      out.hex(state.sp);
      out.put('\n');
      writeRegisters(out, context);
      writeFrames(out, state.pc);
      out.text("text ");
      out.text(description);
      out.text(" at ");
      out.hex(state.pc);
      out.put('\n');
      out.text("exe ");
      out.escaped(hooks.executable, sizeof hooks.executable);
      out.text("\nfolder ");
      out.escaped(hooks.folder, sizeof hooks.folder);
      out.put('\n');
      // Last of the values: the callbacks are the game's own code and could fault too.
      out.flush();
      writeDetails(out);
      // Must stay the last key: the parser takes everything after this line as the address list,
      // without escaping or further keys.
      out.text("maps\n");
      copyFile(out, "/proc/self/maps");
    }
    ::lseek(hooks.recordFd, 0, SEEK_SET);
    if (hooks.runReporter)
      runReporter();
  }
  dieWith(signal);
}

bool makeFolders(const std::string& path) {
  if (path.empty())
    return false;
  // Creates each level in turn. For "/a/b" the search starts at 1 to skip the root, giving "/a"
  // and then, when no slash is left, the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      break;
  }
  // EEXIST is also what mkdir reports when a plain file has that name, so the final check makes
  // sure the path is a folder.
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool copyInto(char* target, size_t capacity, const std::string& value) {
  // Refuses a value that would not fit with its terminator instead of cutting it, since a
  // shortened path would name something else.
  if (value.size() >= capacity)
    return false;
  std::memcpy(target, value.c_str(), value.size() + 1);
  return true;
}

// Record parsing -------------------------------------------------------------------------

bool parseUnsigned(std::string_view text, uint64_t& out) {
  int base = 10;
  // A prefix needs at least one digit after it. A bare "0x" is read as decimal, stops at the x and
  // is refused, because the number must use up the entire text.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty())
    return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return error == std::errc() && end == text.data() + text.size();
}

bool parseSigned(std::string_view text, int64_t& out) {
  if (text.empty())
    return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), recordTextLimit));
  for (size_t i = 0; i < text.size() && out.size() < recordTextLimit; ++i) {
    char c = text[i];
    // Reverses SafeWriter::escaped: n and r become line breaks, and any other character after a
    // backslash stands for itself. A lone backslash at the very end is kept.
    if (c == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += c;
    }
  }
  return out;
}

// Cuts the text to the array, leaving room for the terminator; copyInto refuses instead.
template <size_t N> void copyText(char (&target)[N], const std::string& value) {
  size_t length = std::min(value.size(), N - 1);
  std::memcpy(target, value.data(), length);
  target[length] = '\0';
}

int32_t clampToInt32(int64_t value) {
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}

} // namespace

bool addCrashDetailsCallback(CrashDetailsCallback callback) {
  if (!callback)
    return false;
  // Looks through the whole table for a duplicate before taking a free slot. With A and B stored
  // and A removed, a single pass adding B again would put it in the hole and call it twice per
  // report.
  for (CrashDetailsCallback& slot : detailsCallbacks) {
    if (slot == callback)
      return true;
  }
  for (CrashDetailsCallback& slot : detailsCallbacks) {
    if (!slot) {
      slot = callback;
      return true;
    }
  }
  return false;
}

void removeCrashDetailsCallback(CrashDetailsCallback callback) {
  for (CrashDetailsCallback& slot : detailsCallbacks) {
    if (slot == callback)
      slot = nullptr;
  }
}

void collectCrashGameDetails(CrashGameDetails& details) {
  // Starting from defaults keeps values of an earlier report out of this one. The stored message
  // goes in before the callbacks, so a callback may replace it.
  details = CrashGameDetails{};
  std::memcpy(details.gameMessage, exceptionGameMsg, sizeof details.gameMessage);
  for (CrashDetailsCallback callback : detailsCallbacks) {
    if (callback)
      callback(details);
  }
  // Callbacks write into these arrays directly, so the last byte is forced to be a terminator
  // before anyone reads them as strings.
  details.missionAppName[sizeof details.missionAppName - 1] = '\0';
  details.gameMessage[sizeof details.gameMessage - 1] = '\0';
}

void setExceptionGameMsg(const char* text) {
  // Clearing the whole buffer first provides the terminator, because the copy stops one byte short
  // of the end.
  std::memset(exceptionGameMsg, 0, sizeof exceptionGameMsg);
  if (text)
    std::strncpy(exceptionGameMsg, text, sizeof exceptionGameMsg - 1);
}

std::string crashReportFolder() { return userFolder(UserFolder::State); }

bool installCrashHooks(const CrashHookOptions& options) {
  // Starting from a clean state closes descriptors of an earlier install and puts the older
  // handlers back. Otherwise previous would record crashHandler itself as the action to restore.
  uninstallCrashHooks();
  if (!makeFolders(options.reportFolder) ||
      !copyInto(hooks.folder, sizeof hooks.folder, options.reportFolder))
    return false;
  char executable[sizeof hooks.executable] = {};
  ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
  if (length <= 0)
    return false;
  executable[length] = '\0';
  std::memcpy(hooks.executable, executable, sizeof executable);
  // The link, not the path it names: a program rebuilt since it started must not be
  // run as the reporter of the old one.
  std::string reporter = options.reporterPath.empty() ? "/proc/self/exe" : options.reporterPath;
  if (!copyInto(hooks.reporterPath, sizeof hooks.reporterPath, reporter))
    return false;

  hooks.folderFd = ::open(options.reportFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  hooks.recordFd = ::memfd_create("ironvale-crash-record", MFD_CLOEXEC);
  // Falls back to an unnamed file in the report folder, which also vanishes when its last
  // descriptor is closed.
  if (hooks.recordFd < 0)
    hooks.recordFd = ::open(options.reportFolder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (hooks.folderFd < 0 || hooks.recordFd < 0) {
    // installed is still false here, so this just closes whichever descriptor did open.
    uninstallCrashHooks();
    return false;
  }
  std::to_chars_result written = std::to_chars(
      hooks.fdArgument, hooks.fdArgument + sizeof hooks.fdArgument - 1, hooks.recordFd);
  *written.ptr = '\0';
  hooks.runReporter = options.runReporter;

  // The first unwind loads the unwinder's library; that must not happen inside a handler.
  void* warmUp[2];
  ::backtrace(warmUp, 2);

  // An overflowed stack has no room for a handler, hence separate memory. sigaltstack applies to
  // the calling thread. If the allocation fails, the handlers are still installed and run on the
  // normal stack.
  hooks.altStack = std::malloc(altStackSize);
  if (hooks.altStack) {
    stack_t stack{};
    stack.ss_sp = hooks.altStack;
    stack.ss_size = altStackSize;
    ::sigaltstack(&stack, &hooks.previousAltStack);
  }
  for (int i = 0; i < handledCount; ++i) {
    struct sigaction action {};
    action.sa_sigaction = crashHandler;
    // SA_RESETHAND puts the default action back on entry, so the same signal cannot re-enter the
    // handler.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(handledSignals[i], &action, &hooks.previous[i]);
  }
  hooks.installed = true;
  return true;
}

void uninstallCrashHooks() {
  if (hooks.installed) {
    // Handlers are taken away before the alternate stack is released, so that a signal cannot
    // start this handler on freed memory.
    for (int i = 0; i < handledCount; ++i)
      ::sigaction(handledSignals[i], &hooks.previous[i], nullptr);
    if (hooks.altStack) {
      ::sigaltstack(&hooks.previousAltStack, nullptr);
      std::free(hooks.altStack);
      hooks.altStack = nullptr;
    }
    hooks.installed = false;
  }
  if (hooks.folderFd >= 0)
    ::close(hooks.folderFd);
  if (hooks.recordFd >= 0)
    ::close(hooks.recordFd);
  hooks.folderFd = -1;
  hooks.recordFd = -1;
}

bool crashHooksInstalled() { return hooks.installed; }

bool parseCrashRecord(std::string_view text, CrashRecord& out) {
  // Clears the output first, so keys that are absent or unreadable leave their default values.
  // After a valid header, an unknown or malformed line is skipped and does not fail the whole
  // record.
  out = CrashRecord{};
  size_t position = 0;
  auto nextLine = [&](std::string_view& line) {
    if (position >= text.size())
      return false;
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos)
      end = text.size();
    line = text.substr(position, end - position);
    // Steps over the newline. When the last line has none, position ends one past the size, which
    // is why the maps branch clamps it before calling substr.
    position = end + 1;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != recordHeader)
    return false;
  int frequency = 0;
  while (nextLine(line)) {
    if (line == "maps") {
      out.maps = std::string(text.substr(std::min(position, text.size())));
      break;
    }
    size_t space = line.find(' ');
    std::string_view key = line.substr(0, space);
    std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    uint64_t number = 0;
    int64_t signedNumber = 0;
    if (key == "pid" && parseSigned(value, signedNumber)) {
      out.pid = clampToInt32(signedNumber);
    } else if (key == "signal" && parseSigned(value, signedNumber)) {
      out.signal = clampToInt32(signedNumber);
    } else if (key == "code" && parseSigned(value, signedNumber)) {
      out.code = clampToInt32(signedNumber);
    } else if (key == "time" && parseSigned(value, signedNumber)) {
      out.time = signedNumber;
    } else if (key == "overflow") {
      out.stackOverflow = value == "1";
    } else if (key == "fault" && parseUnsigned(value, number)) {
      out.faultAddress = number;
    } else if (key == "pc" && parseUnsigned(value, number)) {
      out.pc = number;
    } else if (key == "sp" && parseUnsigned(value, number)) {
      out.sp = number;
    } else if (key == "reg") {
      size_t split = value.find(' ');
      if (split != std::string_view::npos && split <= 8 &&
          out.registers.size() < crashRecordRegisterLimit &&
          parseUnsigned(value.substr(split + 1), number))
        out.registers.emplace_back(std::string(value.substr(0, split)), number);
    } else if (key == "frame" && parseUnsigned(value, number)) {
      if (out.frames.size() < crashRecordFrameLimit)
        out.frames.push_back(number);
    } else if (key == "text") {
      out.text = unescape(value);
    } else if (key == "exe") {
      out.executable = unescape(value);
    } else if (key == "folder") {
      out.folder = unescape(value);
    } else if (key == "scenario-time" && parseUnsigned(value, number)) {
      out.details.scenarioTime = bitsDouble(number);
    } else if (key == "scenario-turn" && parseSigned(value, signedNumber)) {
      out.details.scenarioTurn = clampToInt32(signedNumber);
    } else if (key == "freq" && parseUnsigned(value, number) && frequency < 4) {
      // The counter picks the field: the first freq line is the mover's, the second the turret's,
      // then world state and weapon fire. Further ones are ignored.
      double* targets[] = {&out.details.moverUpdateFreq, &out.details.turretUpdateFreq,
                           &out.details.worldStateUpdateFreq, &out.details.weaponFireUpdateFreq};
      *targets[frequency++] = bitsDouble(number);
    } else if (key == "mission") {
      copyText(out.details.missionAppName, unescape(value));
    } else if (key == "message") {
      copyText(out.details.gameMessage, unescape(value));
    }
  }
  return true;
}

bool loadCrashRecord(int fd, CrashRecord& out) {
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) < 0)
    return false;
  std::string text;
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      break;
    // A block that would pass the limit is dropped and reading ends, so an oversized record is
    // parsed from its beginning rather than refused.
    if (text.size() + static_cast<size_t>(got) > crashRecordSizeLimit)
      break;
    text.append(buffer, static_cast<size_t>(got));
  }
  return parseCrashRecord(text, out);
}

// Returns string literals, so the handler can call it without allocating. The code tells causes
// apart for SIGBUS, SIGFPE and SIGILL; the overflow flag matters for SIGSEGV alone.
const char* crashDescription(int32_t signal, int32_t code, bool stackOverflow) {
  switch (signal) {
  case SIGSEGV:
    return stackOverflow ? "Stack Overflow" : "Access violation";
  case SIGBUS:
    return code == BUS_ADRALN ? "Data Misaligned" : "Page Fault";
  case SIGFPE:
    switch (code) {
    case FPE_INTDIV:
      return "Integer Div By Zero";
    case FPE_INTOVF:
      return "Integer Overflow";
    case FPE_FLTDIV:
      return "FPU Div By Zero";
    case FPE_FLTOVF:
      return "FPU Overflow";
    case FPE_FLTUND:
      return "FPU Underflow";
    case FPE_FLTRES:
      return "FPU Inexact Result";
    case FPE_FLTSUB:
      return "Accessed Array Out of Bounds";
    default:
      return "FPU Invalid Operation";
    }
  case SIGILL:
    return code == ILL_PRVOPC || code == ILL_PRVREG ? "Attempt to Execute Instruction in Wrong Ring"
                                                    : "Attempt to Exceute Illegal Instruction";
  case SIGABRT:
    return "Program Aborted";
  default:
    return "Unknown Signal";
  }
}

int captureStack(uint64_t* frames, int capacity) {
  if (!frames || capacity <= 0)
    return 0;
  void* raw[128];
  // Asks for at most 128 addresses, however large the caller's array is.
  int count = ::backtrace(raw, std::min(capacity, 128));
  for (int i = 0; i < count; ++i)
    frames[i] = reinterpret_cast<uint64_t>(raw[i]);
  return count;
}

int32_t tracerOf(int32_t pid) {
  char path[48] = "/proc/";
  std::to_chars_result end = std::to_chars(path + 6, path + 30, pid);
  // Copies 8 bytes, the seven characters of the suffix and its terminator. Process 42 gives
  // "/proc/42/status"; a missing process cannot be opened and yields 0.
  std::memcpy(end.ptr, "/status", 8);
  return readTracer(path);
}

int32_t currentProcessId() { return static_cast<int32_t>(::getpid()); }

// Reads the status anew on each call, so a debugger attached or detached while the program runs is
// noticed.
bool debuggerAttached() { return readTracer("/proc/self/status") != 0; }

bool debugBreak() {
  if (!debuggerAttached())
    return false;
  ::raise(SIGTRAP);
  return true;
}
