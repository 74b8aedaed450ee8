#include "TextReading.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextReading
{

namespace
{

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool IsSign(char c)
{
  return c == '+' || c == '-';
}

// How many characters from the start of text a stream collects for a
// floating-point number.
std::size_t CollectedReal(std::string_view text)
{
  std::size_t i = 0;
  if (i < text.size() && IsSign(text[i]))
    ++i;
  bool mantissa = false, point = false, exponent = false;
  for (; i < text.size(); ++i)
  {
    const char c = text[i];
    if (IsDigit(c))
      mantissa = true;
    else if (c == '.' && !point && !exponent)
      point = true;
    else if ((c == 'e' || c == 'E') && mantissa && !exponent)
    {
      exponent = true;
      if (i + 1 < text.size() && IsSign(text[i + 1]))
        ++i;
    }
    else
      break;
  }
  return i;
}

// The "C" locale, whatever the program's own: the stream converts in it.
locale_t ClassicLocale()
{
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return classic;
}

// The collected characters converted whole, to a finite value.
template <typename TReal>
bool ConvertReal(std::string_view collected, TReal & value)
{
  if (collected.empty())
    return false;
  // from_chars rounds as strtod does, and much faster; what it does not
  // take whole (a plus sign, a value out of its range) goes to strto*_l.
  const char * first = collected.data() + (collected[0] == '+' ? 1 : 0);
  const char * last = collected.data() + collected.size();
  TReal        fast = 0;
  const auto   result = std::from_chars(first, last, fast);
  if (result.ec == std::errc() && result.ptr == last)
  {
    value = fast;
    return true;
  }
  const std::string text(collected);
  char *            end = nullptr;
  TReal             converted;
  if constexpr (sizeof(TReal) == sizeof(float))
    converted = strtof_l(text.c_str(), &end, ClassicLocale());
  else
    converted = strtod_l(text.c_str(), &end, ClassicLocale());
  if (end != text.c_str() + text.size() || std::isinf(converted))
    return false;
  value = converted;
  return true;
}

template <typename TReal>
bool ReadReal(std::string_view word, TReal & value)
{
  return CollectedReal(word) == word.size() && ConvertReal(word, value);
}

// An optional sign and at least one digit, nothing else.
bool IsIntegerWord(std::string_view word)
{
  const std::size_t digits = !word.empty() && IsSign(word[0]) ? 1 : 0;
  if (digits == word.size())
    return false;
  for (std::size_t i = digits; i < word.size(); ++i)
    if (!IsDigit(word[i]))
      return false;
  return true;
}

template <typename TInteger>
bool ReadWholeInteger(std::string_view word, TInteger & value)
{
  if (!IsIntegerWord(word))
    return false;
  // from_chars takes a minus sign but no plus sign.
  if (word[0] == '+')
    word.remove_prefix(1);
  TInteger   converted = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), converted);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size())
    return false;
  value = converted;
  return true;
}

// Why a file could not be opened, from the open's error.
std::string OpenProblem(int error)
{
  return error == ENOENT || error == ENOTDIR ? "no such file" : "the file cannot be opened";
}

// The content of an open file, when it is a regular one; `otherKind` says
// why any other kind but a folder is refused.
std::string ReadOpenFile(int descriptor, std::string & text, const char * otherKind)
{
  struct stat status;
  if (::fstat(descriptor, &status) != 0)
    return "the file cannot be read";
  if (S_ISDIR(status.st_mode))
    return "a folder, not a file";
  if (!S_ISREG(status.st_mode))
    return otherKind;
  // A byte more than the size is asked for, to tell a file that holds more.
  const auto size = static_cast<std::size_t>(status.st_size);
  try
  {
    text.assign(size + 1, '\0');
  }
  catch (const std::exception &) // bad_alloc, or length_error beyond the largest string
  {
    return "the file is too large to be read into memory";
  }
  std::size_t done = 0;
  while (done < text.size())
  {
    const ssize_t count = ::read(descriptor, &text[done], text.size() - done);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return "the file cannot be read";
    if (count == 0)
      break; // the end: at the size, or before it when the file has shrunk
    done += static_cast<std::size_t>(count);
  }
  if (done > size)
    return "the file holds more than its size";
  text.resize(done);
  return "";
}

std::string ReadFile(const std::string & path, std::string & text, const char * otherKind)
{
  // Opened without waiting: a FIFO without a writer would block the open
  // before the file could be refused.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    return OpenProblem(errno);
  const std::string problem = ReadOpenFile(descriptor, text, otherKind);
  ::close(descriptor);
  return problem;
}

// A size in whole mebibytes where it is one, else in bytes.
std::string Size(std::size_t bytes)
{
  constexpr std::size_t mebibyte = std::size_t(1) << 20;
  return bytes % mebibyte == 0 ? std::to_string(bytes / mebibyte) + " MiB"
                               : std::to_string(bytes) + " bytes";
}

// The content of an open pipe or FIFO, to its end, within the limits: a
// writer without end (`cat /dev/zero |`) is refused once it passes one.
std::string ReadOpenStream(int descriptor, std::string & text, std::size_t longestLine,
                           std::size_t longestText)
{
  text.clear();
  std::size_t line = 1, lineLength = 0;
  char        buffer[65536];
  while (true)
  {
    const ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return "the file cannot be read";
    if (count == 0)
      return "";
    for (ssize_t i = 0; i < count; ++i)
    {
      if (buffer[i] == '\n')
      {
        ++line;
        lineLength = 0;
      }
      else if (++lineLength > longestLine)
        return "line " + std::to_string(line) + " is longer than " + Size(longestLine);
    }
    if (static_cast<std::size_t>(count) > longestText - text.size())
      return "the stream holds more than " + Size(longestText);
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

} // namespace

std::string ReadRegularFile(const std::string & path, std::string & text)
{
  return ReadFile(path, text, "not a regular file");
}

std::string ReadRegularFileOrPipe(const std::string & path, std::string & text,
                                  std::size_t longestLine, std::size_t longestText)
{
  const char * const otherKind = "neither a regular file nor a pipe";
  struct stat        status;
  if (::stat(path.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode))
    return ReadFile(path, text, otherKind);
  // Opened waiting for the writer, as any reader of a FIFO waits.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    return OpenProblem(errno);
  // The path may name another file by now.
  const std::string problem = ::fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode)
                                ? ReadOpenStream(descriptor, text, longestLine, longestText)
                                : ReadOpenFile(descriptor, text, otherKind);
  ::close(descriptor);
  return problem;
}

bool IsSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool ReadInteger(std::string_view word, long long & value)
{
  return ReadWholeInteger(word, value);
}

bool ReadUnsignedInteger(std::string_view word, unsigned long long & value)
{
  return (word.empty() || word[0] != '-') && ReadWholeInteger(word, value);
}

bool ReadFloat(std::string_view word, float & value)
{
  return ReadReal(word, value);
}

bool ReadDouble(std::string_view word, double & value)
{
  return ReadReal(word, value);
}

bool ReadLeadingDouble(std::string_view text, double & value)
{
  std::size_t start = 0;
  while (start < text.size() && IsSpace(text[start]))
    ++start;
  text.remove_prefix(start);
  return ConvertReal(text.substr(0, CollectedReal(text)), value);
}

} // namespace TextReading
