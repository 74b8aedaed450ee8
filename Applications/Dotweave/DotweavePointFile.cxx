#include "DotweavePointFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace DotweavePointFile
{

namespace
{

// Six significant digits, fixed or scientific, no trailing zeros: what an
// output stream with default settings writes (its own formatting is some
// ten times slower, which tells on meshes of many points).
void AppendNumber(std::string & text, double value)
{
  char       buffer[32];
  const auto result =
    std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
  text.append(buffer, result.ptr);
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool IsStreamSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

void AppendPoint(std::string & text, double x, double y, double z)
{
  AppendNumber(text, x);
  text += ' ';
  AppendNumber(text, y);
  text += ' ';
  AppendNumber(text, z);
  text += '\n';
}

double FieldValue(std::string_view field)
{
  // The characters that a stream collects for a double: an optional sign,
  // digits with at most one decimal point, then, after at least one digit,
  // an exponent mark with an optional sign and digits. The collected text
  // must then convert whole, and to a finite value.
  std::size_t i = 0;
  while (i < field.size() && IsStreamSpace(field[i]))
    ++i;
  std::string collected;
  if (i < field.size() && (field[i] == '+' || field[i] == '-'))
    collected += field[i++];
  bool mantissa = false, point = false, exponent = false;
  for (; i < field.size(); ++i)
  {
    const char c = field[i];
    if (IsDigit(c))
    {
      collected += c;
      mantissa = true;
    }
    else if (c == '.' && !point && !exponent)
    {
      collected += c;
      point = true;
    }
    else if ((c == 'e' || c == 'E') && mantissa && !exponent)
    {
      collected += 'e';
      exponent = true;
      if (i + 1 < field.size() && (field[i + 1] == '+' || field[i + 1] == '-'))
        collected += field[++i];
    }
    else
      break;
  }
  if (collected.empty())
    return 0;
  char *       end = nullptr;
  const double value = std::strtod(collected.c_str(), &end);
  if (end != collected.c_str() + collected.size() || std::isinf(value))
    return 0;
  return value;
}

void AppendValues(std::string_view text, std::vector<double> & values)
{
  std::size_t lineStart = 0;
  while (lineStart < text.size())
  {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos)
      lineEnd = text.size();
    // A blank ends a field without belonging to it; the end of the line
    // ends the last field unless a blank has just ended it.
    std::size_t fieldStart = lineStart;
    for (std::size_t i = lineStart; i < lineEnd; ++i)
    {
      if (text[i] != ' ')
        continue;
      values.push_back(FieldValue(text.substr(fieldStart, i - fieldStart)));
      fieldStart = i + 1;
    }
    if (lineEnd > lineStart && text[lineEnd - 1] != ' ')
      values.push_back(FieldValue(text.substr(fieldStart, lineEnd - fieldStart)));
    lineStart = lineEnd + 1;
  }
}

} // namespace DotweavePointFile
