#include "StandinLog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace StandinLog
{

namespace
{

std::string Escaped(const std::string & text)
{
  std::string result = "\"";
  for (const char c : text)
  {
    switch (c)
    {
      case '\\':
        result += "\\\\";
        break;
      case '"':
        result += "\\\"";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      case '\t':
        result += "\\t";
        break;
      default:
        // Other control characters and DEL become \x and two lowercase hex digits, so 0x01 is
        // written \x01; code holds those four characters and the terminator.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
          char code[5];
          std::snprintf(code, sizeof(code), "\\x%02x", static_cast<unsigned char>(c));
          result += code;
        }
        else
          result += c;
    }
  }
  return result + "\"";
}

// Never returns, so Read can call it in any branch without a value to fall through with.
[[noreturn]] void Malformed(const std::string & line)
{
  throw std::runtime_error("malformed stand-in log line: " + line);
}

} // namespace

Recorder::Recorder(int argc, char ** argv)
  : m_Argv(argv, argv + argc)
  , m_Start(std::chrono::steady_clock::now())
{
  // Loading the libraries before main is part of the call as well; it is
  // processor-bound, so the processor time spent so far measures it.
  timespec used{};
  // If the clock cannot be read, m_BeforeMain stays 0 and only the time since construction is
  // counted.
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) == 0)
    m_BeforeMain = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

Recorder::~Recorder()
{
  const char * logPath = std::getenv(Variable);
  // An unset or empty variable means no log is kept.
  if (!logPath || !*logPath)
    return;
  Call call;
  // Processor time spent before main plus wall time from construction to here.
  call.seconds = m_BeforeMain +
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
  call.argv = m_Argv;
  const std::string line = FormatCall(call);
  // One write on a file opened for appending: calls never interleave.
  const int file = open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  // A log that cannot be opened is passed over without a message; only a short write is reported.
  if (file < 0)
    return;
  if (write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::fprintf(stderr, "stand-in: cannot write the call log %s\n", logPath);
  close(file);
}

std::string FormatCall(const Call & call)
{
  char seconds[32];
  // For 0.5 seconds and the arguments p and a b the line is 0.500000 "p" "a b" followed by a line
  // feed.
  std::snprintf(seconds, sizeof(seconds), "%.6f", call.seconds);
  std::string line = seconds;
  for (const std::string & argument : call.argv)
    line += " " + Escaped(argument);
  return line + "\n";
}

std::vector<Call> Read(const std::string & logPath)
{
  // A file that cannot be opened yields no calls.
  std::ifstream     file(logPath);
  std::vector<Call> calls;
  std::string       line;
  while (std::getline(file, line))
  {
    Call        call;
    std::size_t end = 0;
    try
    {
      // stod skips leading blanks and leaves end just past the number, where the arguments begin.
      call.seconds = std::stod(line, &end);
    }
    catch (const std::exception &)
    {
      Malformed(line);
    }
    std::size_t i = end;
    while (i < line.size())
    {
      // Each argument must follow a single blank and open with a double quote.
      if (line[i] != ' ' || i + 1 >= line.size() || line[i + 1] != '"')
        Malformed(line);
      i += 2;
      std::string argument;
      for (;; ++i)
      {
        if (i >= line.size())
          Malformed(line);
        if (line[i] == '"')
          break;
        if (line[i] != '\\')
        {
          argument += line[i];
          continue;
        }
        if (++i >= line.size())
          Malformed(line);
        switch (line[i])
        {
          case 'n':
            argument += '\n';
            break;
          case 'r':
            argument += '\r';
            break;
          case 't':
            argument += '\t';
            break;
          case 'x':
            // Two hex digits must follow the x, and at least one character after them for the
            // closing quote.
            if (i + 2 >= line.size())
              Malformed(line);
            argument += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
            i += 2;
            break;
          // An escaped backslash or double quote, or any other escaped character, stands for
          // itself.
          default:
            argument += line[i];
        }
      }
      // Steps over the closing quote.
      ++i;
      call.argv.push_back(argument);
    }
    calls.push_back(call);
  }
  return calls;
}

} // namespace StandinLog
