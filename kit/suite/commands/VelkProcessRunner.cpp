// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkProcessRunner.h"

#include "kit/suite/commands/VelkProcessCancellation.h"
#include "kit/suite/commands/VelkUtf8ChunkDecoder.h"

#include <QFile>
#include <QProcessEnvironment>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs one child process from start to reaping on the calling thread. The run function opens the
// pipes, spawns the child as leader of its own process group, closes its copies of the write ends
// and hands the read ends to a Supervisor. That loop polls both pipes and the child's process
// descriptor, stores and reports output, and escalates a cancellation. The order at the end
// matters: the cancellation is detached and leftovers are killed before the child is reaped,
// because the unreaped child is what keeps its process id, and so the group id, reserved.
extern char **environ;

namespace VelkProcessRunner {

namespace {

using Clock = std::chrono::steady_clock;

// The kept output: all of standard output or its tail, and the tail of standard error.
class BoundedOutput {
public:
  explicit BoundedOutput(bool keepFullStdout) : m_keepFullStdout(keepFullStdout) {}
  void appendStdout(const QByteArray &bytes) { append(m_out, bytes, !m_keepFullStdout); }
  void appendStderr(const QByteArray &bytes) { append(m_err, bytes, true); }
  const QByteArray &out() const { return m_out; }
  const QByteArray &err() const { return m_err; }

private:
  // Appends first and then cuts from the front: 32000 kept bytes plus 1000 new ones make 33000, so
  // the oldest 232 go. The cut counts bytes and may fall inside a UTF-8 character.
  static void append(QByteArray &buffer, const QByteArray &bytes, bool bounded) {
    buffer += bytes;
    if (bounded && buffer.size() > tailLimit)
      buffer.remove(0, buffer.size() - tailLimit);
  }
  bool m_keepFullStdout;
  QByteArray m_out;
  QByteArray m_err;
};

// Sole owner of a descriptor, with -1 for none. It cannot be copied, since two owners would close
// the same number twice and the second close could hit an unrelated file opened in between.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  FileDescriptor(const FileDescriptor &) = delete;
  FileDescriptor &operator=(const FileDescriptor &) = delete;
  ~FileDescriptor() { reset(); }
  int get() const { return m_fd; }
  bool isOpen() const { return m_fd >= 0; }
  void reset() {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = -1;
  }
  // Raw access for filling or emptying the slot. Writing through it does not close the old
  // descriptor, so the slot must hold -1 or its value must be taken over by another owner.
  int *address() { return &m_fd; }

private:
  int m_fd;
};

struct Pipe {
  FileDescriptor read;
  FileDescriptor write;
  bool open() {
    std::array<int, 2> ends{-1, -1};
    // Close-on-exec keeps other children started by this program from inheriting a write end,
    // which would hold back end of file. The child itself gets its ends through dup2, whose copies
    // do not carry the flag.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0)
      return false;
    *read.address() = ends[0];
    *write.address() = ends[1];
    return true;
  }
};

// The C strings of an argument or environment vector, kept alive with their storage.
class CStringVector {
public:
  // The pointers look into the strings of m_items, so that list must not change after
  // construction. The closing null pointer is how posix_spawn finds the end of the vector.
  explicit CStringVector(const QList<QByteArray> &items) : m_items(items) {
    for (QByteArray &item : m_items)
      m_pointers.push_back(item.data());
    m_pointers.push_back(nullptr);
  }
  char *const *data() { return m_pointers.data(); }

private:
  QList<QByteArray> m_items;
  std::vector<char *> m_pointers;
};

QList<QByteArray> argumentVector(const Request &request) {
  // The executable's path serves as argv[0], so the request's arguments start at argv[1].
  QList<QByteArray> argv{QFile::encodeName(request.executable)};
  for (const QString &argument : request.arguments)
    argv.append(argument.toUtf8());
  return argv;
}

QList<QByteArray> environmentVector(const QMap<QString, QString> &entries) {
  // Starts from this program's environment, so an entry with a known name overwrites the inherited
  // value and a new name is added.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (auto it = entries.cbegin(); it != entries.cend(); ++it)
    environment.insert(it.key(), it.value());
  QList<QByteArray> result;
  for (const QString &entry : environment.toStringList())
    result.append(entry.toLocal8Bit());
  return result;
}

// Starts the child as the leader of a new process group, its input the null device and its
// outputs the write ends of the pipes. The error number on failure.
int spawn(const Request &request, int devNull, const Pipe &out, const Pipe &err, pid_t &pid) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, devNull, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write.get(), STDERR_FILENO);
  const QByteArray directory = request.workingDirectory ? QFile::encodeName(*request.workingDirectory) : QByteArray();
  if (request.workingDirectory)
    posix_spawn_file_actions_addchdir_np(&actions, directory.constData());
  // A signal this program ignores (SIGPIPE under Qt) would stay ignored in the child.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // Cancelling relies on SIGTERM, so an ignored disposition inherited from this program must not
  // reach the child.
  sigaddset(&defaults, SIGTERM);
  sigset_t noMask;
  // The child would otherwise inherit the signal mask of the calling thread, and a blocked SIGTERM
  // would stay pending until the grace period ends.
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noMask);
  // Group 0 means a new group whose id is the child's own pid, which is why kill(-pid) reaches the
  // child and what it started in that group.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Attributes set above take effect only when their flag is given here.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  CStringVector argv(argumentVector(request));
  std::optional<CStringVector> envp;
  if (request.environment)
    envp.emplace(environmentVector(*request.environment));
  const QByteArray path = QFile::encodeName(request.executable);
  // posix_spawn returns the error number itself and does not search PATH. Without a requested
  // environment the child gets this program's environ unchanged.
  const int error = ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), envp ? envp->data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error;
}

// One output stream of the child, read until end of file.
struct Stream {
  FileDescriptor fd;
  // One decoder for each stream, so that bytes of the two outputs are not mixed while decoding.
  VelkUtf8ChunkDecoder decoder;
};

int openProcessDescriptor(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// True once the child has exited, without reaping it, so its process id stays reserved.
bool hasExited(pid_t pid) {
  // With WNOHANG, waitid also returns 0 when the child is still running. The zeroed si_pid is then
  // what tells the two cases apart.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

std::int32_t reap(pid_t pid) {
  int status = 0;
  // A signal handler may interrupt the wait; giving up then would leave a zombie and no status.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that calls exit(3) gives 3, one ended by SIGKILL gives 9.
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    return WTERMSIG(status);
  return status;
}

// The loop that reads both pipes while the child runs, enforces the cancellation's grace
// period, and stops reading a bounded time after the child has exited.
class Supervisor {
public:
  Supervisor(const Request &request, pid_t pid, Stream &out, Stream &err)
      : m_request(request), m_pid(pid), m_out(out), m_err(err), m_output(request.captureFullStdout),
        m_pidfd(openProcessDescriptor(pid)) {}

  std::int32_t supervise() {
    // Runs until the child has exited and then until both pipes reach end of file or the drain
    // deadline passes. Once the child is gone, a grandchild holding a pipe open can therefore
    // delay the return by about a second, not for ever.
    while (!m_exited || ((m_out.fd.isOpen() || m_err.fd.isOpen()) && Clock::now() < m_drainDeadline)) {
      escalateCancellation();
      pollOnce();
      if (!m_exited && hasExited(m_pid)) {
        m_exited = true;
        m_drainDeadline = Clock::now() + drainAfterExit;
      }
    }
    // From here a concurrent cancel only sets the flag, because the process id is freed by the
    // reap below.
    if (m_request.cancellation != nullptr)
      m_request.cancellation->detach();
    // What the child left behind in its group after a cancellation goes too.
    if (m_killSent || (m_request.cancellation != nullptr && m_request.cancellation->isCancelled()))
      ::kill(-m_pid, SIGKILL);
    return reap(m_pid);
  }

  const BoundedOutput &output() const { return m_output; }

private:
  void escalateCancellation() {
    if (m_request.cancellation == nullptr || m_killSent || !m_request.cancellation->isCancelled())
      return;
    // The grace period starts when this loop first sees the flag, not at the call to cancel. The
    // SIGTERM has been sent by then, from cancel or attach; after 2000 ms the whole group gets
    // SIGKILL, once.
    if (!m_cancelSeen) {
      m_cancelSeen = Clock::now();
      return;
    }
    if (Clock::now() - *m_cancelSeen >= terminationGrace) {
      ::kill(-m_pid, SIGKILL);
      m_killSent = true;
    }
  }

  void pollOnce() {
    std::array<pollfd, 3> fds{};
    nfds_t count = 0;
    const auto add = [&fds, &count](int fd) {
      if (fd >= 0)
        fds[count++] = pollfd{fd, POLLIN, 0};
    };
    add(m_out.fd.get());
    add(m_err.fd.get());
    // An exited child's descriptor stays readable, so polling it during the drain would make each
    // poll return at once and the loop spin.
    if (!m_exited)
      add(m_pidfd.get());
    // Short waits keep the cancellation's grace period and the drain bound honest even where
    // the kernel offers no process descriptor.
    if (::poll(fds.data(), count, 50) <= 0)
      return;
    // The process descriptor matches neither stream: its event only ends the wait, and supervise
    // then asks hasExited. A hang-up without data also counts as an event, so the read below gets
    // to see end of file.
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0)
        continue;
      if (fds[i].fd == m_out.fd.get())
        readFrom(m_out, true);
      else if (fds[i].fd == m_err.fd.get())
        readFrom(m_err, false);
    }
  }

  void readFrom(Stream &stream, bool isStdout) {
    std::array<char, 65536> buffer{};
    const ssize_t n = ::read(stream.fd.get(), buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
      return;
    // End of file and real errors both close the stream. Its descriptor becomes -1, which pollOnce
    // leaves out and supervise counts as finished.
    if (n <= 0) {
      stream.fd.reset();
      return;
    }
    // The raw bytes are kept whatever the decoder makes of them; decoding serves only the
    // callback.
    const QByteArray chunk(buffer.data(), static_cast<qsizetype>(n));
    if (isStdout)
      m_output.appendStdout(chunk);
    else
      m_output.appendStderr(chunk);
    if (!m_request.onOutput || (!isStdout && m_exited))
      return;
    const std::optional<QString> text = stream.decoder.feed(chunk);
    if (text && !text->isEmpty())
      m_request.onOutput(*text);
  }

  // Held by reference, so the request and both streams must outlive the supervisor.
  const Request &m_request;
  pid_t m_pid;
  Stream &m_out;
  Stream &m_err;
  BoundedOutput m_output;
  FileDescriptor m_pidfd;
  bool m_exited = false;
  Clock::time_point m_drainDeadline{};
  std::optional<Clock::time_point> m_cancelSeen;
  bool m_killSent = false;
};

} // namespace

UDFResult<VelkProcessResult, VelkProcessError> run(const Request &request) {
  if (request.cancellation != nullptr && request.cancellation->isCancelled())
    return VelkProcessError::cancelled();
  Pipe out;
  Pipe err;
  FileDescriptor devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (!out.open() || !err.open() || !devNull.isOpen())
    return VelkProcessError::launchFailed(QString::fromLocal8Bit(std::strerror(errno)));
  pid_t pid = 0;
  const int error = spawn(request, devNull.get(), out, err, pid);
  // While this process still held a write end, the read end would never report end of file, even
  // after the child closed its own.
  out.write.reset();
  err.write.reset();
  devNull.reset();
  if (error != 0)
    return VelkProcessError::launchFailed(QString::fromLocal8Bit(std::strerror(error)));
  // A cancel that came after the check at the top found no group to signal; attach sends the
  // SIGTERM for it.
  if (request.cancellation != nullptr)
    request.cancellation->attach(pid);

  // Takes the descriptor out of the pipe and leaves -1 behind, so that only the stream closes it.
  Stream outStream{FileDescriptor(std::exchange(*out.read.address(), -1)), {}};
  Stream errStream{FileDescriptor(std::exchange(*err.read.address(), -1)), {}};
  Supervisor supervisor(request, pid, outStream, errStream);
  const std::int32_t status = supervisor.supervise();
  // Cancellation wins over the status: even a child that ended with 0 is reported as cancelled
  // once the flag is set.
  if (request.cancellation != nullptr && request.cancellation->isCancelled())
    return VelkProcessError::cancelled();
  return VelkProcessResult{status, supervisor.output().out(), supervisor.output().err()};
}

} // namespace VelkProcessRunner
