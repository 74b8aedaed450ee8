/*
 * Runs programs as child processes with fork and execve, feeding standard input and collecting
 * standard output and error through pipes watched with poll, and adds scratch folder, file and
 * text helpers. Run builds the child's environment from the current one plus the options, looks
 * the program up on that environment's PATH, forks, then loops until both output pipes reach end
 * of file or the deadline passes, and finally reaps the child to fill in the status or signal.
 */
#include "TestSupport.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char ** environ;

namespace TestSupport
{
namespace
{

// Unsets are applied before sets, so a name in both lists ends up set; entries without '=' are
// dropped, and the result is sorted by name.
std::vector<std::string> ChildEnvironment(const ProcessOptions & options)
{
  std::map<std::string, std::string> env;
  for (char ** e = environ; *e; ++e)
  {
    const std::string entry(*e);
    const auto        eq = entry.find('=');
    if (eq != std::string::npos)
      env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto & name : options.unsetEnvironment)
    env.erase(name);
  for (const auto & [name, value] : options.setEnvironment)
    env[name] = value;
  std::vector<std::string> result;
  for (const auto & [name, value] : env)
    result.push_back(name + "=" + value);
  return result;
}

// The pointers point into the strings' own buffers, so the strings must outlive the result and
// stay unchanged; the trailing null ends the list as execve needs.
std::vector<char *> CStrings(std::vector<std::string> & strings)
{
  std::vector<char *> result;
  for (auto & s : strings)
    result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

} // namespace

ProcessResult Run(const std::vector<std::string> & argvIn, const ProcessOptions & options)
{
  if (argvIn.empty())
    throw std::invalid_argument("Run: no program");
  // Non-const copies that live until execve, since argv and envp point into them.
  std::vector<std::string> argvCopy = argvIn;
  std::vector<std::string> envCopy = ChildEnvironment(options);
  std::vector<char *>      argv = CStrings(argvCopy);
  std::vector<char *>      envp = CStrings(envCopy);

  // The program is looked up on the child's PATH, as a shell would do it.
  std::string program = argvIn[0];
  // A name containing '/' is used as given; if no PATH folder holds an executable match, the bare
  // name stays and execve fails with status 127.
  if (program.find('/') == std::string::npos)
  {
    std::string path;
    for (const auto & entry : envCopy)
      if (entry.rfind("PATH=", 0) == 0)
        path = entry.substr(5);
    std::stringstream folders(path);
    std::string       folder;
    while (std::getline(folders, folder, ':'))
    {
      // An empty PATH entry stands for the current folder, as in a shell.
      const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0)
      {
        program = candidate;
        break;
      }
    }
  }

  int inPipe[2], outPipe[2], errPipe[2];
  // Close-on-exec keeps every original pipe end out of the executed program; the dup2 copies onto
  // 0, 1 and 2 do not carry the flag and survive.
  if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC))
    throw std::runtime_error("Run: pipe failed");

  const pid_t pid = fork();
  if (pid < 0)
    throw std::runtime_error("Run: fork failed");
  if (pid == 0)
  {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // A failed change of folder ends the child with 126, which sets it apart from a failed exec
    // (127).
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
      _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    // Only write and _exit are used after fork, so nothing buffered in the parent is flushed
    // twice.
    const char msg[] = "Run: exec failed\n";
    (void)!write(2, msg, sizeof(msg) - 1);
    _exit(127);
  }
  // The parent must close the child's ends, or its own open write ends would keep the reads from
  // ever seeing end of file.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);

  ProcessResult result;
  size_t        written = 0;
  if (options.input.empty())
  {
    // With no input the write end closes at once, so the child sees end of input on its first
    // read.
    close(inPipe[1]);
    inPipe[1] = -1;
  }
  else
  {
    // Non-blocking writes return whatever the pipe takes, so a large input never stalls the loop
    // while the child waits for its output to be drained.
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  }

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(options.timeoutSeconds * 1000));
  // Counts only the output and error pipes; standard input may close earlier and does not end the
  // loop.
  int  open = 2;
  bool timedOut = false;
  while (open > 0)
  {
    std::vector<pollfd> fds;
    if (outPipe[0] >= 0)
      fds.push_back({ outPipe[0], POLLIN, 0 });
    if (errPipe[0] >= 0)
      fds.push_back({ errPipe[0], POLLIN, 0 });
    if (inPipe[1] >= 0)
      fds.push_back({ inPipe[1], POLLOUT, 0 });
    // The 100 ms wait lets the deadline be checked even while the child is silent.
    if (poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR)
      break;
    if (std::chrono::steady_clock::now() > deadline)
    {
      timedOut = true;
      // After a kill the loop ends without draining further output, and the child's result reports
      // the signal.
      kill(pid, SIGKILL);
      break;
    }
    for (const pollfd & f : fds)
    {
      if (!f.revents)
        continue;
      if (f.fd == inPipe[1])
      {
        const ssize_t n =
          write(inPipe[1], options.input.data() + written, options.input.size() - written);
        if (n > 0)
          written += static_cast<size_t>(n);
        // A failed write, such as when the child has closed its input, gives up on the rest of the
        // input.
        if (n < 0 || written == options.input.size())
        {
          close(inPipe[1]);
          inPipe[1] = -1;
        }
        continue;
      }
      char          buffer[65536];
      const ssize_t n = read(f.fd, buffer, sizeof(buffer));
      std::string & sink = (f.fd == outPipe[0]) ? result.out : result.err;
      if (n > 0)
      {
        sink.append(buffer, static_cast<size_t>(n));
      }
      else
      {
        // A read of 0 is end of file; a failed read is treated the same, closing that pipe.
        close(f.fd);
        (f.fd == outPipe[0] ? outPipe[0] : errPipe[0]) = -1;
        --open;
      }
    }
  }
  // Closes whatever is still open after a time-out or a failed poll.
  for (int fd : { inPipe[1], outPipe[0], errPipe[0] })
    if (fd >= 0)
      close(fd);

  int status = 0;
  // Blocks until the child ends; exitCode stays -1 when a signal ended it.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.signal = WTERMSIG(status);
  if (timedOut)
    result.err += "\n[test support: killed after time-out]\n";
  return result;
}

std::string PathWith(const std::vector<std::string> & folders)
{
  std::string path;
  for (const auto & folder : folders)
    path += folder + ":";
  const char * current = std::getenv("PATH");
  // Folders {"/a", "/b"} with PATH "/usr/bin" give "/a:/b:/usr/bin"; an unset PATH falls back to
  // "/usr/bin:/bin".
  return path + (current ? current : "/usr/bin:/bin");
}

TemporaryDirectory::TemporaryDirectory(const std::string & prefix)
{
  // mkdtemp replaces the XXXXXX in place, which is why the pattern is a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp failed");
  m_Path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(m_Path, ignored);
}

std::string ReadFile(const std::string & path)
{
  std::ifstream in(path, std::ios::binary);
  // A folder is refused explicitly, since opening it as a stream may not fail.
  if (!in || std::filesystem::is_directory(path))
    throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string & path, const std::string & bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Checking the flush catches both a file that could not be opened and a failed write.
  if (!out.flush())
    throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string & path)
{
  return std::filesystem::exists(path);
}

std::vector<std::string> SplitLines(const std::string & text)
{
  std::vector<std::string> lines;
  std::string::size_type   start = 0;
  // "a\nb\n" gives {"a", "b"}, "a\n\nb" gives {"a", "", "b"}, and empty text gives no lines.
  while (start < text.size())
  {
    const auto end = text.find('\n', start);
    if (end == std::string::npos)
    {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string SqueezeWhiteSpace(const std::string & text)
{
  // Leading or trailing white space also becomes one blank rather than being removed.
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

} // namespace TestSupport
